/*
 * The least a process can do for the same dialogue as stats: the same
 * prompts, flushed before each read, the same 100 reads, and eight report
 * lines worked out in one pass over the values (no sorting, no mode).
 * bench/run measures stats against it on input whose Mode line holds one
 * key, where the dialogue is nearly the whole cost.  It reads as
 * report_floor.c does, which adds what this leaves out (the sorted copy,
 * the median of the two middle values, the tally and every key of the
 * highest) and is the floor for the report; this one is the floor for
 * the reading and writing alone, held to a goal of its own.
 */
#include <math.h>
#include <stdio.h>

int main(void)
{
    float values[100];
    int max = 0;
    float sum = 0;
    float squares = 0;
    float smallest = 0;
    float largest = 0;

    printf("Total Number of Elements: ");
    fflush(stdout);
    if (scanf("%d", &max) != 1 || max < 2 || max > 100)
        return 1;
    for (int i = 0; i < max; ++i) {
        printf("Enter [%d] Number: ", i + 1);
        fflush(stdout);
        if (scanf("%f", &values[i]) != 1)
            return 1;
        sum += values[i];
        squares += values[i] * values[i];
        if (i == 0 || values[i] < smallest)
            smallest = values[i];
        if (i == 0 || values[i] > largest)
            largest = values[i];
    }

    const double mean = (double)sum / max;
    const double variance = (double)squares / max - mean * mean;
    printf("\nTotal Numbers: %d", max);
    printf("\nMean: %f", mean);
    printf("\nMedian: %f", (double)values[max / 2]);
    printf("\nMode: %d ", (int)values[0]);
    printf("\nRange: %d - %d", (int)smallest, (int)largest);
    printf("\nSample Variance: %f", variance * max / (max - 1));
    printf("\nPopulation Variance: %f", variance);
    printf("\nSample Stdandrd Deviation: %f", sqrt(variance * max / (max - 1)));
    printf("\nPopulation Standard Deviation: %f", sqrt(variance));
    return 0;
}
