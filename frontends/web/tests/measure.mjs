// Figures of the web game in headless Chromium (a measurement, not a test):
// bytes on the wire for a first visit, time from navigation to the first drawn
// frame, frame times of a level at 1080 x 1920, and the frame interval on a
// 390 x 844 phone at pixel ratio 2 while the level is played, beside a minimal
// WebGL 2 page that only clears a canvas of the same size (the reference).
//
//   ROOKERY_URL=http://127.0.0.1:PORT/ node measure.mjs [LEVEL] [RUNS]
// (frontends/web/tests/run.sh measure [LEVEL] [RUNS] builds and serves first.)
import { chromium } from "playwright-core";

import { minimalWebGlPage } from "./harness.mjs";

const URL_BASE = process.env.ROOKERY_URL || "http://127.0.0.1:8000/";
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";
const LEVEL = process.argv[2] || "5";
const RUNS = Number(process.argv[3] || 5);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) * p)];

const browser = await chromium.launch({
  executablePath: CHROMIUM,
  args: [
    "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
  ],
});

// A first visit (no service worker, fresh profile) on a phone.
async function firstVisit() {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(new URL("?test&nosw", URL_BASE).href);
  await page.waitForFunction(() => window.RookeryTest && RookeryTest.ready, null, { timeout: 30000 });
  const figures = await page.evaluate(() => {
    const mark = (name) => performance.getEntriesByName(name)[0]?.startTime;
    const resources = performance.getEntriesByType("resource");
    const nav = performance.getEntriesByType("navigation")[0];
    return {
      bytes: resources.reduce((sum, r) => sum + r.encodedBodySize, nav.encodedBodySize),
      downloaded: mark("rookery-downloaded"),
      runtime: mark("rookery-runtime"),
      firstFrame: mark("rookery-first-frame"),
    };
  });
  await context.close();
  return figures;
}

// A page of the game in `context` that has opened LEVEL and let it settle.
async function openLevel(context) {
  const page = await context.newPage();
  await page.goto(new URL("?test&nosw", URL_BASE).href);
  await page.waitForFunction(() => window.RookeryTest && RookeryTest.ready, null, { timeout: 30000 });
  await page.evaluate((level) => localStorage.setItem("rookery.prefs",
    JSON.stringify({ firstStart: 1, level: Number(level), curSkin: 1 })), LEVEL);
  await page.reload();
  await page.waitForFunction((l) => window.RookeryTest && RookeryTest.ready && RookeryTest.scene() == l,
    LEVEL, { timeout: 30000 });
  await page.waitForTimeout(2000);
  return page;
}

// Time in the game's frame (step and draw calls) and between frames, on a
// 1080 x 1920 canvas, once the level has settled.
async function frameTimes() {
  const context = await browser.newContext({ viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1 });
  const page = await openLevel(context);
  const times = await page.evaluate(() => new Promise((resolve) => {
    const work = [], gaps = [];
    let start = 0, last = 0;
    Module.preMainLoop = () => {
      start = performance.now();
      if (last) gaps.push(start - last);
      last = start;
    };
    Module.postMainLoop = () => work.push(performance.now() - start);
    setTimeout(() => resolve({ work, gaps }), 4000);
  }));
  await context.close();
  return times;
}

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const spread = (xs) => `${Math.min(...xs).toFixed(1)} / ${median(xs).toFixed(1)} / ${Math.max(...xs).toFixed(1)} ms`;

// Intervals between animation frames over `ms` milliseconds.
function frameIntervals(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const gaps = [];
    let last = 0;
    const end = performance.now() + ms;
    const tick = (now) => {
      if (last) gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick);
      else resolve(gaps);
    };
    requestAnimationFrame(tick);
  }), ms);
}

// The reference: a canvas filling the page, drawn at the game's pixel ratio
// with the game's context attributes, cleared every frame and nothing more.
async function minimalPageIntervals() {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.setContent(minimalWebGlPage({ everyFrame: true }));
  await page.waitForTimeout(1000);
  const gaps = await frameIntervals(page, 4000);
  await context.close();
  return gaps;
}

// The game on the phone, the level settled, then played: the finger held down
// beside the hero and circling, so the arrow and its markers follow it.
async function phonePlayIntervals() {
  const context = await browser.newContext(PHONE);
  const page = await openLevel(context);
  const hero = (await page.evaluate(() => RookeryTest.point("Hero"))) || { x: 195, y: 500 };
  await page.mouse.move(hero.x, hero.y);
  await page.mouse.down();
  const measured = frameIntervals(page, 4000);
  for (let i = 0; i < 40; ++i) {
    const a = (i / 40) * 2 * Math.PI;
    await page.mouse.move(hero.x + 60 * Math.cos(a), hero.y + 60 * Math.sin(a));
    await page.waitForTimeout(90);
  }
  const gaps = await measured;
  await page.mouse.up();
  await context.close();
  return gaps;
}

const visits = [];
for (let i = 0; i < RUNS; ++i) visits.push(await firstVisit());
const ms = (key) => median(visits.map((v) => v[key])).toFixed(0);
console.log(`first visit, median of ${RUNS}: ${(visits[0].bytes / 1024).toFixed(0)} KiB on the wire, ` +
            `downloaded ${ms("downloaded")} ms, runtime ${ms("runtime")} ms, ` +
            `first frame ${ms("firstFrame")} ms after navigation`);
const { work, gaps } = await frameTimes();
console.log(`level ${LEVEL} at 1080x1920: game frame median ${median(work).toFixed(1)} ms ` +
            `(95% ${percentile(work, 0.95).toFixed(1)} ms), frame interval median ` +
            `${median(gaps).toFixed(1)} ms (95% ${percentile(gaps, 0.95).toFixed(1)} ms), ${gaps.length} frames`);
const minimal = await minimalPageIntervals();
const played = await phonePlayIntervals();
console.log(`390x844 at pixel ratio 2, frame interval min / median / max: level ${LEVEL} played ` +
            `${spread(played)}, minimal WebGL 2 page ${spread(minimal)}; ratio of medians ` +
            `${(median(played) / median(minimal)).toFixed(2)} (goal 1.25 or less)`);
await browser.close();
