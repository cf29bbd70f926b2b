#include "reader.h"

#include "platform.h"
#include "text.h"

#include <cstdint>

namespace {

// Puts bytes into the reader's hold, to be given out before any more is
// read; at most four, and only once the hold is empty.
void Hold(Reader &reader, const unsigned char *bytes, std::size_t count)
{
    for (std::size_t at = 0; at < count; ++at)
        reader.held[at] = bytes[at];
    reader.held_count = static_cast<unsigned char>(count);
    reader.held_at = 0;
}

// Reads the input once more.  False at its end or an error, and from then
// on: reading on would wait at a terminal for more, where Ctrl-D ends only
// the read it comes in.
bool Refill(Reader &reader)
{
    reader.at = 0;
    reader.length = 0;
    if (reader.drained)
        return false;
    const InputRead got = ReadInput(reader.in, reader.buffer, kReadSize);
    reader.length = got.length;
    reader.failed = got.failed;
    reader.drained = got.failed || got.length == 0;
    if (got.handed_over && reader.typed && got.length > 0) {
        reader.buffer[reader.length++] = '\n';
        reader.unechoed_line_end = true;
    }
    return reader.length > 0;
}

// The input's next byte as it is; EOF at its end or an error.
int RawByte(Reader &reader)
{
    if (reader.at == reader.length && !Refill(reader))
        return EOF;
    return reader.buffer[reader.at++];
}

// One UTF-16 code unit, as the byte-order mark said; EOF at the end or an
// error, and a fault for a byte left alone at the end.
long TakeUnit(Reader &reader)
{
    const int first = RawByte(reader);
    if (first == EOF)
        return EOF;
    const int second = RawByte(reader);
    if (second == EOF) {
        if (!reader.failed)
            reader.fault = Fault::OddByte;
        return EOF;
    }
    return reader.form == Form::Utf16Le ? second << 8 | first : first << 8 | second;
}

// The next character of UTF-16 input, put in the hold in UTF-8.  False
// at the end of the input, an error or a fault.
bool DecodeUtf16(Reader &reader)
{
    const long unit = TakeUnit(reader);
    if (unit == EOF)
        return false;
    auto character = static_cast<char32_t>(unit);
    if (IsSurrogate(character)) {
        const long second = IsFirstSurrogate(character) ? TakeUnit(reader) : EOF;
        const char32_t paired = second == EOF ? kNoCharacter : PairSurrogates(character, static_cast<char32_t>(second));
        if (paired == kNoCharacter) {
            // An odd byte after the first half is the fault that ends it.
            if (reader.fault == Fault::None) {
                reader.fault = Fault::LoneSurrogate;
                reader.surrogate = character;
            }
            return false;
        }
        character = paired;
    }
    char utf8[4];
    const std::size_t count = EncodeUtf8(character, utf8);
    Hold(reader, reinterpret_cast<const unsigned char *>(utf8), count);
    return true;
}

// The first bytes of a file or a pipe, which may be a byte-order mark: a
// UTF-8 one (EF BB BF), as an editor may begin a file with, is no part of
// the first answer; a UTF-16 one says how the rest is coded.  Bytes that
// only begin like a mark are held, to be read as the start of the text.
void ReadByteOrderMark(Reader &reader)
{
    reader.form = Form::Bytes;
    unsigned char taken[3];
    std::size_t count = 0;
    const auto take = [&]() {
        const int c = RawByte(reader);
        if (c != EOF)
            taken[count++] = static_cast<unsigned char>(c);
        return c;
    };
    const int first = take();
    if (first == 0xef) {
        if (take() == 0xbb && take() == 0xbf)
            count = 0;
    } else if (first == 0xff || first == 0xfe) {
        const int second = take();
        if (second == (first == 0xff ? 0xfe : 0xff)) {
            reader.form = first == 0xff ? Form::Utf16Le : Form::Utf16Be;
            count = 0;
        }
    }
    Hold(reader, taken, count);
}

// A byte as read: EOF, and a Ctrl-Z where it ends the input, end it here
// and from then on; nothing after a Ctrl-Z is read.
int Taken(Reader &reader, int c)
{
    if (c == EOF || (c == 0x1a && reader.ctrl_z_ends)) {
        reader.ended = true;
        reader.ended_on_enter = c != EOF;
        reader.drained = true;
        reader.at = reader.length;
        reader.held_at = reader.held_count;
        return EOF;
    }
    return c;
}

// NextByte's way for all but a byte read as it comes: the input's first
// bytes, bytes held, the end, and UTF-16.
int NextByteSlowly(Reader &reader)
{
    if (reader.form == Form::Unknown)
        ReadByteOrderMark(reader);
    if (reader.held_at < reader.held_count)
        return Taken(reader, reader.held[reader.held_at++]);
    if (reader.ended)
        return EOF;
    if (reader.form == Form::Bytes)
        return Taken(reader, RawByte(reader));
    return Taken(reader, DecodeUtf16(reader) ? reader.held[reader.held_at++] : EOF);
}

// The next byte of the text, in UTF-8 where the input is UTF-16; EOF at
// its end, at an error or at a fault, and from then on.  Every byte of
// the input passes here: a byte read as it comes takes the shortest way,
// out of the reader's own buffer (once the input has ended, that is
// empty).
inline int NextByte(Reader &reader)
{
    if (reader.at < reader.length && reader.form == Form::Bytes && reader.held_at == reader.held_count) {
        const int c = reader.buffer[reader.at++];
        return c > 0x1a ? c : Taken(reader, c);
    }
    return NextByteSlowly(reader);
}

// Adds to the answer the bytes that the buffer holds next as they came,
// while each is plainly a part of it: above the space, so neither white
// space nor a control that may end the input.  Up to `most` bytes in all.
// The short way for most of an answer's bytes.
inline void TakePlainBytes(Reader &reader, Answer &answer, std::size_t most)
{
    if (reader.form != Form::Bytes || reader.held_at != reader.held_count)
        return;
    const unsigned char *buffer = reader.buffer;
    std::size_t at = reader.at;
    std::size_t length = answer.length;
    for (; at < reader.length && buffer[at] > ' ' && length < most; ++at, ++length) {
        if (length < kMaxAnswer)
            answer.text[length] = static_cast<char>(buffer[at]);
    }
    reader.at = at;
    answer.length = length;
}

// Gives c out again as the next byte.
void PutBack(Reader &reader, int c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (reader.held_at > 0 && reader.held[reader.held_at - 1] == byte)
        --reader.held_at;
    else if (reader.held_at == reader.held_count && reader.at > 0 && reader.buffer[reader.at - 1] == byte)
        --reader.at;
    else
        Hold(reader, &byte, 1);
}

// Whether c ends a line: LF, CR, or the two as CR LF, which end one.
bool EndsLine(Reader &reader, int c)
{
    const bool completes = c == '\n' && reader.after_cr;
    reader.after_cr = c == '\r';
    return (c == '\n' || c == '\r') && !completes;
}

ReadStatus Ended(const Reader &reader)
{
    if (reader.fault != Fault::None)
        return ReadStatus::Broken;
    return reader.failed ? ReadStatus::Error : ReadStatus::End;
}

// Counts a line end; past kLastLine the count stays there.
inline void NextLine(Reader &reader)
{
    if (reader.line < kLastLine)
        ++reader.line;
}

}  // namespace

Reader StartReading(std::FILE *in, bool typed, bool ctrl_z_ends)
{
    Reader reader{};
    reader.in = in;
    reader.line = 1;
    reader.fresh_line = true;
    reader.typed = typed;
    reader.ctrl_z_ends = ctrl_z_ends;
    reader.form = typed ? Form::Bytes : Form::Unknown;
    reader.fault = Fault::None;
    return reader;
}

ReadStatus ReadAnswer(Reader &reader, Answer &answer)
{
    answer.length = 0;
    int c = NextByte(reader);
    for (; IsSpace(c); c = NextByte(reader)) {
        if (!EndsLine(reader, c))
            continue;
        NextLine(reader);
        if (reader.fresh_line && reader.typed)
            return ReadStatus::Blank;
        reader.fresh_line = true;
    }
    if (c == EOF) {
        // A Ctrl-Z after an answer on its line came with a prompt shown
        // after the line's echo.
        reader.ended_on_enter = reader.ended_on_enter && reader.fresh_line;
        return Ended(reader);
    }
    reader.after_cr = false;

    answer.line = reader.line;
    answer.first_on_line = reader.fresh_line;
    reader.fresh_line = false;
    // Past kMaxAnswer the answer is refused whatever follows.  When nobody
    // can answer again, that ends the run, so the rest is left unread: not
    // even one byte more, which at a pipe may be long in coming.
    const std::size_t most = reader.typed ? SIZE_MAX : kMaxAnswer + 1;
    for (; c != EOF && !IsSpace(c); c = NextByte(reader)) {
        if (answer.length < kMaxAnswer)
            answer.text[answer.length] = static_cast<char>(c);
        ++answer.length;
        TakePlainBytes(reader, answer, most);
        if (answer.length == most)
            break;
    }
    answer.text[answer.length < kMaxAnswer ? answer.length : kMaxAnswer] = '\0';
    if (c == EOF && Ended(reader) != ReadStatus::End)
        return Ended(reader);
    if (c == EOF)
        reader.ended_on_enter = reader.ended_on_enter && answer.first_on_line;
    // The line end after an answer belongs to the line: leave it for the
    // next read, so that dropping the rest of the line drops nothing more.
    if (c != EOF && answer.length < most)
        PutBack(reader, c);
    return ReadStatus::Answer;
}

bool InputEnded(const Reader &reader)
{
    return reader.ended && reader.held_at == reader.held_count;
}

bool EndedWithTheLineOpen(const Reader &reader)
{
    return InputEnded(reader) && !reader.ended_on_enter;
}

bool TakeUnechoedLineEnd(Reader &reader)
{
    const bool unechoed = reader.unechoed_line_end;
    reader.unechoed_line_end = false;
    return unechoed;
}

void DropLine(Reader &reader, Answer &dropped)
{
    dropped.length = 0;
    dropped.line = reader.line;
    dropped.first_on_line = false;
    std::size_t taken = 0;  // bytes from the first that is not white space
    int c = NextByte(reader);
    for (; c != EOF && !EndsLine(reader, c); c = NextByte(reader)) {
        if (taken == 0 && IsSpace(c))
            continue;
        if (taken < kMaxAnswer)
            dropped.text[taken] = static_cast<char>(c);
        ++taken;
        if (!IsSpace(c))
            dropped.length = taken;
    }
    dropped.text[dropped.length < kMaxAnswer ? dropped.length : kMaxAnswer] = '\0';
    if (c != EOF) {
        NextLine(reader);
        reader.fresh_line = true;
    }
}
