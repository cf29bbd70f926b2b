#include "dialogue.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Asked once, at the start: where standard error shows its messages.
Screen WhereMessagesShow(bool typed)
{
    struct stat out {};
    struct stat err {};
    const bool out_known = fstat(STDOUT_FILENO, &out) == 0;
    // The typist's terminal shows the echo of what is typed, and the
    // prompts, directly or through a pipe (stats | tee log).
    const bool on_typists_screen = typed && isatty(STDERR_FILENO) == 1;
    if (on_typists_screen && isatty(STDOUT_FILENO) == 1)
        return Screen::Echo;
    if (on_typists_screen && out_known && S_ISFIFO(out.st_mode))
        return Screen::EchoAfterPipe;
    // 2>&1, >log 2>&1, or a console reading a file: each prompt stands
    // right before what err writes next.
    if (out_known && fstat(STDERR_FILENO, &err) == 0 && out.st_dev == err.st_dev && out.st_ino == err.st_ino)
        return Screen::Prompts;
    return Screen::Apart;
}

}  // namespace

int main()
{
    const bool typed = isatty(STDIN_FILENO) == 1;
    return RunDialogue(Console{stdin, stdout, stderr, typed, WhereMessagesShow(typed)});
}
