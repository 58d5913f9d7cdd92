#!/usr/bin/env bash
# guest_test.sh - builds tests/guest, a user's project that adds this one with add_subdirectory.
#
# Usage: guest_test.sh <listlab source dir> <C++ compiler>
# The host has no GoogleTest (the nested configure cannot find it) and a target named
# test_support. It must configure, build and pass its own test; `ctest -N` must list that test
# alone; listlab's code must not be built with -Werror there; the host's install must hold the
# host's program alone. A second configure turns on listlab's tests, benchmarks (when installed)
# and fuzzers (with clang) in the host, to see every one of its targets and options named apart.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 <listlab source dir> <C++ compiler>" >&2
    exit 2
fi
source_dir=$1
cxx=$2
host_src=$source_dir/tests/guest
source "$(dirname "$0")/nested_build.sh"

started=$SECONDS

echo "== host without GoogleTest, listlab added with add_subdirectory"
logged "$work/configure.log" cmake -S "$host_src" -B "$work/host" -DHOST_LISTLAB_DIR="$source_dir" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_INSTALL_PREFIX="$work/decoy" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
logged "$work/build.log" cmake --build "$work/host" -j "$jobs"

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
