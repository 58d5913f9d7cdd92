#!/usr/bin/env bash
# Times the test driver against the floor program (the stopwatch suite's seven loads and the
# report's number of bytes, flushed once per test, nothing else): executed instructions under
# callgrind and wall time, each with the ratio. Prints "key value" lines.
#
# Usage: scripts/bench_driver.sh <tree> [runs]    (<tree>: a build tree with the bench enabled)
set -euo pipefail

tree=${1:?usage: bench_driver.sh <build tree> [runs]}
runs=${2:-41}
driver="$tree/src/test_driver"
floor="$tree/bench/floor_program"
expected_report="$(dirname "$0")/../tests/data/expected_report.txt"
report_bytes=$(wc -c <"$expected_report")
report_tests=$(grep -c '^Running test ' "$expected_report")

# Instructions executed by the whole process, as callgrind counts them.
instructions() {
    local log
    log=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" >/dev/null 2>"$log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log"
    rm -f "$log"
}

# Median wall time of `runs` runs in microseconds; the two programs take turns, so that a change
# in the machine's load falls on both.
declare -a driver_times floor_times
for ((i = 0; i < runs; i++)); do
    start=$EPOCHREALTIME
    "$driver" >/dev/null
    end=$EPOCHREALTIME
    driver_times+=($(((${end/./} - ${start/./}))))
    start=$EPOCHREALTIME
    "$floor" "$report_bytes" "$report_tests" >/dev/null
    end=$EPOCHREALTIME
    floor_times+=($(((${end/./} - ${start/./}))))
done
median() {
    printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}

driver_bytes=$("$driver" | wc -c)
floor_bytes=$("$floor" "$report_bytes" "$report_tests" | wc -c)
driver_ir=$(instructions "$driver")
floor_ir=$(instructions "$floor" "$report_bytes" "$report_tests")
driver_us=$(median "${driver_times[@]}")
floor_us=$(median "${floor_times[@]}")

echo "driver_bytes $driver_bytes"
echo "floor_bytes $floor_bytes"
echo "driver_instructions $driver_ir"
echo "floor_instructions $floor_ir"
awk -v a="$driver_ir" -v b="$floor_ir" 'BEGIN { printf "instructions_ratio %.4f\n", a / b }'
echo "runs $runs"
echo "driver_wall_us $driver_us"
echo "floor_wall_us $floor_us"
awk -v a="$driver_us" -v b="$floor_us" 'BEGIN { printf "wall_ratio %.4f\n", a / b }'
