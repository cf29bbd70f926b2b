#include "line_editor.h"

#include <histedit.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

namespace {

EditLine *editor = nullptr;
History *history_of_run = nullptr;
bool chosen = false;

// The rest of a line longer than a read takes, for the next read.
const char *rest = nullptr;
std::size_t rest_length = 0;

// The end of what stands on the cursor's line: the prompts written since
// the last line end.  Several numbers typed on one line leave the later
// prompts side by side on the next, which may wrap.
constexpr std::size_t kKept = 1024;
char kept[kKept];
std::size_t kept_length = 0;     // of kept, the last bytes of the line
std::size_t written_on_line = 0;  // of the whole line
char prompt[kKept + 1];

// What stands on the cursor's row, the part of the line after its last
// wrap: the editor draws it as its prompt, from the row's start.
char *Prompt(EditLine *line_editor)
{
    int columns = 0;
    if (el_get(line_editor, EL_GETTC, "co", &columns, nullptr) != 0 || columns <= 0)
        columns = 80;
    const auto width = static_cast<std::size_t>(columns);
    std::size_t shown = written_on_line % width;
    if (shown == 0 && written_on_line > 0)
        shown = width;  // the cursor waits in the last column to wrap
    if (shown > kept_length)
        shown = kept_length;
    std::memcpy(prompt, kept + kept_length - shown, shown);
    prompt[shown] = '\0';
    return prompt;
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// Ctrl-W as a terminal's line mode and readline's unix-word-rubout have
// it: back over blanks, then over everything up to the blank before.
// libedit's own ed-delete-prev-word stops at any character that is not a
// letter or a digit, as at the comma of 1,5.
unsigned char RuboutWord(EditLine *line_editor, int /*key*/)
{
    const LineInfoW *line = el_wline(line_editor);
    const wchar_t *at = line->cursor;
    while (at > line->buffer && IsBlank(at[-1]))
        --at;
    while (at > line->buffer && !IsBlank(at[-1]))
        --at;
    if (at == line->cursor)
        return CC_ERROR;
    el_wdeletestr(line_editor, static_cast<int>(line->cursor - at));
    return CC_REFRESH;
}

// Ctrl-D as libedit's em-delete-or-list has it, deleting the character
// under the cursor, but ending the input on an empty line without the
// "^D" that libedit's writes there: the screen stays as the terminal's own
// line mode leaves it, and the message starts a line of its own after
// the prompt.
unsigned char DeleteOrEnd(EditLine *line_editor, int /*key*/)
{
    const LineInfoW *line = el_wline(line_editor);
    if (line->buffer == line->lastchar)
        return CC_EOF;
    if (line->cursor == line->lastchar)
        return CC_ERROR;
    el_cursor(line_editor, 1);
    el_wdeletestr(line_editor, 1);
    return CC_REFRESH;
}

// At exit, whichever way the run ends normally: the terminal as it was,
// and what libedit holds freed.
void EndEditor()
{
    el_end(editor);
    history_end(history_of_run);
    editor = nullptr;
    history_of_run = nullptr;
}

// libedit says on stderr when terminfo knows no such terminal as TERM
// names, and goes on with a dumb terminal's settings, with which it still
// edits: nothing for the person typing numbers to read, so it goes to
// /dev/null.  Later complaints, about the user's ~/.editrc, are shown.
EditLine *StartQuietly()
{
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && nothing >= 0)
        dup2(nothing, STDERR_FILENO);
    EditLine *started = el_init("stats", stdin, stdout, stderr);
    std::fflush(stderr);
    if (saved >= 0 && nothing >= 0)
        dup2(saved, STDERR_FILENO);
    if (nothing >= 0)
        close(nothing);
    if (saved >= 0)
        close(saved);
    return started;
}

// Made on the first read, not before: a run whose input ends at once
// never pays for it.
bool StartEditor()
{
    // libedit steps over characters as the locale codes them: UTF-8 ones
    // whole under a UTF-8 locale, bytes under a single-byte one.  The
    // character type only; numbers are read and printed as they are
    // without it.  glibc's C and POSIX code nothing beyond ASCII, and
    // libedit drops each byte it cannot decode: "2é" would be taken as 2.
    // There the editor decodes UTF-8, which is what a terminal sends
    // today, so that such a byte reaches the answer and is refused; the
    // messages take their coding from the environment, not from this.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    history_of_run = history_init();
    editor = StartQuietly();
    if (history_of_run == nullptr || editor == nullptr) {
        if (editor != nullptr)
            el_end(editor);
        if (history_of_run != nullptr)
            history_end(history_of_run);
        editor = nullptr;
        history_of_run = nullptr;
        return false;
    }
    std::atexit(EndEditor);
    HistEvent event{};
    history(history_of_run, &event, H_SETSIZE, 1000);
    el_set(editor, EL_HIST, history, history_of_run);
    el_set(editor, EL_PROMPT, Prompt);
    el_set(editor, EL_EDITOR, "emacs");
    // The terminal restored before a signal ends or stops the run, and the
    // line drawn again after fg or a resize.
    el_set(editor, EL_SIGNAL, 1);
    // The keys as a terminal's line mode and readline give them: Ctrl-U
    // back to the line's start (libedit's kills the whole line), Ctrl-W
    // the blank-separated word before the cursor.
    el_set(editor, EL_BIND, "^U", "vi-kill-line-prev", nullptr);
    // Named through the wide interface, which keeps the names as given:
    // the narrow one copies them, and el_end never frees the copies.
    el_wset(editor, EL_ADDFN, L"unix-word-rubout", L"Delete the word before the cursor, up to a blank", RuboutWord);
    el_set(editor, EL_BIND, "^W", "unix-word-rubout", nullptr);
    el_wset(editor, EL_ADDFN, L"delete-char-or-end", L"Delete the character under the cursor, or end the input",
            DeleteOrEnd);
    el_set(editor, EL_BIND, "^D", "delete-char-or-end", nullptr);
    // The user's ~/.editrc (or $EDITRC) last, so that its choices win.
    el_source(editor, nullptr);
    return true;
}

// Every answer but an empty one, refused ones too, so that one can be
// recalled and mended; without its line end, which would be recalled too.
// A line longer than any answer is kept in part.
void AddToHistory(const char *line, std::size_t length)
{
    static char entry[4096];
    std::size_t end = length < sizeof entry ? length : sizeof entry - 1;
    while (end > 0 && (line[end - 1] == '\n' || line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    if (end == 0)
        return;
    std::memcpy(entry, line, end);
    entry[end] = '\0';
    HistEvent event{};
    history(history_of_run, &event, H_ENTER, entry);
}

}  // namespace

bool ChooseLineEditor()
{
    const char *terminal = std::getenv("TERM");
    chosen = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1 && terminal != nullptr && *terminal != '\0' &&
             std::strcmp(terminal, "dumb") != 0;
    return chosen;
}

bool LineEditorInUse()
{
    return chosen;
}

long ReadEditedLine(unsigned char *buffer, std::size_t room)
{
    if (rest_length == 0) {
        if (editor == nullptr && !StartEditor()) {
            chosen = false;
            return -1;
        }
        // From the start of the cursor's row, which the editor draws anew
        // as its prompt: so it knows where each character stands.
        std::fputc('\r', stdout);
        int count = 0;
        const char *line = el_gets(editor, &count);
        if (line == nullptr || count <= 0)
            return count < 0 ? -1 : 0;
        written_on_line = 0;
        kept_length = 0;
        rest = line;
        rest_length = static_cast<std::size_t>(count);
        AddToHistory(line, rest_length);
    }
    const std::size_t given = rest_length < room ? rest_length : room;
    std::memcpy(buffer, rest, given);
    rest += given;
    rest_length -= given;
    return static_cast<long>(given);
}

void NoteWritten(const char *text, std::size_t length)
{
    if (!chosen)
        return;
    for (std::size_t at = 0; at < length; ++at) {
        if (text[at] == '\n' || text[at] == '\r') {
            written_on_line = 0;
            kept_length = 0;
            continue;
        }
        if (kept_length == kKept) {
            std::memmove(kept, kept + kKept / 2, kKept / 2);
            kept_length = kKept / 2;
        }
        kept[kept_length++] = text[at];
        ++written_on_line;
    }
}
