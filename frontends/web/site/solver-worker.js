"use strict";
// The editor's Web Worker: runs the game's own level checker and solver
// (solver.wasm) on each level text the page sends, so the page never waits.
// Messages in: {id, text, name}; out: {id, verdict, ms}, {id, states, seconds}
// while a search runs, or {ready: true, pieces} (the level format's pieces,
// [{word, symbol}...], from the game's table).
self.Module = {
  onRuntimeInitialized() {
    self.verdict = Module.cwrap("rookery_verdict", "string", ["string", "string"]);
    postMessage({ready: true, pieces: JSON.parse(Module.cwrap("rookery_pieces", "string", [])())});
  },
};
importScripts("solver.js");

let asked = null;
self.solverProgress = (states, seconds) => postMessage({id: asked, states, seconds});

self.onmessage = (event) => {
  const {id, text, name} = event.data;
  asked = id;
  const start = performance.now();
  const verdict = JSON.parse(self.verdict(text, name || "level.txt"));
  postMessage({id, verdict, ms: performance.now() - start});
};
