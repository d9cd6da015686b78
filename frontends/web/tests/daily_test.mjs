// The day's level and replay links in the browser: the game page makes the
// same day's level as the native generator for a year of dates; today's level,
// opened from level select and won by the hint's swipes (the solver's
// solution), gives a replay link that a fresh browser profile opens and
// watches win.
//
//   ROOKERY_URL=http://127.0.0.1:PORT/ ROOKERY_LEVELGEN=.../rookery-levelgen node --test daily_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, test } from "node:test";

import { chromium } from "playwright-core";

const URL_BASE = process.env.ROOKERY_URL || "http://127.0.0.1:8000/";
const ARTIFACTS = process.env.ROOKERY_ARTIFACTS || "web-artifacts";
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";
const LEVELGEN = process.env.ROOKERY_LEVELGEN;

const contexts = [];

// A browser of its own, as a player's fresh profile.
async function freshPage(address) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rookery-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  contexts.push({ context, profile });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  page.on("console", (m) => { if (m.type() == "error") errors.push(`console: ${m.text()}`); });
  await page.goto(new URL(address, URL_BASE).href);
  await page.waitForFunction(() => window.RookeryTest && RookeryTest.ready, null, { timeout: 30000 });
  return { page, errors };
}

after(async () => {
  for (const { context, profile } of contexts) {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

const scene = (page) => page.evaluate(() => RookeryTest.scene());
const waitForScene = (page, name, timeout = 30000) =>
  page.waitForFunction((n) => RookeryTest.scene() == n, name, { timeout, polling: 100 });

async function tap(page, objectPath) {
  const handle = await page.waitForFunction((p) => RookeryTest.point(p), objectPath, { timeout: 20000 });
  const at = await handle.jsonValue();
  await page.touchscreen.tap(at.x, at.y);
}

function dateAfter(first, days) {
  return new Date(Date.parse(first + "T00:00:00Z") + days * 86400000).toISOString().slice(0, 10);
}

test("the page makes the native generator's day's level for 365 dates", { skip: !LEVELGEN }, async () => {
  const { page, errors } = await freshPage("?test&nosw");
  const dates = Array.from({ length: 365 }, (_, i) => dateAfter("2027-01-04", i));
  const inBrowser = await page.evaluate((dates) =>
    dates.map((d) => Module.ccall("rookery_daily_level", "string", ["string"], [d])), dates);
  dates.forEach((date, i) => {
    const native = execFileSync(LEVELGEN, ["--daily", date], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    assert.equal(inBrowser[i], native, `the day's level of ${date}`);
  });
  assert.deepEqual(errors, []);
});

test("today's level won by the solver's swipes gives a replay link that wins in a fresh profile", async () => {
  const { page, errors } = await freshPage("?test&nosw");
  await waitForScene(page, "1");
  await tap(page, "b_select");
  await waitForScene(page, "Level");
  await tap(page, "b_today");
  await waitForScene(page, "daily");
  await page.screenshot({ path: path.join(ARTIFACTS, "daily-today.png") });
  // The hint shows the next swipe of a shortest win; a second press plays it.
  for (let i = 0; i < 60 && (await scene(page)) == "daily"; ++i) {
    await page.keyboard.press("KeyH");
    await page.waitForTimeout(250);
    await page.keyboard.press("KeyH");
    await page.waitForTimeout(1200);
  }
  await waitForScene(page, "Level");
  await page.waitForSelector("#send-replay:not([hidden])", { timeout: 5000 });
  await page.screenshot({ path: path.join(ARTIFACTS, "daily-won-send-replay.png") });
  const link = await page.evaluate(() => RookeryReplay.link());
  assert.match(link, /#level=[A-Za-z0-9_-]+&swipes=[0-9UDLR]+$/);
  assert.deepEqual(errors, []);

  const { page: other, errors: otherErrors } = await freshPage(link.replace("#", "?test&nosw#"));
  await waitForScene(other, "custom");
  await other.waitForFunction(() => /^(回放|replay)/.test(RookeryTest.text("t_replay")), null, { timeout: 10000 });
  await other.screenshot({ path: path.join(ARTIFACTS, "daily-replay-playing.png") });
  await other.waitForFunction(
    () => ["轮到你了，试试看", "try it yourself"].includes(RookeryTest.text("t_replay")), null,
    { timeout: 90000, polling: 200 });
  await other.screenshot({ path: path.join(ARTIFACTS, "daily-replay-won.png") });
  assert.equal(await other.evaluate(() => localStorage.getItem("rookery.prefs")), null,
    "a replay keeps nothing");
  assert.deepEqual(otherErrors, []);
});
