#pragma once
// Shared by the fuzz programs: each one is
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//     return fuzz::Report(fuzz::CheckX(fuzz::Input(data, size)));
//   }
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/Checks.h"

namespace fuzz {

// The input as text. The fuzzers log thousands of errors a second, so the
// engine's log is silenced on first use.
inline std::string Input(const uint8_t* data, size_t size) {
  SilenceLog();
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Aborts with the check's complaint, so libFuzzer keeps the input as a crash.
inline int Report(const std::string& problem) {
  if (problem.empty()) return 0;
  std::fprintf(stderr, "fuzz check failed: %s\n", problem.c_str());
  std::abort();
}

}  // namespace fuzz
