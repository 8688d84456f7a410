#!/usr/bin/env bash
# Times tarnwick-cli searching a long repetitive text in repetitive data: a file of SIZE bytes of
# "a" (one line) searched for COUNT × "a", "b", COUNT × "a", which never occurs but looks like a
# match at every position until its middle. Builds nothing: expects build/tarnwick-cli.
# usage: bench/long-text.sh [SIZE-BYTES [COUNT]]   (default 2000000 50000)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${TARNWICK_CLI:-${TARNWICK_BUILD_DIR:-$root/build}/tarnwick-cli}
data=$root/bench/data
size=${1:-2000000}
count=${2:-50000}
if [[ ! -x $cli ]]; then
    echo "long-text.sh: $cli is missing; build first (see bench/README.md)" >&2
    exit 2
fi

mkdir -p "$data"
input=$data/repetitive-$size.txt
out=$data/long-text-out
if [[ ! -e $input ]]; then
    { head -c "$size" /dev/zero | tr '\0' a; printf '\r\n'; } >"$input"
fi
half=$(head -c "$count" /dev/zero | tr '\0' a)
rm -rf "$out"
mkdir -p "$out"
start=$EPOCHREALTIME
"$cli" -q -r remove-lines-containing -t "${half}b${half}" -o "$out" "$input"
end=$EPOCHREALTIME
if ! cmp -s "$input" "$out/$(basename "$input")"; then
    echo "long-text.sh: the line was removed or changed, but the text does not occur in it" >&2
    exit 1
fi
awk -v s="$size" -v n="$count" -v a="$start" -v b="$end" \
    'BEGIN { printf "%d bytes of a, text of %d bytes: %.3f s\n", s, 2 * n + 1, b - a }'
rm -rf "$out"
