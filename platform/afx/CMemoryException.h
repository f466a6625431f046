#pragma once

#include "platform/afx/CException.h"

// An allocation of the framework (a CString buffer) failed.
class CMemoryException : public CException {
 public:
  const char* what() const noexcept override { return "CMemoryException"; }
};
