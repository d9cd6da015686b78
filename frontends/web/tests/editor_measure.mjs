// Every shipped level pasted into the editor's solver worker in headless
// Chromium: the time of each verdict and its shortest-solution length, which
// must match rookery-solve's (run natively on the same level, when the release
// build is there). Prints the slowest levels side by side with the native
// solver and exits non-zero when any length differs.
//
//   ROOKERY_URL=http://127.0.0.1:PORT/ node editor_measure.mjs [NATIVE_SOLVER]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
const URL_BASE = process.env.ROOKERY_URL || "http://127.0.0.1:8000/";
const CHROMIUM = process.env.ROOKERY_CHROMIUM || "/usr/bin/chromium";
const NATIVE = process.argv[2] || path.join(ROOT, "build/release/tools/solve/rookery-solve");
const LEVELS = path.join(ROOT, "content/levels");

// The native verdict's length and time (the process's whole run) for one file.
function native(file) {
  if (!fs.existsSync(NATIVE)) return { swipes: null, ms: null };
  const start = process.hrtime.bigint();
  const out = execFileSync(NATIVE, ["--explain", file], { encoding: "utf8" });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  const m = /won in (\d+) swipe/.exec(out);
  return { swipes: m ? Number(m[1]) : null, ms };
}

const files = fs.readdirSync(LEVELS).filter((f) => /^\d+\.txt$/.test(f))
  .sort((a, b) => parseInt(a) - parseInt(b));
const browser = await chromium.launch({ executablePath: CHROMIUM, args: ["--disable-gpu"] });
const page = await browser.newPage();
await page.goto(new URL("editor.html?nosw", URL_BASE).href);
const texts = files.map((f) => fs.readFileSync(path.join(LEVELS, f), "utf8"));
const web = await page.evaluate(async (texts) => {
  const worker = new Worker("solver-worker.js");
  await new Promise((ready) => (worker.onmessage = (e) => e.data.ready && ready()));
  const out = [];
  for (const text of texts) {
    const start = performance.now();
    const answer = await new Promise((done) => {
      worker.onmessage = (e) => done(e.data);
      worker.postMessage({ id: out.length, text });
    });
    out.push({ ms: performance.now() - start, kind: answer.verdict.kind, swipes: answer.verdict.swipes });
  }
  return out;
}, texts);
await browser.close();

const rows = files.map((f, i) => ({ level: parseInt(f), ...web[i], native: native(path.join(LEVELS, f)) }));
const differ = rows.filter((r) => r.kind != "won" || (r.native.swipes != null && r.swipes != r.native.swipes));
console.log("slowest verdicts in headless Chromium (with the native rookery-solve --explain on the same level):");
for (const r of [...rows].sort((a, b) => b.ms - a.ms).slice(0, 5)) {
  const n = r.native.ms == null ? "-" : `${r.native.ms.toFixed(0)} ms`;
  console.log(`  level ${r.level}: ${r.ms.toFixed(0)} ms in the browser, ${n} native, ${r.swipes} swipes`);
}
console.log(`${rows.length} levels, ${differ.length} with a different shortest solution`);
for (const r of differ) console.log(`  level ${r.level}: ${r.kind} ${r.swipes} in the browser, ${r.native.swipes} native`);
process.exit(differ.length ? 1 : 0);
