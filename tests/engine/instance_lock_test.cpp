// The lock on the data folder: when the folder cannot be made, the line says
// what stopped it, not what the missing folder then made the lock fail with.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "engine/InstanceLock.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

// A parent the player may not write in. Root may write anywhere, so a root
// run plays the part of a plain user ("nobody") in the child process.
void BecomePlainUser() {
  if (geteuid() == 0 && setgid(65534) == 0) static_cast<void>(setuid(65534));
}

TEST(InstanceLockDeathTest, AFolderThatCannotBeMadeIsNamedWithItsCause) {
  rookery_test::TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string parent = (dir.path() / "shared").string();
  ASSERT_EQ(mkdir(parent.c_str(), 0555), 0);
  const std::string folder = parent + "/rookery";
  EXPECT_EXIT(
      {
        BecomePlainUser();
        const eng::LogCapture log;
        const auto lock = eng::InstanceLock::OnFolder(folder);
        for (const auto& line : log.Lines()) std::cerr << line.text << "\n";
        std::exit(lock ? 0 : 1);
      },
      testing::ExitedWithCode(0),
      "cannot lock \\(cannot create .*/shared/rookery \\(Permission denied\\)\\)");
}

}  // namespace
