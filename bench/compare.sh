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
# benchmark tree in build-bench first.
set -euo pipefail
cd "$(dirname "$0")/.."

mib=${1:-64}
runs=${2:-5}
build=build-bench

scripts/deps build bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAIMOJI_BENCH=ON >/dev/null
cmake --build "$build" -j8 --target kaimoji-decode kaimoji-bench-input kaimoji-bench-run >/dev/null

decode=$PWD/$build/cli/kaimoji-decode
make_input=$PWD/$build/bench/kaimoji-bench-input
timed=$PWD/$build/bench/kaimoji-bench-run

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# median_run INPUT COMMAND...: prints "CPU_SECONDS WALL_SECONDS PEAK_KIB" of the median run.
median_run() {
  local input=$1
  shift
  for _ in $(seq "$runs"); do
    "$timed" "$input" /dev/null "$@" 2>/dev/null
  done | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2) { print $1, $2, $3 }'
}

printf '%-10s %-22s %8s %8s %8s %7s %9s %7s\n' input tool 'cpu s' 'wall s' MB/s ratio 'peak MiB' '/input'

# compare NAME PEER_COMMAND...: kaimoji-decode first, then the peer.
compare() {
  local name=$1
  shift
  local file=$work/$name
  "$make_input" "$name" "$mib" >"$file"
  local size base_seconds
  size=$(stat -c %s "$file")
  local kaimoji=("$decode" --to sjis)
  [ "$name" = euc-plain ] && kaimoji+=(--euc)
  base_seconds=
  for tool in kaimoji peer; do
    local -a command
    if [ $tool = kaimoji ]; then command=("${kaimoji[@]}" "$file"); else command=("$@"); fi
    read -r seconds wall peak_kib < <(median_run "$file" "${command[@]}")
    [ -z "$base_seconds" ] && base_seconds=$seconds
    awk -v name="$name" -v tool="$(basename "${command[0]}") ${command[*]:1:2}" -v s="$seconds" \
        -v wall="$wall" -v base="$base_seconds" -v size="$size" -v peak="$peak_kib" 'BEGIN {
      if (tool ~ /kaimoji-decode/) tool = "kaimoji-decode"
      printf "%-10s %-22s %8.3f %8.3f %8.0f %6.1fx %9.1f %6.2fx\n",
             name, tool, s, wall, size / s / 1e6, s / base, peak / 1024, peak * 1024 / size
    }'
  done
}

compare euc-form nkf --url-input -s
compare sjis-form nkf --url-input -s
compare jis-form nkf --url-input -s
compare euc-plain iconv -f EUC-JP -t CP932
echo "ratio: the tool's processor time over kaimoji-decode's on the same input; /input: peak memory over input size"
