#!/usr/bin/env bash
# bench/window.sh [BUILD_DIR]: the window's two benchmarks on an Xvfb of
# their own; writes the figures to bench/RESULTS_window.md.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAIMOJI_BENCH=ON >/dev/null
cmake --build "$build" --target kaimoji window_startup_bench window_convert_bench >/dev/null

exec 3>/tmp/kaimoji-bench-display.$$
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f /tmp/kaimoji-bench-display.$$' EXIT
for _ in $(seq 50); do [ -s /tmp/kaimoji-bench-display.$$ ] && break; sleep 0.1; done
export DISPLAY=:$(cat /tmp/kaimoji-bench-display.$$) QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$(mktemp -d)

startup=$("$build/bench/window_startup_bench" "$build/desktop/kaimoji" 15 | tail -1)
convert_out=$("$build/bench/window_convert_bench" 15)
first=$(echo "$convert_out" | head -1)
convert=$(echo "$convert_out" | tail -1)
widget=$(echo "$convert_out" | tail -2 | head -1)
{
  echo "# Window benchmarks"
  echo
  echo "Measured by \`bench/window.sh\` on $(date -u +%Y-%m-%d), $(nproc) processors, Release build,"
  echo "Qt $(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo '?'), Xvfb 1024x768."
  echo
  echo "- $startup"
  echo "- $convert"
  echo "  - $widget"
  echo "  - the first Convert of the process ($first)"
  echo
  echo "Start: from starting \`kaimoji\` to the X server mapping its window. Convert: from the"
  echo "click on \"Con&vert from Clipboard\" to the edit widget having painted the decoded"
  echo "73,723 bytes (Qt's offscreen platform, in one process). The machine is shared: the"
  echo "figures move with its load between runs; min and max are the spread of one run."
} > bench/RESULTS_window.md
cat bench/RESULTS_window.md
