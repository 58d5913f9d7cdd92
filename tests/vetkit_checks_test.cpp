// vetkit_checks_test.cpp - the value assertions and checks: what they compare, what their failure
// lines say, where they point, and (through checks_scenarios) how they stop and count a test.
//
// The checks are called here outside a run, with standard output captured: a failure line then
// names (null) and fails no test. Runs come from checks_scenarios, one process each.
#include "capture.h"
#include "report_texts.h"
#include "run_program.h"
#include "vetkit.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A type of the tests' own with == and <<, and one with == alone.
struct Shown {
    int id;
    // The comparison that the typed assertions use for this type; two objects with equal ids are
    // equal although they are distinct.
    bool operator==(const Shown&) const = default;
};
// Must stay in the namespace of Shown, where lookup by argument finds it from inside the assertion
// templates. Without it a failure would read "(no text)", as for Unshown.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "Shown{" << shown.id << "}";
}
struct Unshown {
    int id;
    // Has no operator<< on purpose: the assertions must still compile for such a type and print
    // "(no text)" for each value.
    bool operator==(const Unshown&) const = default;
};

// A scoped enum has no implicit conversion to int, so the numbers 1 and 2 in a failure text show
// that the assertion converts it itself.
enum class Colour { RED = 1, GREEN = 2 };

// NaN differs from every number by no measurable amount, so a check with a tolerance must fail on
// it however wide the tolerance is.
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
const std::string LONG_TEXT(50, 'x');
// Replaces the character at index 45 and keeps the length: 45 + 1 + 4 = 50. It uses LONG_TEXT and
// so must be defined after it.
const std::string LONG_TEXT_CHANGED = LONG_TEXT.substr(0, 45) + "y" + LONG_TEXT.substr(46);

// The text of the one failure line that `body` printed outside a run (the part after the test's
// name), or "(passed)" when it printed nothing; anything else is returned whole.
std::string failure_text(const std::function<void()>& body) {
    // The body runs with its output captured and its text is then taken apart, so the test sees
    // just what a user would read.
    const std::string output = capture_stdout(body);
    if (output.empty()) {
        return "(passed)";
    }
    const std::string start = "\n\tFailure (file: ";
    const std::string named = "): (null): ";
    const std::size_t text = output.find(named);
    // Three conditions make a well-formed line: it starts with the failure's opening, it has the
    // part that ends in "(null): ", and no line break follows the one at index 0. A second line
    // break would mean a second failure, which must not be taken for part of the first one's text.
    if (output.rfind(start, 0) != 0 || text == std::string::npos ||
        output.find('\n', 1) != std::string::npos) {
        // The prefix makes the result differ from each expected text, and the comparison then
        // shows the full output.
        return "unexpected: " + output;
    }
    return output.substr(text + named.size());
}

// One call and the text it must print. Calls may capture a test's local variables by reference,
// because expect_texts() runs them before it returns.
struct TextCase {
    const char* label;
    std::function<void()> call;
    std::string text; // "(passed)" when the check holds
};

void expect_texts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        // The cases of a table share the EXPECT_EQ below, so the label is what tells which of them
        // failed.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(failure_text(c.call), c.text);
    }
}

// assert_equals with a TestCase takes values of any types and compares them as they are.
TEST(TypedAssertEquals, ComparesValuesInTheirOwnTypes) {
    const char* const no_text = nullptr;
    // Two arrays have two addresses, while equal string literals could share one. The case of
    // pointers to equal texts can thus pass by content alone, not because the pointers are the
    // same.
    const char abc[] = "abc";
    const char abc_copy[] = "abc";
    const char* const first = abc;
    const char* const second = abc_copy;
    // Many pairs would come out wrong after a plain C++ conversion. (1LL << 32) + 7 cut to 32 bits
    // is 7, -1 converted to unsigned equals UINT_MAX, 16777217 (2^24 + 1) as a float rounds to
    // 16777216, and 2^53 + 1 as a double rounds to 2^53. Each must fail and show both values as
    // they were. 0.1F widened to double is 0.10000000149011612, so it differs from 0.1, while 3
    // and 3.0F are exactly equal and pass.
    expect_texts({
        {"2.1 is not 2.9", [] { assert_equals(2.1, 2.9, nullptr, "m", "f", 1); },
         "Expected 2.1, actual 2.9. m"},
        {"int64 beyond 32 bits",
         [] { assert_equals(7, int64_t{(1LL << 32) + 7}, nullptr, "m", "f", 1); },
         "Expected 7, actual 4294967303. m"},
        {"size_t beyond 32 bits",
         [] { assert_equals(size_t{1}, size_t{(1ULL << 32) + 1}, nullptr, "m", "f", 1); },
         "Expected 1, actual 4294967297. m"},
        {"3 equals 3u", [] { assert_equals(3, 3u, nullptr, "m", "f", 1); }, "(passed)"},
        {"-1 is not UINT_MAX", [] { assert_equals(-1, UINT_MAX, nullptr, "m", "f", 1); },
         "Expected -1, actual 4294967295. m"},
        {"characters as integers", [] { assert_equals('a', 'b', nullptr, "m", "f", 1); },
         "Expected 97, actual 98. m"},
        {"bool as integers", [] { assert_equals(true, false, nullptr, "m", "f", 1); },
         "Expected 1, actual 0. m"},
        {"enums as integers",
         [] { assert_equals(Colour::RED, Colour::GREEN, nullptr, "m", "f", 1); },
         "Expected 1, actual 2. m"},
        {"0.3 and 0.1 + 0.2 in texts that tell them apart",
         [] { assert_equals(0.3, 0.1 + 0.2, nullptr, "m", "f", 1); },
         "Expected 0.3, actual 0.30000000000000004. m"},
        {"float and double in their common type",
         [] { assert_equals(0.1F, 0.1, nullptr, "m", "f", 1); },
         "Expected 0.10000000149011612, actual 0.1. m"},
        {"an integer and a floating value", [] { assert_equals(2, 2.5, nullptr, "m", "f", 1); },
         "Expected 2, actual 2.5. m"},
        {"an integer that its floating type would round",
         [] { assert_equals(16777217, 16777216.0F, nullptr, "m", "f", 1); },
         "Expected 16777217, actual 16777216. m"},
        {"an int64 beyond a double's 53 bits",
         [] { assert_equals(int64_t{(1LL << 53) + 1}, 9007199254740992.0, nullptr, "m", "f", 1); },
         "Expected 9007199254740993, actual 9007199254740992. m"},
        {"an integer equal to a floating value",
         [] { assert_equals(3, 3.0F, nullptr, "m", "f", 1); }, "(passed)"},
        {"texts by content", [&] { assert_equals(abc, std::string("abc"), nullptr, "m", "f", 1); },
         "(passed)"},
        {"pointers to equal texts", [&] { assert_equals(first, second, nullptr, "m", "f", 1); },
         "(passed)"},
        {"different texts",
         [] { assert_equals("abc", std::string_view("abd"), nullptr, "m", "f", 1); },
         "Expected \"abc\", actual \"abd\". m"},
        {"two null texts", [&] { assert_equals(no_text, no_text, nullptr, "m", "f", 1); },
         "(passed)"},
        {"a null text is no empty text", [&] { assert_equals(no_text, "", nullptr, "m", "f", 1); },
         "Expected (null), actual \"\". m"},
        {"through == and <<", [] { assert_equals(Shown{1}, Shown{2}, nullptr, "m", "f", 1); },
         "Expected Shown{1}, actual Shown{2}. m"},
        {"through == without <<",
         [] { assert_equals(Unshown{1}, Unshown{2}, nullptr, "m", "f", 1); },
         "Expected (no text), actual (no text). m"},
        {"equal values of a type of its own",
         [] { assert_equals(Shown{1}, Shown{1}, nullptr, "m", "f", 1); }, "(passed)"},
    });
}

// The typed form keeps the int form's limit of 127 characters for the whole text.
TEST(TypedAssertEquals, CutsItsTextAt127Characters) {
    const std::string msg(200, 'm');
    const std::string text =
        failure_text([&] { assert_equals(int64_t{1}, int64_t{2}, nullptr, msg.c_str(), "f", 1); });
    // "Expected 1, actual 2. " takes 22 characters, which leaves room for 105 of the 200 m's. The
    // limit covers values and message together, but not the file, the line or the test's name
    // before them.
    EXPECT_EQ(text, ("Expected 1, actual 2. " + msg).substr(0, 127));
}

TEST(ValueAssertions, ShowTheirValuesAndTheirMessage) {
    const int n = 5;
    // size() gives a size_t, so these cases also compare an int with an unsigned type, without a
    // cast at the call.
    const std::vector<int> two(2);
    // 0.1 + 0.2 is about 5.6e-17 above 0.3, so a tolerance of 1e-18 fails and 1e-9 passes. The
    // index of the first difference is given when one of the texts is long, and left out for "a"
    // and "b". In "100% %d" the percent signs belong to an argument and must come out unchanged: a
    // finished message that went through formatting a second time would be garbled.
    expect_texts({
        {"equals", [&] { assert_equals(3, two.size()); }, "Expected 3, actual 2"},
        {"equals with a message", [&] { assert_equals(3, two.size(), "after %d pushes", n); },
         "Expected 3, actual 2. after 5 pushes"},
        {"equal", [&] { assert_equals(2, two.size(), "never %s", "shown"); }, "(passed)"},
        {"floating values", [] { assert_equals(0.3, 0.1 + 0.2); },
         "Expected 0.3, actual 0.30000000000000004"},
        {"true", [] { assert_true(false); }, "Expected true, actual false"},
        {"true with a message", [] { assert_true(false, "%s and %c", "text", 'c'); },
         "Expected true, actual false. text and c"},
        {"false", [&] { assert_false(true, "n=%d", n); }, "Expected false, actual true. n=5"},
        {"equals_f", [] { assert_equals_f(0.3, 0.1 + 0.2, 1e-18); },
         "Expected 0.3, actual 0.30000000000000004, tolerance 1e-18"},
        {"equals_f within", [] { assert_equals_f(0.3, 0.1 + 0.2, 1e-9); }, "(passed)"},
        {"equals_f of NaN", [] { assert_equals_f(0.3, NAN_VALUE, 1.0); },
         "Expected 0.3, actual nan, tolerance 1"},
        {"equals_str", [] { assert_equals_str("a", nullptr); }, "Expected \"a\", actual (null)"},
        {"equals_str of two nulls", [] { assert_equals_str(nullptr, nullptr, "%d", 1); },
         "(passed)"},
        {"long texts show where they differ", [] { assert_equals(LONG_TEXT, LONG_TEXT_CHANGED); },
         "Expected \"" + LONG_TEXT + "\", actual \"" + LONG_TEXT_CHANGED +
             "\", first difference at index 45"},
        {"a long text and its prefix", [] { assert_equals_str(LONG_TEXT.c_str(), "xx"); },
         "Expected \"" + LONG_TEXT + "\", actual \"xx\", first difference at index 2"},
        {"a message that is a conversion's value", [] { assert_true(false, "%s", "100% %d"); },
         "Expected true, actual false. 100% %d"},
        // Outside a run there is nothing to stop: a require_ form only prints.
        {"require_equals", [] { require_equals(1, 2, "%d", 3); }, "Expected 1, actual 2. 3"},
        {"require_true", [] { require_true(false); }, "Expected true, actual false"},
        {"require_false", [] { require_false(true); }, "Expected false, actual true"},
        {"require_equals_str", [] { require_equals_str("a", "b"); },
         "Expected \"a\", actual \"b\""},
        {"require_equals_f", [] { require_equals_f(1.0, 2.0, 0.5); },
         "Expected 1, actual 2, tolerance 0.5"},
    });
}

// Neither the values nor the message are cut.
TEST(ValueAssertions, PrintLongTextsWhole) {
    // Both lengths are far beyond the 127 characters at which the form with a TestCase cuts its
    // text.
    const std::string expected(3000, 'e');
    const std::string message(2000, 'm');
    // The second text, "e", is a prefix of the first, so they differ at index 1, where the shorter
    // one ends.
    EXPECT_EQ(failure_text([&] { assert_equals(expected, "e", "%s", message.c_str()); }),
              "Expected \"" + expected + "\", actual \"e\", first difference at index 1. " +
                  message);
}

TEST(ValueAssertions, NameTheFileAndLineOfTheirCall) {
    // Counts from this line to the assert_equals below: one line for the capture, one for the
    // call. CHECK must follow on the very next line, as it is expected at line + 1. Don't put a
    // line or a comment between this one and CHECK, or the numbers no longer fit.
    const int line = __LINE__ + 2;
    const std::string output = capture_stdout([] {
        assert_equals(1, 2, "%d", 3);
        CHECK(1 == 2);
    });
    const std::string place = std::string("\n\tFailure (file: ") + __FILE__ + ", line ";
    // Both failures are expected in one output, each with its own place, and the second follows
    // the first with nothing between them.
    EXPECT_EQ(output, place + std::to_string(line) + "): (null): Expected 1, actual 2. 3" + place +
                          std::to_string(line + 1) + "): (null): CHECK(1 == 2): 1 == 2");
}

TEST(Checks, ShowTheExpressionAndTheValuesOfOneComparison) {
    const std::vector<int> two(2);
    // Null, so the case with && would read through a null pointer if CHECK evaluated the right
    // side in spite of the false left side.
    const int* const none = nullptr;
    // 5 is 101 in binary and shares no bit with 2, so n & 2 is 0 and the bit mask case fails.
    const int n = 5;
    const std::string text = "x, y";
    // A single comparison shows its source text and then both values. With && or a bit mask, or
    // for a bare pointer, the source text stands alone. Integers are compared by value, so -1 < 0U
    // holds, although C++ itself would convert -1 to the largest unsigned value. The quotes matter
    // because a message may follow: if the ' in 1'000 were taken for the start of a character
    // literal, the comma before "m" would be lost. u8'a' == ',' holds a comma that must not end
    // the expression.
    expect_texts({
        {"equal", [&] { CHECK(two.size() == 3); }, "CHECK(two.size() == 3): 2 == 3"},
        {"not equal", [&] { CHECK(two.size() != 2); }, "CHECK(two.size() != 2): 2 != 2"},
        {"less", [] { CHECK(2 < 1); }, "CHECK(2 < 1): 2 < 1"},
        {"less or equal", [] { CHECK(2 <= 1); }, "CHECK(2 <= 1): 2 <= 1"},
        {"greater", [] { CHECK(1 > 2); }, "CHECK(1 > 2): 1 > 2"},
        {"greater or equal", [] { CHECK(1 >= 2); }, "CHECK(1 >= 2): 1 >= 2"},
        {"3 == 3u", [] { CHECK(3 == 3u); }, "(passed)"},
        {"-1 and UINT_MAX by value", [] { CHECK(-1 == UINT_MAX); },
         "CHECK(-1 == UINT_MAX): -1 == 4294967295"},
        {"-1 is less than 0u", [] { CHECK(-1 < 0U); }, "(passed)"},
        {"texts by content", [&] { CHECK(text == "x, z"); },
         "CHECK(text == \"x, z\"): \"x, y\" == \"x, z\""},
        {"a message", [&] { CHECK(n == 3, "after %d pushes", n); },
         "CHECK(n == 3): 5 == 3. after 5 pushes"},
        {"commas of braces and a literal before a message",
         [&] {
             // The preprocessor splits macro arguments at commas that no parentheses enclose, so
             // {1, 2} arrives in two pieces and has to be put together again. The comma in ", y"
             // is inside a literal, and only the one after 4u starts the message. The sum is 2 + 1
             // = 3: two elements, and ", y" found at index 1 of "x, y".
             CHECK(std::vector<int>{1, 2}.size() + text.find(", y") == 4u, "%s", "m, n");
         },
         "CHECK(std::vector<int>{1, 2}.size() + text.find(\", y\") == 4u): 3 == 4. m, n"},
        {"commas of template arguments",
         [] { CHECK(std::pair<int, int>(1, 2) == std::pair<int, int>(1, 3)); },
         "CHECK(std::pair<int, int>(1, 2) == std::pair<int, int>(1, 3)): (no text) == (no text)"},
        {"a conjunction shows its text", [&] { CHECK(n > 1 && n < 3); }, "CHECK(n > 1 && n < 3)"},
        {"&& short-circuits as written", [&] { CHECK(none != nullptr && *none == 3); },
         "CHECK(none != nullptr && *none == 3)"},
        {"a pointer", [&] { CHECK(none); }, "CHECK(none)"},
        {"a bit mask", [&] { CHECK(n & 2); }, "CHECK(n & 2)"},
        {"a digit separator is no quote", [&] { CHECK(n == 1'000, "m"); },
         "CHECK(n == 1'000): 5 == 1000. m"},
        {"a prefixed character literal", [] { CHECK(u8'a' == ',', "m"); },
         "CHECK(u8'a' == ','): 97 == 44. m"},
        {"a negation with a message", [&] { CHECK(!two.empty() == false, "m"); },
         "CHECK(!two.empty() == false): 1 == 0. m"},
        {"the long name", [] { VETKIT_CHECK(1 == 2); }, "VETKIT_CHECK(1 == 2): 1 == 2"},
        {"REQUIRE outside a run", [] { REQUIRE(1 == 2); }, "REQUIRE(1 == 2): 1 == 2"},
    });
}

int parse(const char* text) {
    // std::stoi throws std::invalid_argument for "x", which has no digits, and returns 7 for "7".
    // The cases need one input that throws and one that does not.
    return std::stoi(text);
}

TEST(Checks, ThrowsAsNamesWhatWasThrown) {
    // std::invalid_argument derives from std::logic_error, so the base matches as it would in a
    // catch clause. std::out_of_range has the same base but is a sibling, so it does not match,
    // and the failure names the type thrown and its what() text. A thrown int has no what(), so
    // its type stands alone.
    expect_texts({
        {"the type", [] { CHECK_THROWS_AS(parse("x"), std::invalid_argument); }, "(passed)"},
        {"a base of the type", [] { CHECK_THROWS_AS(parse("x"), std::logic_error); }, "(passed)"},
        {"another type", [] { CHECK_THROWS_AS(parse("x"), std::out_of_range); },
         "CHECK_THROWS_AS(parse(\"x\"), std::out_of_range): threw std::invalid_argument: stoi"},
        {"no exception class", [] { CHECK_THROWS_AS(throw 42, std::exception); },
         "CHECK_THROWS_AS(throw 42, std::exception): threw int"},
        {"nothing", [] { CHECK_THROWS_AS(parse("7"), std::invalid_argument); },
         "CHECK_THROWS_AS(parse(\"7\"), std::invalid_argument): nothing was thrown"},
        {"the long name", [] { VETKIT_CHECK_THROWS_AS(parse("7"), std::exception); },
         "VETKIT_CHECK_THROWS_AS(parse(\"7\"), std::exception): nothing was thrown"},
    });
}

// Whole runs, one process each.
using namespace report_texts;

// Given without a directory, as it stands in the expected failure lines.
constexpr const char* FILE_NAME = "checks_scenarios.cpp";

// Fixes the file name, so a case states just the test and its text. No line number is passed, and
// edits to the scenarios need no change here.
std::string line(const std::string& test, const std::string& text) {
    return failure(FILE_NAME, test, text);
}

TEST(Checks, RequireStopsTheTestAtItsFailure) {
    const ProgramResult result = run_normalized(CHECKS_SCENARIOS_PATH, {"stops"});
    // The bracketed words are printed by the scenarios and show how far each test got. "
    // [unwound]" after the REQUIRE shows that destructors ran. check_goes_on prints two failures
    // but is failed once. catches_everything swallows the stop and goes on, yet still counts as
    // failed. On another thread a REQUIRE stops neither that thread nor the test.
    const std::string expected =
        BANNER +
        failing("require_macro",
                line("require_macro", "REQUIRE(size == 3): 2 == 3. size 2") + " [unwound]") +
        failing("require_true_form", line("require_true_form", "Expected true, actual false")) +
        failing("require_false_form",
                line("require_false_form", "Expected false, actual true. with a message")) +
        failing("require_equals_form", line("require_equals_form", "Expected 3, actual 2")) +
        failing("require_equals_str_form",
                line("require_equals_str_form", "Expected \"abc\", actual \"abd\"")) +
        failing("require_equals_f_form",
                line("require_equals_f_form", "Expected 1, actual 1.5, tolerance 0.25")) +
        failing("check_goes_on", line("check_goes_on", "CHECK(1 + 1 == 3): 2 == 3") + " [went on]" +
                                     line("check_goes_on", "Expected 4, actual 5")) +
        passing("passes") +
        failing("catches_std_exception",
                line("catches_std_exception", "Expected true, actual false")) +
        failing("catches_everything",
                line("catches_everything", "Expected true, actual false") + " [taken] [went on]") +
        failing("requires_on_a_thread", line("requires_on_a_thread", "REQUIRE(1 == 2): 1 == 2") +
                                            " [thread went on] [test went on]") +
        summary(11, 10);
    EXPECT_EQ(result.output, expected);
    // The exit status of this program is the number of failed tests: 10 of the 11, as "passes" is
    // the one that holds.
    EXPECT_EQ(result.exit_status, 10);
}

// Every text of both threads comes out once and whole, and the test is failed once.
TEST(Checks, ThreadsFailingAtOncePrintEveryLineWhole) {
    const ProgramResult result = run_normalized(CHECKS_SCENARIOS_PATH, {"threads"});
    // This and the next constant must agree with the scenario's own numbers, or texts turn up as
    // missing or not asked for.
    constexpr int THREADS = 2;
    constexpr int FAILURES_PER_THREAD = 2000;
    std::set<std::string> wanted;
    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < FAILURES_PER_THREAD; ++i) {
            // The thread and the index make each of the 2 * 2000 = 4000 texts unique, so a count
            // of 1 is right for each. Thread 0's eighth text is "Expected -1, actual 7. thread 0
            // failure 7".
            wanted.insert(line("fail_on_two_threads", "Expected -1, actual " + std::to_string(i) +
                                                          ". thread " + std::to_string(t) +
                                                          " failure " + std::to_string(i)));
        }
    }
    const std::string head = BANNER + running("fail_on_two_threads");
    const std::string tail = VERDICT_FAIL + passing("passes") + summary(2, 1);
    const std::string& output = result.output;
    // Must come before the cuts below: in a shorter output the head and the tail would overlap,
    // and the length of the body, an unsigned subtraction, would wrap around.
    ASSERT_GE(output.size(), head.size() + tail.size());
    EXPECT_EQ(output.substr(0, head.size()), head);
    EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
    std::map<std::string, int> printed;
    // What lies between the head and the tail holds the failure lines in whatever order the two
    // threads printed them, which is why they are compared as a set.
    const std::string body = output.substr(head.size(), output.size() - head.size() - tail.size());
    for (std::size_t at = 0; at < body.size();) {
        // Each text starts with a line break and a tab. The search begins one past `at`, or it
        // would find the start of the current text again. For the last text `next` is npos, and
        // substr() takes the rest. Two texts mixed together give pieces that are not in `wanted`.
        const std::size_t next = body.find("\n\t", at + 1);
        ++printed[body.substr(at, next - at)];
        at = next == std::string::npos ? body.size() : next;
    }
    // Gathers the deviations for a single check at the end, which keeps a bad run from reporting
    // thousands of separate failures.
    std::vector<std::string> wrong; // texts missing, repeated or not asked for
    for (const auto& [text, count] : printed) {
        if (count != 1 || wanted.count(text) == 0) {
            wrong.push_back(text + " (printed " + std::to_string(count) + " times)");
        }
    }
    // The loop above sees just what was printed, so texts that never came out need this second
    // pass.
    for (const std::string& text : wanted) {
        if (printed.count(text) == 0) {
            wrong.push_back(text + " (missing)");
        }
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// In the sweep's run that refuses every allocation from the test's own on, its check fails with
// no memory left for the failure's text, and still counts as failed.
TEST(Checks, FailEvenWithoutMemoryForTheirTexts) {
    const ProgramResult result = run_program(CHECKS_SWEEP_PATH);
    // Each test makes one call and so has three runs: one that counts, one with the call refused,
    // and one with that call and the later ones refused. The check must fail in both refusal runs,
    // hence 2 runs with failed assertions. The 0 findings show that the test neither crashed nor
    // leaked while it failed.
    for (const char* test : {"reads_what_it_allocated", "compares_what_it_allocated"}) {
        EXPECT_NE(result.output.find(std::string("refusal sweep of ") + test +
                                     ": 1 calls, 3 runs, 0 findings, 2 runs with failed "
                                     "assertions\n"),
                  std::string::npos)
            << test << " in " << result.output;
    }
}

} // namespace
