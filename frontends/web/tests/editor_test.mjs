// Browser tests of the level editor (editor.html): a small level painted by
// touch, the solver's verdict read and its solution played to a win in the
// real game, the level shared and its link opened in a fresh page and won
// again, with the game's saved progress untouched; then damaged and hostile
// links, each refused with a clear message and nothing changed.
//
//   ROOKERY_URL=http://127.0.0.1:PORT/ ROOKERY_ARTIFACTS=DIR node --test editor_test.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

const URL_BASE = process.env.ROOKERY_URL || "http://127.0.0.1:8000/";
const ARTIFACTS = process.env.ROOKERY_ARTIFACTS || "web-artifacts";
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";
const EDITOR = new URL("editor.html?test", URL_BASE).href;
const PHONE = { width: 390, height: 844 };
const DRAFT = "rookeryEditorDraft";

let profile, context, page;
const problems = [];
let shots = 0;

async function shoot(name) {
  shots += 1;
  await page.screenshot({ path: path.join(ARTIFACTS, `editor-${String(shots).padStart(2, "0")}-${name}.png`) });
}

// Everything the game keeps in local storage (the editor's draft aside).
function savedProgress() {
  return page.evaluate((draft) => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key != draft) out[key] = localStorage.getItem(key);
    }
    return out;
  }, DRAFT);
}

async function openPage(url) {
  page = await context.newPage();
  page.on("console", (m) => {
    if (m.type() == "error") problems.push(`console: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  await page.goto(url);
}

async function tapCell(row, column) {
  const box = await page.locator(`#board .cell[data-row="${row}"][data-column="${column}"]`).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The board as the page shows it once it matches `rows` (a tap is handled a
// moment after it lands), or as it stands after a few seconds, for the assert.
async function boardShows(rows) {
  await page.waitForFunction((want) => {
    const got = [];
    for (const cell of document.querySelectorAll("#board .cell")) (got[cell.dataset.row] ||= []).push(cell.dataset.symbol);
    return got.map((r) => r.join(" ")).join("\n") == want.join("\n");
  }, rows, { timeout: 5000, polling: 50 }).catch(() => {});
  assert.deepEqual(await boardRows(), rows);
}

async function boardRows() {
  return page.evaluate(() => {
    const rows = [];
    for (const cell of document.querySelectorAll("#board .cell")) {
      (rows[cell.dataset.row] ||= []).push(cell.dataset.symbol);
    }
    return rows.map((r) => r.join(" "));
  });
}

async function verdict() {
  await page.waitForFunction(() => document.getElementById("summary").dataset.kind, null, { timeout: 10000 });
  return page.evaluate(() => document.getElementById("summary").textContent);
}

// A touch swipe on the game's canvas, from the hero towards `by`.
async function swipeHero(by) {
  await page.waitForFunction(() => RookeryTest.ready && RookeryTest.scene() == "custom" && RookeryTest.point("Hero"), null,
                             { timeout: 30000, polling: 100 });
  await page.waitForTimeout(1500); // the opening fade
  const from = await page.evaluate(() => RookeryTest.point("Hero"));
  const cdp = await context.newCDPSession(page);
  const at = (f) => [{ x: from.x + by.x * f, y: from.y + by.y * f, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (let step = 1; step <= 6; ++step) {
    await page.waitForTimeout(40);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(step / 6) });
  }
  await page.waitForTimeout(250);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function wonAndBack() {
  await page.waitForFunction(() => document.getElementById("game").hidden, null, { timeout: 30000 });
  assert.equal(await page.textContent("#message"), "You won the level.");
}

before(async () => {
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "rookery-editor-"));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--enable-unsafe-swiftshader"],
    viewport: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
});

after(async () => {
  await context?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

test("a painted level is solved, played to a win, shared and won again from its link", async () => {
  await openPage(EDITOR);
  // Progress of a player who reached level 30, which no custom level may touch.
  await page.evaluate(() => localStorage.setItem("rookery-test-progress", "level 30"));
  const progress = await savedProgress();

  await page.fill("#rows", "3");
  await page.dispatchEvent("#rows", "change");
  await page.tap('#palette button[data-tool="wall"]');
  for (let c = 1; c <= 3; ++c) await tapCell(2, c);
  await page.selectOption("#enemy-level", "0");
  await tapCell(1, 3);
  await boardShows(["# # # # #", "# H . E0 #", "# # # # #"]);
  assert.match(await page.inputValue("#text"), /board\n {2}# {2}# {2}# {2}# {2}#\n {2}# {2}H {2}\. {2}E0 #\n/);
  assert.equal(await verdict(), "won in 1 swipe: right");
  await shoot("painted");

  // The text side updates the board; undo brings the painted level back.
  await page.fill("#text", (await page.inputValue("#text")).replace("H  .  E0", "H  E0 ."));
  await page.waitForFunction(() => document.querySelector('#board [data-row="1"][data-column="2"]').dataset.symbol == "E0");
  await page.tap("#undo");
  await boardShows(["# # # # #", "# H . E0 #", "# # # # #"]);
  await page.waitForFunction(() => document.getElementById("summary").textContent == "won in 1 swipe: right");

  await page.tap("#show-steps");
  await page.tap("#step-next");
  await boardShows(["# # # # #", "# . . H #", "# # # # #"]);
  await page.waitForFunction(() => document.getElementById("step-label").textContent == "swipe 1 of 1: right", null, { timeout: 5000 });
  await shoot("solution-step");
  await page.tap("#step-close");

  await page.tap("#play");
  await swipeHero({ x: 80, y: 0 });
  await wonAndBack();
  await shoot("won");

  await page.tap("#share");
  await page.waitForSelector("#share-box:not([hidden])");
  const link = await page.inputValue("#link");
  assert.match(link, /editor\.html#level=[A-Za-z0-9_-]+$/);
  await page.close();

  await openPage(link.replace("#", "?test#"));
  await page.waitForSelector("#shared:not([hidden])");
  await boardShows(["# # # # #", "# H . E0 #", "# # # # #"]);
  await shoot("link-opened");
  await page.tap("#shared-play");
  await swipeHero({ x: 80, y: 0 });
  await wonAndBack();
  assert.deepEqual(await savedProgress(), progress, "the saved progress is untouched");
  assert.deepEqual(problems, []);
  await page.close();
});

// A link's payload from a version byte and raw deflate bytes.
const payload = (version, bytes) =>
  Buffer.concat([Buffer.from([version]), bytes]).toString("base64url");
const deflated = (text) => zlib.deflateRawSync(Buffer.from(text));

test("damaged or hostile links give a clear message and change nothing", async () => {
  await openPage(EDITOR);
  const draft = await page.evaluate((k) => localStorage.getItem(k), DRAFT);
  const progress = await savedProgress();
  const good = deflated("board\n  # H E0 #\n");
  const cases = [
    ["wrong version", payload(2, good), "the link is of version 2, which this editor cannot read"],
    ["truncated", payload(1, good.subarray(0, good.length - 4)), "the link is damaged or cut short"],
    ["one megabyte", "A".repeat(1024 * 1024), "the link is too long to hold a level"],
    ["not base64url", "AU+/", "the link holds no level"],
    ["invalid level", payload(1, deflated("board\n  # H Z #\n")), "level.txt:2:7: unknown legend character 'Z'"],
  ];
  for (const [name, fragment, message] of cases) {
    await page.goto("about:blank");
    await page.goto(EDITOR + "#level=" + fragment);
    await page.waitForSelector("#message:not([hidden])", { timeout: 10000 });
    const said = await page.textContent("#message");
    assert.ok(said.includes(message), `${name}: "${said}"`);
    assert.ok(await page.locator("#shared").isHidden(), `${name}: nothing offered to play`);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), DRAFT), draft, `${name}: the draft stays`);
  }
  await shoot("hostile-link");
  assert.deepEqual(await savedProgress(), progress);
  assert.deepEqual(problems, []);
});
