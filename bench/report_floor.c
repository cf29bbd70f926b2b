/*
 * The least a process can do for the whole of stats' dialogue and report:
 * the same prompts, flushed before each read, the same reads, one sorted
 * copy of the values for the median, the range and the tally of whole
 * parts, and every key of the highest tally printed.  bench/run measures
 * stats against it on input whose Mode line lists every value, and on
 * values with three decimals and both signs.  floor.c is this program
 * without the sorted copy and the tally: the dialogue's cost alone, which
 * this one's figures cannot tell apart from the report's.
 *
 * It reads with scanf on stdin, as a plain C program would: glibc's scanf
 * takes the stream's lock once for each call, not for each byte, and
 * fills stdin's buffer with one read(2) of a block at a time.  stats
 * reads the same blocks with read(2) into a buffer of its own, and takes
 * no lock at all.
 */
#include <math.h>
#include <stdio.h>

int main(void)
{
    float values[100];
    float sorted[100];
    int max = 0;
    float sum = 0;
    float squares = 0;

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
        /* Insertion into the sorted copy as each value arrives. */
        int j = i;
        for (; j > 0 && sorted[j - 1] > values[i]; --j)
            sorted[j] = sorted[j - 1];
        sorted[j] = values[i];
    }

    /* Whole parts of sorted values do not decrease: equal ones are runs. */
    int top = 0;
    for (int i = 0, run = 0; i < max; ++i) {
        run = i > 0 && (int)sorted[i] == (int)sorted[i - 1] ? run + 1 : 1;
        if (run > top)
            top = run;
    }

    const double mean = (double)sum / max;
    const double variance = (double)squares / max - mean * mean;
    const double median = max % 2 ? sorted[max / 2] : ((double)sorted[max / 2 - 1] + sorted[max / 2]) / 2;
    printf("\nTotal Numbers: %d", max);
    printf("\nMean: %f", mean);
    printf("\nMedian: %f", median);
    printf("\nMode: ");
    for (int i = 0, run = 0; i < max; ++i) {
        run = i > 0 && (int)sorted[i] == (int)sorted[i - 1] ? run + 1 : 1;
        if (run == top)
            printf("%d ", (int)sorted[i]);
    }
    printf("\nRange: %d - %d", (int)sorted[0], (int)sorted[max - 1]);
    printf("\nSample Variance: %f", variance * max / (max - 1));
    printf("\nPopulation Variance: %f", variance);
    printf("\nSample Stdandrd Deviation: %f", sqrt(variance * max / (max - 1)));
    printf("\nPopulation Standard Deviation: %f", sqrt(variance));
    return 0;
}
