// Writes the whole-program runs for STATS.COM under DOSBox: the shared
// table of tests/run/run_cases.cpp and the runs of run_test.cpp that DOS can
// make, each as an input file and a line of a batch file that starts it
// through RUN.COM, with what it must print (CR LF line ends) and its exit
// status.  Runs that need what DOS lacks are listed with their reasons.
//
// Usage: write_cases FOLDER
// FOLDER/dos holds the inputs and TABLE.BAT, to be drive C: with STATS.COM
// and RUN.COM beside them; each run NNN writes NNN.OUT, NNN.ERR and NNN.ST
// there.  FOLDER/expect holds NNN.out and NNN.err (or, where only parts of
// the output are pinned, NNN.has1, NNN.has2...) and NNN.st; FOLDER/cases
// names each run, and FOLDER/skipped the runs left out, with the reason.
#include "run_cases.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string folder;

void Write(const std::string &name, const std::string &text)
{
    std::FILE *file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
        std::perror(name.c_str());
        std::exit(1);
    }
}

// DOS's line ends.
std::string Dos(std::string text)
{
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.insert(at, 1, '\r');
    return text;
}

// How RUN.COM sets up a run's standard streams: stdin from the case's own
// file, from a device, or closed ("-"); stdout to a file or closed;
// stderr to a file of its own or to stdout's ("=").  Stdin or stdout
// may instead be a file that DOS refuses to read or write (RUN's !FILE):
// the case's own input opened for writing only, or its output file,
// made empty, opened for reading only.
struct Run {
    std::string name;
    std::string input;
    std::string in_device;  // instead of the input, when not empty
    bool out_closed;
    bool err_is_out;
    bool out_whole;                    // expect.out is the whole output
    std::vector<std::string> out_has;  // else: texts it must hold
    Case expect;
    bool in_refused = false;
    bool out_refused = false;
};

Run Table(const Case &c)
{
    return Run{std::string("Reports/RunTest.PrintsExactly/") + c.name, c.input, "", false, false, true, {}, c};
}

std::vector<Run> Runs()
{
    std::vector<Run> runs;
    for (const Case &c : RunCases())
        runs.push_back(Table(c));

    const std::string kNotNumber = kNotANumber;
    std::string hundred = "100\n";
    std::string mode;
    for (int i = 1; i <= 100; ++i) {
        hundred += std::to_string(i) + "\n";
        mode += std::to_string(i) + " ";
    }
    runs.push_back(Run{"Run.HundredValuesListEveryOneInTheMode", hundred, "", false, false, false,
                       {"\nMode: " + mode + "\nRange: 1 - 100\n", "\nMedian: 50.500000\n"},
                       Case{"", "", "", "", 0}});
    const std::string too_long = "stats: line 2: '" + std::string(40, '1') + "...' is too long; an answer has at most 256 bytes\n";
    runs.push_back(Run{"Run.HugeAnswerIsRefusedWithoutBeingHeld", "2\n" + std::string(8 << 20, '1') + "\n", "", false,
                       false, false, {}, Case{"", "", "", too_long, 1}});
    runs.push_back(Run{"Run.ReportToAClosedStdoutFails", "2\n1\n2\n", "", true, false, false, {},
                       Case{"", "", "", "stats: cannot write the report: Bad file descriptor\n", 1}});
    // Stdout opened for reading only: DOS's error 5, access denied, on
    // each write, so the file stays empty.
    runs.push_back(Run{"Dos.ReportToAStdoutOpenedForReadingFails", "2\n1\n2\n", "", false, false, true, {},
                       Case{"", "", "", "stats: cannot write the report: Permission denied\n", 1}, false, true});
    runs.push_back(Run{"Run.MessageInTheFileOfBothStreamsStartsItsOwnLine", "3\n1\nx\n", "", false, true, true, {},
                       Case{"", "", Prompts(2) + "\nstats: line 3: 'x' " + kNotNumber, "", 1}});
    runs.push_back(Run{"Run.CtrlZEndsTheInputOnlyInTextMode", "3\n1\n\x1a\n2\n", "", false, false, true, {},
                       Case{"", "", Prompts(2), "stats: input ended after 1 of 3 numbers\n", 1}});
    // Nothing after a Ctrl-Z is read, though the read that brought it
    // brought more: neither the rest of its line nor the lines after.
    runs.push_back(Run{"Dos.NothingAfterCtrlZIsRead", "3\n1\x1a" "2\n3\n", "", false, false, true, {},
                       Case{"", "", Prompts(2), "stats: input ended after 1 of 3 numbers\n", 1}});
    // UTF-16 is read as its text, whatever bytes it holds (0x1A in U+041A);
    // a decoded Ctrl-Z ends it.  A byte beyond ASCII is shown as the code
    // page's character, and named by its value, not by a code point.
    const std::string five = "\nTotal Numbers: 5\nMean: 3.000000\nMedian: 3.000000\nMode: 1 2 3 4 5 \n"
                             "Range: 1 - 5\nSample Variance: 2.500000\nPopulation Variance: 2.000000\n"
                             "Sample Stdandrd Deviation: 1.581139\nPopulation Standard Deviation: 1.414214";
    runs.push_back(Run{"Dos.Utf16LittleEndianReport", Utf16("5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", true), "", false,
                       false, true, {}, Case{"", "", Prompts(5) + five, "", 0}});
    runs.push_back(Run{"Dos.Utf16BigEndianReport", Utf16("5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", false), "", false, false,
                       true, {}, Case{"", "", Prompts(5) + five, "", 0}});
    runs.push_back(Run{"Dos.Utf16ByteOfCtrlZInsideACharacter", Utf16("2\r\n1\r\n\u041a\r\n", true), "", false, false,
                       true, {},
                       Case{"", "", Prompts(2), "stats: line 3: '\\u041a' " + kNotNumber.substr(0, kNotNumber.size() - 1) +
                                                    "; '\\u041a' is U+041A\n",
                            1}});
    runs.push_back(Run{"Dos.Utf16CtrlZEndsTheInput", Utf16("3\r\n1\r\n\x1a\r\n2\r\n", false), "", false, false, true,
                       {}, Case{"", "", Prompts(2), "stats: input ended after 1 of 3 numbers\n", 1}});
    const std::string not_number = kNotNumber.substr(0, kNotNumber.size() - 1);
    runs.push_back(Run{"Dos.CodePageByteShownAsItIs", "2\n1\x82\x1b\n", "", false, false, true, {},
                       Case{"", "", Prompts(1), "stats: line 2: '1\x82<1Bh>' " + not_number + "; byte 82h\n", 1}});
    // Alt+255, a no-break space in code page 437, shows as a blank.
    runs.push_back(Run{"Dos.ByteThatShowsAsABlankIsNamed", "2\n1\xff" "2\n", "", false, false, true, {},
                       Case{"", "", Prompts(1), "stats: line 2: '1\xff" "2' " + not_number + "; byte FFh\n", 1}});
    // Only a Ctrl-C typed at the console ends the run: in a file it is
    // a character like any other.
    runs.push_back(Run{"Dos.CtrlCInAFileIsRefused", "2\n1\x03\n", "", false, false, true, {},
                       Case{"", "", Prompts(1), "stats: line 2: '1<03h>' " + kNotNumber, 1}});
    runs.push_back(Run{"Run.NullDeviceIsAnEmptyInput", "", "NUL", false, false, true, {},
                       Case{"", "", Prompts(0), "stats: input ended before the count of numbers\n", 1}});
    runs.push_back(Run{"Run.UnreadableInputFails", "", "-", false, false, true, {},
                       Case{"", "", Prompts(0), "stats: cannot read the count of numbers: Bad file descriptor\n", 1}});
    runs.push_back(Run{"Dos.InputOpenedForWritingFails", "2\n1\n2\n", "", false, false, true, {},
                       Case{"", "", Prompts(0), "stats: cannot read the count of numbers: Permission denied\n", 1}, true,
                       false});
    return runs;
}

const char *const kSkipped[][2] = {
    {"Run.EndlessAnswerEndsTheRunAtOnce", "DOS has no device that reads on without end, as /dev/zero does"},
    {"Run.ReportToAFullDeviceFails", "DOS has no full device, as /dev/full is; dos.full makes stdout a full disk instead"},
    {"Run.DirectoryAsInputFails", "DOS opens no directory as a file, to give as stdin"},
    {"Run.ReportToAPipeWhoseReaderHasGoneFails", "DOS has no pipes: COMMAND.COM's | goes through a temporary file"},
    {"Run.LongMessageIsOneWrite", "DOS has no pipes, nor any other file that keeps each write apart"},
    {"Run.MessageOnThePipeOfBothStreamsStartsItsOwnLine", "DOS has no pipes: COMMAND.COM's | goes through a temporary file"},
    {"Run.MessageOnAPipeOfItsOwnStartsAtOnce", "DOS has no pipes: COMMAND.COM's | goes through a temporary file"},
    {"Pipes.EachPromptArrivesBeforeTheProgramWaits", "DOS has no pipes: COMMAND.COM's | goes through a temporary file"},
    {"TerminalTest.*, TerminalThroughPipeTest.*, TerminalReportToFileTest.*, TerminalOutput.*",
     "need a POSIX pseudo-terminal; the DOS console tests type at DOSBox's window instead"},
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: write_cases FOLDER\n", stderr);
        return 2;
    }
    folder = argv[1];
    std::filesystem::create_directories(folder + "/dos");
    std::filesystem::create_directories(folder + "/expect");
    std::string batch = "@echo off\r\n";
    std::string names;
    int number = 0;
    for (const Run &run : Runs()) {
        char id[16];
        std::snprintf(id, sizeof id, "%03d", ++number);
        const std::string n = id;
        std::string in = run.in_device;
        if (in.empty()) {
            in = n + ".IN";
            Write("dos/" + in, run.input);
            if (run.in_refused)
                in = "!" + in;
        }
        std::string out = run.out_closed ? "-" : n + ".OUT";
        if (run.out_refused) {
            Write("dos/" + out, "");
            out = "!" + out;
        }
        const std::string err = run.err_is_out ? "=" : n + ".ERR";
        batch += "RUN STATS.COM " + in + " " + out + " " + err + " " + n + ".ST\r\n";
        if (run.out_whole) {
            Write("expect/" + n + ".out", Dos(run.expect.out));
        } else {
            for (std::size_t k = 0; k < run.out_has.size(); ++k)
                Write("expect/" + n + ".has" + std::to_string(k + 1), Dos(run.out_has[k]));
        }
        if (!run.err_is_out)
            Write("expect/" + n + ".err", Dos(run.expect.err));
        Write("expect/" + n + ".st", std::to_string(run.expect.status));
        names += n + " " + run.name + "\n";
    }
    Write("dos/TABLE.BAT", batch);
    Write("cases", names);
    std::string skipped;
    for (const auto &skip : kSkipped)
        skipped += std::string(skip[0]) + ": " + skip[1] + "\n";
    Write("skipped", skipped);
    return 0;
}
