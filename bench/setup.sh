# Sourced by the timing scripts of bench/ from the project's root: builds the
# benchmark tree and names what they run.
#   decode      kaimoji-decode (KAIMOJI_DECODE=PATH times another build)
#   make_input  kaimoji-bench-input, which writes a named input
#   timed       kaimoji-bench-run, which times one command
#   work        a temporary folder, removed when the script ends
build=build-bench
scripts/deps build bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAIMOJI_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target kaimoji-decode kaimoji-bench-input kaimoji-bench-run >/dev/null

decode=${KAIMOJI_DECODE:-$PWD/$build/cli/kaimoji-decode}
make_input=$PWD/$build/bench/kaimoji-bench-input
timed=$PWD/$build/bench/kaimoji-bench-run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
