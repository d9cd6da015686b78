// The web game and the editor in a browser that blocks site data (Chromium's
// "Block sites from saving data", as some private modes and sandboxed frames
// do): touching local or session storage throws there. Both must run, and say
// that what the player makes will not be kept.
//
//   ROOKERY_URL=http://127.0.0.1:PORT/ ROOKERY_ARTIFACTS=DIR node --test storage_test.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

const URL_BASE = process.env.ROOKERY_URL || "http://127.0.0.1:8000/";
const ARTIFACTS = process.env.ROOKERY_ARTIFACTS || "web-artifacts";
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";

let profile, context;

before(async () => {
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "rookery-chromium-"));
  // The browser's own setting, as the player would set it: no site may keep data.
  fs.mkdirSync(path.join(profile, "Default"));
  fs.writeFileSync(path.join(profile, "Default", "Preferences"),
    JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
});

after(async () => {
  await context?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

async function open(address) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  page.on("console", (m) => { if (m.type() == "error") errors.push(`console: ${m.text()}`); });
  await page.goto(new URL(address, URL_BASE).href);
  return { page, errors };
}

test("the storage really is blocked in this browser", async () => {
  const { page } = await open("?test&nosw");
  const refused = await page.evaluate(() => {
    try {
      localStorage.getItem("x");
      return false;
    } catch {
      return true;
    }
  });
  assert.ok(refused, "localStorage must throw, or this file tests nothing");
  await page.close();
});

test("the game starts, plays level 1 and says progress cannot be saved", async () => {
  const { page, errors } = await open("?test");
  await page.waitForFunction(() => window.RookeryTest && RookeryTest.ready, null, { timeout: 30000 });
  await page.waitForFunction(() => RookeryTest.scene() == "1", null, { timeout: 30000 });
  await page.waitForFunction(() => RookeryTest.text("t_saveNotice") != "", null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => RookeryTest.text("t_saveNotice")), "无法保存进度");
  await page.screenshot({ path: path.join(ARTIFACTS, "storage-blocked-game.png") });
  // The game's one line for it, once however often it tries again.
  assert.deepEqual(errors,
    ["console: local storage item rookery.prefs: cannot save preferences; changes are kept in memory only"]);
  await page.close();
});

test("the editor shows its board, takes edits and says once that the draft is not kept", async () => {
  const { page, errors } = await open("editor.html");
  await page.waitForSelector("#board .cell", { timeout: 30000 });
  const note = () => page.evaluate(() => document.getElementById("message").hidden ? "" :
    document.getElementById("message").textContent);
  assert.match(await note(), /draft will not be kept/);
  const before = await page.inputValue("#text");
  await page.tap('#palette button[data-tool="wall"]');
  const floor = await page.locator("#board .cell.floor").first().boundingBox();
  await page.touchscreen.tap(floor.x + floor.width / 2, floor.y + floor.height / 2);
  await page.waitForFunction((b) => document.getElementById("text").value != b, before, { timeout: 5000 });
  assert.match(await note(), /draft will not be kept/);
  await page.screenshot({ path: path.join(ARTIFACTS, "storage-blocked-editor.png") });
  assert.deepEqual(errors, []);
  await page.close();
});
