// The standard streams of a DOS program: buffered, in text mode.
#ifndef STATS_STDIO_H
#define STATS_STDIO_H

#include <stdarg.h>
#include <stddef.h>

#define EOF (-1)

// Only the three standard streams exist; nothing opens a file.
struct FILE;
typedef struct FILE FILE;

extern FILE __stats_stdin;
extern FILE __stats_stdout;
extern FILE __stats_stderr;
#define stdin (&__stats_stdin)
#define stdout (&__stats_stdout)
#define stderr (&__stats_stderr)

extern "C" {
int fputc(int c, FILE *stream);
int fputs(const char *text, FILE *stream);
size_t fwrite(const void *data, size_t size, size_t count, FILE *stream);
int fflush(FILE *stream);
int ferror(FILE *stream);
int fileno(FILE *stream);
int snprintf(char *out, size_t room, const char *format, ...) __attribute__((format(printf, 3, 4)));
int vsnprintf(char *out, size_t room, const char *format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
}

#endif
