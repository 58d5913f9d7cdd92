// floor_program.cpp - the least any run of the test driver must do: the stopwatch suite's seven
// processor loads, and as many bytes of output as its report, flushed once per test and once at
// the end, as a report that must survive a crashing or hanging test is.
//
// Usage: floor_program <report-bytes> [tests]    (without tests: written in one go)
//
// It uses nothing of the C++ library at run time, as the test driver does not, so that loading
// it costs no more than loading the driver.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The same load as the stopwatch suite's: square roots of 2 * i for 1 .. LOAD_END - 1, each
// stored so that none can be dropped, between two readings of the processor clock.
constexpr int LOAD_END = 500000;
constexpr int LOAD_CNT = 7;
constexpr int LINE_LENGTH = 64;
constexpr std::size_t MAX_BYTES = 1 << 20;

volatile double load_sink;
volatile std::clock_t clock_sink;
char text[MAX_BYTES];

void run_load() {
    const std::clock_t start = std::clock();
    for (int i = 1; i < LOAD_END; ++i) {
        load_sink = std::sqrt(2.0 * static_cast<double>(i));
    }
    clock_sink = std::clock() - start;
}

// The count in a command-line argument, 0 when it is missing or not positive.
std::size_t count_argument(int argc, char** argv, int index, std::size_t limit) {
    const long requested = argc > index ? std::strtol(argv[index], nullptr, 10) : 0;
    return requested > 0 ? std::min(static_cast<std::size_t>(requested), limit) : 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t bytes = count_argument(argc, argv, 1, MAX_BYTES);
    const std::size_t flushes = count_argument(argc, argv, 2, bytes);
    for (int i = 0; i < LOAD_CNT; ++i) {
        run_load();
    }
    for (std::size_t i = 0; i < bytes; ++i) {
        text[i] = (i + 1) % LINE_LENGTH == 0 ? '\n' : '.';
    }
    // One equal part per test, each flushed as the runner flushes before a test, then the rest.
    const std::size_t part = bytes / (flushes + 1);
    for (std::size_t k = 0; k < flushes; ++k) {
        std::fwrite(text + k * part, 1, part, stdout);
        std::fflush(stdout);
    }
    std::fwrite(text + flushes * part, 1, bytes - flushes * part, stdout);
    std::fflush(stdout);
    return 0;
}
