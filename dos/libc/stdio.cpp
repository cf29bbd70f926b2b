// The standard streams of a DOS program.  On the way out a line ends in
// CR LF, as DOS text does.  Nothing reads through stdin: the reader takes
// its bytes from the platform unit's own reads of its handle.
#include <dos.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

struct FILE {
    uint16_t handle;
    uint8_t *buffer;
    uint16_t size;
    uint16_t at;  // bytes held
    bool failed;
};

namespace {

// Each message and the report fit the output buffers whole, so that each
// goes out in one write: a message is at most 2,048 bytes
// (kLongestMessage), the report under 1,400.
uint8_t out_buffer[4096];
uint8_t err_buffer[2048];

void Fail(FILE *stream, int error)
{
    stream->failed = true;
    errno = error;
}

// Writes out what the buffer holds.  A write that falls short has found
// the disk full.  As with glibc, a stream that failed before tries again.
int Drain(FILE *stream)
{
    bool failed = false;
    uint16_t done = 0;
    while (done < stream->at && !failed) {
        uint16_t put = 0;
        const uint16_t error = DosWrite(stream->handle, stream->buffer + done, static_cast<uint16_t>(stream->at - done), &put);
        failed = error != 0 || put == 0;
        if (failed)
            Fail(stream, error != 0 ? DosErrno(error) : ENOSPC);
        done = static_cast<uint16_t>(done + put);
    }
    stream->at = 0;
    return failed ? EOF : 0;
}

void Put(FILE *stream, uint8_t byte)
{
    if (stream->at == stream->size)
        Drain(stream);
    stream->buffer[stream->at++] = byte;
}

}  // namespace

FILE __stats_stdin = {0, nullptr, 0, 0, false};
FILE __stats_stdout = {1, out_buffer, sizeof out_buffer, 0, false};
FILE __stats_stderr = {2, err_buffer, sizeof err_buffer, 0, false};

extern "C" {

size_t fwrite(const void *data, size_t size, size_t count, FILE *stream)
{
    // The bytes up to a line end, or as many as there is room for, go in
    // with one search and one copy: a loop for each byte was most of the
    // prompts' and the report's time on a slow machine.
    const auto *bytes = static_cast<const uint8_t *>(data);
    size_t left = size * count;
    while (left > 0) {
        if (*bytes == '\n') {
            Put(stream, '\r');
            Put(stream, '\n');
            ++bytes;
            --left;
            continue;
        }
        if (stream->at == stream->size)
            Drain(stream);
        size_t run = stream->size - stream->at;
        run = run < left ? run : left;
        const void *line_end = memchr(bytes, '\n', run);
        if (line_end != nullptr)
            run = static_cast<size_t>(static_cast<const uint8_t *>(line_end) - bytes);
        memcpy(stream->buffer + stream->at, bytes, run);
        stream->at = static_cast<uint16_t>(stream->at + run);
        bytes += run;
        left -= run;
    }
    return stream->failed || size == 0 ? 0 : count;
}

int fputc(int c, FILE *stream)
{
    const auto byte = static_cast<uint8_t>(c);
    fwrite(&byte, 1, 1, stream);
    return stream->failed ? EOF : byte;
}

int fputs(const char *text, FILE *stream)
{
    fwrite(text, 1, strlen(text), stream);
    return stream->failed ? EOF : 0;
}

int fflush(FILE *stream)
{
    return Drain(stream);
}

int ferror(FILE *stream)
{
    return stream->failed ? 1 : 0;
}

int fileno(FILE *stream)
{
    return stream->handle;
}

// Called by the startup once main has returned.
void StatsFlushStreams()
{
    Drain(stdout);
    Drain(stderr);
}

}  // extern "C"
