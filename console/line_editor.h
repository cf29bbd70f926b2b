// The line editor that reads the answers at a Unix terminal, BSD libedit's:
// arrows, the run's history, ~/.editrc.  Used by platform_posix.cpp alone,
// and only where stats is built with libedit.
#ifndef STATS_LINE_EDITOR_H
#define STATS_LINE_EDITOR_H

#include <cstddef>

// Whether stdin is read through the editor: stdin and stdout are both
// terminals, and TERM names one that can move the cursor (set, not dumb).
// Asked once, before anything is read; the answer holds for the run.
bool ChooseLineEditor();

// Whether the editor reads stdin.
bool LineEditorInUse();

// One line as the editor gives it, Enter's line end included, at most
// `room` bytes of it; the rest of a longer line comes with the next call.
// 0 at the end of the input (Ctrl-D on an empty line), -1 if it failed.
// An editor that cannot be started gives up: LineEditorInUse() is then
// false, and the terminal is read without it.
long ReadEditedLine(unsigned char *buffer, std::size_t room);

// What has been written to stdout, as seen from the editor: it draws the
// prompt again (after Ctrl-L, a resize, or fg) from the text that stands
// on the cursor's row, and the cursor is at the start of a line after a
// line end, or after a message that ends with one on the same screen.
void NoteWritten(const char *text, std::size_t length);

#endif
