// The framework's exceptions, thrown as C++ exceptions.
#pragma once

#include <exception>

class CException : public std::exception {
 public:
  const char* what() const noexcept override { return "CException"; }
};
