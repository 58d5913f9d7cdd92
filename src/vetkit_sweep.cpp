// vetkit_sweep.cpp - the refusal sweep: a counting run of each test, then one run with each of
// its allocation calls refused once and one with it refused from there on, in the one process.
#include "vetkit_sweep.h"

#include "vetkit_alloc_watch.h"
#include "vetkit_guard.h"
#include "vetkit_report_texts.h"
#include "vetkit_run.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view OPTION_SWEEP = "--refusal-sweep";
constexpr std::string_view OPTION_AT = "--refusal-at";
constexpr std::string_view OPTION_LIMIT = "--refusal-limit";
constexpr std::string_view OPTION_SEED = "--refusal-seed";
constexpr int PREFIX_SIZE = 96;
constexpr int CAUSE_SIZE = vetkit::QUIET_TEXT_SIZE;
// "<prefix>: <cause>"
constexpr int FINDING_TEXT_SIZE = PREFIX_SIZE + 2 + CAUSE_SIZE;

// The blocks that the test was granted in one run and has not released yet: an open-addressing
// set in static storage, since it is filled from inside operator new.
class LiveBlocks {
  public:
    // Empties the slots that were filled, which a run of a test makes few of.
    void clear() {
        for (int i = 0; i < inserted_; ++i) {
            slots_[filled_[i]] = nullptr;
        }
        inserted_ = 0;
        live_ = 0;
    }

    // A block beyond the set's room is not recorded: its leak goes unseen.
    void insert(const void* block) {
        if (inserted_ == MAX_INSERTED) {
            return;
        }
        for (std::size_t slot = home(block);; slot = (slot + 1) % SLOTS) {
            if (slots_[slot] == nullptr) {
                slots_[slot] = block;
                filled_[inserted_] = slot;
                ++inserted_;
                ++live_;
                return;
            }
        }
    }

    void erase(const void* block) {
        for (std::size_t slot = home(block); slots_[slot] != nullptr; slot = (slot + 1) % SLOTS) {
            if (slots_[slot] == block) {
                slots_[slot] = released_mark();
                --live_;
                return;
            }
        }
    }

    int live() const {
        return live_;
    }

  private:
    static constexpr std::size_t SLOTS = std::size_t{1} << 14;
    // Insertions (released slots are not reused) that keep a probe short.
    static constexpr int MAX_INSERTED = static_cast<int>(SLOTS / 4 * 3);

    // Stands in a released slot, so that a probe goes on past it; no block has this address.
    static const void* released_mark() {
        static const char mark = 0;
        return &mark;
    }

    static std::size_t home(const void* block) {
        constexpr std::uint64_t SPREAD = 0x9E3779B97F4A7C15U;
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(block));
        return static_cast<std::size_t>(((bits >> 4U) * SPREAD) >> 50U) % SLOTS;
    }

    const void* slots_[SLOTS] = {};
    std::size_t filled_[MAX_INSERTED] = {};
    int inserted_ = 0;
    int live_ = 0;
};

enum class Mode {
    OFF,
    COUNTING,
    REFUSING,
};

// What the watch has seen of the test's own calls in the current run.
struct Watch {
    Mode mode = Mode::OFF;
    int calls = 0;
    int refuse_at = 0;
    bool refuse_rest = false;
    bool refused_throwing_new = false;
    int freed_null = 0;
    int freed_untracked = 0;
    LiveBlocks live;
};

Watch watch;

// Guards watch.live: a block of the test's may be released on another thread of the test, as
// std::thread deletes its state on the thread it started.
std::mutex live_mutex;
// True while a run is watched, for the releases that other threads make.
std::atomic<bool> live_watched;

// The thread that runs the sweep. The watch is on only around the runner's call of a test, in
// which the runner itself neither allocates nor releases: the calls on this thread while it is
// on are the test's own.
thread_local bool sweep_thread;

bool watching() {
    return sweep_thread && watch.mode != Mode::OFF;
}

void start_watch(Mode mode, int refuse_at, bool refuse_rest) {
    watch.mode = mode;
    watch.calls = 0;
    watch.refuse_at = refuse_at;
    watch.refuse_rest = refuse_rest;
    watch.refused_throwing_new = false;
    watch.freed_null = 0;
    watch.freed_untracked = 0;
    {
        const std::lock_guard<std::mutex> lock(live_mutex);
        watch.live.clear();
    }
    live_watched.store(true);
}

void stop_watch() {
    watch.mode = Mode::OFF;
    live_watched.store(false);
}

// The blocks of the run that are still live.
int live_blocks() {
    const std::lock_guard<std::mutex> lock(live_mutex);
    return watch.live.live();
}

// The tracker's state before and after a test's counting run, when the tracker is linked in.
class TrackerStates {
  public:
    TrackerStates() {
        namespace aw = vetkit::alloc_watch;
        if (aw::tracker_state_size != nullptr && aw::save_tracker_state != nullptr &&
            aw::restore_tracker_state != nullptr) {
            size_ = aw::tracker_state_size();
            before_.resize(size_);
            after_.resize(size_);
        }
    }

    void save_before() {
        save(before_);
    }
    void save_after() {
        save(after_);
    }
    void restore_before() const {
        restore(before_);
    }
    void restore_after() const {
        restore(after_);
    }

  private:
    void save(std::vector<unsigned char>& into) const {
        if (size_ != 0) {
            vetkit::alloc_watch::save_tracker_state(into.data());
        }
    }
    void restore(const std::vector<unsigned char>& from) const {
        if (size_ != 0) {
            vetkit::alloc_watch::restore_tracker_state(from.data());
        }
    }

    std::size_t size_ = 0;
    std::vector<unsigned char> before_;
    std::vector<unsigned char> after_;
};

// Where standard output goes around a refusal run, and which run that is.
struct QuietState {
    int report = -1; // a copy of the report's descriptor
    int null = -1;   // /dev/null
    bool silenced = false;
    const char* test = nullptr;
    char point[PREFIX_SIZE] = {};
};

QuietState quiet;

void speak_again() {
    std::fflush(stdout);
    if (quiet.report >= 0) {
        dup2(quiet.report, STDOUT_FILENO);
    }
    quiet.silenced = false;
}

// A test that ends the process in a refusal run: the report gets standard output back and the
// run's point, before vetkit_main's exit handlers (registered earlier, so called later) end it.
void report_end_in_refusal_run() {
    if (!quiet.silenced) {
        return;
    }
    speak_again();
    std::printf("\n\tFailure: %s: %s: ended the process", quiet.test, quiet.point);
}

void report_exit_in_refusal_run(int, void*) {
    report_end_in_refusal_run();
}

// The silence of one refusal run. A run that the runner's thread unwinds out of (pthread_exit)
// never returns to restore it: the report gets standard output back and the run's point before
// the runner closes the test.
class SilencedRun {
  public:
    SilencedRun() = default;
    SilencedRun(const SilencedRun&) = delete;
    SilencedRun& operator=(const SilencedRun&) = delete;
    ~SilencedRun() {
        if (!quiet.silenced) {
            return;
        }
        speak_again();
        std::printf("\n\tFailure: %s: %s: ended the runner's thread", quiet.test, quiet.point);
    }
};

// Standard output sent to /dev/null around each refusal run, and back.
class QuietOutput {
  public:
    QuietOutput() {
        quiet.report = dup(STDOUT_FILENO);
        quiet.null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        static const bool installed = on_exit(report_exit_in_refusal_run, nullptr) == 0 &&
                                      at_quick_exit(report_end_in_refusal_run) == 0;
        static_cast<void>(installed);
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;
    ~QuietOutput() {
        for (const int descriptor : {quiet.report, quiet.null}) {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
        quiet.report = -1;
        quiet.null = -1;
    }

    // Silences the run of `test` at `point` ("refusal of call 2 of 3 (once)").
    static void silence(const TestCase& test, const char* point) {
        std::fflush(stdout);
        quiet.test = test.name != nullptr ? test.name : "(null)";
        std::snprintf(quiet.point, sizeof quiet.point, "%s", point);
        if (quiet.null >= 0) {
            dup2(quiet.null, STDOUT_FILENO);
        }
        quiet.silenced = true;
    }

    static void restore() {
        speak_again();
    }
};

// The sums of one test's sweep, for the line after its mark.
struct TestSums {
    int calls;
    int runs;
    int findings;
    int failed_assertion_runs;
};

struct Sweep {
    vetkit::SweepOptions options;
    TrackerStates tracker;
    QuietOutput output;
    TestSums sums{};
    long long total_runs = 0;
};

std::uint64_t mix(std::uint64_t value) {
    // splitmix64's finaliser
    value += 0x9E3779B97F4A7C15U;
    value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9U;
    value = (value ^ (value >> 27U)) * 0x94D049BB133111EBU;
    return value ^ (value >> 31U);
}

// The points of a test with `calls` calls to refuse, ascending. Under a limit they are drawn
// from the seed and the test's name, so that a seed repeats them whatever else is selected.
std::vector<int> points_of(const TestCase& tc, int calls, const vetkit::SweepOptions& options) {
    std::vector<int> points;
    if (options.refuse_at > 0) {
        points.push_back(options.refuse_at);
        return points;
    }
    points.reserve(static_cast<std::size_t>(calls));
    for (int k = 1; k <= calls; ++k) {
        points.push_back(k);
    }
    if (options.limit == 0 || calls <= options.limit) {
        return points;
    }
    std::uint64_t state = options.seed;
    for (const char* c = tc.name != nullptr ? tc.name : ""; *c != '\0'; ++c) {
        state = mix(state ^ static_cast<unsigned char>(*c));
    }
    // The first `limit` places of a partial Fisher-Yates shuffle.
    for (int i = 0; i < options.limit; ++i) {
        state = mix(state);
        const auto left = static_cast<std::uint64_t>(calls - i);
        const int pick = i + static_cast<int>(state % left);
        std::swap(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(pick)]);
    }
    points.resize(static_cast<std::size_t>(options.limit));
    std::sort(points.begin(), points.end());
    return points;
}

void report_finding(TestCase& tc, const char* prefix, const char* cause, Sweep& sweep) {
    char text[FINDING_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%s: %s", prefix, cause);
    vetkit::fail_running_test(&tc, text);
    ++sweep.sums.findings;
}

// One run of `tc` with call `k` refused (and every later one when `rest`), and its findings.
void refusal_run(TestCase& tc, int k, bool rest, Sweep& sweep) {
    char prefix[PREFIX_SIZE];
    if (rest) {
        std::snprintf(prefix, sizeof prefix, "refusal of call %d of %d (from %d on)", k,
                      sweep.sums.calls, k);
    } else {
        std::snprintf(prefix, sizeof prefix, "refusal of call %d of %d (once)", k,
                      sweep.sums.calls);
    }
    sweep.tracker.restore_before();
    start_watch(Mode::REFUSING, k, rest);
    vetkit::QuietEnd end{};
    {
        const SilencedRun unwound_guard;
        QuietOutput::silence(tc, prefix);
        end = vetkit::run_quietly(tc);
        QuietOutput::restore();
    }
    stop_watch();
    ++sweep.sums.runs;
    if (end.failed) {
        ++sweep.sums.failed_assertion_runs;
    }

    char cause[CAUSE_SIZE];
    if (end.signo != 0) {
        // A crashed run's frames are abandoned: what it held is no leak of its code.
        vetkit::describe_crash(end.signo, cause, sizeof cause);
        report_finding(tc, prefix, cause, sweep);
        return;
    }
    if (end.threw && !(end.threw_bad_alloc && watch.refused_throwing_new)) {
        report_finding(tc, prefix, end.thrown, sweep);
    }
    if (watch.freed_null != 0) {
        report_finding(tc, prefix, "freed null", sweep);
    }
    if (watch.freed_untracked != 0) {
        report_finding(tc, prefix, "freed an untracked pointer", sweep);
    }
    if (const int live = live_blocks(); live != 0) {
        std::snprintf(cause, sizeof cause, "leaked %d block(s)", live);
        report_finding(tc, prefix, cause, sweep);
    }
    if (watch.calls < k) {
        std::snprintf(cause, sizeof cause, "call %d never came", k);
        report_finding(tc, prefix, cause, sweep);
    }
}

void before_test(TestCase&, void* context) {
    auto& sweep = *static_cast<Sweep*>(context);
    sweep.tracker.save_before();
    start_watch(Mode::COUNTING, 0, false);
}

void after_test(TestCase& tc, void* context) {
    auto& sweep = *static_cast<Sweep*>(context);
    stop_watch();
    sweep.sums = TestSums{watch.calls, 1, 0, 0};
    if (!tc.success) {
        vetkit::fail_running_test(&tc,
                                  "refusal sweep not run: the test fails with nothing refused");
        return;
    }
    if (const int live = live_blocks(); live != 0) {
        char cause[CAUSE_SIZE];
        std::snprintf(cause, sizeof cause, "leaked %d block(s)", live);
        report_finding(tc, "counting run", cause, sweep);
    }
    sweep.tracker.save_after();
    for (const int k : points_of(tc, sweep.sums.calls, sweep.options)) {
        refusal_run(tc, k, false, sweep);
        refusal_run(tc, k, true, sweep);
    }
    // The tests after this one see the tracker as a plain run leaves it.
    sweep.tracker.restore_after();
}

void after_mark(TestCase& tc, void* context) {
    auto& sweep = *static_cast<Sweep*>(context);
    sweep.total_runs += sweep.sums.runs;
    std::printf("%s%s: %d calls, %d runs, %d findings, %d runs with failed assertions\n",
                vetkit::report_texts::SWEEP_SUMS, tc.name != nullptr ? tc.name : "(null)",
                sweep.sums.calls, sweep.sums.runs, sweep.sums.findings,
                sweep.sums.failed_assertion_runs);
}

void after_total(void* context) {
    const auto& sweep = *static_cast<const Sweep*>(context);
    if (sweep.options.limit > 0) {
        std::printf("%s%lld, points drawn with --refusal-seed %llu\n",
                    vetkit::report_texts::SWEEP_TOTAL, sweep.total_runs,
                    static_cast<unsigned long long>(sweep.options.seed));
    } else {
        std::printf("%s%lld\n", vetkit::report_texts::SWEEP_TOTAL, sweep.total_runs);
    }
}

// A positive int, or an unsigned 64-bit number for `wide`, written in decimal and nothing else.
bool read_number(const char* text, bool wide, std::uint64_t& value) {
    const char* const end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || stop != end || stop == text) {
        return false;
    }
    return wide || (value > 0 && value <= INT_MAX);
}

} // namespace

namespace vetkit::alloc_watch {

bool refuses_allocation(bool throwing) {
    if (!watching()) {
        return false;
    }
    if (watch.calls < INT_MAX) {
        ++watch.calls;
    }
    const bool refused =
        watch.mode == Mode::REFUSING &&
        (watch.calls == watch.refuse_at || (watch.refuse_rest && watch.calls > watch.refuse_at));
    if (refused && throwing) {
        watch.refused_throwing_new = true;
    }
    return refused;
}

void granted(const void* block) {
    if (watching()) {
        const std::lock_guard<std::mutex> lock(live_mutex);
        watch.live.insert(block);
    }
}

void released(const void* block, Release how) {
    if (!sweep_thread) {
        // Another thread's calls never count, but a block of the test's that it releases is no
        // longer live.
        if (how == Release::TRACKED && live_watched.load()) {
            const std::lock_guard<std::mutex> lock(live_mutex);
            watch.live.erase(block);
        }
        return;
    }
    if (!watching()) {
        return;
    }
    switch (how) {
    case Release::TRACKED:
        break;
    case Release::UNTRACKED:
        ++watch.freed_untracked;
        break;
    case Release::NULL_POINTER:
        ++watch.freed_null;
        return;
    }
    const std::lock_guard<std::mutex> lock(live_mutex);
    watch.live.erase(block);
}

} // namespace vetkit::alloc_watch

namespace vetkit {

bool is_sweep_option(std::string_view arg) {
    return arg == OPTION_SWEEP || arg == OPTION_AT || arg == OPTION_LIMIT || arg == OPTION_SEED;
}

bool take_sweep_option(int argc, char** argv, int& index, SweepOptions& options, const char*& why) {
    const std::string_view arg = argv[index];
    if (arg == OPTION_SWEEP) {
        options.enabled = true;
        return true;
    }
    if (arg != OPTION_AT && arg != OPTION_LIMIT && arg != OPTION_SEED) {
        return false;
    }
    if (index + 1 == argc) {
        why = "needs its number";
        return true;
    }
    const bool seed = arg == OPTION_SEED;
    std::uint64_t value = 0;
    if (!read_number(argv[++index], seed, value)) {
        why = seed ? "needs an unsigned decimal number" : "needs a positive decimal number";
        return true;
    }
    if (seed) {
        options.seed_given = true;
        options.seed = value;
    } else if (arg == OPTION_AT) {
        options.refuse_at = static_cast<int>(value);
    } else {
        options.limit = static_cast<int>(value);
    }
    return true;
}

const char* sweep_options_problem(const SweepOptions& options, bool filtered) {
    const bool refinement = options.refuse_at > 0 || options.limit > 0 || options.seed_given;
    if (refinement && !options.enabled) {
        return "the --refusal-at, --refusal-limit and --refusal-seed options need --refusal-sweep";
    }
    if (options.refuse_at > 0 && !filtered) {
        return "--refusal-at needs --filter to name the test";
    }
    if (options.refuse_at > 0 && options.limit > 0) {
        return "--refusal-at and --refusal-limit do not go together";
    }
    if (options.seed_given && options.limit == 0) {
        return "--refusal-seed draws the points of --refusal-limit, which is not given";
    }
    return nullptr;
}

void run_sweep(const int* indices, int count, const SweepOptions& options) {
    Sweep sweep{options, {}, {}, {}, 0};
    if (options.limit > 0 && !options.seed_given) {
        sweep.options.seed = mix(static_cast<std::uint64_t>(std::time(nullptr)) ^
                                 static_cast<std::uint64_t>(getpid()));
    }
    sweep_thread = true;
    run_indices_with(indices, count,
                     RunHooks{before_test, after_test, after_mark, after_total, &sweep});
    sweep_thread = false;
}

} // namespace vetkit
