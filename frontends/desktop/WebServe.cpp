/*
 * Configures the web build if needed, builds it through the shell, then replaces this process with
 * the Python server. Each step needs the one before, so a failure prints a message and returns 1.
 */
#include "frontends/desktop/WebServe.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace rookery::desktop {
namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote closes the string, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool Run(const std::string& command) {
  // std::endl flushes, so this line appears before the command's own output.
  std::cout << "+ " << command << std::endl;
  return std::system(command.c_str()) == 0;
}

}  // namespace

int BuildAndServeWeb(int port) {
  namespace fs = std::filesystem;
  const fs::path source = ROOKERY_SOURCE_DIR;
  if (!fs::exists(source / "CMakePresets.json")) {
    std::cerr << "rookery --web: the source tree " << source << " is not there any more\n";
    return 1;
  }
  const std::string cd = "cd " + Quoted(source.string()) + " && ";
  const bool configured = fs::exists(source / "build/web/build.ninja");
  if ((!configured && !Run(cd + "cmake --preset web")) ||
      !Run(cd + "cmake --build --preset web --target rookery_site")) {
    std::cerr << "rookery --web: the web build failed (see above)\n";
    return 1;
  }
  const std::string server = (source / "frontends/web/serve.py").string();
  const std::string site = (source / "build/web/frontends/web/site").string();
  const std::string portText = std::to_string(port);
  execlp("python3", "python3", server.c_str(), site.c_str(), "--port", portText.c_str(),
         static_cast<char*>(nullptr));
  // Reached only when execlp fails, since a successful call does not return.
  std::cerr << "rookery --web: cannot start python3 for the web server\n";
  return 1;
}

}  // namespace rookery::desktop
