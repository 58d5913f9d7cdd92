#!/usr/bin/env bash
# guest_test.sh - builds tests/guest, a user's project that adds this one with add_subdirectory.
#
# Usage: guest_test.sh <listlab source dir> <C++ compiler> <public header>...
# The host has no GoogleTest (the nested configure cannot find it) and a target named
# test_support. It must configure, build and pass its own test; `ctest -N` must list that test
# alone; listlab's code must not be built with -Werror there; the host's install must hold the
# host's program alone. A second configure turns on listlab's tests, benchmarks (when installed)
# and fuzzers (with clang) in the host, to see every one of its targets and options named apart.
# With the host's own include flags, each public header compiles as <listlab/NAME> and no other
# header of src/ can be included at all, neither so nor by its bare name.
set -euo pipefail

needs_public_headers=yes
source "$(dirname "$0")/nested_build.sh"
host_src=$source_dir/tests/guest

started=$SECONDS

echo "== host without GoogleTest, listlab added with add_subdirectory"
logged "$work/configure.log" cmake -S "$host_src" -B "$work/host" -DHOST_LISTLAB_DIR="$source_dir" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_INSTALL_PREFIX="$work/decoy" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
logged "$work/build.log" cmake --build "$work/host" -j "$jobs"

# The include flags with which the host compiles its own suite.
mapfile -t host_includes < <(python3 - "$work/host/compile_commands.json" <<'PY'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].endswith("/guest/main.cpp"):
        words = shlex.split(entry["command"])
        for i, word in enumerate(words):
            if word in ("-I", "-isystem"):
                print(word + words[i + 1])
            elif word.startswith(("-I", "-isystem")):
                print(word)
PY
)
[ ${#host_includes[@]} -gt 0 ] || fail "no include flags for the host's main.cpp"
# Compiles the line $1 alone with the host's include flags; its errors go to $work/probe.log.
host_compiles() {
    echo "$1" | "$cxx" -std=c++20 "${host_includes[@]}" -x c++ -fsyntax-only - >"$work/probe.log" 2>&1
}
for header in "${public_headers[@]}"; do
    host_compiles "#include <listlab/$header>" ||
        fail "the host cannot include <listlab/$header>: $(cat "$work/probe.log")"
done
private_count=0
for path in "$source_dir"/src/*.h; do
    header=$(basename "$path")
    case " ${public_headers[*]} " in *" $header "*) continue ;; esac
    private_count=$((private_count + 1))
    for line in "#include <listlab/$header>" "#include \"$header\"" "#include <$header>"; do
        if host_compiles "$line"; then
            fail "the host can include the private header by '$line'"
        fi
    done
done
[ "$private_count" -gt 0 ] || fail "every header of src/ is on the public list"

if grep -r -l -e '-Werror' --include=flags.make "$work/host/listlab"; then
    fail "listlab's code is built with -Werror in a host's plain build (files above)"
fi

listed=$(ctest --test-dir "$work/host" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ "$listed" = "host.suite" ] || fail "ctest -N lists other tests than the host's own: $listed"
logged "$work/ctest.log" ctest --test-dir "$work/host" --output-on-failure

logged "$work/install.log" cmake --install "$work/host" --prefix "$work/prefix"
installed=$(cd "$work/prefix" && find . -type f | LC_ALL=C sort)
[ "$installed" = "./bin/host_suite" ] ||
    fail "the host's install holds more than its own program: $(echo $installed)"

echo "== host with every part of listlab turned on (configure only)"
logged "$work/configure-all.log" cmake -S "$host_src" -B "$work/host-all" \
    -DHOST_LISTLAB_DIR="$source_dir" -DHOST_ALL_OF_LISTLAB=ON -DCMAKE_CXX_COMPILER="$cxx"

echo "== passed in $((SECONDS - started)) s"
