// `rookery --web`: builds the web game from the source tree it was built from
// (the `web` CMake preset; nothing is done when it is up to date), then serves
// it on 127.0.0.1 and prints the address.
#pragma once

namespace rookery::desktop {

// `port` 0 picks a free one. Returns only on failure, with the exit status.
int BuildAndServeWeb(int port);

}  // namespace rookery::desktop
