// What the game's own memory is made of, for --stats and the memory benchmark
// (scripts/start_and_memory.sh, which sets the game's line beside the lit mesh
// window's): the process's resident and peak memory, the resident part that is
// its own (anonymous), the libraries' mapped files and what it shares (the
// window's image with the X server), the C heap (in use, and held from the
// system in how many malloc arenas) and the bytes the renderer has given the
// GL driver (a software driver keeps them in its heap too).
#pragma once

#include <cstddef>
#include <string>

namespace rookery::desktop {

// "memory: resident 98.1 MiB (peak 101.0; anonymous 40.1, files 55.0, shared
// 3.0), heap 6.2 MiB in use of 9.8 MiB held in 3 arenas, GL buffers and
// textures 1.4 MiB"
std::string DescribeMemory(size_t glBytes);

}  // namespace rookery::desktop
