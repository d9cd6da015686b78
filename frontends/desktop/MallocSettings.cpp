#include "frontends/desktop/MallocSettings.h"

#include <malloc.h>

namespace rookery::desktop {

void ApplyMallocSettings() {
  // One arena for every thread: the driver's threads allocate little, and
  // what one thread frees another can use again (the game's peak 1.9 MiB
  // lower, the lit mesh window's 0.4).
  mallopt(M_ARENA_MAX, 1);
  // Fixed at glibc's starting values, so that a large block is always mapped
  // apart and given back when freed, and free space at the heap's top beyond
  // 128 KiB is given back.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

}  // namespace rookery::desktop
