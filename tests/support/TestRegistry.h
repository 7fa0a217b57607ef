#pragma once

// The test files of a folder's executable, by name (see TestMain.h).

namespace testmain {

using Entry = int (*)(int argc, char **argv);

// Registers the entry of the test file `file` (its __FILE__); answers a value
// only so that it can initialise a static.
int add(const char *file, Entry entry);

} // namespace testmain
