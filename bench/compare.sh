#!/usr/bin/env bash
# bench/compare.sh [MIB] [RUNS]
#
# Times kaimoji-decode beside nkf --url-input -s (form messages) and
# iconv -f EUC-JP -t CP932 (plain EUC-JP text) on the same generated inputs
# of MIB MiB (default 64), each RUNS times (default 5), in one run. Prints per
# tool the median processor time (user + system; on a shared machine it
# varies far less than the wall time, which is shown beside it), MB/s of
# input by that time, the time ratio against kaimoji-decode on the same
# input, and the peak resident memory against the input size.
#
# The form messages come from two generators: kaimoji-bench-input (the
# inputs of the Google Benchmark cases: euc-form, sjis-form, jis-form) and
# bench/form_mail.py, written apart from the decoder on Python's codecs
# (classic-* and modern-* form mails, tiny fields a=%A4%A2&...). The last
# rows time kaimoji-decode's --euc and --to utf-8 against its plain run
# (--to sjis) on the same input.
#
# Builds the benchmark tree in build-bench first. KAIMOJI_DECODE=PATH times
# another kaimoji-decode instead of the one built there, such as an earlier
# build.
set -euo pipefail
cd "$(dirname "$0")/.."

mib=${1:-64}
runs=${2:-5}
build=build-bench

scripts/deps build bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAIMOJI_BENCH=ON >/dev/null
cmake --build "$build" -j6 --target kaimoji-decode kaimoji-bench-input kaimoji-bench-run >/dev/null

decode=${KAIMOJI_DECODE:-$PWD/$build/cli/kaimoji-decode}
make_input=$PWD/$build/bench/kaimoji-bench-input
form_mail=$PWD/bench/form_mail.py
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
    printf "%-12s %-24s %8.3f %8.3f %8.0f %6.1fx %9.1f %6.2fx\n",
           name, tool, s, wall, size / s / 1e6, s / base, peak / 1024, peak * 1024 / size
  }'
}

printf '%-12s %-24s %8s %8s %8s %7s %9s %7s\n' input tool 'cpu s' 'wall s' MB/s ratio 'peak MiB' '/input'

# make NAME FILE: writes the input NAME of MIB MiB to FILE.
make() {
  case $1 in
    classic-* | modern-* | tiny) python3 "$form_mail" "$1" "$mib" >"$2" ;;
    *) "$make_input" "$1" "$mib" >"$2" ;;
  esac
}

# compare NAME LABEL PEER_COMMAND...: kaimoji-decode (with the options in
# $options) and the peer take turns on the same file, so that both meet the
# same load of a shared machine; the peer's row is labelled LABEL.
compare() {
  local name=$1 label=$2
  shift 2
  local file=$work/$name
  [ -e "$file" ] || make "$name" "$file"
  : >"$work/kaimoji.times"
  : >"$work/peer.times"
  for _ in $(seq "$runs"); do
    # shellcheck disable=SC2086
    "$timed" "$file" /dev/null "$decode" $options "$file" 2>/dev/null >>"$work/kaimoji.times"
    "$timed" "$file" /dev/null "$@" 2>/dev/null >>"$work/peer.times"
  done
  local size base wall peak seconds
  size=$(stat -c %s "$file")
  read -r base wall peak < <(median "$work/kaimoji.times")
  row "$name" "kaimoji-decode $options" "$size" "$base" "$base" "$wall" "$peak"
  read -r seconds wall peak < <(median "$work/peer.times")
  row "$name" "$label" "$size" "$base" "$seconds" "$wall" "$peak"
}

options="--to sjis"
for name in euc-form sjis-form jis-form classic-euc classic-sjis classic-jis modern-euc modern-sjis modern-jis tiny; do
  compare "$name" "nkf --url-input -s" nkf --url-input -s
  rm -f "$work/$name"
done
options="--to sjis --euc"
compare euc-plain "iconv -f EUC-JP -t CP932" iconv -f EUC-JP -t CP932
# The options against the plain run: the plain run is the base here.
options="--to sjis"
compare euc-plain "kaimoji-decode --euc" "$decode" --to sjis --euc "$work/euc-plain"
compare euc-form "kaimoji-decode --euc" "$decode" --to sjis --euc "$work/euc-form"
compare euc-form "kaimoji-decode --to utf-8" "$decode" --to utf-8 "$work/euc-form"
echo "ratio: the other row's processor time over kaimoji-decode's with the options shown; /input: peak memory over input size"
