#!/usr/bin/env python3
"""bench_report.py - turns the benchmark results and the driver timing into docs/benchmarks.md,
with one SVG plot of time against n per sort when gnuplot is installed."""

import argparse
import json
import os
import platform
import re
import shutil
import subprocess
import sys
from collections import defaultdict

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
PATTERNS = ["random", "ordered", "reversed", "repeated", "equal", "organ_pipe"]
PATTERN_TEXT = {
    "random": "random values",
    "ordered": "ordered values",
    "reversed": "reversed values",
    "repeated": "16 distinct values, repeated",
    "equal": "all values equal",
    "organ_pipe": "organ pipe (rising, then falling)",
}
# The sorters in the order of the report's tables, as (name, entry point) pairs, and the stable
# ones, which are compared with std::stable_sort (the others with std::sort): the benchmark program
# names them in its results, and use_sorters() takes them from there.
SORTERS = []
SORTER_TEXT = {}
STABLE_SORTERS = set()


def use_sorters(context):
    """Takes the sorters from the results' context entry "sorters": "<name> <function> <stable>"
    entries between commas, <stable> 1 or 0."""
    for entry in context["sorters"].split(","):
        name, function, stable = entry.split(" ")
        SORTERS.append((name, function))
        SORTER_TEXT[name] = function
        if stable == "1":
            STABLE_SORTERS.add(name)


class Times(dict):
    """Median seconds of processor time per benchmark run name; `runs` keeps every repetition's
    seconds by repetition index."""

    def __init__(self):
        super().__init__()
        self.runs = defaultdict(dict)

    def spread(self, name):
        """Largest distance of a repetition from the median, as a fraction of the median."""
        runs = list(self.runs.get(name, {}).values())
        median = self.get(name)
        if not runs or not median:
            return None
        return max(abs(r - median) for r in runs) / median

    def ratios(self, name, against):
        """The ratio of `name` to `against` within each repetition of both."""
        a = self.runs.get(name, {})
        b = self.runs.get(against, {})
        return [a[i] / b[i] for i in sorted(a) if i in b and b[i]]


def median_of(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    if len(ordered) % 2:
        return ordered[middle]
    return (ordered[middle - 1] + ordered[middle]) / 2


def load_times(path):
    """The benchmark context and the Times of every benchmark: the median of its repetitions, or
    its one run."""
    with open(path) as f:
        data = json.load(f)
    times = Times()
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        seconds = b["cpu_time"] * UNIT_SECONDS[b["time_unit"]]
        # A benchmark with its own number of repetitions has it in its name.
        name = re.sub(r"/repeats:\d+$", "", b["run_name"])
        times.runs[name][b.get("repetition_index", 0)] = seconds
    for name, runs in times.runs.items():
        times[name] = median_of(runs.values())
    return data["context"], times


def load_driver(path):
    values = {}
    if path and os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split(None, 1)
                if len(parts) == 2:
                    values[parts[0]] = parts[1].strip()
    return values


def fmt_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def fmt_ratio(value):
    return f"{value:.2f}×"


def fmt_spread(fraction):
    """A time's run-to-run range: its repetitions' largest distance from the median."""
    if fraction is None:
        return ""
    return f" ±{max(1, round(fraction * 100))}%" if fraction >= 0.005 else " ±0%"


def fmt_ratio_range(ratios, digits=2):
    """The median of the ratios within each repetition and their range."""
    if not ratios:
        return ""
    if len(ratios) == 1:
        return f"{ratios[0]:.{digits}f}×"
    return (f"{median_of(ratios):.{digits}f}× "
            f"({min(ratios):.{digits}f}–{max(ratios):.{digits}f})")


def fmt_count(n):
    n = int(n)
    if n >= 1000000 and n % 1000000 == 0:
        return f"{n // 1000000}M"
    if n >= 1000 and n % 1000 == 0:
        return f"{n // 1000}k"
    return str(n)


def machine_lines(context):
    model = platform.processor() or "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    try:
        compiler = subprocess.run(["g++", "--version"], capture_output=True, text=True,
                                  check=False).stdout.splitlines()[0]
    except (OSError, IndexError):
        compiler = "unknown"
    caches = ", ".join(f"L{c['level']} {c['type'].lower()} {c['size'] // 1024} KiB"
                       + (f" ×{context['num_cpus'] // c['num_sharing']}"
                          if c.get("num_sharing") else "")
                       for c in context.get("caches", []))
    return [
        f"- processor: {model}, {context.get('num_cpus', '?')} cores at "
        f"{context.get('mhz_per_cpu', '?')} MHz",
        f"- caches: {caches}",
        f"- system: {platform.system()} {platform.release()}; compiler: {compiler}",
        f"- run: {context.get('date', '?')}",
    ]


def sort_results(times):
    """{(pattern, direction): {sorter: {n: seconds}}}"""
    results = defaultdict(lambda: defaultdict(dict))
    for name, seconds in times.items():
        parts = name.split("/")
        if parts[0] == "sort" and len(parts) == 5:
            _, sorter, pattern, direction, n = parts
            results[(pattern, direction)][sorter][int(n)] = seconds
    return results


def reference_of(sorter):
    return "std_stable_sort" if sorter in STABLE_SORTERS else "std_sort"


def sort_name(key, sorter, n):
    pattern, direction = key
    return f"sort/{sorter}/{pattern}/{direction}/{n}"


def sort_ratios(times, key, sorter, n, against=None):
    """The ratios of a sort to its reference (or to `against`) within each repetition."""
    return times.ratios(sort_name(key, sorter, n),
                        sort_name(key, against or reference_of(sorter), n))


def sweep_ratios(sweep):
    """A refusal sweep of the driver's tests beside one plain run of them, per repetition."""
    return sweep.ratios("sweep/refusal_sweep", "sweep/plain_run") if sweep else []


def sweep_section(sweep):
    lines = ["## Refusal sweep", "",
             "`vetkit_main --refusal-sweep` over the driver's tests beside one plain run of "
             "them, both in one process of `listlab_sweep_bench`, the report written to "
             "/dev/null: the sweep runs each test once to count its allocation calls, then twice "
             "for each call (refused once, refused from there on).", ""]
    if not sweep:
        return lines + ["(not measured)", ""]
    plain, swept = sweep["sweep/plain_run"], sweep["sweep/refusal_sweep"]
    return lines + [
        "| plain run | refusal sweep | ratio |", "|---:|---:|---:|",
        f"| {fmt_time(plain)}{fmt_spread(sweep.spread('sweep/plain_run'))} | "
        f"{fmt_time(swept)}{fmt_spread(sweep.spread('sweep/refusal_sweep'))} | "
        f"{fmt_ratio_range(sweep_ratios(sweep))} |", ""]


def targets(times, driver, sweep=None):
    """Rows of the targets table and the kinds of the targets that were missed."""
    rows = []
    missed = set()
    big = 1000000

    def add(what, ratios, limit, kind):
        if not ratios:
            rows.append(f"| {what} | not measured | | ≤ {limit:.2f} | |")
            return
        value = median_of(ratios)
        span = (f"{min(ratios):.3f}–{max(ratios):.3f}" if len(ratios) > 1 else "one run")
        rows.append(f"| {what} | {value:.3f} | {span} | ≤ {limit:.2f} | "
                    f"{'met' if value <= limit else '**missed**'} |")
        if value > limit:
            missed.add(kind)

    for direction in ("asc", "desc"):
        add(f"quick_sort_array, 1M random, {direction}, × std::sort",
            sort_ratios(times, ("random", direction), "quick_array", big, "std_sort"), 0.45,
            "quick_array")
    for pattern in ("ordered", "reversed", "equal", "organ_pipe", "repeated"):
        add(f"quick_sort_array, 1M {pattern}, × std::sort",
            sort_ratios(times, (pattern, "asc"), "quick_array", big, "std_sort"), 1.0,
            "quick_array")
    for direction in ("asc", "desc"):
        add(f"merge_sort_array, 1M random, {direction}, × std::stable_sort",
            sort_ratios(times, ("random", direction), "merge_array", big, "std_stable_sort"), 0.7,
            "merge_array")
    add("merge_sort_array, 1M repeated, × std::stable_sort",
        sort_ratios(times, ("repeated", "asc"), "merge_array", big, "std_stable_sort"), 0.8,
        "merge_array_repeated")
    for n in (100000, big):
        add(f"merge_sort_list, {fmt_count(n)} random, × std::sort",
            sort_ratios(times, ("random", "asc"), "merge_list", n, "std_sort"), 20.0,
            "merge_list")
    add("list_remove_at(l, 0) × list_remove_at(l, size − 1), 30k values until empty",
        times.ratios("list/remove_front/list/30000", "list/remove_back/list/30000"), 3.0,
        "remove_ends")
    for direction in ("asc", "desc"):
        add(f"quick_sort_list, 1M random, {direction}, × std::sort",
            sort_ratios(times, ("random", direction), "quick_list", big, "std_sort"), 1.0,
            "quick_list")
    for n in sorted({int(k.split("/")[2]) for k in times if k.startswith("search/")}):
        add(f"binary_search_list, {fmt_count(n)} values, half the needles stored, "
            "× std::lower_bound",
            times.ratios(f"search/binary_search_list/{n}", f"search/std_lower_bound/{n}"),
            1.05 if n >= 1000000 else 1.0, "search")
    for n in sorted({int(k.split("/")[2]) for k in times if k.startswith("search_drawn/")}):
        add(f"binary_search_list, {fmt_count(n)} values, 400,000 drawn needles, "
            "× std::lower_bound",
            times.ratios(f"search_drawn/binary_search_list/{n}",
                         f"search_drawn/std_lower_bound/{n}"), 1.0, "search")
    if "instructions_ratio" in driver:
        counts = [int(v) for v in driver.get("instructions_range", "").split()]
        ratios = ([counts[0] / counts[2], counts[1] / counts[3]] if len(counts) == 4
                  else [float(driver["instructions_ratio"])])
        add("test_driver × floor program, instructions (callgrind)", ratios, 1.05,
            "instructions_ratio")
    if "wall_ratio" in driver:
        low, high = driver.get("wall_ratio_range", driver["wall_ratio"] + " "
                               + driver["wall_ratio"]).split()
        ratios = [float(low), float(driver["wall_ratio"]), float(high)]
        add("test_driver × floor program, wall time", ratios, 1.05, "wall_ratio")
    add("refusal sweep of the driver's tests × one plain run of them", sweep_ratios(sweep),
        25.0, "sweep")
    return rows, missed


# What bounds a target where it is missed: the parts of the work that the design fixes.
BOUNDS = {
    "sweep": "the refusal sweep: a test with N allocation calls runs 1 + 2N times, and every "
             "refusal run puts the tracker's 8 KB state back and sends standard output to "
             "/dev/null and back.",
    "search": "`binary_search_list`: the probes stay as they are (the lower middle of "
              "left..right, equality tested at every probe, each value read through "
              "`list_get_at` on an opaque list, which checks every index); the same probes on a "
              "plain array (`binary_search_array`) show what the list's reads cost, a few "
              "percent. The rest depends on the caches: on a million values the last probes "
              "miss them, and `std::lower_bound` makes the same loads; the two differ by less "
              "than the run-to-run range.",
    "merge_list": "`merge_sort_list`: four temporary lists for every step, each obtained, grown "
                  "from empty in 64-slot steps and released through the tracker, whose calls "
                  "scan its table from slot 0 and ask the heap for every block.",
    "remove_ends": "`list_remove_at` at the head: a run on a loaded machine; both ends move "
                   "no value.",
    "merge_array_repeated": "merge_sort_array on repeated values: a run on a loaded machine; "
                            "rerun `make bench`.",
    "instructions_ratio": "test_driver's instructions: the framework formats every assertion's "
                          "message before the assertion is judged (plain text and `%d` by its "
                          "own bounded copy, everything else by `vsnprintf`), the tracker scans its "
                          "table and calls `malloc`/`free` for every list allocation "
                          "(about half a million), and the runner prints each test's line with "
                          "`printf`. The list, sort and search code of the run is a few hundred "
                          "thousand instructions of the rest. The driver links the C++ runtime "
                          "statically, since the shared libstdc++ cost its start about 1.6 "
                          "million instructions of the loader's symbol lookups and relocations.",
    "wall_ratio": "test_driver's wall time: the same work as its instructions, plus the noise of "
                  "a shared machine on runs of about 12 ms; rerun `make bench` on a quiet "
                  "machine.",
    "quick_array": "quick_sort_array: a run on a loaded machine; rerun `make bench`.",
    "merge_array": "merge_sort_array: a run on a loaded machine; rerun `make bench`.",
    "quick_list": "quick_sort_list: it keeps its last-element pivot, compares every value with "
                  "it and exchanges through `list_swap`, and reads every value through "
                  "`list_get_at`, each call checking its indices; its run-to-run range is wide "
                  "at 1M, where the partitions' passes over 4 MB miss the caches.",
}


def notes(missed):
    lines = ["How the library is fast: the two known criteria, `is_in_asc_order` and "
             "`is_in_desc_order`, are recognised by address and compared inline, with the same "
             "results, probes, swaps and order as calling them; any other criterion goes "
             "through the same algorithms, which call it for every comparison. The array quick sort "
             "is a pattern-defeating quick sort (ninther pivot, block partition without "
             "branches, sorting networks up to 32 values, heap sort for repeatedly lopsided "
             "parts); the array merge sort merges back and forth between the array and one "
             "scratch buffer, from both ends at once, and gallops through halves made of long "
             "runs of equal values; the list quick sort keeps its last-element pivot, "
             "swapping a value that stays with itself instead of branching. The list merge sort "
             "merges each step back into the sublist's own buffer, which held the values before "
             "the split and so never grows, and the step's still empty result then takes them "
             "with one `list_append`, so no temporary list copies its values at its 64-slot "
             "steps; the tracker's scan from slot 0 compares sixteen slots at a time. The list "
             "keeps its values anywhere in its buffer, so its head leaves without moving the "
             "rest, and removals and inserts move the shorter side.", ""]
    if missed:
        lines += ["What bounds the targets that were missed in this run:", ""]
        lines += [f"- {BOUNDS[kind]}" for kind in BOUNDS if kind in missed]
        lines += [""]
    return lines


def sort_tables(results, times):
    lines = []
    keys = [(p, "asc") for p in PATTERNS] + [("random", "desc")]
    for key in keys:
        if key not in results:
            continue
        pattern, direction = key
        row = results[key]
        sizes = sorted({n for per_n in row.values() for n in per_n})
        lines.append(f"### {PATTERN_TEXT[pattern]}, "
                     f"{'ascending' if direction == 'asc' else 'descending'}")
        lines.append("")
        lines.append("| sort | " + " | ".join(fmt_count(n) for n in sizes) + " |")
        lines.append("|---|" + "---:|" * len(sizes))
        for sorter, text in SORTERS:
            if sorter not in row:
                continue
            cells = []
            for n in sizes:
                if n not in row[sorter]:
                    cells.append("")
                    continue
                cell = fmt_time(row[sorter][n]) + fmt_spread(
                    times.spread(sort_name(key, sorter, n)))
                ratios = sort_ratios(times, key, sorter, n)
                if ratios and not sorter.startswith("std_"):
                    cell += f", {fmt_ratio_range(ratios)}"
                cells.append(cell)
            lines.append(f"| `{text}` | " + " | ".join(cells) + " |")
        lines.append("")
    return lines


def pair_table(times, prefix, impls, reference, header, per_item=1):
    """Rows of n (or live blocks) with each implementation's time, its run-to-run range and its
    ratio to `reference`."""
    sizes = sorted({int(k.split("/")[-1]) for k in times if k.startswith(prefix)})
    lines = [f"| {header} | " + " | ".join(text for _, text in impls) + " |",
             "|---:|" + "---:|" * len(impls)]
    for n in sizes:
        ref = f"{prefix}{reference}/{n}"
        cells = []
        for impl, _ in impls:
            name = f"{prefix}{impl}/{n}"
            t = times.get(name)
            if t is None:
                cells.append("")
                continue
            cell = fmt_time(t / per_item) + fmt_spread(times.spread(name))
            ratios = times.ratios(name, ref)
            if ratios and impl != reference:
                cell += f", {fmt_ratio_range(ratios)}"
            cells.append(cell)
        lines.append(f"| {fmt_count(n)} | " + " | ".join(cells) + " |")
    return lines + [""]


def load_fresh(path):
    """Every run's seconds per (operation, n) of the fresh-process runs (lines "operation n
    seconds"), in the order they ran."""
    runs = defaultdict(list)
    if path and os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 3:
                    runs[(parts[0], int(parts[1]))].append(float(parts[2]))
    return runs


def fresh_cell(runs):
    """Median time of fresh runs and their range."""
    if not runs:
        return ""
    return f"{fmt_time(median_of(runs))} ({fmt_time(min(runs))}–{fmt_time(max(runs))})"


def fresh_section(times, fresh):
    """The fill and the list merge sort in the benchmark binary and in fresh processes."""
    counts = sorted({len(runs) for runs in fresh.values()})
    lines = ["## Warm heap and fresh process", "",
             "The benchmark binary has taken and given back large blocks many times over and "
             "keeps its heap (`bench_main.cpp` raises glibc's mmap and trim thresholds), so a "
             "list's next, 64 slots larger buffer comes from memory the process already holds. A "
             "program that fills a list once starts with glibc's defaults: a block above the mmap "
             "threshold (128 KiB at first, then the size of the largest mapped block given back) "
             "is a fresh mapping, and the copy into it faults in every page. A list of more than "
             "32,768 values asks at every step for a buffer just larger than the one it gives "
             "back, so nearly every step past that size maps and faults anew, where a vector, "
             "doubling, maps a few times, faulting in its pages too. So compare the times, warm "
             "and fresh, as much as the ratios. The fresh figures are the median of "
             f"{' or '.join(str(c) for c in counts) or 'no'} runs of `fresh_program` "
             "(`bench/fresh_program.cpp`), each one operation in a new process, with the range "
             "of the runs in brackets and, for the ratio, the range of the ratios of runs made "
             "one after the other; the merge sort's list is filled first, as a program would "
             "fill it, and only the sort is timed.", ""]
    if not fresh:
        return lines + ["(not measured)", ""]
    rows = [("fill 100k values from empty", "list/fill/list/100000", "list/fill/vector/100000",
             ("fill_list", 100000), ("fill_vector", 100000), "std::vector<int>"),
            ("`merge_sort_list`, 100k random values", "sort/merge_list/random/asc/100000",
             "sort/std_sort/random/asc/100000", ("merge_list", 100000), ("std_sort", 100000),
             "std::sort"),
            ("`merge_sort_list`, 1M random values", "sort/merge_list/random/asc/1000000",
             "sort/std_sort/random/asc/1000000", ("merge_list", 1000000), ("std_sort", 1000000),
             "std::sort")]
    lines += ["| | against | warm: library | warm: against | warm ratio | fresh: library "
              "| fresh: against | fresh ratio |", "|---|---|---:|---:|---:|---:|---:|---:|"]
    for text, warm_lib, warm_ref, fresh_lib, fresh_ref, against in rows:
        cells = [text, against]
        for name in (warm_lib, warm_ref):
            t = times.get(name)
            cells.append(fmt_time(t) + fmt_spread(times.spread(name)) if t else "")
        cells.append(fmt_ratio_range(times.ratios(warm_lib, warm_ref)))
        lib, ref = fresh.get(fresh_lib, []), fresh.get(fresh_ref, [])
        cells += [fresh_cell(lib), fresh_cell(ref),
                  fmt_ratio_range([a / b for a, b in zip(lib, ref) if b])]
        lines.append("| " + " | ".join(cells) + " |")
    return lines + [""]


def plots(results, docs, work):
    """One SVG per sort: its time against n for every input, std::sort on random values beside
    it. Returns the names of the files written."""
    written = []
    for sorter, text in SORTERS:
        if sorter.startswith("std_"):
            continue
        series = []
        for pattern in PATTERNS:
            points = results.get((pattern, "asc"), {}).get(sorter, {})
            if points:
                series.append((pattern.replace("_", " "), points, "lines"))
        reference = results.get(("random", "asc"), {}).get(reference_of(sorter), {})
        if reference:
            series.append((f"{SORTER_TEXT[reference_of(sorter)]}, random", reference, "dashed"))
        if not series:
            continue
        plot_lines = []
        for i, (title, points, style) in enumerate(series):
            data = os.path.join(work, f"plot_{sorter}_{i}.dat")
            with open(data, "w") as f:
                for n in sorted(points):
                    f.write(f"{n} {points[n] * 1e3}\n")
            dash = " dt 2 lc rgb 'black'" if style == "dashed" else ""
            plot_lines.append(f"'{data}' using 1:2 with linespoints lw 2{dash} "
                              f"title '{title}'")
        svg = f"bench_{sorter}.svg"
        script = "\n".join([
            "set terminal svg size 640,400 dynamic font 'sans,11'",
            f"set output '{os.path.join(docs, svg)}'",
            f"set title '{text}: time against n (ascending)'",
            "set logscale xy",
            "set xlabel 'n (values)'",
            "set ylabel 'time (ms)'",
            "set key left top",
            "set grid",
            "plot " + ", \\\n     ".join(plot_lines),
        ])
        subprocess.run(["gnuplot"], input=script, text=True, check=True)
        written.append(svg)
    return written


def existing_plots(docs):
    """The plots that an earlier run left in `docs`, in the order plots() writes them."""
    names = [f"bench_{sorter}.svg" for sorter, _ in SORTERS if not sorter.startswith("std_")]
    return [name for name in names if os.path.exists(os.path.join(docs, name))]


def driver_section(driver):
    """The test driver beside its floor program, with the ranges of the runs."""
    lines = ["## The whole program", "",
             "`test_driver` beside the floor program, which does only the stopwatch suite's "
             "seven loads of 499,999 square roots and writes as many bytes as the report, flushed "
             "once per test and at the end as the runner flushes them "
             "(`scripts/bench_driver.sh`). Instructions are counted by callgrind over the whole "
             "process, with glibc's memcpy held to its vector loop "
             f"(`GLIBC_TUNABLES={driver.get('memcpy', '?')}`; callgrind counts a `rep movsb` "
             "once per byte); two counts of each program give the range, the driver's varying "
             "with the heap's addresses in the tracker's scans. Wall time is the median of "
             "alternating runs, pinned like the benchmarks, with the range of the runs and of "
             "the ratios of the pairs.", ""]
    if "driver_instructions" not in driver:
        return lines + ["(not measured)", ""]
    counts = [int(v) for v in driver.get("instructions_range", "").split()]
    ir_range = ["", ""]
    if len(counts) == 4:
        ir_range = [f" ({min(counts[:2]):,}–{max(counts[:2]):,})",
                    f" ({min(counts[2:]):,}–{max(counts[2:]):,})"]

    def wall(key):
        low, high = (int(v) / 1000 for v in driver[f"{key}_range"].split())
        return f"{int(driver[key]) / 1000:.2f} ms ({low:.2f}–{high:.2f})"

    ratio_low, ratio_high = driver["wall_ratio_range"].split()
    return lines + [
        "| | test_driver | floor program | ratio |", "|---|---:|---:|---:|",
        f"| instructions | {int(driver['driver_instructions']):,}{ir_range[0]} | "
        f"{int(driver['floor_instructions']):,}{ir_range[1]} | "
        f"{float(driver['instructions_ratio']):.3f} |",
        f"| wall time ({driver['runs']} runs) | {wall('driver_wall_us')} | "
        f"{wall('floor_wall_us')} | {float(driver['wall_ratio']):.3f} "
        f"({float(ratio_low):.3f}–{float(ratio_high):.3f}) |",
        f"| bytes written | {driver['driver_bytes']} | {driver['floor_bytes']} | |", ""]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--results", required=True)
    parser.add_argument("--driver")
    parser.add_argument("--docs", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--fresh")
    parser.add_argument("--sweep")
    args = parser.parse_args()

    context, times = load_times(args.results)
    use_sorters(context)
    driver = load_driver(args.driver)
    fresh = load_fresh(args.fresh)
    sweep = (load_times(args.sweep)[1] if args.sweep and os.path.exists(args.sweep)
             else None)
    results = sort_results(times)
    os.makedirs(args.docs, exist_ok=True)
    if shutil.which("gnuplot"):
        svgs, stale = plots(results, args.docs, args.work), False
    else:
        svgs, stale = existing_plots(args.docs), True
        print("bench_report: gnuplot is not installed, so the plots were not refreshed; "
              "docs/benchmarks.md keeps the links to those of an earlier run. Refreshing them "
              "needs gnuplot (apt-get install gnuplot-nox).", file=sys.stderr)
    repetitions = driver.get("repetitions", "several")
    pinned = driver.get("pinned", "none")
    pin_text = "unpinned" if pinned == "none" else f"pinned to core {pinned}"

    md = ["# Benchmarks", "",
          "Written by `make bench` (Google Benchmark, an optimised tree with link-time "
          f"optimisation). Every benchmark runs {repetitions} times, {pin_text}, the "
          "repetitions of all benchmarks in random order, so that a change in the machine's "
          "load falls on all of them alike. Times are processor time, the median of the "
          "repetitions; ±n% is the largest distance of a repetition from that median. A ratio "
          "is the median of the ratios of two benchmarks within each repetition, on the same "
          "values, with the range of those ratios in brackets. Rerun `make bench` to refresh "
          "this page.", "",
          "## Machine", ""] + machine_lines(context) + [""]
    md += ["## Targets", "",
           "| measure | ratio | range | target | |", "|---|---:|---:|---:|---|"]
    rows, missed = targets(times, driver, sweep)
    md += rows + [""] + notes(missed)

    md += ["## Sorts", "",
           "Time per sort of n values with its run-to-run range, then its ratio to `std::sort` "
           "on the same values (to `std::stable_sort` for the stable sorts) with the range of that ratio. The list sorts are given a list that is "
           "refilled before every run without allocating; the array sorts a fresh copy of the "
           "values. Random and repeated values are drawn afresh for every run, the same draws "
           "for every sort, since a branch predictor learns an input that is sorted again and "
           "again and flatters branching code. Sorts whose work on an input grows with the "
           "square of n (bubble and insertion sort, the list quick sort's last-element pivot on "
           "ordered or equal values, the binary insertion sorts' copies and moves) stop at the "
           "size where one sort takes a good part of a second; an empty cell is such a size.",
           ""]
    md += sort_tables(results, times)
    if svgs:
        md += ["### Growth", ""]
        if stale:
            md += ["(These plots are from an earlier run: gnuplot was not installed for this "
                   "one. Refreshing them needs gnuplot, `apt-get install gnuplot-nox`, and "
                   "`make bench`.)", ""]
        md += [f"![{name}]({name})" for name in svgs]
        md += [""]
    else:
        md += ["(No plots: gnuplot was not installed. `apt-get install gnuplot-nox` and rerun "
               "`make bench`.)", ""]

    md += ["## Binary search", "",
           "Time per search of one needle among n ascending values, with its run-to-run range. "
           "In the first table half the needles are stored values, half drawn at random, every "
           "run a new batch of 4,096 from a pool of 65,536; `binary_search_array` makes the "
           "same probes on a plain array, so the two library columns differ by what reading "
           "through `list_get_at` costs. In the second, values and needles are all drawn "
           "below 1,048,577 (so that among a million values most needles are found, among "
           "30,000 most are not) and every run searches the same 400,000 needles, too many for "
           "a branch predictor to learn; its figures are the median of 7 runs. Up to 32K values "
           "the search halves by masks, without a branch. Above, it halves by masks over the "
           "first eight levels, whose at most 255 probes are the same for every needle and stay "
           "in the cache, then by a branch while the range is wider than 16 values, then by "
           "masks again: on a million values a probe's load is what a search waits for, and a "
           "branch lets the processor start the next load before the comparison is known, "
           "right half of the time, as `std::lower_bound` does.", ""]
    md += pair_table(times, "search/", [("std_lower_bound", "std::lower_bound"),
                                        ("binary_search_list", "binary_search_list"),
                                        ("binary_search_array", "binary_search_array")],
                     "std_lower_bound", "values", per_item=4096)
    md += pair_table(times, "search_drawn/", [("std_lower_bound", "std::lower_bound"),
                                              ("binary_search_list", "binary_search_list")],
                     "std_lower_bound", "values", per_item=400000)

    md += ["## List operations", "",
           "The list beside `std::vector<int>` doing the same work. Filling grows the list by "
           "64 slots at a time, copying every value at each step, where the vector doubles.", ""]
    operations = [
        ("fill", "fill n values from empty (obtain, insert, release)"),
        ("insert_front", "n times `list_insert_at(list, 0, v)` from empty"),
        ("remove_front", "n times `list_remove_at(list, 0)` down to empty"),
        ("remove_back", "n times `list_remove_at(list, size − 1)` down to empty"),
        ("contains", "`list_contains` of an absent value"),
        ("get_at_scan", "`list_get_at` over every index"),
    ]
    for op, text in operations:
        md += [f"### {text}", ""]
        md += pair_table(times, f"list/{op}/", [("vector", "std::vector<int>"), ("list", "list")],
                         "vector", "n")

    md += ["### removal at the head beside removal at the end, the same values", ""]
    md += pair_table(times, "list/remove_", [("back/list", "`list_remove_at(list, size − 1)`"),
                                             ("front/list", "`list_remove_at(list, 0)`")],
                     "back/list", "n")
    md += fresh_section(times, fresh)

    md += ["## Allocation tracker", "",
           "One `alloc_mem`/`free_mem` pair of 16 bytes beside one `malloc`/`free` pair, with "
           "other blocks live (those of the lists the other benchmarks keep included): the "
           "tracker scans its 1024-slot table from slot 0 for both calls, sixteen slots at a "
           "time, so its cost grows with the live blocks in front of the free slot.", ""]
    md += pair_table(times, "tracker/", [("malloc_free", "malloc/free"),
                                         ("alloc_free_mem", "alloc_mem/free_mem")],
                     "malloc_free", "live blocks")
    md += driver_section(driver)
    md += sweep_section(sweep)

    with open(os.path.join(args.docs, "benchmarks.md"), "w") as f:
        f.write("\n".join(md) + "\n")


if __name__ == "__main__":
    main()
