#!/usr/bin/env bash
# Times the test driver against the floor program (the stopwatch suite's seven loads and the
# report's number of bytes, flushed once per test, nothing else): executed instructions under
# callgrind and wall time, each with the ratio. Prints "key value" lines.
#
# Usage: scripts/bench_driver.sh <tree> [runs]    (<tree>: a build tree with the bench enabled)
#   BENCH_PIN="taskset -c <n>"  runs every program pinned so
set -euo pipefail

read -r -a pin <<<"${BENCH_PIN:-}"
# callgrind counts a `rep movsb` once per byte it moves: glibc's memcpy is held to its vector loop
# under callgrind, so that copies count as the processor executes them.
VECTOR_MEMCPY=glibc.cpu.x86_rep_movsb_threshold=4294967295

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
    GLIBC_TUNABLES=$VECTOR_MEMCPY valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" \
        >/dev/null 2>"$log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log"
    rm -f "$log"
}

# Wall time of `runs` runs in microseconds; the two programs take turns, so that a change in the
# machine's load falls on both, and each pair gives one ratio.
declare -a driver_times floor_times ratios
for ((i = 0; i < runs; i++)); do
    start=$EPOCHREALTIME
    "${pin[@]}" "$driver" >/dev/null
    end=$EPOCHREALTIME
    driver_times+=($(((${end/./} - ${start/./}))))
    start=$EPOCHREALTIME
    "${pin[@]}" "$floor" "$report_bytes" "$report_tests" >/dev/null
    end=$EPOCHREALTIME
    floor_times+=($(((${end/./} - ${start/./}))))
    ratios+=("$(awk -v a="${driver_times[-1]}" -v b="${floor_times[-1]}" 'BEGIN { printf "%.4f", a / b }')")
done
median() {
    printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"
}
lowest() {
    printf '%s\n' "$@" | sort -g | head -1
}
highest() {
    printf '%s\n' "$@" | sort -g | tail -1
}

driver_bytes=$("$driver" | wc -c)
floor_bytes=$("$floor" "$report_bytes" "$report_tests" | wc -c)
# Two counts of each: the driver's vary with the heap's addresses, in the tracker's scans.
driver_ir=$(instructions "$driver")
driver_ir2=$(instructions "$driver")
floor_ir=$(instructions "$floor" "$report_bytes" "$report_tests")
floor_ir2=$(instructions "$floor" "$report_bytes" "$report_tests")
driver_us=$(median "${driver_times[@]}")
floor_us=$(median "${floor_times[@]}")

echo "driver_bytes $driver_bytes"
echo "floor_bytes $floor_bytes"
echo "driver_instructions $driver_ir"
echo "floor_instructions $floor_ir"
echo "instructions_range $driver_ir $driver_ir2 $floor_ir $floor_ir2"
echo "memcpy $VECTOR_MEMCPY"
awk -v a="$driver_ir" -v b="$floor_ir" 'BEGIN { printf "instructions_ratio %.4f\n", a / b }'
echo "runs $runs"
echo "driver_wall_us $driver_us"
echo "driver_wall_us_range $(lowest "${driver_times[@]}") $(highest "${driver_times[@]}")"
echo "floor_wall_us $floor_us"
echo "floor_wall_us_range $(lowest "${floor_times[@]}") $(highest "${floor_times[@]}")"
echo "wall_ratio $(median "${ratios[@]}")"
echo "wall_ratio_range $(lowest "${ratios[@]}") $(highest "${ratios[@]}")"
