// Browser tests of the web game: Debian's Chromium driven by Playwright, as a
// phone held upright (390 x 844, touch). Swipes are real touch sequences sent
// through Chromium's DevTools protocol (Playwright's touchscreen only taps).
// The steps share one browser and run in order: first load, level 1 played by
// touch to its win, level 2 after a reload, arrow key taps and undo, the hint shown and played,
// the language button, the sound button over a reload, the settings panel, the skip
// question of the game's own host, a hosting page's advert SDK, pause without focus, offline play,
// then more tabs of the game on the same progress. Each step saves screenshots.
//
//   ROOKERY_URL=http://127.0.0.1:PORT/ ROOKERY_ARTIFACTS=DIR node --test browser_test.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

import { countingProxy } from "./harness.mjs";

const URL_BASE = process.env.ROOKERY_URL || "http://127.0.0.1:8000/";
const ARTIFACTS = process.env.ROOKERY_ARTIFACTS || "web-artifacts";
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";
let GAME; // the game's address through the counting proxy below
const PHONE = { width: 390, height: 844 };

let profile, context, page, touch, proxy;
let transferred = 0; // bytes the server sent to the browser, counted by the proxy
const problems = []; // console errors and uncaught page errors
const consoleLines = []; // every line the page wrote to the console
let shots = 0;

async function shoot(name) {
  shots += 1;
  const file = path.join(ARTIFACTS, `${String(shots).padStart(2, "0")}-${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

const game = {
  scene: () => page.evaluate(() => RookeryTest.scene()),
  text: (p) => page.evaluate((p) => RookeryTest.text(p), p),
  point: (p) => page.evaluate((p) => RookeryTest.point(p), p),
  sound: () => page.evaluate(() => RookeryTest.sound()),
};

// On a time-out the error says where the game stood instead, so that a failure
// in CI can be read without running it again.
async function waitForScene(name, timeout = 30000) {
  try {
    await page.waitForFunction((n) => RookeryTest.scene() == n, name, { timeout, polling: 100 });
  } catch (error) {
    const state = await page.evaluate(async () => ({
      scene: window.RookeryTest?.ready ? RookeryTest.scene() : "(not started)",
      dialog: window.RookeryTest?.ready ? RookeryTest.dialog() : false,
      // frames drawn, visible, focused, shelved: a stalled page or a game held still
      shell: window.RookeryTest?.ready
        ? [RookeryTest.shell(), await new Promise((r) => setTimeout(() => r(RookeryTest.shell()), 500))] : "",
      visibility: document.visibilityState,
      focus: document.hasFocus(),
      notice: document.getElementById("elsewhere").hidden ? "" : document.getElementById("elsewhere-text").textContent,
      saved: localStorage.getItem("rookery.prefs"),
    })).catch((e) => ({ unreadable: e.message }));
    throw new Error(`${error.message}\n  waiting for scene ${name}; the page stands at ${JSON.stringify(state)}` +
      `\n  its last console lines: ${JSON.stringify(consoleLines.slice(-10))}` +
      `\n  problems so far: ${JSON.stringify(problems.slice(-5))}`);
  }
}

// An object once it stands on screen, for a tap: panels grow into place and
// their buttons move meanwhile, so the point is taken once it has stayed the
// same for a few drawn frames (a loaded machine draws slowly, so a time alone
// would not do).
async function waitOnScreen(objectPath, timeout = 20000) {
  const handle = await page.waitForFunction(
    ({ p, w, h, key }) => {
      const seen = (window.__standing ??= {});
      const at = RookeryTest.point(p);
      if (!at || at.x <= 0 || at.y <= 0 || at.x >= w || at.y >= h) {
        delete seen[key];
        return null;
      }
      const last = seen[key];
      if (last && Math.abs(last.x - at.x) < 0.5 && Math.abs(last.y - at.y) < 0.5) last.frames += 1;
      else seen[key] = { x: at.x, y: at.y, frames: 0 };
      return seen[key].frames >= 4 ? at : null;
    },
    { p: objectPath, w: PHONE.width, h: PHONE.height, key: `${objectPath} ${Math.random()}` },
    { timeout, polling: "raf" });
  return handle.jsonValue();
}

async function startGame() {
  await page.waitForFunction(() => window.RookeryTest && RookeryTest.ready, null, { timeout: 30000 });
}

// A finger down at `from`, dragged by `by` over a few frames, held, lifted.
// `midway` runs while the finger is still down (the stick is showing).
async function swipe(from, by, midway) {
  const point = (f) => [{ x: from.x + by.x * f, y: from.y + by.y * f, id: 1 }];
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(0) });
  for (let step = 1; step <= 6; ++step) {
    await page.waitForTimeout(40);
    await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(step / 6) });
  }
  await page.waitForTimeout(250);
  if (midway) await midway();
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Waits until the hero stops moving (its screen point is the same twice).
async function heroAtRest() {
  let last = null;
  for (let i = 0; i < 100; ++i) {
    await page.waitForTimeout(150);
    const at = await game.point("Hero");
    if (!at) return null;
    if (last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5) return at;
    last = at;
  }
  throw new Error("the hero never came to rest");
}

// The hero once he has left `from` and come to rest again: a key or a button
// is taken a frame or more after the press, so a look at once may still find
// him where he stood.
async function heroMovesFrom(from) {
  await page.waitForFunction((f) => {
    const at = RookeryTest.point("Hero");
    return !at || Math.hypot(at.x - f.x, at.y - f.y) > 20;
  }, from, { timeout: 10000, polling: 50 }).catch(() => {});
  return heroAtRest();
}

function assertNoProblems() {
  assert.deepEqual(problems, [], "console errors or page errors");
}

before(async () => {
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  proxy = await countingProxy(URL_BASE, (bytes) => { transferred += bytes; });
  GAME = new URL("?test", proxy.url).href;
  // A fresh profile of our own (not an incognito one, which cannot install apps).
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "rookery-chromium-"));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    args: [
      "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
    ],
    viewport: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  await useTab(context.pages()[0] || (await context.newPage()));
});

// Makes `tab` the page the steps drive, in front as the player's tab would be
// (a tab behind draws no frames), its errors counted as problems.
async function useTab(tab) {
  page = tab;
  await page.bringToFront();
  if (!page.watched) {
    page.watched = true;
    page.on("console", (m) => {
      consoleLines.push(m.text());
      if (m.type() == "error") problems.push(`console: ${m.text()}`);
    });
    page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  }
  touch = await context.newCDPSession(page);
}

after(async () => {
  await context?.close();
  proxy?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

test("the page loads, draws its first frame and opens level 1 without errors", async () => {
  await page.goto(GAME);
  await startGame();
  const firstFrame = await page.evaluate(
    () => performance.getEntriesByName("rookery-first-frame")[0].startTime);
  console.log(`first frame ${firstFrame.toFixed(0)} ms after navigation`);
  await waitForScene("1");
  await heroAtRest();
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, css: c.getBoundingClientRect().toJSON() };
  });
  assert.equal(canvas.css.width, PHONE.width, "the canvas fills the page's width");
  assert.equal(canvas.css.height, PHONE.height, "the canvas fills the page's height");
  assert.equal(canvas.width, PHONE.width * 2, "the drawing buffer has the device's pixels");
  await shoot("level1");
  assertNoProblems();
});

test("swipes by touch play level 1 to its win, then level 2 appears", async () => {
  // The first level teaches the four directions: up, right, down, then left
  // onto the goblin.
  const start = await heroAtRest();
  assert.ok(start, "the hero is on screen");
  await swipe(start, { x: 0, y: -80 }, () => shoot("level1-stick-up"));
  const up = await heroMovesFrom(start);
  assert.ok(up.y < start.y - 50, `the hero slid up (${start.y} -> ${up.y})`);
  await swipe(up, { x: 80, y: 0 });
  const right = await heroMovesFrom(up);
  assert.ok(right.x > up.x + 50, `the hero slid right (${up.x} -> ${right.x})`);
  await shoot("level1-after-right");
  await swipe(right, { x: 0, y: 80 });
  const down = await heroMovesFrom(right);
  assert.ok(down.y > right.y + 30, `the hero slid down (${right.y} -> ${down.y})`);
  await swipe(down, { x: -80, y: 0 });
  // The page's live region tells a screen reader the level is won.
  await page.waitForFunction(() => ["过关了", "過關了", "level won"].includes(
    document.getElementById("announce")?.textContent), null, { timeout: 10000, polling: 100 });
  assert.equal(await page.getAttribute("#announce", "aria-live"), "polite");
  // The first level's win shows the stick tutorial; its button moves on.
  const next = await waitOnScreen("tutor_axies/b_tutorAxies");
  await shoot("level1-won-tutorial");
  await page.touchscreen.tap(next.x, next.y);
  await waitForScene("2");
  await heroAtRest();
  await shoot("level2");
  assertNoProblems();
});

test("after a reload the progress is still there", async () => {
  await page.reload();
  await startGame();
  assert.equal(await game.scene(), "Start");
  assert.equal(await game.text("t_levelNum"), "2", "the start screen continues with level 2");
  await shoot("reload-start");
  await waitForScene("2");
  await heroAtRest();
  await shoot("reload-level2");
  assertNoProblems();
});

// A key's press and release come together (Playwright sends both at once):
// still a move. Z takes it back, and so does a tap on the undo button.
test("an arrow key's tap moves the knight, Z and the undo button take it back", async () => {
  const start = await heroAtRest();
  await page.keyboard.press("ArrowRight");
  const right = await heroMovesFrom(start);
  assert.ok(right.x > start.x + 50, `the tap moved the hero right (${start.x} -> ${right.x})`);
  await page.keyboard.press("KeyZ");
  const back = await heroMovesFrom(right);
  assert.ok(Math.abs(back.x - start.x) < 2 && Math.abs(back.y - start.y) < 2,
    `Z took the move back (${start.x},${start.y} -> ${back.x},${back.y})`);
  await page.keyboard.press("ArrowRight");
  const moved = await heroMovesFrom(start);
  await shoot("level2-undo-offered");
  const undo = await waitOnScreen("b_undo");
  await page.touchscreen.tap(undo.x, undo.y);
  const again = await heroMovesFrom(moved);
  assert.ok(Math.abs(again.x - start.x) < 2, `the undo button took the move back (${again.x})`);
  assertNoProblems();
});

test("the hint shows the next swipe on the arrow, and H plays it", async () => {
  const start = await heroAtRest();
  const hint = await waitOnScreen("b_hint");
  await page.touchscreen.tap(hint.x, hint.y);
  // The arrow leaves its place far above the board for the knight's cell.
  await page.waitForFunction(() => {
    const arrow = RookeryTest.point("OnHeroArrow"), hero = RookeryTest.point("Hero");
    return arrow && hero && Math.abs(arrow.x - hero.x) < 2 && Math.abs(arrow.y - hero.y) < 2;
  }, null, { timeout: 10000, polling: 100 });
  await shoot("hint-shown");
  await page.keyboard.press("h");
  const played = await heroMovesFrom(start);
  assert.ok(Math.hypot(played.x - start.x, played.y - start.y) > 20, "H played the hint");
  await shoot("hint-played");
  assertNoProblems();
});

test("a second visit downloads nothing that has not changed", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 10000 });
  const kb = (transferred / 1024).toFixed(1);
  console.log(`first visit, service worker install and one reload: ${kb} KB`);
  transferred = 0;
  await page.reload();
  await startGame();
  await waitForScene("2");
  const second = transferred;
  console.log(`second visit: ${(second / 1024).toFixed(1)} KB`);
  assert.ok(second < 10 * 1024, `the second visit transferred ${second} bytes`);
  assertNoProblems();
});

test("the language button in the menu changes a label", async () => {
  const menu = await waitOnScreen("b_menu");
  await page.touchscreen.tap(menu.x, menu.y);
  const language = await waitOnScreen("b_language");
  const before = await game.text("b_info/TXT");
  assert.notEqual(before, "", "the menu's about button has a label");
  await shoot("menu");
  await page.touchscreen.tap(language.x, language.y);
  await page.waitForFunction((b) => RookeryTest.text("b_info/TXT") != b, before, { timeout: 5000 });
  const after = await game.text("b_info/TXT");
  console.log(`about button: "${before}" -> "${after}"`);
  await shoot("menu-language-changed");
  const close = await waitOnScreen("b_exitMenu");
  await page.touchscreen.tap(close.x, close.y);
  assertNoProblems();
});

// The sound button stops every source at once and stays off over a reload;
// pressed again it brings the music back.
test("the sound button mutes every sound, and the game stays muted after a reload", async () => {
  await page.waitForFunction(() => RookeryTest.sound().playing > 0, null, { timeout: 10000 });
  const before = await game.sound();
  assert.equal(before.muted, false, "the game starts with its sound on");
  await page.touchscreen.tap(before.button.x, before.button.y);
  await page.waitForFunction(() => RookeryTest.sound().muted, null, { timeout: 5000 });
  assert.equal((await game.sound()).playing, 0, "no source plays once muted");
  await shoot("muted");
  assertNoProblems();

  await page.reload();
  await startGame();
  await waitForScene("2");
  await page.waitForTimeout(1500); // the sound device opens and the music is made meanwhile
  const reloaded = await game.sound();
  assert.equal(reloaded.muted, true, "still muted after a reload");
  assert.equal(reloaded.playing, 0, "nothing plays after the reload");

  await page.touchscreen.tap(reloaded.button.x, reloaded.button.y);
  await page.waitForFunction(() => !RookeryTest.sound().muted && RookeryTest.sound().playing > 0,
    null, { timeout: 5000 });
  await page.waitForFunction(() => JSON.parse(localStorage.getItem("rookery.prefs")).mute === 0,
    null, { timeout: 5000 });
  assertNoProblems();
});

test("the settings panel's buttons change the sound and the language, kept over a reload", async () => {
  // A panel grows into place: its buttons are pressed once it stands still.
  const tap = async (name) => {
    const at = await waitOnScreen(name);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForTimeout(400);
  };
  await tap("b_menu");
  await tap("menuPanel/b_settings");
  await waitOnScreen("settingsPanel/b_closeSettings");
  await shoot("settings");
  for (const name of ["b_musicDown", "b_musicDown", "b_effectsDown", "b_effectsUp", "b_effectsDown"])
    await tap(`settingsPanel/${name}`);
  const before = await game.text("settingsPanel/t_title");
  await tap("settingsPanel/b_settingsLanguage");
  // Each press is read once the game has taken it, a frame or more later.
  await page.waitForFunction((b) => RookeryTest.text("settingsPanel/t_title") != b, before, { timeout: 5000 })
    .catch(() => {});
  const title = await game.text("settingsPanel/t_title");
  assert.notEqual(title, before, "the panel follows the language");
  await tap("settingsPanel/b_sound");
  await page.waitForFunction(() => RookeryTest.sound().muted, null, { timeout: 5000 }).catch(() => {});
  assert.equal((await game.sound()).muted, true, "the panel's switch mutes the game");
  assert.equal((await game.sound()).playing, 0);
  await tap("settingsPanel/b_sound");
  await shoot("settings-changed");
  await tap("settingsPanel/b_closeSettings");
  await tap("menuPanel/b_exitMenu");
  await page.waitForFunction(() => {
    const saved = JSON.parse(localStorage.getItem("rookery.prefs"));
    return saved.musicVolume == 8 && saved.effectsVolume == 9 && saved.mute == 0;
  }, null, { timeout: 5000 });
  await page.reload();
  await startGame();
  await waitForScene("2");
  await tap("b_menu");
  await tap("menuPanel/b_settings");
  await waitOnScreen("settingsPanel/b_closeSettings");
  await page.waitForFunction((t) => RookeryTest.text("settingsPanel/t_title") == t, title, { timeout: 5000 })
    .catch(() => {});
  assert.equal(await game.text("settingsPanel/t_title"), title, "the language is kept");
  await tap("settingsPanel/b_closeSettings");
  await tap("menuPanel/b_exitMenu");
  assertNoProblems();
});

// A button of the host's yes-or-no dialog, in CSS pixels: the picture is the
// phone's page, the dialog laid out in a 9:16 frame centred in it; yes on the
// left, no on the right, low in the dialog's panel.
function dialogButton(yes) {
  const frame = Math.min(PHONE.height, (PHONE.width * 16) / 9);
  const x = (yes ? 0.33 : 0.67) * PHONE.width;
  return { x, y: PHONE.height / 2 + 0.0215 * frame };
}

test("the skip question rewards a skip only when answered yes", async () => {
  const skip = await waitOnScreen("b_skipLevel");
  await page.touchscreen.tap(skip.x, skip.y);
  await page.waitForFunction(() => RookeryTest.dialog(), null, { timeout: 5000 });
  await shoot("skip-question");
  await page.touchscreen.tap(dialogButton(false).x, dialogButton(false).y);
  await page.waitForFunction(() => !RookeryTest.dialog(), null, { timeout: 5000 });
  await page.waitForTimeout(1000);
  assert.equal(await game.scene(), "2", "no leaves the level as it is");

  await page.touchscreen.tap(skip.x, skip.y);
  await page.waitForFunction(() => RookeryTest.dialog(), null, { timeout: 5000 });
  await page.touchscreen.tap(dialogButton(true).x, dialogButton(true).y);
  await waitForScene("3");
  await heroAtRest();
  await shoot("rewarded-level3");
  assertNoProblems();
});

test("a hosting page's advert SDK serves the rewarded video through RookeryHost", async () => {
  await page.evaluate(() => {
    window.sdkCalls = [];
    RookeryHost.showVideo = (object, message, group) => {
      window.sdkCalls.push([object, message, group]);
      RookeryHost.sendMessage(object, message); // watched to the end
    };
  });
  const skip = await waitOnScreen("b_skipLevel");
  await page.touchscreen.tap(skip.x, skip.y);
  await waitForScene("4");
  const calls = await page.evaluate(() => window.sdkCalls);
  assert.equal(calls.length, 1);
  assert.deepEqual(calls[0].slice(0, 2), ["ASSDK", "SDKCallBack"]);
  await heroAtRest();
  await shoot("sdk-skipped-to-level4");
  assertNoProblems();
});

test("a player's console shows none of the game's debug lines", async () => {
  // By now the bridge has asked for a banner and three videos, and a hosting
  // page's SDK has answered one: each wrote a line for the developer, which a
  // release build keeps out of the console.
  const debug = consoleLines.filter((l) => /分组为|^host: /.test(l));
  assert.deepEqual(debug, [], "debug lines on the console");
});

test("the game stands still while the window has no focus", async () => {
  await page.waitForFunction(() => /^[0-9]+$/.test(RookeryTest.text("levelTimer")), null, { timeout: 5000 });
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
  const paused = await game.text("levelTimer");
  await page.waitForTimeout(2500);
  assert.equal(await game.text("levelTimer"), paused, "the countdown stopped");
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
  await page.waitForFunction((t) => RookeryTest.text("levelTimer") != t, paused, { timeout: 5000 });

  // A control of the page that takes focus and then loses it (as the notice's
  // Play here does when the notice hides) leaves the window's focus as it was.
  await page.evaluate(() => {
    const button = document.body.appendChild(document.createElement("button"));
    button.focus();
    button.blur();
    button.remove();
  });
  const running = await game.text("levelTimer");
  await page.waitForFunction((t) => RookeryTest.text("levelTimer") != t, running, { timeout: 5000 });
  assert.match(await page.evaluate(() => RookeryTest.shell()), /^[0-9]+ 1 1 0$/, "visible, focused, not shelved");
  assertNoProblems();
});

test("the game installs to a home screen and then starts without a network", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const { installabilityErrors } = await touch.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, [], "Chromium would install the page as an app");
  await context.setOffline(true);
  try {
    await page.reload();
    await startGame();
    await waitForScene("4");
    await heroAtRest();
    await shoot("offline-level4");
  } finally {
    await context.setOffline(false);
  }
  assertNoProblems();
});

// ---- more tabs on one saved progress ----

// The furthest level the saved progress holds, as every tab of the origin sees it.
const savedLevel = () => page.evaluate(() => JSON.parse(localStorage.getItem("rookery.prefs")).level);
// The store is written at the end of a frame, a moment after the next level opens.
const savedLevelBecomes = (level) => page.waitForFunction(
  (l) => JSON.parse(localStorage.getItem("rookery.prefs")).level == l, level, { timeout: 5000 });

async function openTab() {
  const tab = await context.newPage();
  await tab.goto(GAME);
  return tab;
}

async function asideNotice(tab, text) {
  await tab.waitForSelector("#elsewhere:not([hidden])", { timeout: 10000 });
  assert.equal(await tab.textContent("#elsewhere-text"), text);
}

const started = (tab) => tab.evaluate(() => RookeryTest.ready);

async function skipWithYes() {
  const skip = await waitOnScreen("b_skipLevel");
  await page.touchscreen.tap(skip.x, skip.y);
  await page.waitForFunction(() => RookeryTest.dialog(), null, { timeout: 5000 });
  await page.touchscreen.tap(dialogButton(true).x, dialogButton(true).y);
}

test("a second tab waits while the first plays, then plays on with all of its progress", async () => {
  const first = page;
  const second = await openTab();
  await asideNotice(second, "Rookery is open in another tab.");
  assert.equal(await started(second), false, "the waiting tab has not started the game");
  await second.screenshot({ path: path.join(ARTIFACTS, "tabs-second-waits.png") });
  // Progress made after the second tab opened: it must not be undone.
  await skipWithYes();
  await waitForScene("5");
  await savedLevelBecomes(5);
  await first.close();
  await useTab(second);
  await startGame();
  assert.equal(await game.text("t_levelNum"), "5", "the second tab continues where the first stopped");
  await waitForScene("5");
  await heroAtRest();
  assert.equal(await savedLevel(), 5);
  await shoot("tabs-second-plays");
  assertNoProblems();
});

test("play here: the playing tab steps aside, writes nothing more, and can take the game back", async () => {
  const second = page;
  const third = await openTab();
  await asideNotice(third, "Rookery is open in another tab.");
  assert.equal(await started(third), false);
  await useTab(third);
  await third.click("#play-here");
  await startGame();
  await asideNotice(second, "Rookery is now played in another tab.");
  await waitForScene("5");
  await skipWithYes();
  await waitForScene("6");
  await savedLevelBecomes(6);
  await page.waitForTimeout(1500);
  assert.equal(await savedLevel(), 6, "the tab that stepped aside wrote nothing");
  await second.screenshot({ path: path.join(ARTIFACTS, "tabs-stepped-aside.png") });

  await useTab(second);
  await second.click("#play-here");
  await asideNotice(third, "Rookery is now played in another tab.");
  await startGame();
  assert.equal(await game.text("t_levelNum"), "6", "back in the second tab, with the third tab's progress");
  await waitForScene("6");
  assert.equal(await savedLevel(), 6);
  assertNoProblems();
});

// Chromium without a screen keeps every tab in view, so the test tells the
// playing tab it has been left the way the browser would.
const leaveTab = (tab) => tab.evaluate(() => {
  Object.defineProperty(document, "visibilityState", { get: () => "hidden", configurable: true });
  document.dispatchEvent(new Event("visibilitychange"));
});

test("a tab the player leaves hands the game to the waiting tab in view, with its progress", async () => {
  const left = page;
  const fourth = await openTab();
  await asideNotice(fourth, "Rookery is open in another tab.");
  assert.equal(await started(fourth), false, "both tabs in view: the new one waits");
  await leaveTab(left);
  await asideNotice(left, "Rookery is now played in another tab.");
  await useTab(fourth);
  await startGame();
  assert.equal(await game.text("t_levelNum"), "6", "the tab in view plays on from the saved progress");
  await waitForScene("6");
  await skipWithYes();
  await waitForScene("7");
  await savedLevelBecomes(7);
  await page.waitForTimeout(1500);
  assert.equal(await savedLevel(), 7, "the tab that was left wrote nothing");
  assertNoProblems();
});

test("level select leaves for the level the player came from, by its button and by Escape", async () => {
  for (const leave of ["button", "Escape"]) {
    const menu = await waitOnScreen("b_menu");
    await page.touchscreen.tap(menu.x, menu.y);
    await page.waitForTimeout(600); // the menu pops in: its buttons move until it stands
    const select = await waitOnScreen("b_select");
    await page.touchscreen.tap(select.x, select.y);
    await waitForScene("Level");
    await page.waitForTimeout(300);
    if (leave == "button") {
      await shoot("select-with-back");
      const back = await waitOnScreen("back");
      await page.touchscreen.tap(back.x, back.y);
    } else {
      await page.keyboard.press("Escape");
    }
    await waitForScene("7");
    await heroAtRest();
  }
  assertNoProblems();
});

test("the rating panel waits once after a won level, in the game's language, until later", async () => {
  // A player at level 12 who has played a while, with the game in English.
  await page.evaluate(() => {
    const prefs = JSON.parse(localStorage.getItem("rookery.prefs"));
    Object.assign(prefs, { level: 12, numLvlPlayer: 30, languageName: "en" });
    localStorage.setItem("rookery.prefs", JSON.stringify(prefs));
  });
  await page.reload();
  await startGame();
  await waitForScene("12");
  let at = await heroAtRest();
  for (const by of [{ x: 80, y: 0 }, { x: 0, y: -80 }, { x: -80, y: 0 }]) {
    await swipe(at, by);
    at = await heroMovesFrom(at);
  }
  await waitOnScreen("RateIt/b_rateLater");
  assert.equal(await game.text("RateIt/t_rate"), "DO YOU LIKE ROOKERY?");
  await page.waitForTimeout(3000);
  await shoot("rating");
  assert.equal(await game.scene(), "12", "the panel waits for an answer");
  // Where the button stands now: the panel was still coming down when it first showed.
  const later = await waitOnScreen("RateIt/b_rateLater");
  await page.touchscreen.tap(later.x, later.y);
  await waitForScene("13");
  const saved = await page.evaluate(() => JSON.parse(localStorage.getItem("rookery.prefs")));
  assert.equal(saved.rateItShown, 1, "shown once for good");
  assertNoProblems();
});

test("skin select shows its knights and its close button returns to the level", async () => {
  await heroAtRest();
  const menu = await waitOnScreen("b_menu");
  await page.touchscreen.tap(menu.x, menu.y);
  await page.waitForTimeout(600); // the menu pops in: its buttons move until it stands
  const skins = await waitOnScreen("b_skin");
  await page.touchscreen.tap(skins.x, skins.y);
  await waitForScene("skinSelect");
  await page.waitForTimeout(500);
  await shoot("skins");
  const back = await waitOnScreen("back");
  await page.touchscreen.tap(back.x, back.y);
  await waitForScene("13");
  assertNoProblems();
});
