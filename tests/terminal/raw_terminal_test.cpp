// stats at a terminal in raw mode (stty -icanon), where a read returns
// whatever has been typed so far: that ends no answer, as it would when
// Ctrl-D hands over a line in canonical mode.  Only the line end does.
#include "process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <termios.h>
#endif

namespace {

#ifndef _WIN32
// A terminal turns each line end into CR LF; the picture uses LF.
std::string Screen(std::string text)
{
    std::string::size_type at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos)
        text.erase(at, 1);
    return text;
}

// TERM as given for the programs started while it lives, nullptr unset.
class TerminalType {
public:
    explicit TerminalType(const char *type)
    {
        const char *old = std::getenv("TERM");
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        Set(type);
    }
    ~TerminalType() { Set(had_ ? old_.c_str() : nullptr); }
    TerminalType(const TerminalType &) = delete;
    TerminalType &operator=(const TerminalType &) = delete;

private:
    static void Set(const char *type)
    {
        if (type != nullptr)
            setenv("TERM", type, 1);
        else
            unsetenv("TERM");
    }
    bool had_ = false;
    std::string old_;
};
#endif

// Single precision: the root of 84.5 is 9.1923881..., the float nearest
// it 9.1923885...
const char kReport[] = "\nTotal Numbers: 2"
                       "\nMean: 8.500000"
                       "\nMedian: 8.500000"
                       "\nMode: 2 15 "
                       "\nRange: 2 - 15"
                       "\nSample Variance: 84.500000"
                       "\nPopulation Variance: 42.250000"
                       "\nSample Stdandrd Deviation: 9.192389"
                       "\nPopulation Standard Deviation: 6.500000";

// Echo stays on, and without ICANON the terminal echoes each line end as
// ^J, moving to no new line; what stats writes after it stands there.
// Each answer is typed in two parts, the program reading the first before
// the second comes: "1", then "2\n" is the count 12, not 1 and then 2.
// Where stdout is the terminal, TERM=dumb, as a terminal that cannot be
// driven for line editing says; where it is a file, stats reads the
// terminal plainly whatever TERM says.
TEST(RawTerminal, TakesAnAnswerOnlyAtItsLineEnd)
{
    SKIP_WITHOUT_POSIX();
#ifndef _WIN32
    for (const bool report_to_file : {false, true}) {
        SCOPED_TRACE(report_to_file ? "stdout to a file" : "stdout on the terminal");
        const TerminalType type(report_to_file ? std::getenv("TERM") : "dumb");
        Terminal terminal = OpenTerminal();
        termios raw{};
        ASSERT_EQ(tcgetattr(terminal.slave, &raw), 0);
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ASSERT_EQ(tcsetattr(terminal.slave, TCSANOW, &raw), 0);
        Streams streams;
        std::FILE *report = nullptr;
        if (report_to_file) {
            report = TemporaryStream();
            ASSERT_NE(report, nullptr);
            streams.out = report;
        }
        Live live = StartOnTerminal(streams, terminal);
        for (const char *typed : {"2", "\n", "1", "5\n", "2.", "0\n"}) {
            ASSERT_TRUE(AwaitReading(live)) << "before " << typed << ", the screen:\n" << Screen(live.seen);
            ASSERT_TRUE(Type(live, typed));
        }
        ReadToEnd(live);
        EXPECT_EQ(Wait(live), 0);
        if (report_to_file) {
            EXPECT_EQ(Screen(live.seen), "2^J15^J2.0^J");
            EXPECT_EQ(Slurp(report), std::string("Total Number of Elements: Enter [1] Number: Enter [2] Number: ") +
                                         kReport);
        } else {
            EXPECT_EQ(Screen(live.seen),
                      std::string("Total Number of Elements: 2^JEnter [1] Number: 15^JEnter [2] Number: 2.0^J") + kReport);
        }
    }
#endif
}

}  // namespace
