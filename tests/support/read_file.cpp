/*
 * Reads a whole file in binary mode, so that line ends and NUL bytes reach the expectations
 * unchanged.
 */
#include "tests/support/read_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kaimoji_test {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kaimoji_test
