// kaimoji-bench-input NAME MIB: writes one benchmark input to standard output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/inputs.h"

int main(int argc, char** argv) {
  // atol gives 0 for text that is no number, so that ends in the usage message too.
  const long mib = argc == 3 ? std::atol(argv[2]) : 0;
  const std::string input = mib > 0 ? kaimoji_bench::InputByName(argv[1], static_cast<std::size_t>(mib) << 20) : "";
  if (input.empty()) {
    std::fprintf(stderr, "usage: kaimoji-bench-input NAME MIB\nNAME: %s\n", kaimoji_bench::InputNames());
    return 2;
  }
  // Buffered bytes may fail only at the flush, so both results decide between 0 and 1.
  return std::fwrite(input.data(), 1, input.size(), stdout) == input.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
