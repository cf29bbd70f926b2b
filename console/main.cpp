#include "dialogue.h"
#include "platform.h"
#include "screen.h"

#include <cstdio>

int main()
{
    const StandardStreams streams = PrepareStandardStreams();
    return RunDialogue(Console{stdin, stdout, stderr, streams.typed, WhereMessagesShow(streams), DescribeText(streams)});
}
