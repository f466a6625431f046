// kaimoji-headless: Kaimoji on the headless front end, driven once as a user
// would: with a file argument that file is dropped on the window, and the
// edit box's text (Shift-JIS bytes) goes to standard output, or the text of
// the message box that opened to standard error. Then the window is closed;
// the exit status is the program's.
#include <iostream>
#include <string>

#include "app/CTheApp.h"
#include "platform/headless/Driver.h"
#include "resources/resource_ids.h"

int main(int argc, char** argv) {
  headless::Driver driver;
  driver.Start(KaimojiMain);
  if (argc > 1) {
    driver.Drop({argv[1]});
    if (const headless::BoxRecord* box = driver.OpenBox()) {
      std::cerr << box->text << '\n';
      driver.Answer(IDOK);
    } else {
      std::cout << driver.Text(IDC_EDIT1);
    }
  }
  driver.Close();
  return driver.Ended() ? driver.ExitCode() : 1;
}
