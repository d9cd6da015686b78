// The web game for a player with a screen reader and a keyboard: axe-core finds
// no WCAG 2 A or AA violation on the start screen, a level, the menu, level
// select and the settings panels; the game's buttons are page buttons that Tab
// reaches, with a focus ring where the drawn button is; and levels 1 and 4 are
// won with keys alone, each move chosen from what the live region said (what
// lies each way from the knight), with no solution known beforehand.
//
//   ROOKERY_URL=http://127.0.0.1:PORT/ ROOKERY_ARTIFACTS=DIR node --test access_test.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

const URL_BASE = process.env.ROOKERY_URL || "http://127.0.0.1:8000/";
const ARTIFACTS = process.env.ROOKERY_ARTIFACTS || "web-artifacts";
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";
const AXE = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
const WCAG_A_AA = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];

let profile, context, page;
const problems = [];

before(async () => {
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "rookery-chromium-"));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
  });
  page = context.pages()[0] || await context.newPage();
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("console", (m) => { if (m.type() == "error") problems.push(`console: ${m.text()}`); });
  // Every text the live region shows, in order, as a screen reader hears it.
  await page.addInitScript(() => {
    window.__said = [];
    document.addEventListener("DOMContentLoaded", () => {
      const region = document.getElementById("announce");
      new MutationObserver(() => {
        if (region.textContent) window.__said.push(region.textContent);
      }).observe(region, { childList: true, characterData: true, subtree: true });
    });
  });
});

after(async () => {
  await context?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

const scene = () => page.evaluate(() => RookeryTest.scene());
const waitForScene = (name, timeout = 30000) =>
  page.waitForFunction((n) => RookeryTest.scene() == n, name, { timeout, polling: 100 });
const shoot = (name) => page.screenshot({ path: path.join(ARTIFACTS, `access-${name}.png`) });
const focusedLabel = () => page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? "");

async function open(address) {
  await page.goto(new URL(address, URL_BASE).href);
  await page.waitForFunction(() => window.RookeryTest && RookeryTest.ready, null, { timeout: 30000 });
}

async function expectNoViolations(where) {
  if (!(await page.evaluate(() => "axe" in window))) await page.addScriptTag({ path: AXE });
  const { violations, passes } = await page.evaluate(
    (tags) => window.axe.run(document, { runOnly: { type: "tag", values: tags } }), WCAG_A_AA);
  const found = violations.map((v) => `${v.id} (${v.help}): ${v.nodes.map((n) => n.html).join(" | ")}`);
  assert.deepEqual(found, [], `axe-core on ${where}`);
  assert.ok(passes.some((p) => p.id == "button-name"), `${where}: axe checked the buttons`);
}

// The game's buttons as the page holds them: labels in order.
const controls = () => page.evaluate(() =>
  Array.from(document.querySelectorAll("#controls button"), (b) => b.getAttribute("aria-label")));

// Tab until the control so labelled has the focus (a screen reader says each
// one's label as it comes), then Enter.
async function pressByTab(label) {
  for (let i = 0; i < 40; ++i) {
    await page.keyboard.press("Tab");
    if ((await focusedLabel()) == label) return page.keyboard.press("Enter");
  }
  throw new Error(`Tab never reached "${label}" among ${JSON.stringify(await controls())}`);
}

async function waitForNoControl(label) {
  await page.waitForFunction((l) => !Array.from(document.querySelectorAll("#controls button"))
    .some((b) => b.getAttribute("aria-label") == l), label, { timeout: 10000, polling: 100 });
}

async function waitForControl(label) {
  await page.waitForFunction((l) => Array.from(document.querySelectorAll("#controls button"))
    .some((b) => b.getAttribute("aria-label") == l), label, { timeout: 10000, polling: 100 });
  await page.waitForTimeout(500); // a panel pops in: its buttons settle
}

test("the start screen, a level, the menu, level select and settings pass axe-core's WCAG A and AA rules", async () => {
  await open("?test&nosw");
  // The start screen stands for a moment only: the game is held still (put
  // aside, as the editor page does) while axe looks at it and Tab reaches its
  // settings button, whose panel then keeps the start screen up.
  const aside = (on) => page.evaluate((on) => Module.ccall("rookery_shelve", null, ["number"], [on]), on);
  await aside(1);
  assert.equal(await scene(), "Start");
  await page.waitForFunction(() => document.querySelector("#controls button"), null, { timeout: 10000 });
  await page.waitForTimeout(500); // the loading screen fades out
  await expectNoViolations("the start screen");
  await pressByTab("设置");
  await aside(0);
  await waitForControl("无障碍");
  assert.equal(await scene(), "Start");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "zh-Hans");
  await expectNoViolations("the start screen's settings");
  await pressByTab("无障碍");
  await waitForControl("方向按钮 关");
  await expectNoViolations("the accessibility panel");
  // Each Escape is a tap on the close button of the panel on top, taken over
  // two frames: the second waits until the first panel has gone, or it would
  // be lost in the first one's tap (a fast machine presses both in a frame).
  await page.keyboard.press("Escape");
  await waitForNoControl("方向按钮 关");
  await waitForControl("无障碍");
  await page.keyboard.press("Escape");
  await waitForScene("1");
  await waitForControl("看看上下左右");
  await expectNoViolations("level 1");
  await page.keyboard.press("Tab");
  await shoot("level1-focus-ring");
  await pressByTab("更多");
  await waitForControl("选择关卡");
  await shoot("menu-focus-ring");
  await expectNoViolations("the in-level menu");
  await pressByTab("选择关卡");
  await waitForScene("Level");
  await waitForControl("关卡1");
  await expectNoViolations("level select");
  await pressByTab("关卡1");
  await waitForScene("1");
  assert.deepEqual(problems, []);
});

// What the live region said since `from`.
const saidSince = (from) => page.evaluate((n) => window.__said.slice(n), from);
const KNIGHT = /^(骑士：|騎士：|the knight: )/;
const WON = /^(过关了|過關了|level won)$/;

// One answer of what lies each way, as {way: {cells, kind}} ("good": a beaten
// enemy or the princess; "take": a sword or a lever; "lost": a slide that
// loses; "plain": anything else that stops him).
function readAnswer(text) {
  const ways = { 上: "ArrowUp", up: "ArrowUp", 下: "ArrowDown", down: "ArrowDown",
    左: "ArrowLeft", left: "ArrowLeft", 右: "ArrowRight", right: "ArrowRight" };
  const answer = {};
  for (const part of text.split(/。|\. /).slice(1)) {
    const [, way, rest] = part.match(/^(\S+?)(?:：|: )(.*)$/);
    const cells = /不动|does not move/.test(rest) ? 0 : Number(rest.match(/(\d+)\s*(?:步|cells?)/)[1]);
    const kind = /无法击败|無法擊敗|too strong|失败|失敗|is lost|falls/.test(rest) ? "lost"
      : /能击败|能擊敗|beats it|公主|princess/.test(rest) ? "good"
        : /宝剑|寶劍|sword|拉杆|拉桿|lever/.test(rest) ? "take" : "plain";
    answer[ways[way]] = { cells, kind };
  }
  assert.equal(Object.keys(answer).length, 4, `four ways in "${text}"`);
  return answer;
}

// Asks what lies each way (L) and waits for the answer, or for the win.
async function ask() {
  const from = await page.evaluate(() => window.__said.length);
  await page.keyboard.press("KeyL");
  const handle = await page.waitForFunction((n) => {
    const said = window.__said.slice(n);
    return said.find((s) => /^(骑士：|騎士：|the knight: |过关了|過關了|level won)/.test(s)) ?? null;
  }, from, { timeout: 15000, polling: 100 });
  return handle.jsonValue();
}

// Plays the level from what the live region says: a move that wins or takes
// something first, else a way not yet tried from here that moves him and
// does not lose, else undo (Z). Places are told apart by their answers.
async function playByEar(level) {
  const tried = new Map(); // answer -> the keys tried from there
  const start = await page.evaluate(() => window.__said.length);
  let text = await ask();
  for (let moves = 0; moves < 40; ++moves) {
    if ((await saidSince(start)).some((s) => WON.test(s))) return moves;
    assert.match(text, KNIGHT, `level ${level}: an answer of what lies each way`);
    const answer = readAnswer(text);
    const done = tried.get(text) ?? new Set();
    tried.set(text, done);
    const ways = Object.entries(answer).filter(([key, w]) => !done.has(key) && w.kind != "lost");
    const pick = ways.find(([, w]) => w.kind == "good") ?? ways.find(([, w]) => w.kind == "take") ??
      ways.find(([, w]) => w.cells > 0);
    if (pick) {
      done.add(pick[0]);
      await page.keyboard.press(pick[0]);
    } else {
      await page.keyboard.press("KeyZ");
    }
    text = await ask();
  }
  throw new Error(`level ${level} was not won; the live region said ${JSON.stringify(await saidSince(start))}`);
}

test("levels 1 and 4 are won by keys alone, each move chosen from the live region", async () => {
  await waitForScene("1");
  const first = await playByEar(1);
  console.log(`level 1 won in ${first} moves`);
  // The won level's tutorial panel says its lesson; its button moves on.
  await waitForControl("点击继续");
  assert.ok((await saidSince(0)).some((s) => s.startsWith("你只能")), "the lesson is said");
  await pressByTab("点击继续");
  await waitForScene("2");

  // Level 4 from a store that has reached it, the game in English.
  await page.evaluate(() => {
    const prefs = JSON.parse(localStorage.getItem("rookery.prefs"));
    Object.assign(prefs, { level: 4, languageName: "en" });
    localStorage.setItem("rookery.prefs", JSON.stringify(prefs));
  });
  await open("?test&nosw");
  await waitForScene("4");
  await waitForControl("what lies each way");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  const fourth = await playByEar(4);
  console.log(`level 4 won in ${fourth} moves`);
  const said = await saidSince(0);
  assert.ok(said.includes("the knight takes a sword: level 1"), JSON.stringify(said));
  assert.deepEqual(problems, []);
});
