#!/usr/bin/env python3
"""mutation_run.py - puts small faults into the library one at a time and runs the tests on each.

Usage: scripts/mutation_run.py SOURCE_COPY BUILD_DIR [--count N] [--seed S] [--jobs J]

SOURCE_COPY is a copy of the project (the faults are written into its src/); BUILD_DIR a plain
tree configured from it with the tests on. Faults: a changed comparison or logical operator, a
constant one off, a swapped min/max or true/false, a removed statement. Each fault is drawn at
random from every place in the library's sources (not the suites, not the driver) where one
applies; the tests must fail for it to count as caught. A fault that does not compile is not
counted. The stopwatch's real-clock test can fail on a loaded machine, so a fault that only it
catches is tried once more.

A copy and its tree, from the top of the checkout:
    mkdir -p build/mutant/project && git archive HEAD | tar -x -C build/mutant/project
    cmake -S build/mutant/project -B build/mutant/tree -DCMAKE_BUILD_TYPE=RelWithDebInfo
    scripts/mutation_run.py build/mutant/project build/mutant/tree --count 50 --jobs 4
"""
import argparse
import os
import random
import re
import subprocess
import sys
import time

OPERATORS = [
    ("<=", "<"), ("<", "<="), (">=", ">"), (">", ">="), ("==", "!="), ("!=", "=="),
    ("&&", "||"), ("||", "&&"), ("std::min", "std::max"), ("std::max", "std::min"),
    ("true", "false"), ("false", "true"), ("+ 1", "+ 0"), ("- 1", "- 0"), ("+ 1", "+ 2"),
    ("- 1", "- 2"), ("/ 2", "/ 3"), ("++", "--"), ("--", "++"),
]
STATEMENT = re.compile(r"^\s+[^/#\s].*;\s*$")
SKIP = re.compile(r"^\s*(//|#|static_assert|return\s*;|constexpr|using |struct |template)")
NOISE = "StopwatchSuite.PassesWithTheRealClock"


def library_files(src):
    for name in sorted(os.listdir(src)):
        if not name.endswith((".cpp", ".h")):
            continue
        if name.startswith("test_") or name == "vetkit.h":
            continue
        yield os.path.join(src, name)


def sites(src):
    found = []
    for path in library_files(src):
        with open(path) as f:
            lines = f.read().split("\n")
        for number, line in enumerate(lines):
            if SKIP.match(line) or "<<" in line or ">>" in line or "->" in line:
                continue
            code = line.split("//")[0]
            for old, new in OPERATORS:
                start = 0
                while True:
                    at = code.find(old, start)
                    if at < 0:
                        break
                    start = at + len(old)
                    # whole operators only: "<" not inside "<=", "<<" or a template bracket
                    before = code[at - 1] if at > 0 else " "
                    after = code[at + len(old)] if at + len(old) < len(code) else " "
                    if old in ("<", ">") and (after in "=<>" or before in "<>-" or
                                              before not in " " or after not in " "):
                        continue
                    if old in ("<=", ">=", "==", "!=") and (before in "<>=!" or after == "="):
                        continue
                    if old in ("true", "false") and (before.isalnum() or after.isalnum()):
                        continue
                    found.append((path, number, at, old, new))
            if STATEMENT.match(line) and "{" not in line and "}" not in line:
                found.append((path, number, 0, line, ""))
    return found


def describe(site, root):
    path, number, at, old, new = site
    where = "%s:%d" % (os.path.relpath(path, root), number + 1)
    if new == "" and at == 0 and old.strip().endswith(";") and len(old) > 3:
        return "%s removed `%s`" % (where, old.strip())
    return "%s `%s` -> `%s`" % (where, old, new)


def apply(site):
    path, number, at, old, new = site
    with open(path) as f:
        original = f.read()
    lines = original.split("\n")
    line = lines[number]
    if new == "" and at == 0 and line == old:
        lines[number] = ""
    else:
        lines[number] = line[:at] + new + line[at + len(old):]
    with open(path, "w") as f:
        f.write("\n".join(lines))
    return path, original


def run(cmd, cwd, timeout):
    try:
        done = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout, text=True)
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired:
        return -1, "timeout"


def failed_tests(output):
    return re.findall(r"^\s*\d+ - (\S+) \(", output, re.M)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("build")
    parser.add_argument("--count", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--test-timeout", type=int, default=60)
    parser.add_argument("--replay", help="a log of an earlier run: try its survivors again")
    args = parser.parse_args()
    args.source = os.path.abspath(args.source)
    args.build = os.path.abspath(args.build)
    src = os.path.join(args.source, "src")
    candidates = sites(src)
    random.Random(args.seed).shuffle(candidates)
    if args.replay:
        with open(args.replay) as f:
            wanted = set(re.findall(r"^SURVIVED  (.*) \(", f.read(), re.M))
        seen = set()
        replayed = []
        for site in candidates:
            text = describe(site, args.source)
            if text in wanted and text not in seen:
                seen.add(text)
                replayed.append(site)
        candidates = replayed
    ctest = ["ctest", "--test-dir", args.build, "-j", str(args.jobs), "--timeout",
             str(args.test_timeout), "-LE", "packaging"]
    build = ["cmake", "--build", args.build, "-j", str(args.jobs)]
    status, output = run(build, args.source, 900)
    if status != 0:
        sys.exit("the unchanged project does not build:\n" + output[-2000:])
    compiled = caught = tried = 0
    survivors = []
    for site in candidates:
        if compiled >= args.count:
            break
        tried += 1
        path, original = apply(site)
        started = time.time()
        try:
            status, _ = run(build, args.source, 900)
            if status != 0:
                print("no build  %s" % describe(site, args.source), flush=True)
                continue
            compiled += 1
            status, output = run(ctest, args.source, 3600)
            failures = failed_tests(output)
            if status != 0 and failures == [NOISE]:
                status, output = run(ctest + ["-R", NOISE], args.source, 600)
            verdict = "caught" if status != 0 else "SURVIVED"
            if status != 0:
                caught += 1
            else:
                survivors.append(describe(site, args.source))
            print("%-9s %s (%s; %.0fs)" % (verdict, describe(site, args.source),
                                          ", ".join(failed_tests(output)[:2]) or "-",
                                          time.time() - started), flush=True)
        finally:
            with open(path, "w") as f:
                f.write(original)
    run(build, args.source, 900)
    print("\n%d faults tried, %d compiled, %d caught (%.0f%%)" %
          (tried, compiled, caught, 100.0 * caught / max(compiled, 1)))
    for survivor in survivors:
        print("survivor: %s" % survivor)


if __name__ == "__main__":
    sys.exit(main())
