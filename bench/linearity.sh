#!/usr/bin/env bash
# bench/linearity.sh [RUNS] [INPUT...]
#
# kaimoji-decode --to sjis to /dev/null on inputs of 1, 8, 64 and 512 MiB
# (default inputs euc-form, classic-sjis and tiny), the sizes taking turns
# RUNS times (default 5), so that all meet the same phases of a shared
# machine. Prints per size the median processor time, the same less that of
# a run on an empty input (the program's start and end), MB/s of input by
# the latter, its rate against the 64 MiB run's (equal rates: time linear
# in the input) and the peak memory against the input size. Builds
# build-bench as compare.sh does. The inputs of one kind, about 600 MiB,
# are kept in a temporary folder while it is timed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
shift || true
inputs=("$@")
[ ${#inputs[@]} -gt 0 ] || inputs=(euc-form classic-sjis tiny)
sizes=(1 8 64 512)
build=build-bench

scripts/deps build bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAIMOJI_BENCH=ON >/dev/null
cmake --build "$build" -j6 --target kaimoji-decode kaimoji-bench-input kaimoji-bench-run >/dev/null

decode=${KAIMOJI_DECODE:-$PWD/$build/cli/kaimoji-decode}
timed=$PWD/$build/bench/kaimoji-bench-run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# median FILE COLUMN: the median of a column of FILE.
median() { sort -n -k"$2" "$1" | awk -v n="$runs" -v c="$2" 'NR == int((n + 1) / 2) { print $c }'; }

: >"$work/empty"
printf '%-12s %6s %8s %8s %8s %7s %7s\n' input MiB 'cpu s' 'less 0' MB/s 'vs 64' '/input'
for name in "${inputs[@]}"; do
  for mib in "${sizes[@]}"; do
    case $name in
      classic-* | modern-* | tiny) python3 bench/form_mail.py "$name" "$mib" >"$work/$mib" ;;
      *) "$build/bench/kaimoji-bench-input" "$name" "$mib" >"$work/$mib" ;;
    esac
    : >"$work/$mib.times"
  done
  : >"$work/empty.times"
  for _ in $(seq "$runs"); do
    "$timed" "$work/empty" /dev/null "$decode" --to sjis "$work/empty" 2>/dev/null >>"$work/empty.times"
    for mib in "${sizes[@]}"; do
      "$timed" "$work/$mib" /dev/null "$decode" --to sjis "$work/$mib" 2>/dev/null >>"$work/$mib.times"
    done
  done
  start=$(median "$work/empty.times" 1)
  base_rate=
  for mib in 64 "${sizes[@]}"; do
    seconds=$(median "$work/$mib.times" 1)
    peak=$(median "$work/$mib.times" 3)
    size=$(stat -c %s "$work/$mib")
    rate=$(awk -v s="$size" -v t="$seconds" -v z="$start" 'BEGIN { printf "%.1f", s / (t - z) / 1e6 }')
    if [ -z "$base_rate" ]; then base_rate=$rate; continue; fi  # the 64 MiB rate, first
    awk -v name="$name" -v mib="$mib" -v t="$seconds" -v z="$start" -v r="$rate" -v base="$base_rate" -v s="$size" \
      -v p="$peak" 'BEGIN { printf "%-12s %6d %8.4f %8.4f %8.0f %6.2fx %6.2fx\n", name, mib, t, t - z, r, r / base, p * 1024 / s }'
  done
  rm -f "$work"/[0-9]*
done
echo "less 0: less the median time of a run on an empty input ($start s for the last input)"
