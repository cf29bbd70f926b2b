// RUN.COM: runs a DOS program with its standard streams where the tests
// want them, which COMMAND.COM cannot do (it has no 2>), and writes the
// program's exit status into a file.
//
// Usage: RUN [/M:PARAGRAPHS] [/F:BYTES] [/W:WRITES] [/T:TIMES] PROGRAM IN OUT ERR STATUS [SCREEN]
// IN is a file or device to read, or - for a closed stdin; OUT a file to
// create, or - for a closed stdout; ERR a file to create, or = for
// stdout's own (as 2>&1 would).  Each may be . to leave the stream as it
// is: the console, when COMMAND.COM starts RUN without redirection.  IN
// or OUT may be !FILE: the file FILE opened the wrong way for the stream
// (IN for writing only, OUT for reading only), whose reads or writes DOS
// refuses with error 5, access denied.
// STATUS gets the exit status in decimal, followed by "/N" when the
// program did not end by itself (N is how DOS says it ended: 1 by Ctrl-C,
// 2 by a critical error, 3 resident).  SCREEN, if given, gets the text
// screen as the program left it, for a test to read once DOS has gone.
// With /M, the program gets a block of that many paragraphs (in hex), not
// the largest free one.  With /F, the program's stdout is a disk with
// that many bytes (in hex) of room: its writes to handle 1 fall short
// once they are used up, as DOS's do on a full disk.  With /W, the first
// that many (in hex) of its writes to handle 1 fail, as on a disk that
// cannot be written, and the rest go through.  With /T, the file TIMES
// gets three times, in counts of the PIT (1,193,182 a second), from the
// program's start to its first write to stdout (its start-up), from there
// to the start of its last write but one (its reading, the last prompt
// included), and from there to its end (the last value's reading and the
// report, which one write puts out), then the number of writes.
#include <dos.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

extern "C" uint16_t DosExec(const char *program, const void *parameters);
extern "C" void FullDisk();
extern "C" uint16_t full_room;
extern "C" uint16_t full_old[2];
extern "C" uint32_t ClockNow();
extern "C" void TimeWrites();
extern "C" uint32_t clock_first;
extern "C" uint32_t clock_last[2];
extern "C" uint32_t clock_writes;
extern "C" uint16_t clock_old[2];
extern "C" uint16_t full_faults;

namespace {

bool Call(uint16_t ax, uint16_t bx, uint16_t cx, const char *name, uint16_t *result)
{
    uint8_t failed;
    asm volatile("int $0x21\n\tsetc %1"
                 : "+a"(ax), "=qm"(failed)
                 : "b"(bx), "c"(cx), "d"(DosOffset(name))
                 : "cc", "memory");
    *result = ax;
    return !failed;
}

void Say(const char *text)
{
    uint16_t put = 0;
    DosWrite(2, text, static_cast<uint16_t>(strlen(text)), &put);
}

[[noreturn]] void Quit(const char *what, const char *name)
{
    Say("RUN: cannot ");
    Say(what);
    Say(" ");
    Say(name);
    Say("\r\n");
    asm volatile("movw $0x4c02, %%ax\n\tint $0x21" ::: "ax");
    __builtin_unreachable();
}

// Makes `handle` the file `name` that AX=`function` opens (3D00h for
// reading, 3D01h for writing) or creates (3C00h): AH=46h points it at
// the new handle's file.
void Point(uint16_t handle, const char *name, uint16_t function)
{
    uint16_t opened = 0;
    if (!Call(function, 0, 0, name, &opened))
        Quit(function == 0x3c00 ? "create" : "open", name);
    uint16_t ignored = 0;
    if (!Call(0x4600, opened, handle, nullptr, &ignored))
        Quit("redirect to", name);
    Call(0x3e00, opened, 0, nullptr, &ignored);
}

void Close(uint16_t handle)
{
    uint16_t ignored = 0;
    Call(0x3e00, handle, 0, nullptr, &ignored);
}

// The words of the command line, NUL-terminated in place.
int Split(char *line, char **words, int most)
{
    int count = 0;
    for (char *at = line; *at != '\0';) {
        while (*at == ' ' || *at == '\t')
            *at++ = '\0';
        if (*at == '\0')
            break;
        if (count < most)
            words[count++] = at;
        while (*at != '\0' && *at != ' ' && *at != '\t')
            ++at;
    }
    return count;
}

// Creates the file `name` with `size` bytes of `data` in it.
void WriteFile(const char *name, const void *data, uint16_t size)
{
    uint16_t file = 0;
    if (!Call(0x3c00, 0, 0, name, &file))
        Quit("create", name);
    uint16_t put = 0;
    DosWrite(file, data, size, &put);
    Close(file);
}

// The text screen as it stands: 80 x 25 characters, each with its
// attribute, from B800:0000.
void KeepScreen(const char *name)
{
    static uint8_t screen[80 * 25 * 2];
    uint16_t from = 0;
    uint16_t to = DosOffset(screen);
    uint16_t count = sizeof screen;
    asm volatile("pushw %%ds\n\tmovw %w3, %%ds\n\trep movsb\n\tpopw %%ds"
                 : "+S"(from), "+D"(to), "+c"(count)
                 : "r"(static_cast<uint16_t>(0xb800))
                 : "memory");
    WriteFile(name, screen, sizeof screen);
}

// int 21h AH=48h: the segment of a new block of `paragraphs`, or 0, with
// `paragraphs` then the most there is room for.
uint16_t Allocate(uint16_t &paragraphs)
{
    uint16_t ax = 0x4800;
    uint8_t failed;
    asm volatile("int $0x21\n\tsetc %1" : "+a"(ax), "=qm"(failed), "+b"(paragraphs) : : "cc", "memory");
    return failed ? 0 : ax;
}

void Free(uint16_t segment)
{
    asm volatile("pushw %%es\n\tmovw %w0, %%es\n\tmovb $0x49, %%ah\n\tint $0x21\n\tpopw %%es"
                 : "+a"(segment)
                 :
                 : "cc", "memory");
}

// Leaves free a block of exactly `paragraphs` as the largest, for DOS to
// give a .COM, and below it a small one, where DOS puts the copy of the
// environment it makes first: a filler takes the rest, and is left to
// DOS to free when RUN ends.
void LeaveFree(uint16_t paragraphs)
{
    constexpr uint16_t kHole = 0x40;  // 1 KB, more than DOSBox's environment
    uint16_t largest = 0xffff;
    Allocate(largest);
    uint16_t hole = kHole;
    const uint16_t hole_segment = Allocate(hole);
    // Each block after the first takes a paragraph more, its arena header.
    uint16_t filler = static_cast<uint16_t>(largest - kHole - 1 - paragraphs - 1);
    if (hole_segment == 0 || largest < kHole + paragraphs + 2 || Allocate(filler) == 0)
        Quit("leave free a block of", "that size");
    Free(hole_segment);
}

uint16_t Hex(const char *text)
{
    uint16_t value = 0;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        value = static_cast<uint16_t>(value << 4 | (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10));
    }
    return value;
}

// AX=3521h and AX=2521h: DOS's own int 21h handler is kept in `old` for
// the handler to pass calls on to, and the handler takes its place.
void Hook(void (*handler)(), uint16_t (&old)[2])
{
    uint16_t offset = 0;
    uint16_t segment = 0;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %1\n\tpopw %%es"
                 : "=b"(offset), "=r"(segment)
                 : "a"(uint16_t{0x3521})
                 : "cc", "memory");
    old[0] = offset;
    old[1] = segment;
    asm volatile("int $0x21"
                 :
                 : "a"(uint16_t{0x2521}), "d"(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(handler)))
                 : "cc", "memory");
}

// Gives DOS's handler back; DS:DX is `old`'s.
void Unhook(const uint16_t (&old)[2])
{
    asm volatile("pushw %%ds\n\tmovw %w1, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "a"(uint16_t{0x2521}), "r"(old[1]), "d"(old[0])
                 : "cc", "memory");
}

// Channel 0 of the PIT in `mode` (2 or 3, as the BIOS leaves it), with its
// full count of 65536, so that the BIOS's tick keeps its rate.
void SetTimerMode(uint8_t mode)
{
    auto command = static_cast<uint8_t>(0x30 | mode << 1);
    asm volatile("cli\n\toutb %%al, $0x43\n\tmovb $0, %%al\n\toutb %%al, $0x40\n\toutb %%al, $0x40\n\tsti"
                 : "+a"(command)
                 :
                 : "memory");
}

struct [[gnu::packed]] ExecParameters {
    uint16_t environment;  // 0: a copy of ours
    uint16_t tail_offset;
    uint16_t tail_segment;
    uint16_t fcb1_offset;
    uint16_t fcb1_segment;
    uint16_t fcb2_offset;
    uint16_t fcb2_segment;
};

}  // namespace

int main()
{
    // The command tail of the PSP: a length byte at 80h, the text from 81h.
    char line[128];
    const auto *tail = reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(0x80));
    const uint8_t length = tail[0] < 127 ? tail[0] : 127;
    memcpy(line, tail + 1, length);
    line[length] = '\0';
    char *all_words[8];
    int count = Split(line, all_words, 8);
    char **words = all_words;
    uint16_t block = 0;
    bool full = false;
    uint16_t room = 0xffff;
    uint16_t faults = 0;
    const char *times_name = nullptr;
    while (count > 0 && words[0][0] == '/') {
        const char option = static_cast<char>(words[0][1] | 0x20);
        if (words[0][2] != ':' || (option != 'm' && option != 'f' && option != 'w' && option != 't')) {
            count = 0;
            break;
        }
        if (option == 'm') {
            block = Hex(words[0] + 3);
        } else if (option == 't') {
            times_name = words[0] + 3;
        } else if (option == 'f') {
            full = true;
            room = Hex(words[0] + 3);
        } else {
            full = true;
            faults = Hex(words[0] + 3);
        }
        ++words;
        --count;
    }
    if (count < 5) {
        Say("usage: RUN [/M:PARAGRAPHS] [/F:BYTES] [/W:WRITES] [/T:TIMES] PROGRAM IN OUT ERR STATUS [SCREEN]\r\n");
        return 2;
    }
    const char *const program = words[0];
    const char *const status_name = words[4];

    // A .COM holds all free memory; the program needs some of it.  ES is
    // the PSP, the block to shrink to the one segment.
    uint16_t ignored = 0;
    if (!Call(0x4a00, 0x1000, 0, nullptr, &ignored))
        Quit("free memory for", program);
    uint16_t segment = 0;
    asm volatile("movw %%cs, %0" : "=r"(segment));
    if (block != 0)
        LeaveFree(block);

    if (strcmp(words[1], "-") == 0)
        Close(0);
    else if (words[1][0] == '!')
        Point(0, words[1] + 1, 0x3d01);
    else if (strcmp(words[1], ".") != 0)
        Point(0, words[1], 0x3d00);
    if (strcmp(words[2], "-") == 0)
        Close(1);
    else if (words[2][0] == '!')
        Point(1, words[2] + 1, 0x3d00);
    else if (strcmp(words[2], ".") != 0)
        Point(1, words[2], 0x3c00);
    if (strcmp(words[3], "=") == 0)
        Call(0x4600, 1, 2, nullptr, &ignored);
    else if (strcmp(words[3], ".") != 0)
        Point(2, words[3], 0x3c00);

    // An empty command tail, and empty file control blocks.
    static char empty_tail[2] = {0, '\r'};
    static uint8_t fcb[2][16];
    const ExecParameters parameters{0, DosOffset(empty_tail), segment, DosOffset(fcb[0]), segment,
                                    DosOffset(fcb[1]), segment};
    if (full) {
        full_room = room;
        full_faults = faults;
        Hook(FullDisk, full_old);
    }
    uint32_t start = 0;
    if (times_name != nullptr) {
        SetTimerMode(2);
        Hook(TimeWrites, clock_old);
        start = ClockNow();
    }
    const uint16_t error = DosExec(program, &parameters);
    const uint32_t end = ClockNow();
    if (times_name != nullptr) {
        Unhook(clock_old);
        SetTimerMode(3);
    }
    if (full)
        Unhook(full_old);
    if (error != 0)
        Quit("run", program);
    uint16_t ended = 0;
    Call(0x4d00, 0, 0, nullptr, &ended);

    if (count == 6)
        KeepScreen(words[5]);
    if (times_name != nullptr) {
        char times[64];
        const int written_times = snprintf(times, sizeof times, "%lu %lu %lu %lu\r\n",
                                    static_cast<unsigned long>(clock_first - start),
                                    static_cast<unsigned long>(clock_last[0] - clock_first),
                                    static_cast<unsigned long>(end - clock_last[0]),
                                    static_cast<unsigned long>(clock_writes));
        WriteFile(times_name, times, static_cast<uint16_t>(written_times));
    }
    char text[16];
    const int written = (ended >> 8) == 0 ? snprintf(text, sizeof text, "%u", ended & 0xffu)
                                          : snprintf(text, sizeof text, "%u/%u", ended & 0xffu, ended >> 8);
    WriteFile(status_name, text, static_cast<uint16_t>(written));
    return 0;
}
