#!/usr/bin/env bash
# discovery_test.sh - installs a plain build into a temporary prefix and builds tests/discovery on
# it, whose VetKit programs reach ctest through vetkit_discover_tests.
#
# Usage: discovery_test.sh <listlab source dir> <C++ compiler> [<public header>...]
# (the public headers, which the package tests are all given, are not needed here).
# Before the build each program is one failing placeholder test. After it, `ctest -N` lists each
# VetKit test once, in registration order, and nothing else, odd names (filter patterns, CMake
# list syntax, a blank, a "/", a name registered twice) included, but names that cannot each be
# one ctest test (a line break, two JUnit files in one) are one failing test that names them;
# `ctest -j` fails exactly the failing, throwing and hanging tests (the hang stopped by
# vetkit-junit's timeout, not ctest's), and the JUnit folders hold one file per ctest test, each
# with its own test alone (twice where EXTRA_ARGS repeat it); `ctest -L` selects the tests
# labelled through PROPERTIES, which run in their WORKING_DIRECTORY with the environment that
# PROPERTIES gives and without the sharding variables of ctest's own (neither the listing nor the
# tests see those); `ctest -R` runs one test; a ctest test that selects no test fails; a test that
# skips itself is skipped in ctest's summary; a test added to a program is listed after its
# rebuild; a program whose main runs its tests instead of vetkit_main stops ctest with a message
# that says so. The work directory is removed on success and kept on failure.
set -euo pipefail

source "$(dirname "$0")/nested_build.sh"
prefix=$work/prefix
project=$work/discovery

started=$SECONDS
install_plain_build "$source_dir" "$cxx" "$prefix"

echo "== tests/discovery with find_package(listlab 1.3) and vetkit_discover_tests"
logged "$work/discovery-configure.log" cmake -S "$source_dir/tests/discovery" -B "$project" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS=-Werror \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
    -DDISCOVERY_SUITES_DIR="$source_dir/tests/scenarios"

# The names of the tests that ctest knows, one a line, in ctest's order.
listed() {
    ctest --test-dir "$project" -N | sed -n 's/^ *Test *#[0-9]*: //p'
}

# Fails unless the text $2 is the text $3, showing both; $1 says what they are.
same_or_fail() {
    if [ "$2" != "$3" ]; then
        diff <(echo "$2") <(echo "$3") >&2 || true
        fail "$1: expected (<) and actual (>) differ"
    fi
}

same_or_fail "ctest -N before the build" "user_suite_NOT_BUILT
hang.user_suite_hang_NOT_BUILT
odd.odd_names_NOT_BUILT
skip.skips_NOT_BUILT
props.with_properties_NOT_BUILT" "$(listed)"

logged "$work/discovery-build.log" cmake --build "$project" -j "$jobs"
# The names hold what --filter reads as patterns, ";" and "[" of CMake's lists, a blank and a
# "/"; the name registered twice is one ctest test.
names="test_pass
test_fail
test_throw_runtime_error
test_throw_int
test_sleep
test_print
test_pass_later
hang.test_before
hang.test_hang
hang.test_after
odd.test-net:eu*?
odd.test;semi[colon
odd.test with blanks
odd.suite/test
odd.test_twice
odd.odd_names_BAD_NAMES
skip.test_runs
skip.test_skipped
props.test_property_environment
props.test_working_directory"
# The listing runs without the sharding variables of ctest's environment, here ones that would
# make --list a wrong command line.
same_or_fail "ctest -N after the build" "$names" "$(GTEST_SHARD_INDEX=1 listed)"
echo "ctest -N lists every VetKit test once"

same_or_fail "ctest -N -L discovered" "props.test_property_environment
props.test_working_directory" "$(ctest --test-dir "$project" -N -L discovered |
    sed -n 's/^ *Test *#[0-9]*: //p')"
echo "ctest -L selects the tests by the label that PROPERTIES gave them"

# A CI job's sharding variables reach no discovered test: each still runs its one test.
status=0
GTEST_TOTAL_SHARDS=3 GTEST_SHARD_INDEX=2 TEST_TOTAL_SHARDS=3 TEST_SHARD_INDEX=2 \
    ctest --test-dir "$project" -j "$jobs" >"$work/ctest.log" 2>&1 || status=$?
# ctest ends with "  3 - test_throw_runtime_error (Failed)" lines, and a "(Skipped)" one for the
# test that skipped itself; a hang that only ctest's own timeout stopped would read "(Timeout)".
failed=$(sed -n 's/^[[:space:]]*[0-9]* - //p' "$work/ctest.log" | LC_ALL=C sort)
if [ "$status" -eq 0 ]; then
    cat "$work/ctest.log" >&2
    fail "ctest passed a suite with failing tests"
fi
same_or_fail "the tests that ctest failed" "hang.test_hang (Failed)
odd.odd_names_BAD_NAMES (Failed)
odd.test with blanks (Failed)
skip.test_skipped (Skipped)
test_fail (Failed)
test_throw_int (Failed)
test_throw_runtime_error (Failed)" "$failed"
echo "ctest fails the failing, throwing and hanging tests alone and skips the skipped one"

# Each file holds the tests of its one ctest test, as Python's XML parser reads them, with their
# verdicts; a "/" of a name is "_" in its file's name.
verdicts="junit/test_pass.xml|user_suite|tests=1 failures=0 errors=0
junit/test_fail.xml|user_suite|tests=1 failures=1 errors=0
junit/test_throw_runtime_error.xml|user_suite|tests=1 failures=1 errors=0
junit/test_throw_int.xml|user_suite|tests=1 failures=1 errors=0
junit/test_sleep.xml|user_suite|tests=1 failures=0 errors=0
junit/test_print.xml|user_suite|tests=1 failures=0 errors=0
junit/test_pass_later.xml|user_suite|tests=1 failures=0 errors=0
junit/hang.test_before.xml|user_suite_hang|tests=1 failures=0 errors=0
junit/hang.test_hang.xml|user_suite_hang|tests=1 failures=0 errors=1
junit/hang.test_after.xml|user_suite_hang|tests=1 failures=0 errors=0
junit_odd/odd.test-net:eu*?.xml|odd_names|tests=1 failures=0 errors=0
junit_odd/odd.test;semi[colon.xml|odd_names|tests=1 failures=0 errors=0
junit_odd/odd.test with blanks.xml|odd_names|tests=1 failures=1 errors=0
junit_odd/odd.suite_test.xml|odd_names|tests=1 failures=0 errors=0
junit_odd/odd.test_twice.xml|odd_names|tests=2 failures=0 errors=0
junit_skip/skip.test_runs.xml|skips|tests=1 failures=0 errors=0
junit_skip/skip.test_skipped.xml|skips|tests=1 failures=0 errors=0 skipped=1
junit_props/props.test_property_environment.xml|with_properties|tests=2 failures=0 errors=0
junit_props/props.test_working_directory.xml|with_properties|tests=2 failures=0 errors=0"
same_or_fail "the files in the JUnit folders" \
    "$(echo "$verdicts" | cut -d '|' -f 1 | LC_ALL=C sort)" \
    "$(cd "$project" && LC_ALL=C ls -d junit/* junit_odd/* junit_skip/* junit_props/*)"
while IFS='|' read -r file suite counts; do
    summary=$(python3 "$source_dir/tests/support/junit_summary.py" "$project/$file")
    same_or_fail "$file" "testsuite \"$suite\" $counts" "$(echo "$summary" | head -n 1)"
done <<<"$verdicts"
echo "the JUnit folders hold one file per ctest test, each with its own tests"

status=0
ctest --test-dir "$project" -R BAD_NAMES --output-on-failure >"$work/ctest-bad.log" 2>&1 ||
    status=$?
for text in 'test_line\nbreak: a line break in a name' \
    'fold/pair: its JUnit file odd.fold_pair.xml would be another test' \
    'fold_pair: its JUnit file odd.fold_pair.xml would be another test'; do
    if [ "$status" -eq 0 ] || ! grep -q -F "$text" "$work/ctest-bad.log"; then
        cat "$work/ctest-bad.log" >&2
        fail "odd.odd_names_BAD_NAMES did not fail naming \"$text\" (status $status)"
    fi
done
echo "the names that cannot each be one ctest test are one failing test that names them"

logged "$work/ctest-one.log" ctest --test-dir "$project" -R '^test_sleep$'
grep -q -F '100% tests passed, 0 tests failed out of 1' "$work/ctest-one.log" ||
    fail "ctest -R '^test_sleep\$' did not run one passing test: $(cat "$work/ctest-one.log")"
echo "ctest -R runs one test"

# A ctest test whose filter selects no test of the program fails: here a name that the kept list
# holds and the program no longer has.
printf 'test_gone\n' >>"$project/user_suite_vetkit_1_list.txt"
status=0
ctest --test-dir "$project" -R '^test_gone$' >"$work/ctest-gone.log" 2>&1 || status=$?
if [ "$status" -eq 0 ] || ! grep -q -F '1 tests failed out of 1' "$work/ctest-gone.log"; then
    cat "$work/ctest-gone.log" >&2
    fail "a discovered test that ran no test passed (status $status)"
fi
echo "a discovered test that runs no test fails"

logged "$work/discovery-late.log" cmake "$project" -DDISCOVERY_LATE_TEST=ON
logged "$work/discovery-rebuild.log" cmake --build "$project" -j "$jobs"
same_or_fail "ctest -N after a test was added" "test_late
$names" "$(listed)"
echo "ctest -N follows the rebuilt program"

logged "$work/discovery-run-tests.log" cmake "$project" -DDISCOVERY_RUN_TESTS_MAIN=ON
logged "$work/discovery-run-tests-build.log" cmake --build "$project" -j "$jobs"
status=0
ctest --test-dir "$project" -N >"$work/ctest-run-tests.log" 2>&1 || status=$?
if [ "$status" -eq 0 ] ||
    ! grep -q 'must return vetkit_main(argc, argv)' "$work/ctest-run-tests.log"; then
    cat "$work/ctest-run-tests.log" >&2
    fail "ctest -N did not stop at a program whose main runs its tests (status $status)"
fi
echo "ctest stops at a program whose main is not vetkit_main, and says so"

echo "== passed in $((SECONDS - started)) s"
