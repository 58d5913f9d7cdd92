#!/usr/bin/env bash
# loaded_runs.sh - runs test_driver many times on a crowded machine and counts the failed runs.
#
# Usage: scripts/loaded_runs.sh [RUNS] [LOAD]
#   RUNS  number of runs, 200 when not given
#   LOAD  runnable processes per core while the runs go on, 3 when not given: LOAD times the
#         number of cores, the running test_driver included, are kept busy
# Environment: TEST_DRIVER, the program to run; when not set, an optimised one is built in
# $LOADED_BUILD (build/loaded by default) with $JOBS parallel jobs (the number of cores).
# A run fails when its last line is not the green success line, when "FAIL" appears anywhere in
# its report, or when it does not exit with 0. Lists every assertion that failed, with the run it
# failed in, then how often each failed, then the line
#   Runs with a failed test: F of R at LOAD per core
# and exits with 1 when F is not 0.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-200}
load=${2:-3}
usage="usage: $0 [RUNS] [LOAD]  (both positive whole numbers)"
if ! [[ $runs =~ ^[1-9][0-9]*$ && $load =~ ^[1-9][0-9]*$ ]]; then
    echo "$usage" >&2
    exit 2
fi

driver=${TEST_DRIVER:-}
if [ -z "$driver" ]; then
    build_dir=${LOADED_BUILD:-build/loaded}
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DLISTLAB_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build_dir" --target test_driver -j "${JOBS:-$(nproc)}" >/dev/null
    driver=$build_dir/src/test_driver
fi
if [ ! -x "$driver" ]; then
    echo "$0: $driver is not an executable program" >&2
    exit 2
fi

# LOAD runnable processes per core: the run itself and LOAD * cores - 1 busy loops beside it.
busy_pids=()
stop_busy_loops() {
    if [ ${#busy_pids[@]} -gt 0 ]; then
        kill "${busy_pids[@]}" 2>/dev/null || true
        wait "${busy_pids[@]}" 2>/dev/null || true
    fi
}
trap stop_busy_loops EXIT
trap 'exit 130' INT TERM
cores=$(nproc)
for ((i = 1; i < load * cores; ++i)); do
    (while :; do :; done) &
    busy_pids+=($!)
done

# The failed assertions of `report`, one a line, without the verdict mark that may follow one.
failed_assertions() {
    grep -a $'^\tFailure (file: ' <<<"$1" | sed -e $'s/^\t//' -e $'s/\e\\[31m ... FAIL\e\\[m$//' || true
}

# The driver's success line, as its expected report ends with it.
success_line=$(tail -n 1 tests/data/expected_report.txt)
failed_runs=0
places=()
for ((run = 1; run <= runs; ++run)); do
    status=0
    report=$("$driver") || status=$?
    last_line=${report##*$'\n'}
    if [ "$status" -ne 0 ] || [ "$last_line" != "$success_line" ] || [[ $report == *FAIL* ]]; then
        failed_runs=$((failed_runs + 1))
        [ "$status" -eq 0 ] || echo "run $run: exit status $status"
        while IFS= read -r assertion; do
            echo "run $run: $assertion"
            # The assertion's place and test, without the measured values of its message.
            places+=("${assertion%%: Expected*}")
        done < <(failed_assertions "$report")
    fi
done

if [ ${#places[@]} -gt 0 ]; then
    echo "Failed assertions by place:"
    printf '%s\n' "${places[@]}" | sort | uniq -c | sort -rn
fi
echo "Runs with a failed test: $failed_runs of $runs at $load per core"
[ "$failed_runs" -eq 0 ]
