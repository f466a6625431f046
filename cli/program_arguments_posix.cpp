/*
 * Copies the arguments, then points at each copy and ends with a null.
 */
#include "cli/program_arguments.h"

namespace kaimoji_cli {

ProgramArguments::ProgramArguments(int argc, char** argv) : arguments_(argv, argv + argc) {
  for (std::string& argument : arguments_) pointers_.push_back(argument.data());
  pointers_.push_back(nullptr);
}

}  // namespace kaimoji_cli
