// Prints the ANSI code page of the Wine session, which the Windows tests
// need to be 932.
#include <windows.h>

#include <cstdio>

int main() {
  std::printf("%u\n", GetACP());
  return 0;
}
