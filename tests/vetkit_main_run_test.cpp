// vetkit_main_run_test.cpp - how vetkit_main runs its selection, seen from outside a ten-test
// program: shards from the environment or --shard, colour that follows the terminal, shuffled
// orders from a seed and repetitions.
#include "report_texts.h"
#include "run_program.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace report_texts; // the texts of the reports that the checks read

// The program registers test_00 to test_09 in this order; test_03 fails on its first run only.
const std::vector<std::string> kAllTests = {"test_00", "test_01", "test_02", "test_03", "test_04",
                                            "test_05", "test_06", "test_07", "test_08", "test_09"};
// Kept apart from status 1, which a run with a failed test ends in, so the checks can tell a
// refused command line from a failing test.
constexpr int EXIT_WRONG_COMMAND_LINE = 2;

// What the environment of the test's own process might hold that would steer the program.
constexpr const char* STEERING_VARIABLES[] = {"GTEST_TOTAL_SHARDS",
                                              "GTEST_SHARD_INDEX",
                                              "TEST_TOTAL_SHARDS",
                                              "TEST_SHARD_INDEX",
                                              "NO_COLOR",
                                              "CLICOLOR_FORCE",
                                              "GTEST_SHARD_STATUS_FILE",
                                              "TEST_SHARD_STATUS_FILE",
                                              "TERM",
                                              "TESTBRIDGE_TEST_ONLY",
                                              "TEST_PREMATURE_EXIT_FILE"};

// The program's command line through env(1): every steering variable taken out, then `env`
// ("NAME=value") set, then `args`.
std::vector<std::string> env_command(const std::vector<std::string>& env,
                                     const std::vector<std::string>& args) {
    // The order follows env(1): its options first, then the assignments, then the program and its
    // arguments. An entry of `env` needs its "=", because env takes the first operand without one
    // as the program to run.
    std::vector<std::string> command;
    for (const char* name : STEERING_VARIABLES) {
        // Two arguments for each name. Taking out a variable that is not set is no error, so the
        // list needs no look at the real environment.
        command.insert(command.end(), {"-u", name});
    }
    // Assignments take effect after the -u options, so a variable that was just taken out can be
    // set again here, such as NO_COLOR=1.
    command.insert(command.end(), env.begin(), env.end());
    command.emplace_back(TEN_TESTS_PATH);
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

// Runs the program with its output into a pipe, collecting its standard error.
ProgramResult run_ten(const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}) {
    return run_program("/usr/bin/env", env_command(env, args), {std::string(), true});
}

// Runs the program with a terminal (a pseudo-terminal of python3's pty module) as its output.
ProgramResult run_ten_on_terminal(const std::vector<std::string>& args,
                                  const std::vector<std::string>& env) {
    // With -c, Python's sys.argv[0] is "-c" itself, so sys.argv[1:] starts at /usr/bin/env.
    // pty.spawn copies what the child writes on the terminal to Python's own output, which is what
    // the caller gets. The script drops the child's status, so exit_status here is Python's and
    // says nothing of the tests. The terminal may also turn "\n" into "\r\n", so look for pieces
    // of a line in this output instead of comparing whole reports.
    std::vector<std::string> command = {"-c", "import pty, sys; pty.spawn(sys.argv[1:])",
                                        "/usr/bin/env"};
    const std::vector<std::string> rest = env_command(env, args);
    command.insert(command.end(), rest.begin(), rest.end());
    return run_program(PYTHON3_PATH, command, {std::string(), false});
}

// The tests at positions index, index + count, ... of `names`.
std::vector<std::string> dealt(const std::vector<std::string>& names, int index, int count) {
    std::vector<std::string> share;
    // With ten names, index 1 and count 3 give positions 1, 4 and 7; an index past the end gives
    // an empty share. The count must be above 0, or the loop would stay at one position for ever.
    for (std::size_t at = static_cast<std::size_t>(index); at < names.size();
         at += static_cast<std::size_t>(count)) {
        share.push_back(names[at]);
    }
    return share;
}

// How a case asks for shard `index` of `count`.
struct ShardRequest {
    const char* how;
    // Functions instead of fixed lists, because the same request is made anew for each index. A
    // request that uses one channel alone puts `none` in the other.
    std::vector<std::string> (*env)(int index, int count);
    std::vector<std::string> (*args)(int index, int count);
};

// The unused parameters keep the signature that ShardRequest's pointers need.
std::vector<std::string> none(int /*index*/, int /*count*/) {
    return {};
}

// For index 0 of 3 this gives GTEST_SHARD_INDEX=0 and GTEST_TOTAL_SHARDS=3; the index counts from
// 0.
std::vector<std::string> gtest_pair(int index, int count) {
    return {"GTEST_SHARD_INDEX=" + std::to_string(index),
            "GTEST_TOTAL_SHARDS=" + std::to_string(count)};
}

std::vector<std::string> bazel_pair(int index, int count) {
    return {"TEST_SHARD_INDEX=" + std::to_string(index),
            "TEST_TOTAL_SHARDS=" + std::to_string(count)};
}

// Both pairs carry the same numbers. Pairs that differ are refused, which the wrong-value cases
// below check.
std::vector<std::string> both_pairs(int index, int count) {
    std::vector<std::string> env = gtest_pair(index, count);
    const std::vector<std::string> bazel = bazel_pair(index, count);
    env.insert(env.end(), bazel.begin(), bazel.end());
    return env;
}

// Values the option must win over, wrong ones included.
std::vector<std::string> wrong_pairs(int /*index*/, int /*count*/) {
    // Each of these would be refused if it were read: index 7 is not below 2, and "x" is no number
    // and has no total beside it. A run that succeeds therefore shows that --shard keeps the
    // variables from being judged at all.
    return {"GTEST_SHARD_INDEX=7", "GTEST_TOTAL_SHARDS=2", "TEST_SHARD_INDEX=x"};
}

// Gives the option and its value as two arguments, such as "--shard" and "1/3".
std::vector<std::string> shard_option(int index, int count) {
    return {"--shard", std::to_string(index) + "/" + std::to_string(count)};
}

// Each way of asking gets three processes, one per shard. Ten tests fall into shares of 4, 3 and
// 3: shard 0 has test_00, test_03, test_06 and test_09.
TEST(Sharding, ThreeShardsRunEachTestOnceDealtRoundRobin) {
    constexpr int SHARDS = 3;
    const ShardRequest kRequests[] = {
        {"GoogleTest's variables", gtest_pair, none},
        {"Bazel's variables", bazel_pair, none},
        {"both pairs alike", both_pairs, none},
        {"--shard", none, shard_option},
        {"--shard over the variables", wrong_pairs, shard_option},
    };
    for (const ShardRequest& request : kRequests) {
        SCOPED_TRACE(request.how);
        // A multiset keeps duplicates, so a test run by two shards shows up just as a test run by
        // none does.
        std::multiset<std::string> ran;
        for (int index = 0; index < SHARDS; ++index) {
            const ProgramResult run =
                run_ten(request.args(index, SHARDS), request.env(index, SHARDS));
            const std::vector<std::string> names = test_names(run.output);
            EXPECT_EQ(names, dealt(kAllTests, index, SHARDS)) << "shard " << index;
            // The comparison index == 0 serves as the number of failed tests. test_03 is at
            // position 3, which falls to shard 0, and as each process is new it fails there for
            // every request. Shard 0 thus reports 4 run and 1 failed, the others 3 run and 0
            // failed.
            EXPECT_NE(
                run.output.find(uncoloured(summary(static_cast<int>(names.size()), index == 0))),
                std::string::npos)
                << run.output;
            EXPECT_EQ(run.exit_status, index == 0 ? 1 : 0) << "test_03 falls to shard 0";
            EXPECT_EQ(run.errors, "");
            ran.insert(names.begin(), names.end());
        }
        EXPECT_EQ(ran, std::multiset<std::string>(kAllTests.begin(), kAllTests.end()));
    }
}

TEST(Sharding, DealsTheFilteredSelectionAndListsItWhole) {
    // The filter leaves nine names, test_01 to test_09, and shard 1 of 3 takes test_02, test_05
    // and test_08 of them. Dealing before filtering would give test_01, test_04 and test_07
    // instead, so the check tells the two orders apart.
    const std::vector<std::string> selected(kAllTests.begin() + 1, kAllTests.end());
    EXPECT_EQ(test_names(run_ten({"--filter=-test_00", "--shard", "1/3"}).output),
              dealt(selected, 1, 3));
    // A shard that gets no test passes with an empty report.
    const ProgramResult empty = run_ten({"--shard", "11/12"});
    // Index 11 lies past the last position, 9. The empty share still prints a banner and a
    // summary, and is no error.
    EXPECT_EQ(empty.output, uncoloured(report("", 0, 0)));
    EXPECT_EQ(empty.exit_status, 0);
    // A list is one name per line in registration order, without banner or summary. Neither the
    // option nor the variables cut it down to a shard.
    std::string listed;
    for (const std::string& name : kAllTests) {
        listed += name + "\n";
    }
    EXPECT_EQ(run_ten({"--list", "--shard", "1/3"}).output, listed);
    EXPECT_EQ(run_ten({"--list"}, gtest_pair(2, 3)).output, listed);
}

TEST(Sharding, CreatesTheStatusFilesTheVariablesName) {
    const std::string dir = testing::TempDir();
    // The process id in the names keeps test processes that run at the same time from sharing a
    // file.
    const std::string files[] = {dir + "vetkit_gtest_status." + std::to_string(getpid()),
                                 dir + "vetkit_bazel_status." + std::to_string(getpid())};
    for (const std::string& file : files) {
        // A file left by an earlier run would satisfy the check below without the program having
        // made it. The result is ignored, as there is usually nothing to remove.
        std::remove(file.c_str());
    }
    // The shard comes from the option here, yet the files that the variables name must still
    // appear, both of them in one run.
    const ProgramResult run = run_ten({"--shard", "0/2"}, {"GTEST_SHARD_STATUS_FILE=" + files[0],
                                                           "TEST_SHARD_STATUS_FILE=" + files[1]});
    EXPECT_EQ(run.errors, "");
    for (const std::string& file : files) {
        EXPECT_EQ(access(file.c_str(), F_OK), 0) << file;
        std::remove(file.c_str());
    }
    // The directory in this path does not exist, so the file cannot be created. The run is refused
    // although no shard was asked for.
    const ProgramResult refused = run_ten({}, {"GTEST_SHARD_STATUS_FILE=" + dir + "no/such/dir"});
    EXPECT_EQ(refused.exit_status, EXIT_WRONG_COMMAND_LINE);
    EXPECT_NE(refused.errors.find("GTEST_SHARD_STATUS_FILE="), std::string::npos) << refused.errors;
}

TEST(Sharding, AWrongValueIsAWrongCommandLineThatNamesTheVariable) {
    struct Case {
        std::vector<std::string> env;
        std::vector<std::string> args;
        // The part of the message that follows the program's name. It is searched for, not
        // compared whole, so text after it may change.
        const char* error;
    };
    // The cases sit at the edges of the rules: an index equal to its count is already too high, as
    // indexes start at 0, a count of 0 is too low, and "3x" shows that characters after a number
    // are not skipped. A pair must be complete, and two complete pairs must agree in index and in
    // count.
    const Case kCases[] = {
        {{"GTEST_SHARD_INDEX=3", "GTEST_TOTAL_SHARDS=3"},
         {},
         "GTEST_SHARD_INDEX=\"3\" is not below GTEST_TOTAL_SHARDS=\"3\""},
        {{"TEST_SHARD_INDEX=-1", "TEST_TOTAL_SHARDS=3"}, {}, "TEST_SHARD_INDEX=\"-1\" is negative"},
        {{"GTEST_SHARD_INDEX=0", "GTEST_TOTAL_SHARDS=0"},
         {},
         "GTEST_TOTAL_SHARDS=\"0\" is not at least 1"},
        {{"GTEST_SHARD_INDEX=one", "GTEST_TOTAL_SHARDS=3"},
         {},
         "GTEST_SHARD_INDEX=\"one\" is not a whole number"},
        {{"TEST_SHARD_INDEX=1", "TEST_TOTAL_SHARDS=3x"},
         {},
         "TEST_TOTAL_SHARDS=\"3x\" is not a whole number"},
        {{"GTEST_SHARD_INDEX=1"}, {}, "GTEST_SHARD_INDEX is set without GTEST_TOTAL_SHARDS"},
        {{"TEST_TOTAL_SHARDS=2"}, {}, "TEST_TOTAL_SHARDS is set without TEST_SHARD_INDEX"},
        {{"GTEST_SHARD_INDEX=0", "GTEST_TOTAL_SHARDS=2", "TEST_SHARD_INDEX=1",
          "TEST_TOTAL_SHARDS=2"},
         {},
         "TEST_SHARD_INDEX=\"1\" differs from GTEST_SHARD_INDEX=\"0\""},
        {{"GTEST_SHARD_INDEX=0", "GTEST_TOTAL_SHARDS=2", "TEST_SHARD_INDEX=0",
          "TEST_TOTAL_SHARDS=3"},
         {},
         "TEST_TOTAL_SHARDS=\"3\" differs from GTEST_TOTAL_SHARDS=\"2\""},
        // The sharding variables are wrong whatever else the command line asks for.
        {{"GTEST_SHARD_INDEX=1"},
         {"--list"},
         "GTEST_SHARD_INDEX is set without GTEST_TOTAL_SHARDS"},
        {{}, {"--shard", "3/3"}, "--shard \"3/3\": its INDEX is not below its COUNT"},
        {{}, {"--shard=1"}, "--shard \"1\": not INDEX/COUNT"},
        {{}, {"--shard", "0/0"}, "--shard \"0/0\": its COUNT is not at least 1"},
        {{}, {"--shard", "-1/2"}, "--shard \"-1/2\": its INDEX is negative"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.error);
        const ProgramResult run = run_ten(c.args, c.env);
        // Empty output means that the refusal came before the banner, and so before any test ran.
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.exit_status, EXIT_WRONG_COMMAND_LINE);
        EXPECT_NE(run.errors.find(std::string("listlab_ten_tests: ") + c.error), std::string::npos)
            << run.errors;
    }
}

bool has_escapes(const std::string& text) {
    // Terminal control sequences start with the ESC byte, so a single one anywhere counts as
    // colour.
    return text.find('\x1b') != std::string::npos;
}

TEST(Colour, FollowsTheTerminalTheVariablesAndTheOption) {
    struct Case {
        const char* what;
        bool on_terminal;
        std::vector<std::string> env;
        std::vector<std::string> args;
        bool colour;
    };
    // Read from the strongest rule down: --color=always or never decides first, then a NO_COLOR
    // that is not empty, then CLICOLOR_FORCE unless it is 0, and last whether the output is a
    // terminal whose TERM is not "dumb". The terminal cases set TERM themselves because
    // env_command takes it out.
    const Case kCases[] = {
        {"a pipe", false, {}, {}, false},
        {"a terminal", true, {"TERM=xterm"}, {}, true},
        {"a dumb terminal", true, {"TERM=dumb"}, {}, false},
        {"NO_COLOR on a terminal", true, {"TERM=xterm", "NO_COLOR=1"}, {}, false},
        {"an empty NO_COLOR", true, {"TERM=xterm", "NO_COLOR="}, {}, true},
        {"CLICOLOR_FORCE into a pipe", false, {"CLICOLOR_FORCE=1"}, {}, true},
        {"CLICOLOR_FORCE=0", false, {"CLICOLOR_FORCE=0"}, {}, false},
        {"NO_COLOR over CLICOLOR_FORCE", false, {"CLICOLOR_FORCE=1", "NO_COLOR=1"}, {}, false},
        {"--color=always into a pipe", false, {"NO_COLOR=1"}, {"--color=always"}, true},
        {"--color never on a terminal", true, {"TERM=xterm"}, {"--color", "never"}, false},
        {"--color=never over CLICOLOR_FORCE",
         false,
         {"CLICOLOR_FORCE=1"},
         {"--color=never"},
         false},
        {"--color=auto", false, {}, {"--color=auto"}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        // The pattern matches all ten names, so the report stays whole.
        args.emplace_back("--filter=test_0*");
        const ProgramResult run =
            c.on_terminal ? run_ten_on_terminal(args, c.env) : run_ten(args, c.env);
        // Without this check a program that printed nothing would pass each case that expects no
        // colour.
        EXPECT_NE(run.output.find("Total tests run: 10"), std::string::npos) << run.output;
        EXPECT_EQ(has_escapes(run.output), c.colour) << run.output;
    }
}

TEST(Colour, WithoutItTheReportIsTheSameTextWithoutTheEscapes) {
    const std::string coloured = run_ten({"--color=always"}).output;
    // Stops the test here, because without escapes the comparison with uncoloured(coloured) below
    // would prove nothing.
    ASSERT_TRUE(has_escapes(coloured));
    // One run shows both marks and the failed summary, since test_03 fails in every new process
    // while the others pass.
    EXPECT_NE(coloured.find(MARK_OK), std::string::npos);
    EXPECT_NE(coloured.find(MARK_FAIL), std::string::npos);
    EXPECT_NE(coloured.find(SUMMARY_FAILED), std::string::npos);
    EXPECT_EQ(run_ten({"--color=never"}).output, uncoloured(coloured));
    const ProgramResult wrong = run_ten({"--color=yes"});
    EXPECT_EQ(wrong.exit_status, EXIT_WRONG_COMMAND_LINE);
    EXPECT_NE(wrong.errors.find("--color \"yes\": not auto, always or never"), std::string::npos);
}

// The seed's digits and a line end follow this text directly, and the checks below rely on that.
constexpr const char* SEED_LINE = "Shuffled with seed ";

// The names of each report of a run, one list per report.
std::vector<std::vector<std::string>> names_per_report(const std::string& output) {
    std::vector<std::vector<std::string>> reports;
    const std::string banner = BANNER;
    // The loop has no step of its own: `at` moves to the next banner at the end of the body.
    // Output without a banner gives no reports.
    for (std::size_t at = output.find(banner); at != std::string::npos;) {
        // Searching from at + 1 skips the banner just found. For the last report `next` is npos,
        // and npos - at is longer than the text left, so substr takes everything up to the end.
        const std::size_t next = output.find(banner, at + 1);
        reports.push_back(test_names(output.substr(at, next - at)));
        at = next;
    }
    return reports;
}

TEST(Shuffle, OneSeedRunsOneOrderOnEveryPlatform) {
    const ProgramResult first = run_ten({"--shuffle", "--seed", "1"});
    // rfind with position 0 tries only the start of the text, so this asks whether the output
    // begins with the banner, the seed line and then the first test.
    EXPECT_EQ(first.output.rfind(std::string(BANNER) + SEED_LINE + "1\nRunning test ", 0), 0U)
        << first.output;
    // The generator and the shuffle are the program's own: this order is seed 1's everywhere.
    const std::vector<std::string> seed_1_order = {"test_04", "test_02", "test_08", "test_01",
                                                   "test_09", "test_03", "test_00", "test_06",
                                                   "test_07", "test_05"};
    EXPECT_EQ(test_names(first.output), seed_1_order);
    // The two options may come in either order and the seed in either form; the whole report must
    // match, not just the order of names.
    EXPECT_EQ(run_ten({"--seed=1", "--shuffle"}).output, first.output);
    EXPECT_NE(test_names(run_ten({"--shuffle", "--seed", "2"}).output), seed_1_order);
}

TEST(Shuffle, ARunWithoutASeedPrintsTheOneThatRepeatsIt) {
    const ProgramResult drawn = run_ten({"--shuffle"});
    const std::size_t at = drawn.output.find(SEED_LINE);
    ASSERT_NE(at, std::string::npos) << drawn.output;
    // The seed is what stands between the end of SEED_LINE and the line end: "Shuffled with seed
    // 42\n" would give "42".
    const std::size_t digits = at + std::char_traits<char>::length(SEED_LINE);
    const std::string seed = drawn.output.substr(digits, drawn.output.find('\n', at) - digits);
    const ProgramResult repeated = run_ten({"--shuffle", "--seed", seed});
    EXPECT_EQ(repeated.output, drawn.output);
    // Sorted, a shuffled run must equal the registered names, so a test that was lost or run twice
    // would show.
    std::vector<std::string> sorted = test_names(drawn.output);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, kAllTests);
}

TEST(Shuffle, ShardsAreDealtBeforeTheShuffle) {
    // Sorting leaves the question of which tests ran, and they must be test_01, test_04 and
    // test_07 as without a shuffle. Dealing after the shuffle would make a share depend on the
    // seed: in seed 1's order above, positions 1, 4 and 7 hold test_02, test_09 and test_06.
    // Shards with different seeds would then miss some tests and repeat others.
    std::vector<std::string> names =
        test_names(run_ten({"--shuffle", "--seed", "7", "--shard", "1/3"}).output);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, dealt(kAllTests, 1, 3));
}

TEST(Shuffle, ASeedWithoutShuffleIsAWrongCommandLine) {
    const ProgramResult run = run_ten({"--seed", "1"});
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.exit_status, EXIT_WRONG_COMMAND_LINE);
    EXPECT_EQ(run.errors,
              "listlab_ten_tests: --seed: given without --shuffle (--help lists the options)\n");
}

TEST(Repeat, EachRepetitionHasItsReportAndAnyFailureFailsTheRun) {
    // The three repetitions share one process, so test_03 remembers that it has already failed
    // once.
    const ProgramResult run = run_ten({"--repeat", "3"});
    // test_03 fails on its first run only: the run fails though its last repetition passed.
    EXPECT_EQ(run.exit_status, 1);
    std::string lines;
    for (const std::string& name : kAllTests) {
        lines += passing(name);
    }
    // Works on a copy, because `lines` is needed unchanged for the second and third reports. In
    // the copy the passing line of test_03 gives way to its failing one.
    const std::string first_lines =
        std::string(lines).replace(lines.find(passing("test_03")), passing("test_03").size(),
                                   failing("test_03", "\n\tFailure (file: ten_tests.cpp, line 1): "
                                                      "test_03: fails on its first run"));
    EXPECT_EQ(run.output,
              uncoloured(report(first_lines, 10, 1) + report(lines, 10, 0) + report(lines, 10, 0)));
    // The filter leaves test_03 out, so both repetitions pass and the run does too.
    EXPECT_EQ(run_ten({"--repeat=2", "--filter", "test_00"}).exit_status, 0);
}

TEST(Repeat, EachShuffledRepetitionHasItsOwnOrderFromTheOneSeed) {
    const ProgramResult run = run_ten({"--shuffle", "--seed", "1", "--repeat", "2"});
    const std::vector<std::vector<std::string>> reports = names_per_report(run.output);
    // Must stop the test on a wrong count, since reports[0] and reports[1] are read next.
    ASSERT_EQ(reports.size(), 2U) << run.output;
    // The first repetition has the order of a single run with the same seed; the repetitions after
    // it carry on from there with orders of their own.
    EXPECT_EQ(reports[0], test_names(run_ten({"--shuffle", "--seed", "1"}).output));
    EXPECT_NE(reports[1], reports[0]);
    // The search starts at 1 to pass over the first report at position 0. It must land on the last
    // banner, which with two reports is the second one's; without a seed line there, find would
    // give npos.
    EXPECT_EQ(run.output.find(std::string(BANNER) + SEED_LINE + "1\n", 1), run.output.rfind(BANNER))
        << "the second report has the seed line too";
    EXPECT_EQ(run_ten({"--shuffle", "--seed", "1", "--repeat", "2"}).output, run.output);
}

TEST(Repeat, AWrongCountIsAWrongCommandLine) {
    // 0 and 1000001 lie just outside the two ends of the allowed range.
    for (const char* count : {"0", "-1", "two", "1000001", ""}) {
        SCOPED_TRACE(count);
        const ProgramResult run = run_ten({"--repeat", count});
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.exit_status, EXIT_WRONG_COMMAND_LINE);
        EXPECT_EQ(run.errors, std::string("listlab_ten_tests: --repeat \"") + count +
                                  "\": not a whole number from 1 to 1000000 (--help lists the "
                                  "options)\n");
    }
}

TEST(RunOptions, AMalformedOneIsAWrongCommandLineThatNamesIt) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // An option counts as given twice even when its two forms are mixed, as --repeat=2 and
    // --repeat 3 are. The case with --seed=x also has --shuffle, so that the bad value is the one
    // thing to refuse and not the missing --shuffle.
    const Case kCases[] = {
        {{"--shuffle", "--shuffle"}, "\"--shuffle\": given twice"},
        {{"--repeat=2", "--repeat", "3"}, "\"--repeat\": given twice"},
        {{"--shard"}, "\"--shard\": needs its INDEX/COUNT"},
        {{"--list", "--color"}, "\"--color\": needs auto, always or never"},
        {{"--shuffle", "--seed"}, "\"--seed\": needs its seed"},
        {{"--seed=x", "--shuffle"}, "--seed \"x\": not a whole number from 0 to"},
        // These options are no --filter's PATTERNS.
        {{"--filter", "--shuffle"}, "\"--filter\": needs its PATTERNS"},
        {{"--filter", "--repeat=2"}, "\"--filter\": needs its PATTERNS"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.error);
        const ProgramResult run = run_ten(c.args);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.exit_status, EXIT_WRONG_COMMAND_LINE);
        EXPECT_NE(run.errors.find(std::string("listlab_ten_tests: ") + c.error), std::string::npos)
            << run.errors;
    }
}

TEST(RunOptions, HelpListsThem) {
    const ProgramResult run = run_ten({"--help"});
    EXPECT_EQ(run.exit_status, 0);
    // Only option names and variables are looked for, so the wording of the help around them can
    // change freely.
    for (const char* text :
         {"--shard INDEX/COUNT", "GTEST_SHARD_INDEX", "TEST_TOTAL_SHARDS", "--shuffle", "--seed S",
          "--repeat N", "--color WHEN", "NO_COLOR", "CLICOLOR_FORCE"}) {
        EXPECT_NE(run.output.find(text), std::string::npos) << text;
    }
}

TEST(BuildSystemProtocol, TakesTheFilterWhenTheCommandLineGivesNone) {
    // A colon separates the patterns, as in "test_01:test_07".
    EXPECT_EQ(test_names(run_ten({}, {"TESTBRIDGE_TEST_ONLY=test_01:test_07"}).output),
              (std::vector<std::string>{"test_01", "test_07"}));
    // The command line's filter replaces the variable's: test_02 alone runs, neither joined with
    // test_01 nor narrowed down to nothing by it.
    EXPECT_EQ(test_names(run_ten({"--filter", "test_02"}, {"TESTBRIDGE_TEST_ONLY=test_01"}).output),
              std::vector<std::string>{"test_02"});
    // As GoogleTest's, a filter of the build system that selects nothing passes.
    const ProgramResult none = run_ten({}, {"TESTBRIDGE_TEST_ONLY=no_such_test"});
    EXPECT_EQ(none.output, uncoloured(report("", 0, 0)));
    EXPECT_EQ(none.exit_status, 0);
    EXPECT_EQ(none.errors, "");
}

// The file is there while the tests run, and stays only when the run never came to its end.
TEST(BuildSystemProtocol, LeavesThePrematureExitFileOnlyWhenTheProcessEndedEarly) {
    const std::string file =
        testing::TempDir() + "vetkit_premature_exit." + std::to_string(getpid());
    // A leftover file would make the first check fail and the last one pass for the wrong reason.
    std::remove(file.c_str());
    const std::string variable = "TEST_PREMATURE_EXIT_FILE=" + file;
    const ProgramResult whole = run_ten({"--filter", "test_00"}, {variable});
    EXPECT_EQ(whole.exit_status, 0);
    // access returns 0 for a file that exists, so a result other than 0 is the wanted one here.
    EXPECT_NE(access(file.c_str(), F_OK), 0) << "a run that ended normally leaves no file";
    // The command is spelled out because env_command always names the ten-test program, and this
    // needs a scenario whose test exits. The variable is taken out and then set, as there.
    const ProgramResult ended =
        run_program("/usr/bin/env", {"-u", "TEST_PREMATURE_EXIT_FILE", variable,
                                     VETKIT_ENDING_SCENARIOS_PATH, "exits"});
    // The scenario's test exits with status 3, but the runner ends the process with 1, the status
    // of a failed run.
    EXPECT_EQ(ended.exit_status, 1);
    EXPECT_EQ(access(file.c_str(), F_OK), 0) << "a test that exited leaves the file";
    // The checks above are EXPECTs, which let the test go on after a failure, so the file is
    // removed in either case.
    std::remove(file.c_str());
}

} // namespace
