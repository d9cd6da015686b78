// The headless runner's input scripts.
#include "fuzz/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::Report(fuzz::CheckScript(fuzz::Input(data, size)));
}
