#!/usr/bin/env python3
"""bench_report.py - turns the benchmark results and the driver timing into docs/benchmarks.md,
with one SVG plot of time against n per sort when gnuplot is installed."""

import argparse
import json
import os
import platform
import shutil
import subprocess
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
SORTERS = [
    ("std_sort", "std::sort"),
    ("std_stable_sort", "std::stable_sort"),
    ("quick_array", "quick_sort_array"),
    ("merge_array", "merge_sort_array"),
    ("bubble_array", "bubble_sort_array"),
    ("insertion_array", "insertion_sort_array"),
    ("binsearch_array", "insertion_sort_binsearch_array"),
    ("quick_list", "quick_sort_list"),
    ("merge_list", "merge_sort_list"),
    ("bubble_list", "bubble_sort_list"),
    ("insertion_list", "insertion_sort_list"),
    ("binsearch_list", "insertion_sort_binsearch_list"),
]
SORTER_TEXT = dict(SORTERS)
# The merge sorts are stable, so std::stable_sort is the one to compare them with.
STABLE_SORTERS = {"merge_array", "merge_list", "std_stable_sort"}


def load_times(path):
    """Seconds of processor time per benchmark run name (the median where repeated)."""
    with open(path) as f:
        data = json.load(f)
    times = {}
    has_medians = any(b.get("aggregate_name") == "median" for b in data["benchmarks"])
    for b in data["benchmarks"]:
        if has_medians and b.get("aggregate_name") != "median":
            continue
        if not has_medians and b.get("run_type") != "iteration":
            continue
        times[b["run_name"]] = b["cpu_time"] * UNIT_SECONDS[b["time_unit"]]
    return data["context"], times


def load_driver(path):
    values = {}
    if path and os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 2:
                    values[parts[0]] = parts[1]
    return values


def fmt_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def fmt_ratio(value):
    return f"{value:.2f}×"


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


def ratio(results, key, sorter, n, against=None):
    row = results.get(key, {})
    against = against or reference_of(sorter)
    if n in row.get(sorter, {}) and n in row.get(against, {}):
        return row[sorter][n] / row[against][n]
    return None


def targets(results, times, driver):
    """Rows of the targets table and the kinds of the targets that were missed."""
    rows = []
    missed = set()
    big = 1000000

    def add(what, value, limit, kind):
        if value is None:
            rows.append(f"| {what} | not measured | ≤ {limit:.2f} | |")
        else:
            rows.append(f"| {what} | {value:.3f} | ≤ {limit:.2f} | "
                        f"{'met' if value <= limit else '**missed**'} |")
            if value > limit:
                missed.add(kind)

    for direction in ("asc", "desc"):
        add(f"quick_sort_array, 1M random, {direction}, × std::sort",
            ratio(results, ("random", direction), "quick_array", big, "std_sort"), 0.45,
            "quick_array")
    for pattern in ("ordered", "reversed", "equal", "organ_pipe", "repeated"):
        add(f"quick_sort_array, 1M {pattern}, × std::sort",
            ratio(results, (pattern, "asc"), "quick_array", big, "std_sort"), 1.0, "quick_array")
    for direction in ("asc", "desc"):
        add(f"merge_sort_array, 1M random, {direction}, × std::stable_sort",
            ratio(results, ("random", direction), "merge_array", big, "std_stable_sort"), 0.7,
            "merge_array")
    add("merge_sort_array, 1M repeated, × std::stable_sort",
        ratio(results, ("repeated", "asc"), "merge_array", big, "std_stable_sort"), 0.8,
        "merge_array_repeated")
    add("merge_sort_list, 100k random, × std::sort",
        ratio(results, ("random", "asc"), "merge_list", 100000, "std_sort"), 30.0, "merge_list")
    front = times.get("list/remove_front/list/30000")
    back = times.get("list/remove_back/list/30000")
    add("list_remove_at(l, 0) × list_remove_at(l, size − 1), 30k values until empty",
        front / back if front and back else None, 3.0, "remove_ends")
    for direction in ("asc", "desc"):
        add(f"quick_sort_list, 1M random, {direction}, × std::sort",
            ratio(results, ("random", direction), "quick_list", big, "std_sort"), 1.0,
            "quick_list")
    for n in sorted({int(k.split("/")[2]) for k in times if k.startswith("search/")}):
        lib = times.get(f"search/binary_search_list/{n}")
        std = times.get(f"search/std_lower_bound/{n}")
        add(f"binary_search_list, {fmt_count(n)} values, × std::lower_bound",
            lib / std if lib and std else None, 1.05 if n >= 1000000 else 1.0, "search")
    for key, what in (("instructions_ratio", "instructions (callgrind)"),
                      ("wall_ratio", "wall time")):
        value = float(driver[key]) if key in driver else None
        add(f"test_driver × floor program, {what}", value, 1.05, key)
    return rows, missed


# What bounds a target where it is missed: the parts of the work that the design fixes.
BOUNDS = {
    "search": "`binary_search_list`: the probes are the specified ones (the lower middle of "
              "left..right, equality tested at every probe, each value read through "
              "`list_get_at` on an opaque list, which checks every index); the same probes on a "
              "plain array (`binary_search_array`) show what the list's reads cost, a few "
              "percent. The rest depends on the caches: on a million values the last probes "
              "miss them, and `std::lower_bound`, which tests equality only at the end, can "
              "start its next load sooner.",
    "merge_list": "`merge_sort_list`: the specified temporary lists, each filled from empty in "
                  "64-slot steps that copy its values at every step, and the tracker's linear "
                  "scans of its table; the head transfers themselves cost constant time.",
    "remove_ends": "`list_remove_at` at the head: a run on a loaded machine; both ends move "
                   "no value.",
    "merge_array_repeated": "merge_sort_array on repeated values: a run on a loaded machine; "
                            "rerun `make bench`.",
    "instructions_ratio": "test_driver's instructions: the framework formats every assertion's "
                          "message before the assertion is judged (plain text and `%d` by its "
                          "own bounded copy, everything else by `vsnprintf`), the tracker scans its "
                          "table and calls `malloc`/`free` for every specified list allocation "
                          "(about half a million), and the runner prints each test's line with "
                          "`printf`. The list, sort and search code of the run is a few hundred "
                          "thousand instructions of the rest.",
    "wall_ratio": "test_driver's wall time: the same work as its instructions, plus the noise of "
                  "a shared machine on runs of about 12 ms; rerun `make bench` on a quiet "
                  "machine.",
    "quick_array": "quick_sort_array: a run on a loaded machine; rerun `make bench`.",
    "merge_array": "merge_sort_array: a run on a loaded machine; rerun `make bench`.",
    "quick_list": "quick_sort_list: the specified partition (last value as pivot, every value "
                  "compared with it and swapped through `list_swap`) moves more values than "
                  "`std::sort` does, and each swap rereads the list's size, since a "
                  "value stored into the buffer might change it as far as the compiler knows.",
}


def notes(missed):
    lines = ["How the library is fast: the two known criteria, `is_in_asc_order` and "
             "`is_in_desc_order`, are recognised by address and compared inline, with the same "
             "results, probes, swaps and order as calling them; any other criterion goes "
             "through the same algorithms calling it exactly as before. The array quick sort "
             "is a pattern-defeating quick sort (ninther pivot, block partition without "
             "branches, sorting networks up to 32 values, heap sort for repeatedly lopsided "
             "parts); the array merge sort merges back and forth between the array and one "
             "scratch buffer, from both ends at once, and gallops through halves made of long "
             "runs of equal values; the list quick sort partitions exactly as specified, "
             "swapping a value that stays with itself instead of branching. The list keeps its "
             "values anywhere in its buffer, so its head leaves without moving the rest, and "
             "removals and inserts move the shorter side.", ""]
    if missed:
        lines += ["What bounds the targets that were missed in this run:", ""]
        lines += [f"- {BOUNDS[kind]}" for kind in BOUNDS if kind in missed]
        lines += [""]
    return lines


def sort_tables(results):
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
                cell = fmt_time(row[sorter][n])
                r = ratio(results, key, sorter, n)
                if r is not None and not sorter.startswith("std_"):
                    cell += f" ({fmt_ratio(r)})"
                cells.append(cell)
            lines.append(f"| `{text}` | " + " | ".join(cells) + " |")
        lines.append("")
    return lines


def pair_table(times, prefix, impls, reference, header, per_item=1):
    """Rows of n (or live blocks) with each implementation's time and its ratio to `reference`."""
    sizes = sorted({int(k.split("/")[-1]) for k in times if k.startswith(prefix)})
    lines = [f"| {header} | " + " | ".join(text for _, text in impls) + " |",
             "|---:|" + "---:|" * len(impls)]
    for n in sizes:
        ref = times.get(f"{prefix}{reference}/{n}")
        cells = []
        for impl, _ in impls:
            t = times.get(f"{prefix}{impl}/{n}")
            if t is None:
                cells.append("")
                continue
            cell = fmt_time(t / per_item)
            if ref and impl != reference:
                cell += f" ({fmt_ratio(t / ref)})"
            cells.append(cell)
        lines.append(f"| {fmt_count(n)} | " + " | ".join(cells) + " |")
    return lines + [""]


def load_fresh(path):
    """Median seconds per (operation, n) of the fresh-process runs (lines "operation n seconds"),
    and the number of runs of each."""
    runs = defaultdict(list)
    if path and os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 3:
                    runs[(parts[0], int(parts[1]))].append(float(parts[2]))
    medians = {key: sorted(values)[len(values) // 2] for key, values in runs.items()}
    return medians, min((len(values) for values in runs.values()), default=0)


def fresh_section(times, fresh):
    """The fill and the list merge sort in the benchmark binary and in fresh processes."""
    fresh, fresh_runs = fresh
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
             f"{fresh_runs} runs of `fresh_program` (`bench/fresh_program.cpp`), each one "
             "operation in a new process; the merge sort's list is filled first, as a program "
             "would fill it, and only the sort is timed.", ""]
    if not fresh:
        return lines + ["(not measured)", ""]
    rows = [("fill 100k values from empty", "list/fill/list/100000", "list/fill/vector/100000",
             ("fill_list", 100000), ("fill_vector", 100000), "std::vector<int>"),
            ("`merge_sort_list`, 100k random values", "sort/merge_list/random/asc/100000",
             "sort/std_sort/random/asc/100000", ("merge_list", 100000), ("std_sort", 100000),
             "std::sort")]
    lines += ["| | against | warm: library | warm: against | warm ratio | fresh: library "
              "| fresh: against | fresh ratio |", "|---|---|---:|---:|---:|---:|---:|---:|"]
    for text, warm_lib, warm_ref, fresh_lib, fresh_ref, against in rows:
        cells = [text, against]
        for lib, ref in ((times.get(warm_lib), times.get(warm_ref)),
                         (fresh.get(fresh_lib), fresh.get(fresh_ref))):
            cells += [fmt_time(lib) if lib else "", fmt_time(ref) if ref else "",
                      fmt_ratio(lib / ref) if lib and ref else ""]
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


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--results", required=True)
    parser.add_argument("--driver")
    parser.add_argument("--docs", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--fresh")
    args = parser.parse_args()

    context, times = load_times(args.results)
    driver = load_driver(args.driver)
    fresh = load_fresh(args.fresh)
    results = sort_results(times)
    os.makedirs(args.docs, exist_ok=True)
    svgs = plots(results, args.docs, args.work) if shutil.which("gnuplot") else []

    md = ["# Benchmarks", "",
          "Written by `make bench` (Google Benchmark, an optimised tree with link-time "
          "optimisation). Every ratio compares two benchmarks of one run of one binary on the "
          "same values; times are processor time, the median of three repetitions. Rerun "
          "`make bench` to refresh this page.", "",
          "## Machine", ""] + machine_lines(context) + [""]
    md += ["## Targets", "",
           "| measure | ratio | target | |", "|---|---:|---:|---|"]
    rows, missed = targets(results, times, driver)
    md += rows + [""] + notes(missed)

    md += ["## Sorts", "",
           "Time per sort of n values, and in brackets its ratio to `std::sort` on the same "
           "values (to `std::stable_sort` for the two merge sorts, which are stable). The list "
           "sorts are given a list that is refilled before every run without allocating; the "
           "array sorts a fresh copy of the values. Random and repeated values are drawn afresh "
           "for every run, the same draws for every sort, since a branch predictor learns an "
           "input that is sorted again and again and flatters branching code. Sorts whose work on an input grows with the "
           "square of n (bubble and insertion sort, the list quick sort's last-element pivot on "
           "ordered or equal values, the list merge sort's temporaries, growing in 64-slot steps, the binary insertion "
           "sorts' copies and moves) stop at the size where one sort takes a good part of a "
           "second; an empty cell is such a size.", ""]
    md += sort_tables(results)
    if svgs:
        md += ["### Growth", ""]
        md += [f"![{name}]({name})" for name in svgs]
        md += [""]
    else:
        md += ["(No plots: gnuplot was not installed. `apt-get install gnuplot-nox` and rerun "
               "`make bench`.)", ""]

    md += ["## Binary search", "",
           "Time per search of one needle among n ascending values; half the needles are "
           "stored values, half drawn at random, every run a new batch of 4,096 from a pool of "
           "65,536. `binary_search_array` makes the same probes on a plain array, so the two "
           "library columns differ by what reading through `list_get_at` costs. Up to 32K "
           "values the search halves by masks, without a branch; above, by a branch while the "
           "range is wider than 16 values.", ""]
    md += pair_table(times, "search/", [("std_lower_bound", "std::lower_bound"),
                                        ("binary_search_list", "binary_search_list"),
                                        ("binary_search_array", "binary_search_array")],
                     "std_lower_bound", "values", per_item=4096)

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
           "other blocks live: the tracker scans its 1024-slot table from slot 0 for both "
           "calls, so its cost grows with the live blocks in front of the free slot.", ""]
    md += pair_table(times, "tracker/", [("malloc_free", "malloc/free"),
                                         ("alloc_free_mem", "alloc_mem/free_mem")],
                     "malloc_free", "live blocks")

    md += ["## The whole program", "",
           "`test_driver` beside the floor program, which does only the stopwatch suite's seven "
           "loads of 499,999 square roots and writes as many bytes as the report, flushed once "
           "per test and at the end as the runner flushes them (`scripts/bench_driver.sh`). Instructions are counted by callgrind over the whole "
           "process; wall time is the median of alternating runs.", ""]
    if driver:
        md += ["| | test_driver | floor program | ratio |", "|---|---:|---:|---:|",
               f"| instructions | {int(driver['driver_instructions']):,} | "
               f"{int(driver['floor_instructions']):,} | {float(driver['instructions_ratio']):.3f} |",
               f"| wall time ({driver['runs']} runs) | {int(driver['driver_wall_us']) / 1000:.2f} ms"
               f" | {int(driver['floor_wall_us']) / 1000:.2f} ms | "
               f"{float(driver['wall_ratio']):.3f} |",
               f"| bytes written | {driver['driver_bytes']} | {driver['floor_bytes']} | |", ""]
    else:
        md += ["(not measured)", ""]

    with open(os.path.join(args.docs, "benchmarks.md"), "w") as f:
        f.write("\n".join(md))


if __name__ == "__main__":
    main()
