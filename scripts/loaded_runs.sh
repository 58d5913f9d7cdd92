#!/usr/bin/env bash
# loaded_runs.sh - runs test_driver many times while every core is kept busy, counts failed runs.
#
# Usage: scripts/loaded_runs.sh [RUNS] [TEST_DRIVER]
#   RUNS         number of runs, 200 when not given
#   TEST_DRIVER  program to run; when not given, an optimised one is built in $LOADED_BUILD
#                (build/loaded by default)
# A run fails when its last line is not the green success line, when "FAIL" appears anywhere in
# its report, or when it does not exit with 0. Prints the number of failed runs and exits with 1
# when it is not 0; the first failed run's failure lines and a count of failed runs per test go
# to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-200}
driver=${2:-}
if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [RUNS] [TEST_DRIVER]  (RUNS a positive whole number)" >&2
    exit 2
fi

if [ -z "$driver" ]; then
    build_dir=${LOADED_BUILD:-build/loaded}
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DLISTLAB_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build_dir" --target test_driver -j "$(nproc)" >/dev/null
    driver=$build_dir/src/test_driver
fi
if [ ! -x "$driver" ]; then
    echo "$0: $driver is not an executable program" >&2
    exit 2
fi

# One busy loop per core, so that the runs compete for every processor with other work.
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
for ((core = 0; core < cores; ++core)); do
    yes >/dev/null &
    busy_pids+=($!)
done

# The names of the tests whose verdict in `report` is FAIL, one a line.
failed_tests() {
    awk '/^Running test / { name = $3 } /FAIL/ { print name }' <<<"$1"
}

success_line=$'\e[32mAll tests run successfully\e[m'
failed_runs=0
failures=()
for ((run = 1; run <= runs; ++run)); do
    status=0
    report=$("$driver") || status=$?
    last_line=${report##*$'\n'}
    if [ "$status" -ne 0 ] || [ "$last_line" != "$success_line" ] || [[ $report == *FAIL* ]]; then
        failed_runs=$((failed_runs + 1))
        first_failed_report=${first_failed_report:-$report}
        while read -r name; do
            failures+=("$name")
        done < <(failed_tests "$report")
        [ "$status" -eq 0 ] || failures+=("(exit status $status)")
    fi
done

if [ "$failed_runs" -gt 0 ]; then
    {
        echo "Failure lines of the first failed run:"
        grep -a 'Failure' <<<"$first_failed_report" || printf '%s\n' "${first_failed_report##*$'\n'}"
        echo "Failed runs per test:"
        printf '%s\n' "${failures[@]}" | sort | uniq -c | sort -rn
    } >&2
fi
echo "Runs with a failed test: $failed_runs of $runs (with $cores busy loops)"
[ "$failed_runs" -eq 0 ]
