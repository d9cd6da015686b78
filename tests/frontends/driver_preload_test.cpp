// The desktop game's GL driver, opened and warmed up on a worker ahead of its
// window. The warm-up fails without a word by design (the start then goes as
// without it), so a warm-up that never happens would only show as a slower
// start: where an offscreen GL ES 3 context can be made, it must draw. And
// letting it go must not wait for a release that never came (a start that
// failed before its renderer was made).
#include <gtest/gtest.h>

#include "frontends/desktop/DriverPreload.h"
#include "frontends/render/offscreen/OffscreenContext.h"

namespace {

using rookery::desktop::DriverPreload;

TEST(DriverPreload, DrawsWhereAnOffscreenContextCanBeMade) {
  try {
    rookery::render::OffscreenContext probe(1, 1);
  } catch (const std::exception& error) {
    GTEST_SKIP() << "no offscreen GL ES 3: " << error.what();
  }
  DriverPreload driver;
  driver.Wait();
  EXPECT_TRUE(driver.WarmedUp());
  driver.Release();
}

TEST(DriverPreload, LetsGoWithoutWaitOrRelease) {
  { const DriverPreload unused; }
  DriverPreload driver;
  driver.Wait();
  driver.Release();
  driver.Release();
}

}  // namespace
