// The input's bytes to answers: byte-order marks and UTF-16, line ends
// and their count, Ctrl-Z where it ends the input, and what a terminal
// hands over without a line end.  Whether an answer is a number is the
// parsers' to say (parse.h).
#ifndef STATS_READER_H
#define STATS_READER_H

#include "answer.h"

#include <cstddef>
#include <cstdio>

// How the input's bytes code its text, as its first bytes say.
enum class Form : unsigned char {
    Unknown,  // nothing read yet
    Bytes,    // read as they come: UTF-8, ASCII or a code page
    Utf16Le,  // after the byte-order mark FF FE
    Utf16Be,  // after FE FF
};

// What makes UTF-16 input unreadable where the reader came to it.
enum class Fault : unsigned char { None, OddByte, LoneSurrogate };

// Bytes taken from the input in one read, at most: a terminal's longest
// line (4095 characters and the line end, on Linux) comes in one.
constexpr std::size_t kReadSize = 4096;

struct Reader {
    std::FILE *in;
    long line;         // line being read, from 1 to kLastLine
    bool fresh_line;   // no answer taken from that line yet
    bool typed;        // someone types: an empty line is a reply of its own
                       // (Enter was pressed), a long answer is read to its
                       // end, so that the next answer starts after it, and
                       // no byte-order mark is looked for
    bool ctrl_z_ends;  // a Ctrl-Z character ends the input
    Form form;
    bool after_cr;     // the last byte was a CR, which a LF completes
    bool ended;        // the end of the input, an error or a fault was met
    bool ended_on_enter;  // by a Ctrl-Z whose Enter ended the line of the
                          // last prompt: at a console, which echoes a line
                          // only as it is read, one typed first on its line
                          // or right after the first answer there
    bool drained;      // no more reads: the last gave nothing, or failed
    bool failed;       // a read failed
    bool unechoed_line_end;  // a read handed over without a line end, and
                             // the reader has put one after it
    Fault fault;
    char32_t surrogate;  // with LoneSurrogate: the unpaired one
    // Bytes of the text taken from the input and not given out yet: the
    // rest of a decoded character in UTF-8, or a byte put back.
    unsigned char held[4];
    unsigned char held_count;
    unsigned char held_at;
    // The last read: buffer[at] to buffer[length - 1] not given out yet,
    // with room for the line end a handed-over read lacks.
    std::size_t at;
    std::size_t length;
    unsigned char buffer[kReadSize + 1];
};

// Blank: an empty line was read, and the reader was started to say so.
// Broken: UTF-16 input has a fault there (see Reader::fault).
enum class ReadStatus { Answer, Blank, End, Error, Broken };

// With typed false, empty lines are skipped like any white space.
Reader StartReading(std::FILE *in, bool typed, bool ctrl_z_ends = false);

// Skips white space and line ends (LF, CR LF or CR), then takes one
// answer.  Blank, End, Error (errno says why) and Broken mean that no
// answer was found.  Unless the reader is typed, a UTF-8 byte-order mark
// as the input's very first bytes is skipped, and after a UTF-16 one (FF
// FE, or FE FF) the input is UTF-16, and the answers are its text in
// UTF-8: a terminal never sends UTF-16, and FF FE typed is "ÿþ" in
// Latin-1.  Nor, unless typed, does reading go past the byte after
// kMaxAnswer: such an answer ends the run, and an input with no white
// space in it (/dev/zero) would otherwise never end.
ReadStatus ReadAnswer(Reader &reader, Answer &answer);

// At a terminal, a read that ends without a line end (Ctrl-D in the
// middle of a line) ends the answer it holds, as a line end would: the
// reader puts one there.  Whether it has done so since last asked: the
// terminal echoed none, so the screen lacks the line end that Enter
// would have shown.
bool TakeUnechoedLineEnd(Reader &reader);

// Whether the input has ended, so that no answer can follow: a Ctrl-Z at
// a console, or the end of a file, right after an answer.
bool InputEnded(const Reader &reader);

// Whether it has ended with the typist's line still open on the screen:
// Ctrl-D at the start of a line at a terminal, where nothing ends the
// line of the prompt; a Ctrl-Z at a console reaches the program only with
// the Enter typed after it, which leaves open only a prompt shown after
// that line's echo, for an answer typed ahead on it.
bool EndedWithTheLineOpen(const Reader &reader);

// Drops what is left of the current line, its line end included (the CR
// of a CR LF, whose LF the next read skips), and keeps
// what was dropped in `dropped` as if it were one answer: from its first
// character to its last that is not white space, so the length is 0 when
// nothing but white space was dropped.
void DropLine(Reader &reader, Answer &dropped);

#endif
