// One decoded form message as the output formats see it: its source, the
// mail's Date, From and Subject, its code, and its fields in the order they
// came, names and values in the output's code.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kaimoji_cli {

struct FormRecord {
  std::string file;          // as given on the command line ("-": standard input)
  std::size_t message = 1;   // from 1 within its file
  std::string date, from, subject;  // UTF-8; empty without --mail
  std::string code;          // the message's code, or "per value"
  std::vector<std::pair<std::string, std::string>> fields;
};

// A name's values in order: a repeated name (a group of check boxes) keeps
// each of its values.
struct GroupedField {
  std::string name;
  std::vector<std::string> values;
};

std::vector<GroupedField> GroupedFields(const FormRecord& record);

}  // namespace kaimoji_cli
