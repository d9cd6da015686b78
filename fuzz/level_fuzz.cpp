// Level files: parsed and validated as the level builder and rookery-check do.
#include "fuzz/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::Report(fuzz::CheckLevelText(fuzz::Input(data, size)));
}
