// A new version of the web game replaces the old one by the player's second
// start, and a damaged copy in the service worker's cache is fetched anew. The test serves a copy of the built site (version A) with the game's
// own server, starts the game in a fresh Chromium profile until the service
// worker controls it, then changes the served site to version B (a changed
// index.html and the sw.js that names its new digest) and starts the game again
// as a player would: the browser closed and started again. By the second start
// after the change the page is version B, and it still starts without a network.
// Then 8 bytes of the kept rookery.data are overwritten: the next start online
// runs, the cache holds the right bytes again, and the start after it offline.
//
//   ROOKERY_SITE=build/web/frontends/web/site node --test update_test.mjs
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";

import { chromium } from "playwright-core";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SITE = process.env.ROOKERY_SITE || path.join(HERE, "../../../build/web/frontends/web/site");
const SERVE = path.join(HERE, "../serve.py");
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";
const CACHE = "rookery-files"; // the service worker's cache

let served, server, profile, context, url;
const problems = [];

// The digest the site's build gives a file (sw.js names each file by it).
function digestOf(bytes) {
  return crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 16);
}

// Version B: index.html carries a mark of its version, and sw.js names the
// new digest and a new build.
function publishVersionB() {
  const index = path.join(served, "index.html");
  const before = fs.readFileSync(index);
  const after = Buffer.from(
    before.toString("utf8").replace("<head>", '<head>\n  <meta name="rookery-version" content="B">'));
  assert.notEqual(after.length, before.length, "index.html has a <head> to mark");
  const worker = path.join(served, "sw.js");
  const script = fs.readFileSync(worker, "utf8");
  const changed = script
    .replace(`"index.html": "${digestOf(before)}"`, `"index.html": "${digestOf(after)}"`)
    .replace(/const BUILD = "([0-9a-f]+)";/, 'const BUILD = "$1b";');
  assert.notEqual(changed, script, "sw.js names index.html by its digest");
  fs.writeFileSync(index, after);
  fs.writeFileSync(worker, changed);
  return digestOf(after);
}

// Serves `dir` with the game's server on a free port; resolves to its address.
function serve(dir) {
  server = spawn("python3", [SERVE, dir], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const found = out.match(/http:\/\/127\.0\.0\.1:[0-9]+\//);
      if (found) resolve(found[0]);
    });
    server.on("exit", (code) => reject(new Error(`serve.py exited with ${code}`)));
  });
}

// One start of the game: the browser started anew (without a network when
// `offline`), the game running; its page and version.
async function start({ offline = false } = {}) {
  await context?.close();
  context = await launch();
  if (offline) await context.setOffline(true);
  const page = context.pages()[0] || (await context.newPage());
  page.on("console", (m) => {
    if (m.type() == "error") problems.push(`console: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.RookeryTest && RookeryTest.ready, null, { timeout: 30000 });
  const version = await page.evaluate(
    () => document.querySelector('meta[name="rookery-version"]')?.content || "A");
  return { page, version };
}

// Waits until the worker of the new version has taken over: nothing installing
// or waiting, and the cache holds index.html under `digest` and no other.
async function newVersionActive(page, digest) {
  const taken = () =>
    page.evaluate(
      async ({ cacheName, wanted }) => {
        const registration = await navigator.serviceWorker.getRegistration();
        if (!registration || registration.installing || registration.waiting) return false;
        const cache = await caches.open(cacheName);
        const kept = (await cache.keys())
          .map((r) => new URL(r.url))
          .filter((u) => u.pathname.endsWith("/index.html"));
        return kept.length == 1 && kept[0].searchParams.get("v") == wanted;
      },
      { cacheName: CACHE, wanted: digest });
  for (let waited = 0; !(await taken()); waited += 200) {
    assert.ok(waited < 20000, "the new version's worker took over within 20 s");
    await page.waitForTimeout(200);
  }
}

before(async () => {
  served = fs.mkdtempSync(path.join(os.tmpdir(), "rookery-site-"));
  fs.cpSync(SITE, served, { recursive: true });
  url = new URL("?test", await serve(served)).href;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "rookery-chromium-"));
});

// The browser with the player's profile, started anew for each start of the game.
function launch() {
  return chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    args: [
      "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
    ],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
}

after(async () => {
  await context?.close();
  server?.kill();
  for (const dir of [profile, served]) if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

test("a new version replaces the old one by the second start, and starts offline", async () => {
  const first = await start();
  assert.equal(first.version, "A");
  await first.page.evaluate(() => navigator.serviceWorker.ready);
  await first.page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 10000 });

  const digest = publishVersionB();
  // The first start after the change may still run A; its worker fetches the
  // new sw.js and makes B ready for the next start.
  const once = await start();
  console.log(`first start after the change: version ${once.version}`);
  await newVersionActive(once.page, digest);

  const twice = await start();
  assert.equal(twice.version, "B", "the second start after the change runs the new version");

  const offline = await start({ offline: true });
  assert.equal(offline.version, "B", "offline, the kept copy is the new version");
  assert.deepEqual(problems, [], "console errors or page errors");
});

// Overwrites 8 bytes in the middle of the kept copy of `name`, under its own
// key, as a disk fault or a tool would.
async function damageKept(page, name) {
  return page.evaluate(
    async ({ cacheName, name }) => {
      const cache = await caches.open(cacheName);
      const key = (await cache.keys()).find((r) => new URL(r.url).pathname.endsWith(`/${name}`));
      const kept = await cache.match(key);
      const bytes = new Uint8Array(await kept.arrayBuffer());
      bytes.set([0xde, 0xad, 0xbe, 0xef, 0xde, 0xad, 0xbe, 0xef], bytes.length >> 1);
      await cache.put(key, new Response(bytes, { headers: kept.headers }));
      return key.url;
    },
    { cacheName: CACHE, name });
}

// Whether the kept copy under `key` is the version its key names.
function keptIsSound(page, key) {
  return page.evaluate(
    async ({ cacheName, key }) => {
      const kept = await (await caches.open(cacheName)).match(key);
      if (!kept) return false;
      const digest = new Uint8Array(
        await crypto.subtle.digest("SHA-256", await kept.arrayBuffer()));
      const hex = Array.from(digest.slice(0, 8), (b) => b.toString(16).padStart(2, "0")).join("");
      return hex == new URL(key).searchParams.get("v");
    },
    { cacheName: CACHE, key });
}

test("a damaged copy in the cache is fetched anew and mended", async () => {
  const first = await start();
  await first.page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 10000 });
  const key = await damageKept(first.page, "rookery.data");
  assert.equal(await keptIsSound(first.page, key), false, "the kept copy is damaged");

  const online = await start();
  for (let waited = 0; !(await keptIsSound(online.page, key)); waited += 200) {
    assert.ok(waited < 10000, "the cache holds the right rookery.data again within 10 s");
    await online.page.waitForTimeout(200);
  }
  await start({ offline: true });
  assert.deepEqual(problems, [], "console errors or page errors");
});
