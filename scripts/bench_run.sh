#!/usr/bin/env bash
# Runs the benchmarks of a bench tree and the test driver against its floor program, then writes
# docs/benchmarks.md and, where gnuplot is installed, one SVG plot per sort in docs/.
#
# Usage: scripts/bench_run.sh <tree>    (as `make bench` builds it)
#   BENCH_CPU=<n>          core that every benchmark process is pinned to (default: the last one);
#                          BENCH_CPU=none runs unpinned
#   BENCH_REPETITIONS=<n>  repetitions of each benchmark, in random order (default 5)
set -euo pipefail

tree=${1:?usage: bench_run.sh <build tree>}
root=$(cd "$(dirname "$0")/.." && pwd)
out="$tree/bench-results"
mkdir -p "$out"

# One core for every benchmark process, away from a shared machine's moves between cores.
cpu=${BENCH_CPU:-$(($(nproc) - 1))}
pin=()
if [[ $cpu != none ]]; then
    pin=(taskset -c "$cpu")
fi
repetitions=${BENCH_REPETITIONS:-5}

if ! command -v gnuplot >/dev/null 2>&1; then
    echo "bench: gnuplot is not installed: the plots linked from docs/benchmarks.md stay as they" \
         "are and are not refreshed; refreshing them needs gnuplot (apt-get install gnuplot-nox)" >&2
fi

# Every repetition of every benchmark, the repetitions in random order among all benchmarks, so
# that a change in the machine's load falls on all of them; the report takes the median and the
# range of each.
"${pin[@]}" "$tree/bench/listlab_bench" --benchmark_min_time=0.1 \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_display_aggregates_only=true --benchmark_out="$out/benchmarks.json" \
    --benchmark_out_format=json ${BENCH_FLAGS:-}
BENCH_PIN="${pin[*]}" "$root/scripts/bench_driver.sh" "$tree" | tee "$out/driver.txt"
# One plain run of the driver's tests beside one refusal sweep of them, the same way.
"${pin[@]}" "$tree/bench/listlab_sweep_bench" --benchmark_min_time=0.5 \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_display_aggregates_only=true --benchmark_out="$out/sweep.json" \
    --benchmark_out_format=json

# Fills and list merge sorts once per fresh process: "operation n seconds".
: >"$out/fresh.txt"
fresh() {
    local runs=$1 n=$2
    shift 2
    for ((i = 0; i < runs; i++)); do
        for operation in "$@"; do
            echo "$operation $n $("${pin[@]}" "$tree/bench/fresh_program" "$operation" "$n")" \
                >>"$out/fresh.txt"
        done
    done
}
fresh 11 100000 fill_list fill_vector merge_list std_sort
fresh 5 1000000 merge_list std_sort

echo "pinned ${cpu}" >>"$out/driver.txt"
echo "repetitions ${repetitions}" >>"$out/driver.txt"
python3 "$root/scripts/bench_report.py" --results "$out/benchmarks.json" \
    --driver "$out/driver.txt" --fresh "$out/fresh.txt" --sweep "$out/sweep.json" --docs "$root/docs" --work "$out"
echo "bench: wrote docs/benchmarks.md"
