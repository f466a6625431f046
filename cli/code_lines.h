// --codes: one line "field N: C NAME" per value on standard error.
#pragma once

#include <cstddef>

#include "engine/form_decoder.h"

namespace kaimoji_cli {

class CodeLines : public jconv::CodeObserver {
 public:
  void OnValueCode(std::size_t field, int code) override;
};

}  // namespace kaimoji_cli
