// What running the binary needs on every platform.
#include "process.h"

#include <cstdlib>

#ifdef _WIN32
#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#ifdef _WIN32
// msvcrt's tmpfile() names its file in the root of the current drive,
// where a user without administrator rights may not write, and tests run
// side by side have seen it return NULL.  GetTempFileNameW makes a name in
// the user's own temporary folder, and makes sure no other file has it.
void *TemporaryFileHandle(bool inheritable)
{
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"sts", 0, path) == 0) {
        std::fprintf(stderr, "no temporary file name: Windows error %lu\n", GetLastError());
        std::abort();
    }
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, inheritable ? TRUE : FALSE};
    const HANDLE handle =
        CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "no temporary file: Windows error %lu\n", GetLastError());
        std::abort();
    }
    return handle;
}

std::FILE *TemporaryStream()
{
    const auto handle = reinterpret_cast<std::intptr_t>(TemporaryFileHandle(false));
    std::FILE *file = _fdopen(_open_osfhandle(handle, _O_RDWR | _O_BINARY), "w+b");
    if (file == nullptr)
        std::abort();
    return file;
}
#else
std::FILE *TemporaryStream()
{
    std::FILE *file = std::tmpfile();
    if (file == nullptr)
        std::abort();
    return file;
}
#endif

namespace {

// Sets the variable, or unsets it where value is nullptr.
void SetVariable(const char *name, const char *value)
{
#ifdef _WIN32
    _putenv_s(name, value != nullptr ? value : "");
#else
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

void SetLocale(const char *lc_all, const char *lc_ctype, const char *lang)
{
    SetVariable("LC_ALL", lc_all);
    SetVariable("LC_CTYPE", lc_ctype);
    SetVariable("LANG", lang);
}

// Before any test runs, so that none sees the caller's locale.
[[maybe_unused]] const bool kLocaleSet = (SetLocale("C", nullptr, nullptr), true);

}  // namespace

Locale::Locale(const char *lc_all, const char *lc_ctype, const char *lang)
{
    SetLocale(lc_all, lc_ctype, lang);
}

Locale::~Locale()
{
    SetLocale("C", nullptr, nullptr);
}

std::string Slurp(std::FILE *file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}

std::FILE *InputFile(const std::string &input)
{
    std::FILE *in = TemporaryStream();
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    return in;
}

std::string Native(std::string text)
{
#ifdef _WIN32
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.insert(at, 1, '\r');
#endif
    return text;
}
