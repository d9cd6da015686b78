#pragma once
// Starting other programs on the desktop: always an argument vector handed to
// posix_spawnp (the first argument looked up on the PATH), never a shell, so
// nothing in an argument is ever read as a command.
#include <chrono>
#include <string>
#include <vector>

namespace rookery::desktop {

// Runs `args` with its output discarded and waits for it; true when it ran and
// exited with status 0. With a `limit`, a program still running then is
// killed and counts as failed.
bool RunProgram(const std::vector<std::string>& args,
                std::chrono::milliseconds limit = std::chrono::milliseconds::zero());

// Starts `args` and returns at once; the child is reaped in the background.
// False when it could not be started.
bool StartProgram(const std::vector<std::string>& args);

// How long notify-send may take: a desktop without a notification service
// makes it wait on D-Bus for about half a minute.
constexpr std::chrono::milliseconds kNotifySendLimit{10'000};

// Shows a notification through `notify-send`, the title and text passed as
// arguments after "--" (so a title that starts with "-" stays a title). False
// when notify-send is missing, fails or is still running after `limit`.
bool NotifySend(const std::string& title, const std::string& text,
                std::chrono::milliseconds limit = kNotifySendLimit);

}  // namespace rookery::desktop
