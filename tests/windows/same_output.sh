#!/usr/bin/env bash
# tests/windows/same_output.sh LINUX_DECODE SAMPLES SCRATCH WINDOWS_DECODE...
# kaimoji-decode.exe (the command WINDOWS_DECODE..., under Wine) gives the
# Linux build's exact bytes: standard output, standard error and exit status,
# for --to sjis and --to utf-8, on the samples and on a generated form
# message of several MiB with every kind of value; and -o's file.
set -euo pipefail
linux=$1 samples=$2 scratch=$3
shift 3
windows=("$@")
mkdir -p "$scratch"

# Fields of JIS, EUC-JP-like and Shift-JIS-like values and of random bytes
# (lone lead bytes, pairs that are no character, NUL escapes), percent-encoded.
make_large_message() {
  awk 'BEGIN {
    srand(13);
    printf "Subject: form\n\n";
    for (field = 0; field < 40000; ++field) {
      kind = field % 4; value = "";
      n = 4 + int(rand() * 60);
      if (kind == 0) {
        value = "%1B%24B";
        for (i = 0; i < n; ++i) value = value sprintf("%%%02X", 33 + int(rand() * 94));
        value = value "%1B%28B";
      } else if (kind == 1) {
        for (i = 0; i < n; ++i) value = value sprintf("%%%02X%%%02X", 161 + int(rand() * 84), 161 + int(rand() * 94));
      } else if (kind == 2) {
        for (i = 0; i < n; ++i) value = value sprintf("%%%02X%%%02X", 129 + int(rand() * 31), 64 + int(rand() * 189));
      } else {
        for (i = 0; i < n; ++i) value = value sprintf("%%%02X", 1 + int(rand() * 255));
        value = value "+a%0D%0A";
      }
      printf "%sf%d=%s", (field ? "&" : ""), field, value;
    }
    printf "\n";
  }' >"$scratch/large.txt"
}

failures=0
# Each side reads standard input from the start of $stdin (default none).
compare() {  # [stdin=FILE] compare NAME ARG...
  local name=$1 input=${stdin:-/dev/null}
  shift
  local status_linux=0 status_windows=0
  "$linux" "$@" <"$input" >"$scratch/linux.out" 2>"$scratch/linux.err" || status_linux=$?
  "${windows[@]}" "$@" <"$input" >"$scratch/windows.out" 2>"$scratch/windows.err" || status_windows=$?
  # kaimoji-decode never ends with status 1 without saying why; a silent 1
  # with nothing written is Wine failing to start it, as it rarely does on a
  # loaded machine: that run is made once more.
  if [ "$status_windows" = 1 ] && [ ! -s "$scratch/windows.out" ] && [ ! -s "$scratch/windows.err" ]; then
    echo "note $name: Wine ended the run with status 1 and no output; running it once more"
    status_windows=0
    "${windows[@]}" "$@" <"$input" >"$scratch/windows.out" 2>"$scratch/windows.err" || status_windows=$?
  fi
  for stream in out err; do
    if ! cmp -s "$scratch/linux.$stream" "$scratch/windows.$stream"; then
      echo "FAIL $name: standard ${stream/err/error} differs"
      cmp "$scratch/linux.$stream" "$scratch/windows.$stream" | head -1 || true
      failures=$((failures + 1))
    fi
  done
  if [ "$status_linux" != "$status_windows" ]; then
    echo "FAIL $name: exit status $status_windows, on Linux $status_linux"
    failures=$((failures + 1))
  fi
}

make_large_message
for input in "$samples"/*.txt "$scratch/large.txt"; do
  for to in sjis utf-8; do
    compare "$(basename "$input") --to $to" --codes --to "$to" "$input"
    stdin=$input compare "$(basename "$input") --euc --to $to, standard input" --euc --to "$to" -
  done
done
# A Maildir whose name is not of the ANSI code page: its mails are found
# and named as on Linux.
maildir="$scratch/受信箱"
rm -rf "$maildir"
mkdir -p "$maildir/new" "$maildir/cur" "$maildir/tmp"
printf 'Subject: a\r\n\r\nname=%%E5%%B1%%B1\r\n' >"$maildir/new/1"
printf 'Subject: b\r\n\r\nname=%%8E%%52\r\n' >"$maildir/cur/2!2,S"
compare "a Maildir of a non-ANSI name" --mail --format csv "$maildir"
# -o writes the same bytes into a new file that replaces OUT, also when OUT
# is the input, and leaves no file of its own behind.
check_output_file() {  # check_output_file NAME FILE EXPECTED
  if ! cmp -s "$2" "$3"; then
    echo "FAIL $1: the file differs"
    failures=$((failures + 1))
  fi
}
"$linux" --to sjis "$scratch/large.txt" >"$scratch/expected" || true
rm -f "$scratch/out.txt"
for round in new replaced; do
  "${windows[@]}" --to sjis -o "$scratch/out.txt" "$scratch/large.txt" 2>/dev/null || true
  check_output_file "-o, $round" "$scratch/out.txt" "$scratch/expected"
done
cp "$scratch/large.txt" "$scratch/in-place.txt"
"${windows[@]}" --to sjis -o "$scratch/in-place.txt" "$scratch/in-place.txt" 2>/dev/null || true
check_output_file "-o the input itself" "$scratch/in-place.txt" "$scratch/expected"
if ls "$scratch" | grep -q '\.tmp$'; then
  echo "FAIL -o left its new file behind"
  failures=$((failures + 1))
fi

echo "$(du -k "$scratch/large.txt" | cut -f1) KiB generated message; $failures differences"
[ "$failures" -eq 0 ]
