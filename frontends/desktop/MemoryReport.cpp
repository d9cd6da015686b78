/*
 * Builds one line of text from the kernel's figures in /proc/self/status, glibc's malloc
 * statistics and the caller's count of GL bytes. Each status figure opens the file afresh, so the
 * figures are moments apart.
 */
#include "frontends/desktop/MemoryReport.h"

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace rookery::desktop {
namespace {

std::string Mib(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", bytes / 1048576.0);
  return text;
}

// A line of /proc/self/status in bytes ("VmRSS:  1234 kB"), 0 where missing.
double StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The colon and the match at position 0 rule out longer keys; stod skips the blanks and stops
    // before "kB", so 1234 kB gives 1263616.
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) * 1024.0;
  }
  return 0;
}

// malloc_info's XML names each arena once as <heap nr="...">.
int Arenas() {
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  if (!out) return 0;
  malloc_info(0, out);
  // Closing flushes the stream, which sets text and size; the buffer is then ours to free.
  std::fclose(out);
  const std::string xml(text, size);
  std::free(text);
  int arenas = 0;
  for (size_t at = xml.find("<heap nr="); at != std::string::npos;
       at = xml.find("<heap nr=", at + 1))
    ++arenas;
  return arenas;
}

}  // namespace

std::string DescribeMemory(size_t glBytes) {
  // Blocks mapped apart (hblkhd) are in neither uordblks nor arena, so they are added to both sums
  // below.
  const struct mallinfo2 heap = mallinfo2();
  std::ostringstream text;
  text << "memory: resident " << Mib(StatusBytes("VmRSS")) << " MiB (peak "
       << Mib(StatusBytes("VmHWM")) << "; anonymous " << Mib(StatusBytes("RssAnon")) << ", files "
       << Mib(StatusBytes("RssFile")) << ", shared " << Mib(StatusBytes("RssShmem")) << "), heap "
       << Mib(static_cast<double>(heap.uordblks + heap.hblkhd)) << " MiB in use of "
       << Mib(static_cast<double>(heap.arena + heap.hblkhd)) << " MiB held in " << Arenas()
       << " arenas, GL buffers and textures " << Mib(static_cast<double>(glBytes)) << " MiB";
  return text.str();
}

}  // namespace rookery::desktop
