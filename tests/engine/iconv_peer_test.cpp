// Every two-byte character of JIS X 0208 (rows 1 to 84) that glibc's iconv
// converts from EUC-JP to SHIFT_JIS converts to the same two bytes here,
// from EUC-JP and from ISO-2022-JP.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "tests/support/bytes.h"
#include "engine/jconv.h"

using kaimoji_test::ToHex;

namespace {

// The peer's conversion, or the empty string when it refuses the input.
std::string PeerToShiftJis(const std::string& euc) {
  iconv_t cd = iconv_open("SHIFT_JIS", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  std::string in = euc;
  char out[16];
  char* inPtr = in.data();
  char* outPtr = out;
  size_t inLeft = in.size(), outLeft = sizeof out;
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return {};
  return std::string(out, static_cast<size_t>(outPtr - out));
}

std::string FromEuc(const std::string& euc) {
  std::string destination(euc.size() + 1, '\0');
  jconv::EUC2ShiftJIS(euc.c_str(), destination.data());
  return destination.c_str();
}

std::string FromJis(std::string jis) {
  std::string destination(jis.size() + 1, '\0');
  jconv::JIS2ShiftJIS(jis.data(), destination.data());
  return destination.c_str();
}

TEST(IconvPeer, EveryJisX0208CharacterAgrees) {
  int compared = 0;
  for (int row = 1; row <= 84; ++row) {
    for (int cell = 1; cell <= 94; ++cell) {
      const char j1 = static_cast<char>(0x20 + row), j2 = static_cast<char>(0x20 + cell);
      const std::string euc = {static_cast<char>(j1 | 0x80), static_cast<char>(j2 | 0x80)};
      const std::string peer = PeerToShiftJis(euc);
      if (peer.size() != 2) continue;
      ++compared;
      EXPECT_EQ(ToHex(FromEuc(euc)), ToHex(peer)) << "EUC-JP " << ToHex(euc);
      const std::string jis = std::string("\x1B$B") + j1 + j2 + "\x1B(B";
      EXPECT_EQ(ToHex(FromJis(jis)), ToHex(peer)) << "ISO-2022-JP " << ToHex(jis);
    }
  }
  EXPECT_GT(compared, 6800);  // the peer knows the whole set of 6,879 characters
}

}  // namespace
