// Figures of the web game on a budget phone (a measurement, not a test), each
// beside its reference from the same run: Chromium with the network and CPU
// of common web audits' budget phone (150 ms round trip, 1.6 Mbit/s down,
// 750 kbit/s up, the CPU 4 times slower), a fresh profile each visit.
//  - a first visit: bytes on the wire until the first frame is drawn (and all
//    the visit moves, the offline copy included) and the time from navigation
//    to that frame, beside a minimal WebGL 2 page under the same profile that
//    draws one cleared frame (median of RUNS);
//  - the second visit, from the service worker's copy: bytes on the wire;
//  - an offline start from that copy;
//  - after 60 s of play (unthrottled): the wasm memory and the JavaScript heap.
// Bytes are counted by a TCP proxy in front of the server, so the service
// worker's own downloads count too.
//
//   ROOKERY_URL=http://127.0.0.1:PORT/ node phone_measure.mjs [RUNS] [PLAY_SECONDS]
// (frontends/web/tests/run.sh phone-measure [RUNS] builds and serves first.)
import http from "node:http";

import { chromium } from "playwright-core";

import { countingProxy, minimalWebGlPage } from "./harness.mjs";

const URL_BASE = process.env.ROOKERY_URL || "http://127.0.0.1:8000/";
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";
const RUNS = Number(process.argv[2] || 3);
const PLAY_SECONDS = Number(process.argv[3] || 60);
const PROFILE = {
  latency: 150, // ms added to each round trip
  downloadThroughput: (1.6e6 / 8), // bytes a second
  uploadThroughput: (750e3 / 8),
  cpu: 4,
};
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let transferred = 0; // bytes the servers sent, counted by the proxies in front of them
// When the server sent what (ms since the epoch, bytes), so that a first
// visit's bytes end at its first frame however late that is noticed here.
let sent = [];
const sentBetween = (from, to) => sent.filter(([at]) => at >= from && at <= to).reduce((sum, [, n]) => sum + n, 0);
const count = (bytes) => {
  transferred += bytes;
  sent.push([Date.now(), bytes]);
};

async function minimalServer() {
  const server = http.createServer((request, response) => {
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-cache" });
    response.end(minimalWebGlPage());
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return server;
}

const browser = await chromium.launch({
  executablePath: CHROMIUM,
  args: [
    "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
  ],
});

async function throttle(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: PROFILE.latency,
    downloadThroughput: PROFILE.downloadThroughput, uploadThroughput: PROFILE.uploadThroughput,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: PROFILE.cpu });
  return cdp;
}

const firstFrameAt = (page, mark) => page.waitForFunction(
  (m) => performance.getEntriesByName(m)[0]?.startTime, mark, { timeout: 60000, polling: 20 })
  .then((handle) => handle.jsonValue());

// A first visit to `url` in a fresh profile: the bytes until the first frame
// and the milliseconds from navigation to it; `then` goes on in the same page.
async function firstVisit(url, mark, then) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await throttle(context, page);
  sent = [];
  const started = Date.now();
  await page.goto(url, { waitUntil: "commit" });
  const ms = await firstFrameAt(page, mark);
  const frameAt = await page.evaluate(() => performance.timeOrigin) + ms;
  const bytes = sentBetween(started, frameAt);
  transferred = sentBetween(frameAt, Infinity);  // what the visit moves after its first frame
  const visit = { ms, bytes, ...(await page.evaluate(() => ({
    downloaded: performance.getEntriesByName("rookery-downloaded")[0]?.startTime,
    runtime: performance.getEntriesByName("rookery-runtime")[0]?.startTime,
    files: Object.fromEntries(performance.getEntriesByType("resource")
      .map((r) => [new URL(r.name).pathname.slice(1), r.transferSize])),
  }))) };
  if (then) Object.assign(visit, await then(context, page));
  await context.close();
  return visit;
}

// After the first frame: the offline copy installed, the second visit, and a
// start without a network.
async function laterVisits(context, page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
  // What the service worker still fetches after the first frame (what the
  // page has loaded already comes from the browser's cache after a 304).
  await page.waitForTimeout(2000);
  const visit = transferred;
  transferred = 0;
  await page.reload({ waitUntil: "commit" });
  await firstFrameAt(page, "rookery-first-frame");
  await page.waitForTimeout(1000);
  const second = transferred;
  await context.setOffline(true);
  await page.reload({ waitUntil: "commit" });
  const offline = await firstFrameAt(page, "rookery-first-frame").then(() => true, () => false);
  return { visit, second, offline };
}

// The game played for PLAY_SECONDS (arrow keys, round the four directions),
// then its wasm memory and the page's JavaScript heap.
async function memoryAfterPlay(url) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.RookeryTest && RookeryTest.ready, null, { timeout: 60000 });
  const start = await page.evaluate(() => RookeryTest.wasmMemory());
  const keys = ["ArrowRight", "ArrowUp", "ArrowLeft", "ArrowDown"];
  const end = Date.now() + PLAY_SECONDS * 1000;
  for (let i = 0; Date.now() < end; ++i) {
    await page.keyboard.press(i % 20 == 19 ? "Enter" : keys[i % 4]);
    await page.waitForTimeout(400);
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize, totalSize } = await cdp.send("Runtime.getHeapUsage");
  const wasm = await page.evaluate(() => RookeryTest.wasmMemory());
  await context.close();
  return { start, wasm, usedSize, totalSize };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs, f) => `${f(Math.min(...xs))} / ${f(median(xs))} / ${f(Math.max(...xs))}`;
const kib = (b) => (b / 1024).toFixed(1);
const ms = (t) => t.toFixed(0);
const mib = (b) => (b / 1048576).toFixed(1);

const proxy = await countingProxy(URL_BASE, count);
const minimal = await minimalServer();
const gameUrl = `${proxy.url}?test`;
const minimalProxy = await countingProxy(`http://127.0.0.1:${minimal.address().port}/`, count);
const minimalUrl = minimalProxy.url;

const game = [], reference = [];
for (let i = 0; i < RUNS; ++i) {
  game.push(await firstVisit(gameUrl, "rookery-first-frame", laterVisits));
  reference.push(await firstVisit(minimalUrl, "first-frame"));
}
console.log(`budget phone (${PROFILE.latency} ms round trip, 1.6 Mbit/s down, 750 kbit/s up, CPU ${PROFILE.cpu}x), ` +
            `fresh profile, ${RUNS} runs, min / median / max:`);
console.log(`  first visit, until the first frame: ${spread(game.map((v) => v.bytes), kib)} KiB on the wire ` +
            `(goal 300 or less); minimal WebGL 2 page ${spread(reference.map((v) => v.bytes), kib)} KiB`);
console.log(`  first frame after navigation: ${spread(game.map((v) => v.ms), ms)} ms (goal 2000 or less); ` +
            `minimal WebGL 2 page ${spread(reference.map((v) => v.ms), ms)} ms`);
const files = game[0].files;
console.log(`  on the wire by file, first run (KiB): ${Object.keys(files).sort()
  .map((name) => `${name} ${kib(files[name])}`).join(", ")}`);
console.log(`  where the game's start went: downloaded at ${spread(game.map((v) => v.downloaded), ms)} ms, ` +
            `runtime ready at ${spread(game.map((v) => v.runtime), ms)} ms`);
console.log(`  the offline copy, fetched after the first frame: ${spread(game.map((v) => v.visit), kib)} KiB more`);
console.log(`  second visit: ${spread(game.map((v) => v.second), kib)} KiB on the wire (goal under 2 KB); ` +
            `offline start ${game.every((v) => v.offline) ? "works" : "FAILED"} in every run`);

const memory = await memoryAfterPlay(gameUrl);
console.log(`after ${PLAY_SECONDS} s of play (no throttling): wasm memory ${mib(memory.wasm)} MiB ` +
            `(${mib(memory.start)} MiB at the first frame, growable), JavaScript heap ` +
            `${mib(memory.usedSize)} MiB used of ${mib(memory.totalSize)} MiB`);
await browser.close();
proxy.close();
minimalProxy.close();
minimal.close();
