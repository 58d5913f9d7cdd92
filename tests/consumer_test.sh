#!/usr/bin/env bash
# consumer_test.sh - installs a plain build into a temporary prefix and builds tests/consumer and
# examples/ on it.
#
# Usage: consumer_test.sh <listlab source dir> <C++ compiler> <public header>...
# The public headers are the package's list of them (cmake/packaging.cmake). Builds this project
# afresh (Release, no sanitizers, no LTO, no tests), installs it with
# `cmake --install --prefix` into a temporary prefix, checks what was installed, then builds the
# consumer project against it twice, with find_package and with pkg-config, and compares the
# consumer's report byte for byte; its program of TEST_CASE tests, some in a static library, links
# the package's main (listlab::vetkit_main, listlab-vetkit-main). It also builds examples/ on the package and runs its ctest
# tests, which go through vetkit_add_test and vetkit-junit. The work directory is removed on
# success and kept on failure.
set -euo pipefail

needs_public_headers=yes
# A plain build: no flags from the calling environment, no packages from the user's registry.
source "$(dirname "$0")/nested_build.sh"
consumer_src=$source_dir/tests/consumer
prefix=$work/prefix

started=$SECONDS

install_plain_build "$source_dir" "$cxx" "$prefix"

for program in test_driver vetkit-junit; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
for lib in vetkit vetkit_main intlist; do
    [ -f "$prefix/lib/lib$lib.a" ] || fail "lib/lib$lib.a is not installed"
done
# The public headers and the generated version header, nothing else.
expected_headers=$(printf '%s\n' "${public_headers[@]}" version.h | LC_ALL=C sort)
installed_headers=$(cd "$prefix/include/listlab" && LC_ALL=C ls)
if [ "$installed_headers" != "$expected_headers" ]; then
    diff <(echo "$expected_headers") <(echo "$installed_headers") >&2 || true
    fail "include/listlab holds other headers than the framework's and the library's"
fi
package_dir=$prefix/lib/cmake/listlab
for file in listlabConfig.cmake VetKitAddTest.cmake; do
    [ -f "$package_dir/$file" ] || fail "lib/cmake/listlab/$file missing"
done
# The exported targets carry nothing of this project's own build: no warning target, no
# sanitizer or LTO flags, no paths into the build or the configure-time prefix.
if grep -n -E 'listlab_warnings|-fsanitize|-flto|-Werror' "$package_dir"/listlabTargets*.cmake; then
    fail "the exported targets leak build-only settings (lines above)"
fi
if grep -r -l -F -e "$work/build" -e "$work/decoy" "$prefix/lib" "$prefix/include"; then
    fail "installed files name the build tree or the configure-time prefix (files above)"
fi

# Lists the tests of the TEST_CASE program $1, sorted (their order across files is not promised),
# and runs them: both pass, the library's too, with no main written.
check_defined_tests() {
    local program=$1 name
    name=$(basename "$(dirname "$program")")-$(basename "$program")
    local listed
    listed=$("$program" --list | LC_ALL=C sort) || fail "$program --list failed"
    [ "$listed" = $'test_defined_in_a_library\ntest_defined_in_the_program' ] ||
        fail "$program lists: $listed"
    "$program" >"$work/$name.out" 2>&1 || fail "$program failed: $(cat "$work/$name.out")"
    grep -q '^Total tests run: 2$' "$work/$name.out" ||
        fail "$program ran other tests: $(cat "$work/$name.out")"
    echo "$name: both TEST_CASE tests run, the static library's too"
    # A build system's XML_OUTPUT_FILE, written by the installed framework alone.
    XML_OUTPUT_FILE=$work/$name.xml "$program" >"$work/$name.xml.out" 2>&1 ||
        fail "$program with XML_OUTPUT_FILE failed: $(cat "$work/$name.xml.out")"
    grep -q -F '<testsuite name="defined_tests" tests="2" failures="0" errors="0"' \
        "$work/$name.xml" || fail "$work/$name.xml does not hold both tests"
    echo "$name: XML_OUTPUT_FILE holds both tests"
}

# The failing assertion's line is read from the source, so editing main.cpp above it stays safe.
fail_line=$(grep -n 'assert_equals(3, list_get_size' "$consumer_src/main.cpp" | cut -d: -f1)
[ -n "$fail_line" ] || fail "cannot find the failing assertion in $consumer_src/main.cpp"

# The report's own texts, as the driver's expected report has them: the banner line, the passing
# mark and the totals line up to its count. That report has no failure, so the failing mark and
# the failed count stay written here; they are the passing ones in red.
report_file=$source_dir/tests/data/expected_report.txt
banner=$(sed -n 2p "$report_file")
first_test=$(sed -n 3p "$report_file")
ok_mark=${first_test#* ...}
totals_line=$(grep '^Total tests run: ' "$report_file")
totals=${totals_line%%[0-9]*}
[ -n "$banner" ] && [ "$ok_mark" != "$first_test" ] && [ -n "$totals" ] ||
    fail "cannot read the report's texts from $report_file"
esc=$'\e'

# Writes the consumer's exact report, as compiled from the source file named $1.
expected_report() {
    printf '\n%s\n' "$banner"
    printf 'Running test test_list_insert__shall_keep_the_value ...%s\n' "$ok_mark"
    printf 'Running test test_list_get_size__shall_fail_on_purpose ...\n'
    printf '\tFailure (file: %s, line %s): test_list_get_size__shall_fail_on_purpose: ' \
        "$1" "$fail_line"
    printf 'Expected 3, actual 2. size%s[31m ... FAIL%s[m\n' "$esc" "$esc"
    printf '\n%s2\n' "$totals"
    printf '%s[31mTests failed: 1%s[m\n' "$esc" "$esc"
}

# Runs the consumer program $1 and compares its report with the one expected from source $2.
check_report() {
    local program=$1 source=$2 name
    name=$(basename "$program")
    local status=0
    "$program" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" -eq 0 ] || fail "$name exited with status $status"
    [ ! -s "$work/$name.err" ] || fail "$name wrote to standard error: $(cat "$work/$name.err")"
    expected_report "$source" >"$work/$name.expected"
    if ! cmp -s "$work/$name.expected" "$work/$name.out"; then
        echo "--- expected (cat -A) / +++ actual (cat -A):" >&2
        diff <(cat -A "$work/$name.expected") <(cat -A "$work/$name.out") >&2 || true
        fail "$name printed another report"
    fi
    echo "$name: report as expected"
}

echo "== consumer with find_package(listlab)"
logged "$work/consumer-configure.log" cmake -S "$consumer_src" -B "$work/consumer" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
found_dir=$(sed -n 's/^listlab_DIR:[A-Z]*=//p' "$work/consumer/CMakeCache.txt")
[ "$found_dir" = "$package_dir" ] || fail "find_package found listlab in '$found_dir'"
logged "$work/consumer-build.log" cmake --build "$work/consumer" -j "$jobs"
consumer_home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$work/consumer/CMakeCache.txt")
check_report "$work/consumer/consumer" "$consumer_home/main.cpp"
check_defined_tests "$work/consumer/defined_tests"

echo "== examples/ with find_package(listlab 1.3) and vetkit_add_test"
examples_src=$source_dir/examples
examples=$work/examples
logged "$work/examples-configure.log" cmake -S "$examples_src" -B "$examples" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS=-Werror \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
logged "$work/examples-build.log" cmake --build "$examples" -j "$jobs"
# The application, the passing suite, and the failing suite registered as expected to fail.
logged "$work/examples-ctest.log" ctest --test-dir "$examples" --output-on-failure
# Each JUnit file lists the suite's tests; the failing one holds its one failure.
check_junit() {
    local file=$examples/junit/$1.xml
    grep -q -F "<testsuite name=\"$1\" tests=\"$2\" failures=\"$3\" errors=\"0\"" "$file" ||
        fail "$file does not count $2 tests and $3 failures: $(head -c 300 "$file")"
}
check_junit leaderboard_tests 5 0
check_junit leaderboard_failing_tests 6 1
grep -q -F 'Expected 2, actual 1. rank on an empty board' \
    "$examples/junit/leaderboard_failing_tests.xml" || fail "the failure's message is not in its JUnit file"
# vetkit_add_test's TIMEOUT reaches vetkit-junit, and ctest's timeout comes 10 s later.
timeouts=$(ctest --test-dir "$examples" --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    for item in test.get("properties", []):
        if item["name"] == "TIMEOUT":
            command = test["command"]
            given = command[command.index("--timeout") + 1] if "--timeout" in command else "none"
            print(test["name"], given, item["value"])')
[ "$timeouts" = $'leaderboard_tests 60 70.0\nleaderboard_failing_tests 60 70.0' ] ||
    fail "vetkit-junit's and ctest's timeouts are: $timeouts"
# Registered as an ordinary test, the failing suite fails in ctest, and nothing else does.
logged "$work/examples-reconfigure.log" cmake "$examples" -DEXAMPLES_FAILING_SUITE_EXPECTED=OFF
status=0
ctest --test-dir "$examples" >"$work/examples-failing.log" 2>&1 || status=$?
if [ "$status" -eq 0 ] || ! grep -q 'leaderboard_failing_tests .*Failed' "$work/examples-failing.log" ||
    ! grep -q '67% tests passed, 1 tests failed out of 3' "$work/examples-failing.log"; then
    cat "$work/examples-failing.log" >&2
    fail "ctest does not fail the failing suite alone (status $status)"
fi
echo "examples: ctest passes the passing suite and fails the failing one"

echo "== consumer with pkg-config"
if command -v pkg-config >/dev/null 2>&1; then
    export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
    libs=$(pkg-config --libs listlab) || fail "pkg-config does not know listlab"
    case " $libs " in
        *" -lintlist -lvetkit "*) ;;
        *) fail "pkg-config --libs gives '$libs', not -lintlist -lvetkit" ;;
    esac
    read -r -a flags <<<"$(pkg-config --cflags --libs listlab)"
    mkdir -p "$work/pc"
    logged "$work/pc-build.log" "$cxx" -O2 -Wall -Wextra -Werror "$consumer_src/main.cpp" \
        "${flags[@]}" -o "$work/pc/consumer"
    check_report "$work/pc/consumer" "$consumer_src/main.cpp"
    read -r -a main_flags <<<"$(pkg-config --cflags --libs listlab-vetkit-main)"
    logged "$work/pc-defined-build.log" "$cxx" -O2 -Wall -Wextra -Werror \
        "$consumer_src/defined_tests.cpp" "$consumer_src/suite_tests.cpp" "${main_flags[@]}" \
        -o "$work/pc/defined_tests"
    check_defined_tests "$work/pc/defined_tests"
else
    echo "SKIPPED: pkg-config is not installed (Debian package pkg-config), listlab.pc not tried"
fi

echo "== passed in $((SECONDS - started)) s"
