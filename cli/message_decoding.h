// The fields of one message turned into its record: each name and value
// read in its code (the message's one code with --one-code, else each
// value's own, as the window reads them) and converted to the output's code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/cp932_encoder.h"
#include "cli/form_fields.h"
#include "cli/form_record.h"
#include "cli/one_code.h"
#include "cli/value_text.h"

namespace kaimoji_cli {

struct DecodeSettings {
  bool one_code = false;
  bool char_refs = false;
  bool utf8 = false;  // the output's code: UTF-8, else Shift-JIS
  bool all_codes = false;  // detect every value's code (--codes), not only those needed
  bool euc = false;        // values left between EUC-JP and Shift-JIS are read as EUC-JP (--euc)
};

struct MessageDecoding {
  std::vector<int> detected;  // DetectCode of each value; with all_codes off, 0 for those not needed
  MessageCode code;           // valid with one_code
  bool undecided = false;     // a value stayed between EUC-JP and Shift-JIS

  // Working room, kept from message to message.
  std::vector<std::string_view> values;
  std::vector<ValueBytes> value_bytes;
  ValueRoom room;
};

// Puts the fields into record (its other members are the caller's) and its
// code name into record.code, and what was decided into out, whose room is
// kept from message to message.
void DecodeMessage(const FormFields& form, std::string_view charset, const DecodeSettings& settings,
                   Cp932Encoder& encoder, FormRecord& record, MessageDecoding& out);

}  // namespace kaimoji_cli
