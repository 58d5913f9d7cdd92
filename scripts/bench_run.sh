#!/usr/bin/env bash
# Runs the benchmarks of a bench tree and the test driver against its floor program, then writes
# docs/benchmarks.md and, where gnuplot is installed, one SVG plot per sort in docs/.
#
# Usage: scripts/bench_run.sh <tree>    (as `make bench` builds it)
set -euo pipefail

tree=${1:?usage: bench_run.sh <build tree>}
root=$(cd "$(dirname "$0")/.." && pwd)
out="$tree/bench-results"
mkdir -p "$out"

# BENCH_CPU=<n> pins every benchmark process to that core, away from a shared machine's moves.
pin=()
if [[ -n ${BENCH_CPU:-} ]]; then
    pin=(taskset -c "$BENCH_CPU")
fi

# Three repetitions of each benchmark; their medians go into the tables.
"${pin[@]}" "$tree/bench/listlab_bench" --benchmark_min_time=0.1 --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_out="$out/benchmarks.json" \
    --benchmark_out_format=json ${BENCH_FLAGS:-}
"$root/scripts/bench_driver.sh" "$tree" | tee "$out/driver.txt"

# The fill and the list merge sort once per fresh process, 11 processes each: "operation n seconds".
: >"$out/fresh.txt"
for ((i = 0; i < 11; i++)); do
    for operation in fill_list fill_vector merge_list std_sort; do
        echo "$operation 100000 $("${pin[@]}" "$tree/bench/fresh_program" "$operation" 100000)" \
            >>"$out/fresh.txt"
    done
done

if ! command -v gnuplot >/dev/null 2>&1; then
    echo "bench: gnuplot is not installed, so docs/benchmarks.md gets its tables but no plots;" \
         "install it with: apt-get install gnuplot-nox" >&2
fi
python3 "$root/scripts/bench_report.py" --results "$out/benchmarks.json" \
    --driver "$out/driver.txt" --fresh "$out/fresh.txt" --docs "$root/docs" --work "$out"
echo "bench: wrote docs/benchmarks.md"
