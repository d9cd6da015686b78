// The C heap's settings for the desktop programs, made first thing in main (the
// game's and the reference window's alike, so that the memory benchmark sets
// like beside like).
//
// glibc's malloc gives every thread that allocates an arena of its own, and a
// software GL driver starts a thread a core for each display it opens: dozens
// of arenas, each keeping what its thread freed. And after a large block is
// given back, malloc raises the size from which it maps blocks apart (and the
// free space it keeps before giving any back) up to that block's size, so the
// driver's compiler's and the sound synthesis's large passing blocks stay held
// once freed.
#pragma once

namespace rookery::desktop {

void ApplyMallocSettings();

}  // namespace rookery::desktop
