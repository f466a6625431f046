#!/usr/bin/env bash
# bench/mail.sh [MIB] [RUNS]
#
# Times kaimoji-decode --mail --format csv on an mbox of MIB MiB (default
# 64) of quoted-printable form mails (bench/mail_inputs.py) beside the
# default path on the same forms unwrapped (one form message, --to sjis) and
# nkf --url-input -s on those, each RUNS times (default 5), taking turns.
# Prints the median processor time (user + system), the wall time, MB/s of
# the tool's own input and the ratio against the default path, then the
# median system time and page faults apart: the mail path keeps its table's
# rows (megabytes of fresh memory) until the last mail, where the others
# stream, and on a virtual machine whose host has taken back the free memory
# those pages cost several times more, in system time (bench/RESULTS.md).
set -euo pipefail
cd "$(dirname "$0")/.."

mib=${1:-64}
runs=${2:-5}
. bench/setup.sh
python3 bench/mail_inputs.py "$mib" "$work"

median() { sort -n "$1" | awk -v n="$runs" 'NR == int((n + 1) / 2) { print $1, $2 }'; }
# median_of FILE COLUMN: the median of one column of FILE.
median_of() { sort -n -k"$2" "$1" | awk -v n="$runs" -v c="$2" 'NR == int((n + 1) / 2) { print $c }'; }

: >"$work/default.times"; : >"$work/mail.times"; : >"$work/nkf.times"
for _ in $(seq "$runs"); do
  "$timed" "$work/forms.txt" /dev/null "$decode" --to sjis "$work/forms.txt" 2>/dev/null >>"$work/default.times"
  "$timed" "$work/forms.mbox" /dev/null "$decode" --mail --format csv "$work/forms.mbox" 2>/dev/null >>"$work/mail.times"
  "$timed" "$work/forms.txt" /dev/null nkf --url-input -s 2>/dev/null >>"$work/nkf.times"
done

read -r base base_wall < <(median "$work/default.times")
printf '%-44s %8s %8s %8s %7s %8s %7s\n' tool 'cpu s' 'wall s' MB/s ratio 'sys s' faults
row() {
  awk -v name="$1" -v size="$(stat -c %s "$2")" -v base="$base" -v s="$3" -v wall="$4" \
      -v sys="$(median_of "$5" 6)" -v faults="$(median_of "$5" 7)" 'BEGIN {
    printf "%-44s %8.3f %8.3f %8.0f %6.2fx %8.3f %7d\n", name, s, wall, size / s / 1e6, s / base, sys, faults }'
}
row "kaimoji-decode --to sjis (forms.txt)" "$work/forms.txt" "$base" "$base_wall" "$work/default.times"
read -r s wall < <(median "$work/mail.times")
row "kaimoji-decode --mail --format csv (mbox)" "$work/forms.mbox" "$s" "$wall" "$work/mail.times"
read -r s wall < <(median "$work/nkf.times")
row "nkf --url-input -s (forms.txt)" "$work/forms.txt" "$s" "$wall" "$work/nkf.times"
echo "forms.txt: $(stat -c %s "$work/forms.txt") bytes; forms.mbox: $(stat -c %s "$work/forms.mbox") bytes, $(grep -c '^From ' "$work/forms.mbox") mails"
