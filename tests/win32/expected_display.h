// What the edit box is to show for a form message: the engine's own display
// text (the engine's tests hold it to the rules; these tests hold the window
// to the engine), and the mails the tests feed the window.
#pragma once

#include <string>

namespace win32_test {

std::string ExpectedDisplay(const std::string& message);

// The sample mails of samples/, as they arrive.
std::string JisMail();       // inquiry-jis.txt
std::string EucMail();       // order-euc.txt
std::string ShiftJisMail();  // feedback-sjis.txt

// Exactly `size` bytes of fields "a=b&a=b&...", the last value padded with "x".
std::string FieldsOfSize(std::size_t size);

}  // namespace win32_test
