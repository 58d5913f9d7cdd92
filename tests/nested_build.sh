#!/usr/bin/env bash
# nested_build.sh - sourced by the test scripts that build this project in a work directory.
#
# Reads the script's command line, `<listlab source dir> <C++ compiler> [<public header>...]`,
# into `source_dir`, `cxx` and the array `public_headers` (at least one header where the script
# set `needs_public_headers` before sourcing this file). Sets `work` to a fresh temporary
# directory, removed when the script succeeds and kept for inspection when it fails, and `jobs`
# to the job count of the nested builds: LISTLAB_JOBS, which `make` passes down, else the presets'
# own count. Gives `fail`, `logged` and `install_plain_build`. Clears the flags of the calling
# environment, so that every nested build is a plain one.

least_args=2
header_args='[<public header>...]'
if [ -n "${needs_public_headers:-}" ]; then
    least_args=3
    header_args='<public header>...'
fi
if [ $# -lt "$least_args" ]; then
    echo "usage: $0 <listlab source dir> <C++ compiler> $header_args" >&2
    exit 2
fi
source_dir=$1
cxx=$2
public_headers=("${@:3}")

unset CXXFLAGS CPPFLAGS LDFLAGS PKG_CONFIG_LIBDIR
preset_jobs=$(cmake -P "$source_dir/cmake/preset_jobs.cmake")
jobs=${LISTLAB_JOBS:-$preset_jobs}

work=$(mktemp -d "${TMPDIR:-/tmp}/listlab-$(basename "$0" .sh).XXXXXX")
keep_or_remove() {
    local status=$?
    if [ "$status" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "work directory kept for inspection: $work" >&2
    fi
}
trap keep_or_remove EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command with its output in a log file; shows the log only when the command fails.
logged() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        fail "command failed: $*"
    fi
}

# Builds this project in $work/build as a plain Release tree (no sanitizers, no LTO, no tests,
# benchmarks or fuzzers) with the C++ compiler $2 and installs it into the prefix $3. The source
# is $1. The configure-time prefix, $work/decoy, is not used: installing with --prefix elsewhere
# proves that the package may move.
install_plain_build() {
    local source_dir=$1 cxx=$2 prefix=$3
    echo "== plain Release build of listlab"
    logged "$work/configure.log" cmake -S "$source_dir" -B "$work/build" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_INSTALL_PREFIX="$work/decoy" \
        -DLISTLAB_SANITIZE=OFF -DLISTLAB_LTO=OFF -DLISTLAB_BUILD_TESTS=OFF \
        -DLISTLAB_BUILD_BENCH=OFF -DLISTLAB_BUILD_FUZZ=OFF
    logged "$work/build.log" cmake --build "$work/build" -j "$jobs"
    echo "== install into $prefix"
    logged "$work/install.log" cmake --install "$work/build" --prefix "$prefix"
}
