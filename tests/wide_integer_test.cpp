// wide_integer_test.cpp - the value assertions of 128-bit integers, which a GNU dialect of C++
// (CMake's default for a user's program) counts as integers: compared and printed whole.
#include "capture.h"
#include "vetkit.h"

#include <gtest/gtest.h>
#include <string>

namespace {

__extension__ using Wide = __int128;
__extension__ using UnsignedWide = unsigned __int128;

constexpr Wide TWO_TO_THE_70 = Wide{1} << 70U;

// What a failed check printed outside a run after the test's name, or "" when it passed.
std::string failure_text(const std::function<void()>& body) {
    const std::string output = capture_stdout(body);
    const std::string named = "): (null): ";
    const std::size_t text = output.find(named);
    return text == std::string::npos ? output : output.substr(text + named.size());
}

TEST(WideIntegers, AreComparedAndPrintedWhole) {
    struct Case {
        const char* label;
        std::function<void()> call;
        std::string text;
    };
    const Case kCases[] = {
        {"beyond 64 bits", [] { assert_equals(TWO_TO_THE_70, Wide{0}); },
         "Expected 1180591620717411303424, actual 0"},
        {"the most negative", [] { assert_equals(-TWO_TO_THE_70, Wide{-1}); },
         "Expected -1180591620717411303424, actual -1"},
        {"unsigned beyond 64 bits", [] { CHECK(UnsignedWide{1} << 64U == 0U); },
         "CHECK(UnsignedWide{1} << 64U == 0U): 18446744073709551616 == 0"},
        {"equal to a narrower integer", [] { assert_equals(Wide{-3}, -3); }, ""},
        {"-1 is not the largest unsigned", [] { CHECK(Wide{-1} == ~UnsignedWide{0}); },
         "CHECK(Wide{-1} == ~UnsignedWide{0}): -1 == 340282366920938463463374607431768211455"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(failure_text(c.call), c.text);
    }
}

} // namespace
