// Preference documents, fed to the store as what its backend holds.
#include "fuzz/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::Report(fuzz::CheckPreferences(fuzz::Input(data, size)));
}
