#!/usr/bin/env bash
# bench/linearity.sh [RUNS] [INPUT...]
#
# kaimoji-decode --to sjis to /dev/null on inputs of 1, 8, 64 and 512 MiB
# (default inputs euc-form, classic-sjis and tiny; RUNS runs each, default
# 5): the median processor time, MB/s of input by it, the rate against the
# 64 MiB run's (equal rates: time linear in the input) and the peak memory
# against the input size. Builds build-bench as compare.sh does. The 512 MiB
# inputs take about 2.5 GB of disk in a temporary folder, one at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
shift || true
inputs=("$@")
[ ${#inputs[@]} -gt 0 ] || inputs=(euc-form classic-sjis tiny)
build=build-bench

scripts/deps build bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAIMOJI_BENCH=ON >/dev/null
cmake --build "$build" -j6 --target kaimoji-decode kaimoji-bench-input kaimoji-bench-run >/dev/null

decode=${KAIMOJI_DECODE:-$PWD/$build/cli/kaimoji-decode}
timed=$PWD/$build/bench/kaimoji-bench-run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-12s %8s %8s %8s %8s %8s\n' input MiB 'cpu s' MB/s 'vs 64' '/input'
for name in "${inputs[@]}"; do
  declare -A rate=()
  lines=()
  for mib in 1 8 64 512; do
    file=$work/$name
    case $name in
      classic-* | modern-* | tiny) python3 bench/form_mail.py "$name" "$mib" >"$file" ;;
      *) "$build/bench/kaimoji-bench-input" "$name" "$mib" >"$file" ;;
    esac
    n=$runs
    [ "$mib" -le 8 ] && n=$((runs * 4 + 1))  # short runs vary more
    : >"$work/times"
    for _ in $(seq "$n"); do "$timed" "$file" /dev/null "$decode" --to sjis "$file" 2>/dev/null >>"$work/times"; done
    read -r seconds peak < <(sort -n "$work/times" | awk -v n="$n" 'NR == int((n + 1) / 2) { print $1, $3 }')
    size=$(stat -c %s "$file")
    rate[$mib]=$(awk -v s="$size" -v t="$seconds" 'BEGIN { printf "%.1f", s / t / 1e6 }')
    lines+=("$mib $seconds $size $peak")
    rm -f "$file"
  done
  for line in "${lines[@]}"; do
    read -r mib seconds size peak <<<"$line"
    awk -v name="$name" -v mib="$mib" -v t="$seconds" -v r="${rate[$mib]}" -v base="${rate[64]}" -v s="$size" -v p="$peak" \
      'BEGIN { printf "%-12s %8d %8.4f %8.0f %7.2fx %7.2fx\n", name, mib, t, r, r / base, p * 1024 / s }'
  done
  unset rate
done
