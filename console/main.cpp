#include "dialogue.h"

#include <unistd.h>

int main()
{
    const Console console{stdin, stdout, stderr, isatty(STDIN_FILENO) == 1,
                          isatty(STDOUT_FILENO) == 1 && isatty(STDERR_FILENO) == 1};
    return RunDialogue(console);
}
