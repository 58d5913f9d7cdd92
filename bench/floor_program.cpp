// floor_program.cpp - the least any run of the test driver must do: the stopwatch suite's seven
// processor loads, and as many bytes of output as its report, written in one go.
//
// Usage: floor_program <report-bytes>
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

} // namespace

int main(int argc, char** argv) {
    const long requested = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    const std::size_t bytes =
        requested > 0 ? std::min(static_cast<std::size_t>(requested), MAX_BYTES) : 0;
    for (int i = 0; i < LOAD_CNT; ++i) {
        run_load();
    }
    for (std::size_t i = 0; i < bytes; ++i) {
        text[i] = (i + 1) % LINE_LENGTH == 0 ? '\n' : '.';
    }
    std::fwrite(text, 1, bytes, stdout);
    return 0;
}
