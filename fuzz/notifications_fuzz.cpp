// Pending-notification files, read as the desktop service reads its file.
#include "fuzz/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::Report(fuzz::CheckNotifications(fuzz::Input(data, size)));
}
