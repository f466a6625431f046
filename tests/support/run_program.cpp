/*
 * Holds the platform-independent part of running the decoder: the scratch folder's file access and
 * the short RunDecoder, which passes its input on to the full one with no limits and captured
 * output.
 */
#include "tests/support/run_program.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kaimoji_test {

ScratchDir::~ScratchDir() { std::filesystem::remove_all(path_); }

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(Path(name), std::ios::binary) << bytes;
}

std::string ScratchDir::Read(const std::string& name) const { return ReadFile(Path(name)); }

std::vector<std::string> ScratchDir::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so sorting makes comparisons repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

Outcome RunDecoder(const std::vector<std::string>& args, const std::string& stdin_bytes) {
  RunSetup setup;
  setup.stdin_bytes = stdin_bytes;
  return RunDecoder(args, setup);
}

}  // namespace kaimoji_test
