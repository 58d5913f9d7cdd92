#!/usr/bin/env bash
# readme_headers_test.sh - the README's table of public headers lists the package's public headers
# and the generated version header, each once, and nothing else.
#
# Usage: readme_headers_test.sh <README.md> <public header>...
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 <README.md> <public header>..." >&2
    exit 2
fi
readme=$1
shift
expected=$(printf '%s\n' "$@" version.h | LC_ALL=C sort)
listed=$(sed -n 's/^| `<listlab\/\([a-z_]*\.h\)>` |.*/\1/p' "$readme" | LC_ALL=C sort)
if [ "$listed" != "$expected" ]; then
    echo "--- public headers / +++ the README's table:" >&2
    diff <(echo "$expected") <(echo "$listed") >&2 || true
    exit 1
fi
echo "the README's table lists the $(echo "$expected" | wc -l) public headers"
