// Makes the file layer fail as a broken disk would: the test program's own
// write, fsync and close take the C library's place for all code linked into
// it, and fail once when armed.
#pragma once

namespace app_test {

enum class FileCall { Write, Fsync, Close };

// The next write to a file (not to the standard streams), or the next fsync
// or close of the next file written, fails with `error`. A failing close
// still closes.
void FailNextFileCall(FileCall call, int error);

}  // namespace app_test
