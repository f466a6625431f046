#!/usr/bin/env bash
# bench/utf8_cost.sh [MIB] [RUNS]
#
# What --to utf-8 costs beside the plain run: kaimoji-decode --to sjis and
# --to utf-8 take turns on the same generated form messages of MIB MiB
# (default 64), RUNS times each (default 5), output to /dev/null. Prints the
# median processor time of each and their ratio. Builds build-bench first,
# as bench/compare.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."

mib=${1:-64}
runs=${2:-5}
. bench/setup.sh

# median FILE: the median processor time of FILE's lines ("CPU WALL PEAK_KIB STATUS").
median() {
  sort -n "$1" | awk -v n="$runs" 'NR == int((n + 1) / 2) { print $1 }'
}

printf '%-10s %10s %10s %7s\n' input 'sjis cpu s' 'utf-8 cpu s' ratio
for name in euc-form sjis-form jis-form; do
  file=$work/$name
  "$make_input" "$name" "$mib" >"$file"
  : >"$work/sjis.times"
  : >"$work/utf8.times"
  for _ in $(seq "$runs"); do
    "$timed" "$file" /dev/null "$decode" --to sjis "$file" 2>/dev/null >>"$work/sjis.times"
    "$timed" "$file" /dev/null "$decode" --to utf-8 "$file" 2>/dev/null >>"$work/utf8.times"
  done
  awk -v name="$name" -v sjis="$(median "$work/sjis.times")" -v utf8="$(median "$work/utf8.times")" \
    'BEGIN { printf "%-10s %10.3f %10.3f %6.2fx\n", name, sjis, utf8, utf8 / sjis }'
  rm -f "$file"
done
