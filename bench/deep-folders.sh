#!/usr/bin/env bash
# Times tarnwick-cli over folder trees that are one long chain of folders, with one card at the
# bottom: what a folder walk costs per level. Builds nothing: expects build/tarnwick-cli.
# usage: bench/deep-folders.sh [LEVELS...]   (default 250 500 1000 2000)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${TARNWICK_CLI:-${TARNWICK_BUILD_DIR:-$root/build}/tarnwick-cli}
data=$root/bench/data
levels=("$@")
if ((${#levels[@]} == 0)); then
    levels=(250 500 1000 2000)
fi
if [[ ! -x $cli ]]; then
    echo "deep-folders.sh: $cli is missing; build first (see bench/README.md)" >&2
    exit 2
fi

# One-letter names keep a 2,000-level path under the platform's limit of 4,096 bytes.
make_tree() { # LEVELS DIR
    if [[ ! -e $2 ]]; then
        rm -rf "$2.part"
        local chain
        chain=$(printf 'd/%.0s' $(seq "$1"))
        mkdir -p "$2.part/$chain"
        printf 'BEGIN:VCARD\r\nFN:Orla Venn\r\nEMAIL:orla@example.org\r\nEND:VCARD\r\n' \
            >"$2.part/${chain}card.vcf"
        mv "$2.part" "$2"
    fi
}

printf '%-8s %10s %14s\n' levels seconds "us per level"
for count in "${levels[@]}"; do
    tree=$data/deep-$count
    out=$data/deep-out
    make_tree "$count" "$tree"
    rm -rf "$out"
    mkdir -p "$out"
    start=$EPOCHREALTIME
    "$cli" -q -r remove-lines-containing -t EMAIL -o "$out" "$tree"
    end=$EPOCHREALTIME
    if [[ ! -s $out/card.vcf ]]; then
        echo "deep-folders.sh: no result for the $count-level tree" >&2
        exit 1
    fi
    awk -v n="$count" -v a="$start" -v b="$end" \
        'BEGIN { printf "%-8d %10.3f %14.1f\n", n, b - a, (b - a) / n * 1e6 }'
    rm -rf "$out"
done
