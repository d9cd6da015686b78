// Scene files, read into a fresh world with the game's content folder for includes.
#include "fuzz/FuzzMain.h"
#include "game/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string contentRoot = game::DefaultContentRoot();
  return fuzz::Report(fuzz::CheckScene(fuzz::Input(data, size), contentRoot));
}
