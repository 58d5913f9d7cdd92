// vetkit_tests.cpp - the framework's store beside its table: owned names, callable bodies,
// refused registrations and the running test's skip.
#include "vetkit_tests.h"

#include "vetkit.h"
#include "vetkit_run.h"
#include "vetkit_side.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <utility>

namespace {

constexpr std::size_t SKIP_REASON_SIZE = 1024;
constexpr const char* NULL_TEXT = "(null)";

// Everything that TestCase's fixed layout has no room for. Reached through store() only, so that
// it is built on first use: tests register from static initialisers of other files, in an order
// that no one controls.
struct SideStore {
    // Owned names; a deque never moves its elements, so the table's pointers stay valid.
    std::deque<std::string> names;
    // The callable body of each table index that has one.
    std::map<int, std::function<void()>> bodies;
    int refused = 0;
    std::string first_refused;
};

SideStore& store() {
    static SideStore side;
    return side;
}

// The reason of the running test's skip; `skipped` is true from the skip until the runner takes
// it.
char skip_reason[SKIP_REASON_SIZE];
bool skipped;

// The test function of every entry with a callable body: finds the body by the entry's index.
// cppcheck-suppress constParameter ; the table's test functions take a TestCase*
void run_stored_body(TestCase* tc) {
    const int index = static_cast<int>(tc - &vetkit::test_at(0));
    store().bodies.at(index)();
}

// Enters `name` (which must outlive the run) with `body` as its test.
bool enter_callable(const char* name, std::function<void()> body) {
    if (!body) {
        return add_test(nullptr, name);
    }
    if (!add_test(run_stored_body, name)) {
        return false;
    }
    store().bodies.insert_or_assign(get_test_count() - 1, std::move(body));
    return true;
}

} // namespace

bool add_test(std::string test_name, std::function<void()> body) {
    std::deque<std::string>& names = store().names;
    const std::string& kept = names.emplace_back(std::move(test_name));
    if (!enter_callable(kept.c_str(), std::move(body))) {
        names.pop_back();
        return false;
    }
    return true;
}

namespace vetkit {

TestRegistration::TestRegistration(const char* name, void (*body)()) {
    enter_callable(name, body);
}

void skip_test(const char* file, int line, const char* format, ...) {
    char reason[SKIP_REASON_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    // One line, so that the test's mark stays on its line.
    std::replace(reason, reason + sizeof reason, '\n', ' ');
    if (!on_runner_thread()) {
        char text[SKIP_REASON_SIZE + 128];
        std::snprintf(text, sizeof text,
                      "SKIP(%s) skips nothing here: only a test on the runner's thread can skip",
                      reason);
        assert_true(false, nullptr, text, file, line);
        return;
    }
    std::copy(reason, reason + sizeof reason, skip_reason);
    skipped = true;
    stop_running_test();
}

void note_refused(const char* test_name) {
    SideStore& side = store();
    if (side.refused++ == 0) {
        side.first_refused = test_name != nullptr ? test_name : NULL_TEXT;
    }
}

int refused_count() {
    return store().refused;
}

const char* first_refused_name() {
    return store().first_refused.c_str();
}

const char* take_skip_reason() {
    const bool was_skipped = std::exchange(skipped, false);
    return was_skipped ? skip_reason : nullptr;
}

} // namespace vetkit
