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
  // The palette and the board are made once the solver's worker has brought
  // the pieces; an edit made before then is made to a board not yet read.
  await page.waitForSelector("#palette button", { state: "attached", timeout: 30000 });
}

// The board is drawn anew on every change: a cell found just before is
// measured again until it stands.
async function cellBox(row, column) {
  await page.locator("#board").scrollIntoViewIfNeeded();
  const cell = page.locator(`#board .cell[data-row="${row}"][data-column="${column}"]`);
  for (let tries = 0; ; ++tries) {
    const box = await cell.boundingBox().catch(() => null);
    if (box || tries == 20) return box;
    await page.waitForTimeout(50);
  }
}

async function tapCell(row, column) {
  const box = await cellBox(row, column);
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
    ["longer than an address", "A".repeat(1536 * 1024 + 1), "the link is too long to hold a level"],
    ["unpacks past a level", payload(1, deflated(".".repeat(1024 * 1024 + 1))), "the link's level is longer than a level can be"],
    ["not base64url", "AU+/", "the link holds no level"],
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
  await page.close();
});

test("a link with mistakes opens them marked, keeps the draft, and a new link opens in the open tab", async () => {
  await openPage(EDITOR);
  const draft = await page.inputValue("#text");
  await page.evaluate((f) => { location.hash = "level=" + f; }, payload(1, deflated("board\n  # H Z #\n")));
  await page.waitForSelector("#message:not([hidden])", { timeout: 10000 });
  assert.match(await page.textContent("#message"), /mistakes, marked on the board/);
  assert.equal(await page.inputValue("#text"), "board\n  # H Z #\n");
  assert.equal(await page.textContent("#problems"), "line 2, column 7: unknown legend character 'Z'\n");
  assert.deepEqual(await page.$$eval("#board .cell.faulty", (cells) => cells.map((c) => c.dataset.symbol)), ["Z"]);
  assert.ok(await page.locator("#shared").isHidden());
  await shoot("link-with-mistakes");

  await page.evaluate((f) => { location.hash = "level=" + f; }, payload(1, deflated("board\n  # H E0 #\n")));
  await page.waitForSelector("#shared:not([hidden])", { timeout: 10000 });
  await boardShows(["# H E0 #"]);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), DRAFT) ?? draft, draft, "the draft stays");
  assert.deepEqual(problems, []);
  await page.close();
});

// The summary once the solver has answered for the board as it stands.
async function settledVerdict() {
  await page.waitForFunction(() => document.getElementById("summary").dataset.kind, null, { timeout: 10000 });
  return page.evaluate(() => ({
    kind: document.getElementById("summary").dataset.kind,
    summary: document.getElementById("summary").textContent,
  }));
}

async function setText(text) {
  await page.evaluate((t) => {
    const box = document.getElementById("text");
    box.value = t;
    box.dispatchEvent(new Event("input"));
  }, text);
}

const WON = "board\n  # # # # #\n  # H . E0 #\n  # # # # #\n";

// The step view's words for each step of the verdict, from the start on.
async function toldSteps() {
  await page.tap("#show-steps");
  await page.waitForSelector("#steps:not([hidden])");
  const told = [await page.textContent("#step-told")];
  const n = await page.evaluate(() => Number(/\((\d+) swipes\)/.exec(document.getElementById("step-label").textContent)[1]));
  for (let i = 1; i <= n; ++i) {
    await page.tap("#step-next");
    await page.waitForFunction((i) => document.getElementById("step-label").textContent.startsWith(`swipe ${i} of`), i);
    told.push(await page.textContent("#step-told"));
  }
  await page.tap("#step-close");
  return told;
}

test("the solver's worker tells the states searched and the seconds while a long search runs", async () => {
  await openPage(EDITOR);
  // Two guards, two levers, two barrels, no win: over 300,000 states, seconds of search.
  const text = fs.readFileSync(new URL("../../../bench/hard/12.txt", import.meta.url), "utf8");
  const { reports, verdict } = await page.evaluate((text) => new Promise((resolve) => {
    const reports = [];
    const w = new Worker("solver-worker.js");
    w.onmessage = (e) => {
      if (e.data.ready) return w.postMessage({ id: 7, text, name: "level" });
      if (e.data.verdict === undefined) return reports.push(e.data);
      w.terminate();
      resolve({ reports, verdict: e.data.verdict });
    };
  }), text);
  // No win, or no answer within the limit on a slow machine: an answer all the same.
  assert.ok(["cannot", "limited"].includes(verdict.kind), verdict.kind);
  assert.ok(reports.length >= 2, `${reports.length} reports`);
  for (const [i, r] of reports.entries()) {
    assert.equal(r.id, 7);
    if (i > 0) assert.ok(r.states > reports[i - 1].states && r.seconds > reports[i - 1].seconds);
  }
  assert.ok(reports.at(-1).states <= verdict.explored);
  assert.deepEqual(problems, []);
  await page.close();
});

test("the step view names what each swipe does, and a level that cannot be won opens its closest board", async () => {
  await openPage(EDITOR);
  await setText("board\n  # # # # #\n  # H S E2 #\n  # # # # #\n");
  assert.equal((await settledVerdict()).summary, "won in 2 swipes: right, right");
  assert.equal(await page.textContent("#show-steps"), "Show the solution step by step");
  assert.deepEqual(await toldSteps(), ["the board as drawn", "right: takes the sword (hero level 2)",
    "right: beats the level 2 enemy; the level is won (hero level 2)"]);

  await setText("board\n  # # # # # #\n  # E1 H S E5 #\n  # # # # # #\n");
  const why = "closest: after 1 swipe, still to deal with: the level 5 enemy at row 2, column 5, " +
    "stronger than the hero can become (level 2 at most)";
  assert.deepEqual(await settledVerdict(), { kind: "cannot", summary: `cannot be won\n${why}` });
  assert.equal(await page.textContent("#show-steps"), "Show the closest board step by step");
  assert.deepEqual(await toldSteps(), [why, "left: beats the level 1 enemy (hero level 1)"]);
  await shoot("closest-board");
  assert.deepEqual(problems, []);
  await page.close();
});

test("an edit puts the verdict and the step view aside at once; the text box and the board share one undo", async () => {
  await openPage(EDITOR);
  await setText(WON);
  assert.equal((await settledVerdict()).summary, "won in 1 swipe: right");
  await page.tap("#show-steps");
  await page.waitForSelector("#steps:not([hidden])");
  const after = await page.evaluate(() => {
    const box = document.getElementById("text");
    box.value = box.value.replace("E0", "E1");
    box.dispatchEvent(new Event("input"));
    return { summary: document.getElementById("summary").textContent, steps: document.getElementById("steps").hidden,
      solution: document.getElementById("show-steps").hidden };
  });
  assert.deepEqual(after, { summary: "Working out the verdict…", steps: true, solution: true });
  assert.equal((await settledVerdict()).summary, "won in 1 swipe: right");

  // Typed text and a press of Ctrl+Z before the box's edit is taken: one undo
  // takes back the typing, board and text alike, and one redo brings it again.
  const before = await page.inputValue("#text");
  await page.focus("#text");
  await page.keyboard.press("Control+End");
  await page.keyboard.type("; a note");
  await page.keyboard.press("Control+Z");
  assert.equal(await page.inputValue("#text"), before);
  await page.keyboard.press("Control+Shift+Z");
  assert.equal(await page.inputValue("#text"), before + "; a note");
  await page.keyboard.press("Control+Z");
  assert.equal(await page.inputValue("#text"), before);
  await page.keyboard.press("Control+Z");
  await boardShows(["# # # # #", "# H . E0 #", "# # # # #"]);
  assert.deepEqual(problems, []);
  await page.close();
});

test("resizing keeps the format's limits, from either edge, and names the pieces it leaves out", async () => {
  await openPage(EDITOR);
  await setText(fs.readFileSync(new URL("../../../content/levels/5.txt", import.meta.url), "utf8"));
  await page.waitForFunction(() => document.getElementById("rows").value == "18");
  await page.fill("#columns", "5");
  await page.dispatchEvent("#columns", "change");
  await page.waitForFunction(() => document.querySelectorAll("#board .cell").length == 90);
  assert.equal(await page.inputValue("#rows"), "18");
  assert.equal((await boardRows())[17], "H . . # #");
  assert.ok(await page.locator("#message").isHidden(), "nothing was left out");

  await page.selectOption("#edge", "start");
  await page.fill("#rows", "17");
  await page.dispatchEvent("#rows", "change");
  await page.waitForFunction(() => document.querySelectorAll("#board .cell").length == 85);
  assert.equal(await page.textContent("#message"), "The smaller board left out a piece: E1. Undo brings it back.");
  await page.fill("#columns", "6");
  await page.dispatchEvent("#columns", "change");
  await page.waitForFunction(() => document.querySelectorAll("#board .cell").length == 102);
  assert.equal((await boardRows())[16], "# H . . # #");
  await page.tap("#undo");
  await page.tap("#undo");
  await page.waitForFunction(() => document.querySelectorAll("#board .cell").length == 90);
  assert.equal((await boardRows())[0], ". # E1 # #");
  assert.deepEqual(problems, []);
  await page.close();
});

test("only a level that opens is shared; a long one opens from its link with its verdict hidden until asked", async () => {
  await openPage(EDITOR);
  await setText("board\n  # H Z #\n");
  await settledVerdict();
  await page.tap("#share");
  await page.waitForSelector("#message:not([hidden])");
  assert.match(await page.textContent("#message"), /cannot be shared until its mistakes are mended/);
  assert.ok(await page.locator("#share-box").isHidden());

  // Far longer than a board needs: notes that a designer may write.
  let notes = "";
  for (let i = 0; notes.length < 100 * 1024; ++i) notes += `; note ${i}: ${(i * 7919).toString(36)}\n`;
  await setText(notes + WON);
  assert.equal((await settledVerdict()).summary, "won in 1 swipe: right");
  await page.tap("#share");
  await page.waitForSelector("#share-box:not([hidden])");
  await page.tap("#copy");
  await page.waitForSelector("#copied:not([hidden])");
  assert.match(await page.textContent("#copied"), /Copied|copy it/);
  const link = await page.inputValue("#link");
  await page.close();

  await openPage(link.replace("#", "?test#"));
  await page.waitForSelector("#shared:not([hidden])", { timeout: 10000 });
  assert.equal(await page.inputValue("#text"), notes + WON);
  assert.match(await page.textContent("#summary"), /stay hidden until you ask/);
  assert.ok(await page.locator("#show-steps").isHidden(), "no solution offered");
  await shoot("shared-verdict-hidden");
  await page.tap("#shared-edit");
  await page.tap("#reveal");
  assert.equal(await page.textContent("#summary"), "won in 1 swipe: right");
  assert.ok(await page.locator("#show-steps").isVisible());
  assert.deepEqual(problems, []);
  await page.close();
});

test("the player's drafts stay their own: a changed shared level is a new draft, and two tabs follow each other", async () => {
  await openPage(EDITOR);
  await setText(WON);
  await page.waitForFunction(([k, won]) => localStorage.getItem(k) == won, [DRAFT, WON]);
  const mine = WON;
  const other = await context.newPage();
  await other.goto(EDITOR);
  await other.waitForFunction(() => document.querySelectorAll("#board .cell").length == 15);

  // A shared level opened in a third tab and changed once.
  const shared = await context.newPage();
  await shared.goto(EDITOR + "#level=" + payload(1, deflated("board\n  # H . E0 #\n")));
  await shared.waitForSelector("#shared:not([hidden])", { timeout: 10000 });
  await shared.tap("#shared-edit");
  await shared.tap('#palette button[data-tool="wall"]');
  const cell = await shared.locator('#board .cell[data-row="0"][data-column="2"]').boundingBox();
  await shared.touchscreen.tap(cell.x + cell.width / 2, cell.y + cell.height / 2);
  await shared.waitForFunction((k) => localStorage.getItem(k + ":Shared level")?.includes("H  #  E0"), DRAFT);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), DRAFT), mine, "the player's draft is untouched");
  assert.deepEqual(await shared.$$eval("#drafts option", (o) => o.map((x) => x.value)), ["My level", "Shared level"]);
  await shared.reload();
  await shared.waitForFunction(() => document.getElementById("drafts").value == "Shared level");
  assert.ok(await shared.locator("#shared").isHidden(), "a reload opens the draft, not the link again");
  await shared.close();

  // Two tabs on one draft: a change in one shows in the other.
  await page.tap('#palette button[data-tool="wall"]');
  await tapCell(1, 2);
  await other.waitForFunction(() => document.querySelector('#board .cell[data-row="1"][data-column="2"]').dataset.symbol == "#",
                              null, { timeout: 5000 });
  await other.close();
  assert.deepEqual(problems, []);
  await page.close();
});

test("with site storage full the edit and its verdict show first, then the draft is said not to be stored", async () => {
  await openPage(EDITOR);
  await setText(WON);
  assert.equal((await settledVerdict()).summary, "won in 1 swipe: right");
  const filled = await page.evaluate(() => {
    let n = 0;
    for (let size = 4 << 20; size >= 16; size >>= 1) {
      try {
        for (;;) localStorage.setItem(`filler-${n++}`, "x".repeat(size));
      } catch {}
    }
    return n;
  });
  // A second hero, and a note that makes the text longer than the stored one.
  await setText(WON.replace(". E0", "H E0") + "; two heroes\n");
  assert.deepEqual(await settledVerdict(), { kind: "invalid", summary: "The level has mistakes:" });
  assert.match(await page.textContent("#message"), /could not be stored: the browser's storage for this site is full/);
  assert.ok(await page.isEnabled("#undo"));
  await shoot("storage-full");
  await page.evaluate((n) => { for (let i = 0; i < n; ++i) localStorage.removeItem(`filler-${i}`); }, filled);
  await page.tap("#undo");
  await page.waitForFunction(() => document.getElementById("message").hidden);
  assert.deepEqual(problems, []);
  await page.close();
});

test("a text past the size limit is refused before the solver runs, and is not stored as the draft", async () => {
  await openPage(EDITOR);
  await setText(WON);
  await settledVerdict();
  const draft = await page.evaluate((k) => localStorage.getItem(k), DRAFT);
  await setText("; " + "x".repeat(1536 * 1024) + "\n" + WON);
  assert.equal((await settledVerdict()).kind, "invalid");
  assert.equal(await page.textContent("#problems"), "the level is larger than 1048576 bytes; a level file is far smaller");
  assert.match(await page.textContent("#message"), /larger than a level can be/);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), DRAFT), draft);
  await page.tap("#undo");
  assert.equal((await settledVerdict()).summary, "won in 1 swipe: right");
  assert.deepEqual(problems, []);
  await page.close();
});

test("designer's tools: right-click erases, keys choose tools, and a solution plays from any step", async () => {
  await openPage(EDITOR);
  await setText("board\n  # # # # # #\n  # H . . E0 #\n  # # # # # #\n");
  assert.equal((await settledVerdict()).summary, "won in 1 swipe: right");
  await page.keyboard.press("#");
  assert.equal(await page.getAttribute("#palette button.chosen", "data-tool"), "wall");
  await tapCell(1, 2);
  await boardShows(["# # # # # #", "# H # . E0 #", "# # # # # #"]);
  const wall = await cellBox(1, 2);
  await page.mouse.click(wall.x + wall.width / 2, wall.y + wall.height / 2, { button: "right" });
  await boardShows(["# # # # # #", "# H . . E0 #", "# # # # # #"]);
  await page.keyboard.press("3");
  assert.equal(await page.inputValue("#enemy-level"), "3");

  // Played from the board after the first swipe, one swipe down wins.
  await setText("board\n  # # # # # #\n  # H . . E0 #\n  # # # # . #\n  # # # # E0 #\n  # # # # # #\n");
  assert.equal((await settledVerdict()).summary, "won in 2 swipes: right, down");
  assert.match(await page.textContent("#difficulty"), /^Difficulty: \d+ states searched, a branching of \d+\.\d a swipe$/);
  await page.tap("#show-steps");
  await page.tap("#step-next");
  await page.tap("#step-play");
  await swipeHero({ x: 0, y: 80 });
  await wonAndBack();
  assert.deepEqual(problems, []);
  await page.close();
});

// A finger drawn over the board from one cell to another.
async function dragCells(from, to) {
  const centre = async ([r, c]) => {
    const box = await cellBox(r, c);
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };
  const [a, b] = [await centre(from), await centre(to)];
  const cdp = await context.newCDPSession(page);
  const at = (f) => [{ x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (let step = 1; step <= 4; ++step) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(step / 4) });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

test("board tools: a rectangle, a region copied and pasted, mirror and turn, a built-in enemy's level, files", async () => {
  await openPage(EDITOR);
  await setText("board\n  # # # # #\n  # . . . #\n  # H . E0 #\n  # # # # #\n");
  await settledVerdict();
  await page.check("#rect");
  await page.tap('#palette button[data-tool="hole"]');
  await dragCells([1, 1], [1, 3]);
  await boardShows(["# # # # #", "# _ _ _ #", "# H . E0 #", "# # # # #"]);

  await page.keyboard.press("i");
  await dragCells([2, 2], [2, 3]);
  await page.keyboard.press("Control+C");
  await page.uncheck("#rect");
  await tapCell(1, 1);
  await page.keyboard.press("Control+V");
  await boardShows(["# # # # #", "# . E0 _ #", "# H . E0 #", "# # # # #"]);

  await tapCell(1, 2);
  await page.selectOption('#inspector select[name="level"]', "4");
  await boardShows(["# # # # #", "# . E4 _ #", "# H . E0 #", "# # # # #"]);
  await page.tap("#mirror");
  await boardShows(["# # # # #", "# _ E4 . #", "# E0 . H #", "# # # # #"]);
  await page.tap("#turn");
  await boardShows(["# # # #", "# E0 _ #", "# . E4 #", "# H . #", "# # # #"]);
  await shoot("board-tools");

  const [file] = await Promise.all([page.waitForEvent("download"), page.tap("#download")]);
  assert.equal(fs.readFileSync(await file.path(), "utf8"), await page.inputValue("#text"));
  assert.equal(file.suggestedFilename(), "My level.txt");
  await page.setInputFiles("#file", { name: "castle.txt", mimeType: "text/plain", buffer: Buffer.from("\uFEFF" + WON) });
  await page.waitForFunction(() => document.getElementById("drafts").value == "castle");
  await boardShows(["# # # # #", "# H . E0 #", "# # # # #"]);
  assert.equal((await settledVerdict()).summary, "won in 1 swipe: right");
  // A file dropped on the page opens the same way.
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.items.add(new File([text], "keep.txt", { type: "text/plain" }));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, "board\n  # H E0 #\n");
  await page.waitForFunction(() => document.getElementById("drafts").value == "keep");
  await boardShows(["# H E0 #"]);

  // Each lever has a line to each piece it works.
  await setText("board\n  # # # # # #\n  # H l . d #\n  # # E0 # # #\nlegend\n  l = lever targetLever=d\n  d = door\n");
  await page.waitForFunction(() => document.querySelectorAll("#links line").length == 1);
  assert.deepEqual(await page.$eval("#links line", (l) => [l.dataset.from, l.dataset.to]), ["l", "d"]);
  await shoot("lever-lines");
  // The lever's inspector offers the pieces it can work.
  await tapCell(1, 2);
  assert.deepEqual(await page.$$eval('#inspector select[name="targetLever"] option', (o) => o.map((x) => x.value)), ["", "d"]);
  assert.deepEqual(problems, []);
  await page.close();
});

test("two drafts shared as a pack open in a fresh profile and are played in order", async () => {
  await openPage(EDITOR);
  await page.tap("#new-draft");
  await setText(WON);
  await settledVerdict();
  await page.tap("#new-draft");
  await setText("board\n  # # # # #\n  # E0 . H #\n  # # # # #\n");
  await settledVerdict();
  await page.tap("#share-pack");
  await page.check('#pack-list input[value="Level"]');
  assert.deepEqual(await page.$$eval("#pack-list input:checked", (b) => b.map((x) => x.value)), ["Level", "Level 2"]);
  await page.tap("#pack-link");
  await page.waitForSelector("#share-box:not([hidden])");
  const link = await page.inputValue("#link");
  assert.match(link, /editor\.html#pack=[A-Za-z0-9_-]+$/);
  await page.close();

  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ["--disable-gpu", "--enable-unsafe-swiftshader"] });
  const own = context;
  try {
    context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await openPage(link.replace("#", "?test#"));
    await page.waitForSelector("#shared:not([hidden])", { timeout: 10000 });
    assert.equal(await page.textContent("#shared-what"), "A pack of 2 levels was shared with you.");
    assert.equal(await page.textContent("#pack-at"), "level 1 of 2");
    await shoot("pack-opened");
    await page.tap("#shared-play");
    await swipeHero({ x: 80, y: 0 });
    await page.waitForFunction(() => document.getElementById("pack-at").textContent == "level 2 of 2", null, { timeout: 30000 });
    await page.waitForFunction(() => !document.getElementById("game").hidden);
    await swipeHero({ x: -80, y: 0 });
    await page.waitForFunction(() => document.getElementById("game").hidden, null, { timeout: 30000 });
    assert.equal(await page.textContent("#message"), "You won every level of the pack.");
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), DRAFT), null, "nothing stored in the fresh profile");
    assert.deepEqual(problems, []);
  } finally {
    context = own;
    await browser.close();
  }
});
