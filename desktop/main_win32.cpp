// kaimoji.exe: the program in a real window, on Windows.
#include <windows.h>

#include "app/CTheApp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return KaimojiMain(); }
