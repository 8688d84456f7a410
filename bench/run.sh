#!/usr/bin/env bash
# Times tarnwick-cli against GNU grep on generated vCard data and checks that their outputs are the
# same. Builds nothing: expects build/tarnwick-cli and build/bench/tarnwick-corpus. See bench/README.md.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNWICK_BUILD_DIR:-$root/build}
cli=$build/tarnwick-cli
corpus_tool=$build/bench/tarnwick-corpus
data=$root/bench/data

size=1GiB
big_size=4GiB
long_line=200MB
files=20000
runs=5
out=
cases=rules,vcard,regex,floor,memory,long-line,folder
text=EMAIL
property=PHOTO
contact_text=example.org
pattern='e?mail'
block_pattern='^(tel|email)[;:]'
row=3

usage() {
    cat <<EOF
usage: bench/run.sh [OPTIONS]

  -c, --cases LIST     comma-separated, from: rules (all six, physical lines), contains,
                       not-contains, remove-text, keep-only, line-number, blank-lines,
                       vcard (the three below), vcard-contains, vcard-properties,
                       vcard-contacts, regex (the three below), regex-literal-part,
                       regex-block, regex-literal, floor, memory, long-line, folder
                       (default: $cases)
  -s, --size SIZE      corpus size for the rule cases (default $size)
      --big-size SIZE  the second corpus of the memory case (default $big_size)
  -l, --long-line SIZE length of the single long line (default $long_line)
  -f, --files N        one-card files in the folder case (default $files)
  -n, --runs N         timed runs of each command, after one warm-up (default $runs, at least 5)
      --quick          a run of about a minute: -s 64MiB -l 20MB -f 2000, memory case left out
  -o, --out DIR        where outputs go (default bench/data/out); a folder in memory
                       (/dev/shm/...) leaves the disk out of both programs' times
  -h, --help           this text

Generated data and outputs go to bench/data/ (git-ignored); corpora are made once and reused.
EOF
}

while [[ $# -gt 0 ]]; do
    case $1 in
    -c | --cases) cases=$2; shift 2 ;;
    -s | --size) size=$2; shift 2 ;;
    --big-size) big_size=$2; shift 2 ;;
    -l | --long-line) long_line=$2; shift 2 ;;
    -f | --files) files=$2; shift 2 ;;
    -n | --runs) runs=$2; shift 2 ;;
    -o | --out) out=$2; shift 2 ;;
    --quick) size=64MiB; long_line=20MB; files=2000; cases=rules,vcard,regex,floor,long-line,folder; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
    esac
done
if ((runs < 5)); then
    echo "run.sh: at least 5 runs are needed for a median worth reading" >&2
    exit 2
fi
for tool in "$cli" "$corpus_tool" /usr/bin/time; do
    if [[ ! -x $tool ]]; then
        echo "run.sh: $tool is missing; build first (see bench/README.md)" >&2
        exit 2
    fi
done

export LC_ALL=C
mkdir -p "$data"
out=${out:-$data/out}
time_log=$data/time.log

# --- data ------------------------------------------------------------------------------------

# Makes a corpus once; later runs reuse it. Written under a temporary name so that an interrupted
# run leaves no half corpus behind.
ensure_file() { # MODE AMOUNT PATH
    if [[ ! -e $3 ]]; then
        echo "generating $3 ..." >&2
        rm -rf "$3.part"
        "$corpus_tool" "$1" "$2" "$3.part"
        mv "$3.part" "$3"
    fi
}

# --- measuring -------------------------------------------------------------------------------

# Runs a command once with its standard output sent to a file, and sets `seconds` (wall clock)
# and `peak_kib` (maximum resident set size reported by /usr/bin/time -v). Everything is flushed
# to disk first, so that one run's write-back does not land in the next one's time.
measure() { # STDOUT-FILE COMMAND...
    local stdout=$1
    shift
    sync
    local start=$EPOCHREALTIME status=0
    /usr/bin/time -v -o "$time_log" "$@" >"$stdout" || status=$?
    local end=$EPOCHREALTIME
    # grep's status 1 only says that no line was selected.
    if ((status > 1)); then
        echo "run.sh: '$*' failed with status $status" >&2
        exit 1
    fi
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    peak_kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$time_log")
}

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        printf "%.4f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
largest() { printf '%s\n' "$@" | sort -g | tail -n 1; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Alternates two commands: one warm-up each, then `runs` timed runs each. The caller clears the
# outputs through `prepare` before every run. Sets ours_median, peer_median, ours_peak, peer_peak.
compare_runs() { # PREPARE OURS-STDOUT OURS-COMMAND -- PEER-STDOUT PEER-COMMAND...
    local prepare=$1 ours_stdout=$2
    shift 2
    local ours=()
    while [[ $1 != -- ]]; do
        ours+=("$1")
        shift
    done
    shift
    local peer_stdout=$1
    shift
    local ours_times=() peer_times=() ours_peaks=() peer_peaks=() i
    for ((i = 0; i <= runs; i++)); do
        $prepare
        measure "$ours_stdout" "${ours[@]}"
        if ((i > 0)); then
            ours_times+=("$seconds")
            ours_peaks+=("$peak_kib")
        fi
        measure "$peer_stdout" "$@"
        if ((i > 0)); then
            peer_times+=("$seconds")
            peer_peaks+=("$peak_kib")
        fi
    done
    ours_median=$(median "${ours_times[@]}")
    peer_median=$(median "${peer_times[@]}")
    ours_peak=$(largest "${ours_peaks[@]}")
    peer_peak=$(largest "${peer_peaks[@]}")
}

report() { # CASE PEER-NAME CHECK
    printf '%-28s %9.3f s %9.3f s %7s %12s %12s  %s\n' "$1" "$ours_median" "$peer_median" \
        "$(ratio "$ours_median" "$peer_median")" "$(mib "$ours_peak")" "$(mib "$peer_peak")" \
        "$2; $3"
}

# Compares two files byte for byte; sets `check`.
check_same() { # OURS EXPECTED DESCRIPTION
    if cmp -s "$1" "$2"; then
        check="identical to $3"
    else
        check="DIFFERS from $3"
        failures=$((failures + 1))
    fi
}

# --- cases -----------------------------------------------------------------------------------

failures=0

clear_outputs() {
    rm -rf "$out"
    mkdir -p "$out"
}

# The reference output of a rule that grep cannot do, made by a plain tool.
make_reference() { # RULE CORPUS RESULT
    case $1 in
    remove-text) perl -pe "s/\Q$text\E//gi" "$2" >"$3" ;;
    keep-only-text) perl -ne "my @m = /\Q$text\E/gi; print @m, \"\r\n\" if @m" "$2" >"$3" ;;
    remove-line-number) sed -e "${row}d" "$2" >"$3" ;;
    remove-blank-lines) grep -v -x -F -e $'\r' -e '' "$2" >"$3" ;;
    esac
}

run_rule() { # RULE
    local rule=$1 corpus=$data/corpus-$size.vcf
    ensure_file file "$size" "$corpus"
    local result=$out/$(basename "$corpus") grep_out=$out/grep.vcf
    # Physical lines, so that grep's line-by-line output is the check.
    local args=(-q --line-mode physical -r "$rule" -o "$out")
    case $rule in
    remove-line-number) args+=(-n "$row") ;;
    remove-blank-lines) ;;
    *) args+=(-t "$text") ;;
    esac
    # The peer: grep where it does the same job, else grep -v's time as the yardstick.
    local peer=(grep -F -i -v "$text" "$corpus") peer_name="vs grep -F -i -v $text"
    if [[ $rule == remove-lines-not-containing ]]; then
        peer=(grep -F -i "$text" "$corpus")
        peer_name="vs grep -F -i $text"
    fi
    compare_runs clear_outputs /dev/null "$cli" "${args[@]}" "$corpus" -- "$grep_out" "${peer[@]}"
    case $rule in
    remove-lines-containing | remove-lines-not-containing)
        check_same "$result" "$grep_out" grep
        ;;
    *)
        make_reference "$rule" "$corpus" "$out/reference.vcf"
        check_same "$result" "$out/reference.vcf" "the reference"
        ;;
    esac
    report "$rule" "$peer_name" "$check"
    clear_outputs
}

# The vCard reading of the corpus, in plain Perl: a property is its line and the lines after it
# that begin with a space or a tab; a card runs from BEGIN:VCARD to END:VCARD.
vcard_reference() { # KIND TEXT CORPUS RESULT
    perl -e '
        my ($kind, $text) = @ARGV;
        my ($raw, $unfolded, $property, $inCard, $hit) = ("", "", 0, 0, 0);
        my @card;
        sub settle {
            return if $raw eq "";
            my $holds = $property && $unfolded =~ /\Q$text\E/i;
            if ($kind eq "contains") {
                print $raw unless $holds;
            } elsif ($kind eq "properties") {
                my ($name) = $unfolded =~ /^(?:[^.;:]*\.)?([^;:]*)/;
                print $raw unless $property && lc($name) eq lc($text);
            } elsif ($inCard) {
                push @card, $raw;
                $hit ||= $holds;
                if ($unfolded =~ /^END:VCARD/i) {
                    print @card unless $hit;
                    ($inCard, $hit, @card) = (0, 0);
                }
            } else {
                print $raw;
            }
            ($raw, $unfolded) = ("", "");
        }
        while (my $line = <STDIN>) {
            (my $content = $line) =~ s/\r?\n\z//;
            if ($property && $line =~ /^[ \t]/) {
                $raw .= "$content\r\n";
                $unfolded .= substr($content, 1);
                next;
            }
            settle();
            $inCard ||= $content =~ /^BEGIN:VCARD/i;
            ($raw, $unfolded, $property) = ("$content\r\n", $content, $inCard && $content ne "");
        }
        settle();
        print @card;
    ' "$1" "$2" <"$3" >"$4"
}

run_vcard() { # KIND
    local kind=$1 corpus=$data/corpus-$size.vcf rule search
    ensure_file file "$size" "$corpus"
    case $kind in
    contains) rule=remove-lines-containing search=$text ;;
    properties) rule=remove-properties search=$property ;;
    contacts) rule=remove-contacts-containing search=$contact_text ;;
    esac
    compare_runs clear_outputs /dev/null "$cli" -q -r "$rule" -t "$search" -o "$out" "$corpus" -- \
        "$out/grep.vcf" grep -F -i -v "$text" "$corpus"
    vcard_reference "$kind" "$search" "$corpus" "$out/reference.vcf"
    check_same "$out/$(basename "$corpus")" "$out/reference.vcf" "the vCard reference"
    report "$rule $search (vCard)" "vs grep -F -i -v $text" "$check"
    clear_outputs
}

# A regular expression against grep -E, physical lines, checked against grep's output.
run_pattern() { # PATTERN
    local corpus=$data/corpus-$size.vcf
    ensure_file file "$size" "$corpus"
    compare_runs clear_outputs /dev/null "$cli" -q --line-mode physical -E -t "$1" -o "$out" \
        "$corpus" -- "$out/grep.vcf" grep -E -i -v "$1" "$corpus"
    check_same "$out/$(basename "$corpus")" "$out/grep.vcf" grep
    report "-E '$1'" "vs grep -E -i -v '$1'" "$check"
    clear_outputs
}

# A pattern without special characters against the same text searched as a fixed text.
run_literal_pattern() {
    local corpus=$data/corpus-$size.vcf
    ensure_file file "$size" "$corpus"
    mkdir -p "$out/fixed"
    compare_runs clear_literal_outputs /dev/null "$cli" -q --line-mode physical -E -t "$text" \
        -o "$out" "$corpus" -- /dev/null "$cli" -q --line-mode physical -t "$text" \
        -o "$out/fixed" "$corpus"
    check_same "$out/$(basename "$corpus")" "$out/fixed/$(basename "$corpus")" "the fixed text"
    report "-E '$text' (literal)" "vs tarnwick-cli -t $text" "$check"
    clear_outputs
}

clear_literal_outputs() {
    clear_outputs
    mkdir -p "$out/fixed"
}

# What writing the file costs at all: cat against the same grep -v.
run_floor() {
    local corpus=$data/corpus-$size.vcf
    ensure_file file "$size" "$corpus"
    compare_runs clear_outputs "$out/cat.vcf" cat "$corpus" -- "$out/grep.vcf" \
        grep -F -i -v "$text" "$corpus"
    report "cat (the output floor)" "vs grep -F -i -v $text" "not a rule, nothing to check"
    clear_outputs
}

run_memory() {
    local corpus
    for corpus_size in "$size" "$big_size"; do
        corpus=$data/corpus-$corpus_size.vcf
        ensure_file file "$corpus_size" "$corpus"
        clear_outputs
        for lines in physical auto; do
            measure /dev/null "$cli" -q --line-mode "$lines" -r remove-lines-containing \
                -t "$text" -o "$out" "$corpus"
            printf '%-28s %9.3f s %35s  one run, remove-lines-containing %s, %s lines\n' \
                "memory, $corpus_size corpus" "$seconds" "$(mib "$peak_kib")" "$text" "$lines"
        done
    done
    clear_outputs
}

run_long_line() {
    local corpus=$data/long-line-$long_line.vcf
    ensure_file long-line "$long_line" "$corpus"
    compare_runs clear_outputs /dev/null "$cli" -q --line-mode physical -r remove-lines-containing \
        -t "$text" -o "$out" "$corpus" -- "$out/grep.vcf" grep -F -i -v "$text" "$corpus"
    check_same "$out/$(basename "$corpus")" "$out/grep.vcf" grep
    report "one $long_line line" "vs grep -F -i -v $text" "$check"
    clear_outputs
}

clear_folder_outputs() {
    rm -rf "$out"
    mkdir -p "$out/tarnwick"
}

run_folder() {
    local folder=$data/cards-$files
    ensure_file folder "$files" "$folder"
    # The peer is the floor: copying each file, which reads it and writes a new one.
    compare_runs clear_folder_outputs /dev/null "$cli" -q --line-mode physical \
        -r remove-lines-containing -t "$text" -o "$out/tarnwick" "$folder" -- /dev/null \
        cp -r "$folder" "$out/copy"
    grep -h -F -i -v "$text" "$folder"/*.vcf >"$out/grep.vcf" || true
    cat "$out/tarnwick"/*.vcf >"$out/tarnwick.vcf"
    check_same "$out/tarnwick.vcf" "$out/grep.vcf" "grep -h over the files"
    printf '%-28s %9.1f us %8.1f us %7s %12s %12s  %s\n' "$files one-card files" \
        "$(awk -v s="$ours_median" -v n="$files" 'BEGIN { print s / n * 1e6 }')" \
        "$(awk -v s="$peer_median" -v n="$files" 'BEGIN { print s / n * 1e6 }')" \
        "$(ratio "$ours_median" "$peer_median")" "$(mib "$ours_peak")" "$(mib "$peer_peak")" \
        "per file, vs cp -r (copy floor); $check"
    clear_outputs
}

all_rules=(remove-lines-containing remove-lines-not-containing remove-text keep-only-text
    remove-line-number remove-blank-lines)

echo "tarnwick benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo "source $(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)," \
    "$(grep --version | head -n 1)"
echo "corpus $size, text \"$text\", median of $runs runs after a warm-up"
printf '%-28s %11s %11s %7s %12s %12s  %s\n' case tarnwick peer ratio "peak ours" "peak peer" notes
IFS=, read -r -a wanted <<<"$cases"
for case_name in "${wanted[@]}"; do
    case $case_name in
    rules) for rule in "${all_rules[@]}"; do run_rule "$rule"; done ;;
    contains) run_rule remove-lines-containing ;;
    not-contains) run_rule remove-lines-not-containing ;;
    remove-text) run_rule remove-text ;;
    keep-only) run_rule keep-only-text ;;
    line-number) run_rule remove-line-number ;;
    blank-lines) run_rule remove-blank-lines ;;
    vcard) for kind in contains properties contacts; do run_vcard "$kind"; done ;;
    vcard-contains) run_vcard contains ;;
    vcard-properties) run_vcard properties ;;
    vcard-contacts) run_vcard contacts ;;
    regex) run_pattern "$pattern"; run_pattern "$block_pattern"; run_literal_pattern ;;
    regex-literal-part) run_pattern "$pattern" ;;
    regex-block) run_pattern "$block_pattern" ;;
    regex-literal) run_literal_pattern ;;
    floor) run_floor ;;
    memory) run_memory ;;
    long-line) run_long_line ;;
    folder) run_folder ;;
    *) echo "run.sh: unknown case $case_name" >&2; exit 2 ;;
    esac
done
rm -rf "$out" "$time_log"
if ((failures > 0)); then
    echo "$failures output check(s) failed" >&2
    exit 1
fi
