// The road of one run: each prompt, its answer read, then refused and
// asked again or taken; the statistics in their order; the report.
#ifndef STATS_DIALOGUE_H
#define STATS_DIALOGUE_H

#include "console.h"

// Returns the exit status: 0 after a complete report; 1 when the input ends
// early or holds an answer that is refused and cannot be asked again, or
// when the report cannot be written.  Each message is one line on err,
// written whole with a single write.
int RunDialogue(const Console &console);

#endif
