// junit_test.cpp - vetkit-junit's exit status and its XML, as a parser of another project reads it.
//
// Every run writes its XML with -o, which Python's expat-based parser reads back through
// support/junit_summary.py; the tests compare that parser's view line by line.
#include "run_program.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The colour codes and spacing here are part of the format under test: OK starts with a space and
// FAIL with " ... FAIL", so "Running test a ..." + OK gives one complete line, while FAIL can
// follow either a test's name or the last of its failure lines.
const std::string BANNER = "\nVetKit v. 1.3.0: Running tests\n";
const std::string OK = "\x1b[32m OK\x1b[m\n";
const std::string FAIL = "\x1b[31m ... FAIL\x1b[m\n";

// Builds the closing summary from counts taken as given, without comparing them with the report
// around them, so a case can make the two disagree on purpose. totals(2, 1) gives "Total tests
// run: 2" and a red "Tests failed: 1"; with failed at 0 the green verdict line takes the place of
// the count.
std::string totals(int total, int failed) {
    std::string text = "\nTotal tests run: " + std::to_string(total) + "\n";
    if (failed == 0) {
        return text + "\x1b[32mAll tests run successfully\x1b[m\n";
    }
    return text + "\x1b[31mTests failed: " + std::to_string(failed) + "\x1b[m\n";
}

// A file that does not exist reads as an empty string, the same as an empty file, because the
// unopened stream simply yields no characters.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. Binary mode keeps bytes such as NUL and "\r\n" as they are, and the
// stream's destructor flushes the text before the function returns, so a program started
// afterwards sees all of it.
void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct JunitRun {
    int exit_status = -1; // -1 when vetkit-junit did not exit normally
    std::string output;   // its standard output
    std::string errors;   // its standard error
    std::string summary;  // its XML file as the foreign parser reads it
};

// A work directory of its own for each test, removed afterwards.
class VetkitJunit : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
        // literal. dir_ takes the name only once the directory exists.
        std::string pattern = testing::TempDir() + "vetkit_junit.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        // rmdir removes only an empty directory, so every file that run() puts there has to be in
        // this list; a new one that is left out would keep the directory alive. Names that were
        // not created do no harm, as the result of remove is ignored.
        for (const char* name : {"/in.txt", "/err.txt", "/out.xml"}) {
            std::remove((dir_ + name).c_str());
        }
        rmdir(dir_.c_str());
    }

    // Runs vetkit-junit -o <file> with `args` and `input` on standard input, then reads the file.
    JunitRun run(const std::vector<std::string>& args, const std::string& input = "") {
        const std::string input_path = dir_ + "/in.txt";
        const std::string errors_path = dir_ + "/err.txt";
        const std::string xml_path = dir_ + "/out.xml";
        write_file(input_path, input);
        // A test may call run() many times in the same directory. Without this removal, a run that
        // writes no XML would be judged by the file of the run before it.
        std::remove(xml_path.c_str());
        // The -o pair goes in front of the caller's arguments because these may hold "--", after
        // which everything belongs to the program to be run.
        std::vector<std::string> all = {VETKIT_JUNIT_PATH, "-o", xml_path};
        all.insert(all.end(), args.begin(), args.end());

        JunitRun result;
        result.exit_status = run_redirected(all, input_path, errors_path, result.output);
        result.errors = read_file(errors_path);
        // The XML is read only now, after run_redirected has waited for vetkit-junit to end, so
        // the parser cannot meet a half-written file.
        result.summary = run_program(PYTHON3_PATH, {JUNIT_SUMMARY_PATH, xml_path}).output;
        return result;
    }

    std::string dir_;

  private:
    // fork and exec with standard input from a file, standard error to a file and standard
    // output collected; returns the exit status, -1 when the program did not exit.
    static int run_redirected(const std::vector<std::string>& args, const std::string& input_path,
                              const std::string& errors_path, std::string& output) {
        // execv wants an array of char pointers closed by a null pointer. The pointers borrow the
        // strings in args, which must therefore stay unchanged until the call; the cast only fits
        // execv's signature, which does not alter the strings.
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) {
            return -1;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            const int in = open(input_path.c_str(), O_RDONLY);
            // O_TRUNC empties the file that an earlier run in the same test left, so errors holds
            // the messages of one run only.
            const int err = open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // The copies on descriptors 0, 1 and 2 survive execv, which is how the new program
            // gets its redirected streams. The original pipe ends can be closed once standard
            // output refers to the write end.
            dup2(in, STDIN_FILENO);
            dup2(err, STDERR_FILENO);
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and the buffered output
            // that the child copied from the test process, which would otherwise take effect
            // twice. The parent then sees status 127, which no test here expects.
            _exit(127);
        }
        // The parent has to give up its own write end before reading: read reports the end of the
        // data only when no write end is open any more, so the loop below would otherwise never
        // finish.
        close(fds[1]);
        char chunk[4096];
        ssize_t got = 0;
        // The output is drained before waitpid, since a child that fills the pipe blocks until
        // someone reads, and waiting for it first would deadlock. Appending by length keeps NUL
        // bytes in the output.
        while ((got = read(fds[0], chunk, sizeof chunk)) > 0) {
            output.append(chunk, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit, so an end by signal becomes -1, a
        // value that no exit status can take.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// One report fed to standard input and what must come of it. The expected exit statuses follow one
// scheme: 0 when all tests passed, 1 when a complete report has failures, and 2 when the report is
// cut short, contradicts itself or is no report at all.
struct ReportCase {
    const char* label;
    std::string report;
    int exit_status;
    std::string summary; // junit_summary.py's lines for the suite "unit"
};

// Each report is glued from the constants above, and each summary is compared whole, "err" lines
// included. A "\\n" in a summary is a backslash and an n, since the parser's view prints a value
// of several lines on one line: line_3, line_4 and tracker in one test become a single text entry
// with two such marks.
std::vector<ReportCase> report_cases() {
    const std::string line_3 = "Failure (file: f.cpp, line 3): a: Expected 3, actual 4. size";
    const std::string line_4 = "Failure (file: f.cpp, line 4): a: second";
    // Both this line and the tracker line start with "Failure: " and carry no file, yet they count
    // differently: this one makes the failure's type "signal", even after an assertion line, while
    // a tracker line leaves the type at "assertion" and, in a passing test, is mere output.
    const std::string crash = "Failure: a: stopped by signal SIGSEGV (Segmentation fault)";
    const std::string tracker = "Failure: Freeing 0 (NULL)";
    const std::string two_passed = "case \"a\" passed\ncase \"b\" passed\n";
    return {
        {"whole passing report",
         BANNER + "Running test a ..." + OK + "Running test b ..." + OK + totals(2, 0), 0,
         "testsuite \"unit\" tests=2 failures=0 errors=0\n" + two_passed},
        {"output of the program's own before and between the tests",
         "starting\n" + BANNER + "Running test a ..." + OK + "between\n" + "Running test b ..." +
             OK + totals(2, 0),
         0, "testsuite \"unit\" tests=2 failures=0 errors=0\n" + two_passed},
        {"two assertion lines, a tracker line straight after the second",
         BANNER + "Running test a ...\n\t" + line_3 + "\n\t" + line_4 + "\t" + tracker + "\n" +
             FAIL + "Running test b ..." + OK + totals(2, 1),
         1,
         "testsuite \"unit\" tests=2 failures=1 errors=0\ncase \"a\" failure assertion\n"
         "  message \"" +
             line_3 + "\"\n  text \"" + line_3 + "\\n" + line_4 + "\\n" + tracker +
             "\"\ncase \"b\" passed\n"},
        {"a tracker line before the assertion line: the assertion is the message",
         BANNER + "Running test a ...\t" + tracker + "\n\n\t" + line_3 + FAIL + totals(1, 1), 1,
         "testsuite \"unit\" tests=1 failures=1 errors=0\ncase \"a\" failure assertion\n"
         "  message \"" +
             line_3 + "\"\n  text \"" + tracker + "\\n" + line_3 + "\"\n"},
        {"names that hold \" ...\"",
         BANNER + "Running test a ... b ..." + OK + "Running test c ...d ...\n\tFailure (file: " +
             "f.cpp, line 3): c ...d: m" + FAIL + totals(2, 1),
         1,
         "testsuite \"unit\" tests=2 failures=1 errors=0\ncase \"a ... b\" passed\n"
         "case \"c ...d\" failure assertion\n"
         "  message \"Failure (file: f.cpp, line 3): c ...d: m\"\n"
         "  text \"Failure (file: f.cpp, line 3): c ...d: m\"\n"},
        {"a passing test's tracker line is its output",
         BANNER + "Running test a ...\tFailure: Freeing memory that is not allocated [0x5a]\n" +
             OK + totals(1, 0),
         0,
         "testsuite \"unit\" tests=1 failures=0 errors=0\ncase \"a\" passed\n"
         "  out \"Failure: Freeing memory that is not allocated [0x5a]\"\n"},
        {"a test stopped by a signal is a failure",
         BANNER + "Running test a ...\n\t" + crash + FAIL + "Running test b ..." + OK +
             totals(2, 1),
         1,
         "testsuite \"unit\" tests=2 failures=1 errors=0\ncase \"a\" failure signal\n"
         "  message \"" +
             crash + "\"\n  text \"" + crash + "\"\ncase \"b\" passed\n"},
        {"an assertion line, then the crash: stopped by a signal, the assertion is the message",
         BANNER + "Running test a ...\n\t" + line_3 + "\n\t" + crash + FAIL + totals(1, 1), 1,
         "testsuite \"unit\" tests=1 failures=1 errors=0\ncase \"a\" failure signal\n"
         "  message \"" +
             line_3 + "\"\n  text \"" + line_3 + "\\n" + crash + "\"\n"},
        {"a failed test without a failure line",
         BANNER + "Running test a ..." + FAIL + totals(1, 1), 1,
         "testsuite \"unit\" tests=1 failures=1 errors=0\ncase \"a\" failure assertion\n"
         "  message \"the test failed without a failure line\"\n  text \"\"\n"},
        {"cut short after a failure line",
         BANNER + "Running test a ..." + OK + "Running test b ...\n\t" + line_3, 2,
         "testsuite \"unit\" tests=2 failures=0 errors=1\ncase \"a\" passed\n"
         "case \"b\" error cut short\n  message \"the run ended inside this test\"\n"
         "  text \"" +
             line_3 + "\"\nerr \"the report ends inside test b\"\n"},
        {"cut short right after the name", BANNER + "Running test a ...", 2,
         "testsuite \"unit\" tests=1 failures=0 errors=1\ncase \"a\" error cut short\n"
         "  message \"the run ended inside this test\"\n  text \"\"\n"
         "err \"the report ends inside test a\"\n"},
        {"cut short before the summary", BANNER + "Running test a ..." + OK + "\nTotal", 2,
         "testsuite \"unit\" tests=1 failures=0 errors=0\ncase \"a\" passed\n"
         "err \"the report ends before its summary (\\\"Total tests run\\\")\"\n"},
        {"summary counts other tests", BANNER + "Running test a ..." + OK + totals(2, 0), 2,
         "testsuite \"unit\" tests=1 failures=0 errors=0\ncase \"a\" passed\n"
         "err \"the summary counts 2 tests, the report lists 1\"\n"},
        {"summary counts other failures", BANNER + "Running test a ..." + FAIL + totals(1, 0), 2,
         "testsuite \"unit\" tests=1 failures=1 errors=0\ncase \"a\" failure assertion\n"
         "  message \"the test failed without a failure line\"\n  text \"\"\n"
         "err \"the summary counts 0 failed tests, the report marks 1\"\n"},
        {"summary without its verdict line",
         BANNER + "Running test a ..." + OK + "\nTotal tests run: 1\nfinished\n", 2,
         "testsuite \"unit\" tests=1 failures=0 errors=0\ncase \"a\" passed\n"
         "err \"the summary has no verdict line\"\n"},
        {"not a report", "Segmentation fault\n", 2,
         "testsuite \"unit\" tests=0 failures=0 errors=0\n"
         "err \"no banner \\\"VetKit ...: Running tests\\\": this is not a VetKit report\"\n"},
        {"empty input", "", 2,
         "testsuite \"unit\" tests=0 failures=0 errors=0\n"
         "err \"no banner \\\"VetKit ...: Running tests\\\": this is not a VetKit report\"\n"},
    };
}

TEST_F(VetkitJunit, JudgesReportsFromStandardInput) {
    for (const ReportCase& c : report_cases()) {
        SCOPED_TRACE(c.label);
        // The same short suite name is passed for every case, because the expected summaries all
        // begin with testsuite "unit".
        const JunitRun run_result = run({"--name", "unit"}, c.report);
        EXPECT_EQ(run_result.exit_status, c.exit_status);
        EXPECT_EQ(run_result.summary, c.summary);
        EXPECT_EQ(run_result.output, "") << "only the -- mode passes the report through";
    }
}

// Names and messages with markup characters, control characters, NULs, invalid UTF-8 and
// 1,000-character lines: escaped or replaced by U+FFFD, colour codes removed, valid UTF-8 kept.
TEST_F(VetkitJunit, KeepsHostileNamesAndMessagesWellFormed) {
    const std::string long_text(1000, 'x');
    // The NUL is appended as a string of its own because a std::string built from a literal stops
    // at the first NUL. The bytes ed a0 80 would encode a surrogate, which is not valid UTF-8,
    // whereas c3 a9 is a valid character that has to survive.
    const std::string name = std::string("q\"<&>'\x01\x7f\r\xff\xfe\xc3\xa9\xed\xa0\x80") +
                             std::string(1, '\0') + long_text;
    const std::string name_json = "q\\\"<&>'\\ufffd\\u007f\\r\\ufffd\\ufffd\\u00e9\\ufffd\\ufffd"
                                  "\\ufffd\\ufffd" +
                                  long_text;
    // The two complete colour sequences around "bold" must vanish, while the lone escape character
    // and the vertical tab each turn into U+FFFD and the tab stays. "&amp;" has to come back as
    // these five characters, which holds only if its ampersand is escaped once more.
    const std::string message = "Failure (file: f.cpp, line 1): n: ]]> <tag a=\"1\"> &amp; \x1b[1m"
                                "bold\x1b[m \x1b lone\x0b\t" +
                                long_text;
    const std::string message_json =
        "Failure (file: f.cpp, line 1): n: ]]> <tag a=\\\"1\\\"> &amp; "
        "bold \\ufffd lone\\ufffd\\t" +
        long_text;
    const std::string report = BANNER + "Running test " + name + " ...\n\t" + message + FAIL +
                               "Running test " + long_text + " ..." + OK + totals(2, 1);
    const JunitRun run_result = run({"--name", "<suite & \"name\">"}, report);
    EXPECT_EQ(run_result.exit_status, 1);
    EXPECT_EQ(run_result.summary,
              "testsuite \"<suite & \\\"name\\\">\" tests=2 failures=1 errors=0\n"
              "case \"" +
                  name_json + "\" failure assertion\n  message \"" + message_json +
                  "\"\n  text \"" + message_json + "\"\ncase \"" + long_text + "\" passed\n");
}

// Reports glued together from the fragments that steer the reader, and bytes that XML cannot
// hold: whatever comes in, the XML is well-formed and lists as many test cases as it counts.
TEST_F(VetkitJunit, WritesWellFormedXmlForAnyReport) {
    // Besides the markers of a report, the list has incomplete ones, such as a bare escape
    // character, a count without its heading and a summary heading without a number, so that
    // random joins produce both valid and broken structure. The bytes f4 90 80 80 would encode a
    // value above U+10FFFF, the end of Unicode.
    const std::vector<std::string> fragments = {BANNER,
                                                "Running test ",
                                                " ...",
                                                OK,
                                                FAIL,
                                                "\n\tFailure (file: f, line 1): n: m",
                                                "\tFailure: Freeing 0 (NULL)\n",
                                                ": stopped by signal ",
                                                "\nTotal tests run: ",
                                                "2",
                                                "\x1b[31mTests failed: ",
                                                "\x1b[",
                                                "\x1b",
                                                std::string(1, '\0'),
                                                "\xff",
                                                "\xed\xa0\x80",
                                                "\xf4\x90\x80\x80",
                                                "<&\"'>",
                                                "\r\n",
                                                "\xc3\xa9",
                                                "]]>",
                                                "\n",
                                                "x"};
    // A fixed start value makes the twelve reports the same on every run, so a failure can be
    // repeated from its index. The state carries on from one report to the next, which makes them
    // differ. Adding, removing or reordering fragments changes the reports.
    unsigned state = 12345;
    for (int report_index = 0; report_index < 12; ++report_index) {
        std::string report = BANNER;
        for (int i = 0; i < 400; ++i) {
            // A linear congruential generator; unsigned arithmetic wraps by definition. The shift
            // drops the low bits, which repeat with short periods in such generators. With a
            // 32-bit unsigned, the first state is 3554416254, shifted 54236, and modulo the 23
            // fragments 2, so the first report goes on with " ..." after its banner.
            state = state * 1103515245U + 12345U;
            report += fragments[(state >> 16U) % fragments.size()];
        }
        SCOPED_TRACE(report_index);
        const JunitRun run_result = run({}, report);
        // Which verdict a random report earns is left open. The bounds still catch a crash of
        // vetkit-junit, which gives -1, and a failed start, which gives 127.
        EXPECT_GE(run_result.exit_status, 0);
        EXPECT_LE(run_result.exit_status, 2);
        // rfind with position 0 tests for a prefix. It is an ASSERT because the next step relies
        // on it: the prefix is 25 characters long, so the number starts at index 25 and ends at
        // the next space.
        ASSERT_EQ(run_result.summary.rfind("testsuite \"vetkit\" tests=", 0), 0U)
            << run_result.summary;
        const std::string tests_attribute =
            run_result.summary.substr(25, run_result.summary.find(' ', 25) - 25);
        int cases = 0;
        // The summary opens with the testsuite line, so each case line has a newline in front of
        // it. Searching with that newline keeps a "case " inside a name or message from being
        // counted.
        for (std::size_t at = run_result.summary.find("\ncase "); at != std::string::npos;
             at = run_result.summary.find("\ncase ", at + 1)) {
            ++cases;
        }
        EXPECT_EQ(tests_attribute, std::to_string(cases));
    }
}

// The expected status is that of vetkit-junit and not of the subject program: "exit-3" expects 2
// even though both of its tests passed.
struct ProgramCase {
    const char* ending; // the subject program's argument
    int exit_status;
    std::string summary;     // junit_summary.py's lines for the suite "subject"
    std::string error_lines; // vetkit-junit's standard error
};

// A failure in the report gives 1, while a program that ends abnormally gives 2 even when its
// report is complete. Where both the program and its report have something wrong, the program's
// end is named first. The standard error text of "die-inside-test" begins with a newline, since
// the report passed through has stopped in the middle of a line.
std::vector<ProgramCase> program_cases() {
    const std::string fails =
        "case \"fails\" failure assertion\n"
        "  message \"Failure (file: subject.cpp, line 2): fails: fails on purpose\"\n"
        "  text \"Failure (file: subject.cpp, line 2): fails: fails on purpose\"\n";
    const std::string subject = JUNIT_SUBJECTS_PATH;
    return {
        {"pass", 0,
         "testsuite \"subject\" tests=2 failures=0 errors=0\ncase \"passes\" passed\n"
         "case \"passes_again\" passed\n",
         ""},
        {"fail", 1,
         "testsuite \"subject\" tests=3 failures=1 errors=0\ncase \"passes\" passed\n" + fails +
             "case \"passes_again\" passed\n",
         ""},
        {"fail-exit-0", 1,
         "testsuite \"subject\" tests=3 failures=1 errors=0\ncase \"passes\" passed\n" + fails +
             "case \"passes_again\" passed\n",
         ""},
        {"exit-3", 2,
         "testsuite \"subject\" tests=2 failures=0 errors=0\ncase \"passes\" passed\n"
         "case \"passes_again\" passed\nerr \"" +
             subject + " exited with status 3\"\n",
         "vetkit-junit: " + subject + " exited with status 3\n"},
        {"die-after-run", 2,
         "testsuite \"subject\" tests=2 failures=0 errors=0\ncase \"passes\" passed\n"
         "case \"passes_again\" passed\nerr \"" +
             subject + " was stopped by signal 9 (Killed)\"\n",
         "vetkit-junit: " + subject + " was stopped by signal 9 (Killed)\n"},
        {"die-inside-test", 2,
         "testsuite \"subject\" tests=2 failures=0 errors=1\ncase \"passes\" passed\n"
         "case \"dies\" error cut short\n  message \"the run ended inside this test\"\n"
         "  text \"\"\nerr \"" +
             subject + " was stopped by signal 9 (Killed)\\nthe report ends inside test dies\"\n",
         "\nvetkit-junit: " + subject + " was stopped by signal 9 (Killed)\n" +
             "vetkit-junit: the report ends inside test dies\n"},
    };
}

TEST_F(VetkitJunit, RunsAProgramAndPassesItsReportThrough) {
    for (const ProgramCase& c : program_cases()) {
        SCOPED_TRACE(c.ending);
        const JunitRun run_result = run({"--name", "subject", "--", JUNIT_SUBJECTS_PATH, c.ending});
        EXPECT_EQ(run_result.exit_status, c.exit_status);
        EXPECT_EQ(run_result.summary, c.summary);
        EXPECT_EQ(run_result.errors, c.error_lines);
        // Runs the subject a second time, directly, and expects the same bytes. This needs a
        // subject whose output does not change between runs, so no times or addresses may appear
        // in it.
        EXPECT_EQ(run_result.output, run_program(JUNIT_SUBJECTS_PATH, {c.ending}).output);
    }
}

// A hanging test is stopped with its program after --timeout; the XML names it as an error.
TEST_F(VetkitJunit, StopsAProgramThatRunsPastItsTimeout) {
    const std::string subject = JUNIT_SUBJECTS_PATH;
    // The limit is in seconds, so this test takes about one second even when all goes well.
    const JunitRun run_result = run({"--name", "subject", "--timeout", "1", "--", subject, "hang"});
    EXPECT_EQ(run_result.exit_status, 2);
    EXPECT_EQ(run_result.summary,
              "testsuite \"subject\" tests=2 failures=0 errors=1\ncase \"passes\" passed\n"
              "case \"hangs\" error cut short\n  message \"the run ended inside this test\"\n"
              "  text \"\"\nerr \"" +
                  subject +
                  " ran longer than 1 s and was stopped\\nthe report ends inside test "
                  "hangs\"\n");
    EXPECT_EQ(run_result.errors, "\nvetkit-junit: " + subject +
                                     " ran longer than 1 s and was stopped\n"
                                     "vetkit-junit: the report ends inside test hangs\n");
    const std::string tail = "Running test hangs ...";
    // The unfinished last line must have been passed through before the stop, with nothing added
    // after it; the newline that ends it on a terminal goes to standard error instead, as the text
    // above shows.
    EXPECT_EQ(run_result.output.substr(run_result.output.size() - tail.size()), tail);
}

// Derives the expected case lines from the driver's reference report, so a renamed or reordered
// test needs a change only there. The total of 162 is written out by hand and has to follow when a
// test is added or removed. All cases are expected to pass.
TEST_F(VetkitJunit, JudgesTheWholeDriverAndNamesTheSuiteAfterTheProgram) {
    const std::string expected = read_file(EXPECTED_REPORT_PATH);
    std::string summary = "testsuite \"test_driver\" tests=162 failures=0 errors=0\n";
    // The space at the end matters: the banner's "Running tests" does not match, so only the lines
    // of single tests are found.
    constexpr std::string_view PREFIX = "Running test ";
    for (std::size_t at = expected.find(PREFIX); at != std::string::npos;
         at = expected.find(PREFIX, at + 1)) {
        const std::size_t name_start = at + PREFIX.size();
        // The name runs from behind the prefix to the first " ..." after it: "Running test a ...
        // OK" yields "a". This holds as long as no test name in the reference report contains "
        // ..." itself.
        summary += "case \"" + expected.substr(name_start, expected.find(" ...", at) - name_start) +
                   "\" passed\n";
    }
    // Without --name the suite takes the last part of the program's path, here "test_driver".
    const JunitRun run_result = run({"--", TEST_DRIVER_PATH});
    EXPECT_EQ(run_result.exit_status, 0);
    EXPECT_EQ(run_result.output, expected);
    EXPECT_EQ(run_result.summary, summary);
    EXPECT_EQ(run_result.errors, "");
}

// A program that cannot be started leaves no report, so the XML carries the same complaint as
// empty input. The real cause appears on standard error, where only the start of the message is
// checked.
TEST_F(VetkitJunit, ReportsAProgramThatCannotRun) {
    const JunitRun run_result = run({"--", "/nonexistent/program"});
    EXPECT_EQ(run_result.exit_status, 2);
    EXPECT_EQ(run_result.summary,
              "testsuite \"program\" tests=0 failures=0 errors=0\n"
              "err \"no banner \\\"VetKit ...: Running tests\\\": this is not a VetKit report\"\n");
    EXPECT_NE(run_result.errors.find("cannot run /nonexistent/program"), std::string::npos)
        << run_result.errors;
}

TEST_F(VetkitJunit, RefusesAWrongCommandLine) {
    // In order: no program after "--", an unknown option, an option without its value, operands
    // that do not belong there, and timeouts that are zero or not whole. Each list needs at least
    // one entry, because front() labels the trace.
    const std::vector<std::vector<std::string>> wrong = {
        {"--"},
        {"-x"},
        {"--name"},
        {"report.txt"},
        {"--name", "s", "extra"},
        {"--timeout", "0", "--", "p"},
        {"--timeout", "1.5", "--", "p"},
    };
    for (const auto& args : wrong) {
        SCOPED_TRACE(args.front());
        const JunitRun run_result = run(args);
        EXPECT_EQ(run_result.exit_status, 2);
        // Status 2 also stands for an unusable report, and these runs have empty input, so the
        // status alone would not show that the command line was refused. The usage text at the
        // very start of standard error does.
        EXPECT_EQ(run_result.errors.rfind("usage: vetkit-junit", 0), 0U) << run_result.errors;
    }
}

} // namespace
