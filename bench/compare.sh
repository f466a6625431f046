#!/usr/bin/env bash
# bench/compare.sh [MIB] [RUNS]
#
# Times kaimoji-decode beside nkf --url-input -s (form messages) and
# iconv -f EUC-JP -t CP932 (plain EUC-JP text) on the same generated inputs
# of MIB MiB (default 64), each RUNS times (default 5), in one run. Prints per
# tool the median processor time (user + system; on a shared machine it
# varies far less than the wall time, which is shown beside it), MB/s of
# input by that time, the time ratio against kaimoji-decode on the same
# input, and the peak resident memory against the input size. Builds the
# benchmark tree in build-bench first. KAIMOJI_DECODE=PATH times another
# kaimoji-decode instead of the one built there, such as an earlier build.
set -euo pipefail
cd "$(dirname "$0")/.."

mib=${1:-64}
runs=${2:-5}
build=build-bench

scripts/deps build bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAIMOJI_BENCH=ON >/dev/null
cmake --build "$build" -j8 --target kaimoji-decode kaimoji-bench-input kaimoji-bench-run >/dev/null

decode=${KAIMOJI_DECODE:-$PWD/$build/cli/kaimoji-decode}
make_input=$PWD/$build/bench/kaimoji-bench-input
timed=$PWD/$build/bench/kaimoji-bench-run

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# median FILE: the line of FILE ("CPU WALL PEAK_KIB STATUS") with the median processor time.
median() {
  sort -n "$1" | awk -v n="$runs" 'NR == int((n + 1) / 2) { print $1, $2, $3 }'
}

# row NAME TOOL SIZE BASE_SECONDS CPU WALL PEAK_KIB: one line of the table.
row() {
  awk -v name="$1" -v tool="$2" -v size="$3" -v base="$4" -v s="$5" -v wall="$6" -v peak="$7" 'BEGIN {
    printf "%-10s %-22s %8.3f %8.3f %8.0f %6.1fx %9.1f %6.2fx\n",
           name, tool, s, wall, size / s / 1e6, s / base, peak / 1024, peak * 1024 / size
  }'
}

printf '%-10s %-22s %8s %8s %8s %7s %9s %7s\n' input tool 'cpu s' 'wall s' MB/s ratio 'peak MiB' '/input'

# compare NAME PEER_COMMAND...: kaimoji-decode and the peer take turns, so
# that both meet the same load of a shared machine.
compare() {
  local name=$1
  shift
  local file=$work/$name
  "$make_input" "$name" "$mib" >"$file"
  local -a kaimoji=("$decode" --to sjis)
  [ "$name" = euc-plain ] && kaimoji+=(--euc)
  : >"$work/kaimoji.times"
  : >"$work/peer.times"
  for _ in $(seq "$runs"); do
    "$timed" "$file" /dev/null "${kaimoji[@]}" "$file" 2>/dev/null >>"$work/kaimoji.times"
    "$timed" "$file" /dev/null "$@" 2>/dev/null >>"$work/peer.times"
  done
  local size base wall peak seconds
  size=$(stat -c %s "$file")
  read -r base wall peak < <(median "$work/kaimoji.times")
  row "$name" kaimoji-decode "$size" "$base" "$base" "$wall" "$peak"
  read -r seconds wall peak < <(median "$work/peer.times")
  row "$name" "$1 $2 $3" "$size" "$base" "$seconds" "$wall" "$peak"
  rm -f "$file"
}

compare euc-form nkf --url-input -s
compare sjis-form nkf --url-input -s
compare jis-form nkf --url-input -s
compare euc-plain iconv -f EUC-JP -t CP932
echo "ratio: the tool's processor time over kaimoji-decode's on the same input; /input: peak memory over input size"
