// What the program needs of its standard streams beyond reading and writing.
#pragma once

namespace kaimoji_cli {

// Makes standard input and output carry bytes as they are (Windows would
// otherwise turn LF into CR LF and stop reading at a Ctrl-Z) and, where
// standard output or error is a console, makes it show UTF-8 for the run.
void PrepareStandardStreams();

// Whether standard output is a terminal (on Windows: a console).
bool StandardOutputIsTerminal();

}  // namespace kaimoji_cli
