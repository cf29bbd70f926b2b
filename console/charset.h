// How text is coded: in what a person types, and on the screen or in the
// file that shows the messages.  The platform says which codings it has;
// the reader, the quoting of answers and the messages go by them.
#ifndef STATS_CHARSET_H
#define STATS_CHARSET_H

// How the bytes of a stream stand for characters.
enum class Coding : unsigned char {
    Ascii,       // bytes below 0x80 only; any other stands for no character
    Utf8,        // UTF-8, wherever it is valid
    ShownBytes,  // one byte for each character, and every byte from 0x80 to
                 // 0xFF one that the screen shows, which one not known: the
                 // code pages that DOS ships
};

// How text is coded where it is typed and where messages show it.
//   POSIX: both UTF-8 when the locale's codeset is; under C or POSIX, or
//   none, typed text UTF-8 where valid and shown ASCII; ASCII otherwise.
//   Windows: at a console, typed text in UTF-8, as ReadInput gives it,
//   and any character shown (UTF-8, which WriteMessage writes as UTF-16);
//   stdin from a file or a pipe UTF-8 where valid, stderr to one ASCII,
//   since no coding is known there.
//   DOS: both ShownBytes, whatever code page the console has.
struct TextCoding {
    Coding typed = Coding::Ascii;  // how stdin's bytes code characters
    Coding shown = Coding::Ascii;  // the characters stderr's screen or file shows
    bool ctrl_z_ends;  // a Ctrl-Z character ends the input, as Windows and
                       // DOS read text (stdin is read as bytes, untranslated)
};

#endif
