#pragma once
// sarvo-run --drive: runs an application on the headless display with a
// manual clock and, once its main window is shown, runs a test script in the
// same engine with a global Test object that finds widgets by their script
// path and drives them through the display's input path. Results are
// printed as TAP on standard output.

#include "SarvoRunner.h"

namespace sarvo::run {

// The process's exit status: 0 when the script ran to its end and every
// check passed, 1 when a check failed, 2 when the script threw, could not
// be read, or the application did not come up.
int Drive(Options options);

}  // namespace sarvo::run
