# Sourced by the tests that read stats' report off a screen, at a Unix
# terminal, a Windows console or DOS's: the reports they share, as a
# screen shows them, without the blank after the Mode line's last key.

# The answers 1, 5 and 7.
report_1_5_7='Total Numbers: 3
Mean: 4.333333
Median: 5.000000
Mode: 1 5 7
Range: 1 - 7
Sample Variance: 9.333334
Population Variance: 6.222223
Sample Stdandrd Deviation: 3.055051
Population Standard Deviation: 2.494438'

# Two runs of the answers 1, 5 and 7, typed as a person does, each line
# once its prompt shows, that every console shows alike: 1 x 2 refused at
# x, the 2 after it dropped, and the same prompt asked again; Enter alone
# at the count and at a value, each asked again.
refusal_screen="Total Number of Elements: 3
Enter [1] Number: 1 x 2
Enter [2] Number:
stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '2'
Enter [2] Number: 5
Enter [3] Number: 7

$report_1_5_7"
empty_enter_screen="Total Number of Elements:
Total Number of Elements: 3
Enter [1] Number:
Enter [1] Number: 1
Enter [2] Number: 5
Enter [3] Number: 7

$report_1_5_7"

# The answers 1 and 2.
report_1_2='Total Numbers: 2
Mean: 1.500000
Median: 1.500000
Mode: 1 2
Range: 1 - 2
Sample Variance: 0.500000
Population Variance: 0.250000
Sample Stdandrd Deviation: 0.707107
Population Standard Deviation: 0.500000'
