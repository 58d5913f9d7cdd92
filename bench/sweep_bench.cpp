// sweep_bench.cpp - the driver's tests in one plain run beside one refusal sweep of them, in the
// same process, through vetkit_main, each report written to /dev/null.
#include "test_registry.h"
#include "vetkit.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

// One whole run of vetkit_main with `args` after the program's name, its report sent to
// /dev/null and the benchmark's own output left where it was.
void run_silenced(benchmark::State& state, char** args, int count) {
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        std::fflush(stdout);
        dup2(null, STDOUT_FILENO);
        benchmark::DoNotOptimize(vetkit_main(count, args));
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
    }
    close(null);
    close(saved);
}

char program_name[] = "sweep_bench";
char sweep_option[] = "--refusal-sweep";

void plain_run(benchmark::State& state) {
    char* args[] = {program_name, nullptr};
    run_silenced(state, args, 1);
}

void refusal_sweep(benchmark::State& state) {
    char* args[] = {program_name, sweep_option, nullptr};
    run_silenced(state, args, 2);
}

} // namespace

int main(int argc, char** argv) {
    add_registered_suites();
    benchmark::RegisterBenchmark("sweep/plain_run", plain_run)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sweep/refusal_sweep", refusal_sweep)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
