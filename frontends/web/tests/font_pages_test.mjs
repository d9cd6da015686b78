// The font atlas in two pages: a first start in the default language draws
// from rookery.data alone and fetches rookery-more.data (the other languages'
// letters) after its first frame; a start in another language holds its
// first frame behind the loading screen until those letters have come.
//
//   ROOKERY_URL=http://127.0.0.1:PORT/ node --test font_pages_test.mjs
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

const URL_BASE = process.env.ROOKERY_URL || "http://127.0.0.1:8000/";
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";

let browser;
before(async () => {
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ["--disable-gpu", "--enable-unsafe-swiftshader", "--no-first-run"],
  });
});
after(() => browser.close());

// A first start in a fresh profile, with the game's language saved as
// `language` (none: the default): when its first frame came and when
// rookery-more.data was asked for and had come, in ms after navigation.
async function firstStart(language) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  if (language) {
    await context.addInitScript((name) => {
      if (!localStorage.getItem("rookery.prefs")) localStorage.setItem("rookery.prefs", JSON.stringify({ languageName: name }));
    }, language);
  }
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  page.on("console", (line) => line.type() == "error" && problems.push(line.text()));
  await page.goto(new URL("?test&nosw", URL_BASE).href);
  await page.waitForFunction(() => window.RookeryTest && RookeryTest.ready, null, { timeout: 30000 });
  await page.waitForFunction(() => performance.getEntriesByName(new URL("rookery-more.data", location).href)[0]?.responseEnd > 0,
    null, { timeout: 30000 });
  const times = await page.evaluate(() => {
    const more = performance.getEntriesByName(new URL("rookery-more.data", location).href)[0];
    return { frame: performance.getEntriesByName("rookery-first-frame")[0].startTime, asked: more.startTime, came: more.responseEnd };
  });
  await context.close();
  assert.deepEqual(problems, [], `no errors in a start in ${language || "the default language"}`);
  return times;
}

test("rookery-more.data holds the rest of the font atlas", async () => {
  const response = await fetch(new URL("rookery-more.data", URL_BASE));
  const text = new TextDecoder("latin1").decode(await response.arrayBuffer());
  assert.match(text, /^rookery-pack 1\nfonts\/font-more\.png\n\d+\n/);
});

test("a first start in the default language draws before the other letters are asked for", async () => {
  const times = await firstStart(null);
  assert.ok(times.asked >= times.frame, `rookery-more.data asked for at ${times.asked} ms, first frame at ${times.frame} ms`);
});

test("a first start in another language shows its first frame only once its letters have come", async () => {
  const times = await firstStart("ft");
  assert.ok(times.came <= times.frame, `rookery-more.data came at ${times.came} ms, first frame at ${times.frame} ms`);
});
