"use strict";
// The level editor: a board painted with the pieces of the level format, the
// level text beside it (either side updates the other), undo and redo, the
// game's own checker and solver answering in a Web Worker (solver-worker.js)
// while you draw, "Play it" in the real game on this page with a store of its
// own, and share links that carry the level in the address's fragment.
(() => {
  const $ = (id) => document.getElementById(id);
  const MOST_COLUMNS = 7, MOST_ROWS = 11;
  const DRAFT_KEY = "rookeryEditorDraft";
  // Share links: "#level=" + base64url(version byte + raw deflate of the text).
  const LINK_VERSION = 1, MOST_LINK = 96 * 1024, MOST_TEXT = 64 * 1024;
  const SLOW_MS = 1000;
  const START = "hero 1\nboard\n  #  #  #  #  #\n  #  H  .  .  #\n  #  .  .  .  #\n  #  .  .  E0 #\n  #  #  #  #  #\n";

  // ------------------------------------------------------------ the level as text

  // What the board shows of a symbol: its kind and a short label.
  const BUILT_IN = {
    ".": "floor", "_": "hole", "#": "wall", H: "hero", S: "sword", T: "trap", R: "barrel",
    P: "portal", O: "exit", Q: "princess", D: "door",
  };
  const LEGEND_KINDS = ["floor", "hole", "wall", "hero", "sword", "trap", "barrel", "portal", "exit",
    "princess", "door", "enemy", "boss1", "boss2", "lever", "rock", "gate", "guard"];
  const ARROWS = {Top: "▲", Bottom: "▼", Left: "◀", Right: "▶"};

  // The level text as header lines, a grid of symbols and legend entries. The
  // checker in the worker judges the text; this only reads its shape.
  function parse(text) {
    const lines = text.split("\n");
    const header = [], grid = [], legend = new Map();
    let section = "header";
    for (const raw of lines) {
      const line = raw.replace(/;.*$/, "").trim();
      if (line == "board" || line == "legend") {
        section = line;
        continue;
      }
      if (section == "header") {
        if (raw.trim()) header.push(raw.trim());
      } else if (section == "board") {
        if (line) grid.push(line.split(/\s+/));
      } else if (line) {
        const m = /^(\S+)\s*=\s*(\S+)(.*)$/.exec(line);
        if (!m) return null;
        legend.set(m[1], {kind: m[2], values: parseValues(m[3])});
      }
    }
    if (!grid.length || grid.some((row) => row.length != grid[0].length)) return null;
    return {header, grid, legend};
  }

  function parseValues(text) {
    const values = {};
    for (const word of text.trim().split(/\s+/).filter(Boolean)) {
      const [key, value] = word.split("=");
      values[key] = value == null ? true : value;
    }
    return values;
  }

  function write(doc) {
    const used = new Set(doc.grid.flat());
    const out = [...doc.header, "board"];
    for (const row of doc.grid) out.push(" " + row.map((s) => " " + s.padEnd(2)).join("").trimEnd());
    const entries = [...doc.legend].filter(([symbol]) => used.has(symbol));
    if (entries.length) {
      out.push("legend");
      for (const [symbol, entry] of entries) {
        const values = Object.entries(entry.values).map(([k, v]) => (v === true ? k : `${k}=${v}`));
        out.push(`  ${symbol} = ${[entry.kind, ...values].join(" ")}`);
      }
    }
    return out.join("\n") + "\n";
  }

  function headerValue(doc, key) {
    const line = doc.header.find((l) => l.split(/\s+/)[0] == key);
    return line ? line.split(/\s+/)[1] : null;
  }

  function setHeader(doc, key, value, fallback) {
    doc.header = doc.header.filter((l) => l.split(/\s+/)[0] != key);
    if (String(value) != String(fallback)) doc.header.push(`${key} ${value}`);
  }

  // Kind and label of a symbol on the board.
  function look(doc, symbol) {
    if (BUILT_IN[symbol]) return {kind: BUILT_IN[symbol], label: symbol == "H" ? heroLabel(doc) : symbolLabel(symbol)};
    if (/^E\d$/.test(symbol)) return {kind: "enemy", label: symbol};
    const entry = doc.legend.get(symbol);
    if (!entry) return {kind: "floor", label: symbol};
    const kind = entry.kind.startsWith("boss") ? "boss" : entry.kind;
    if (kind == "guard") return {kind, label: ARROWS[entry.values.MoveDirection] || "?"};
    if (kind == "enemy" || kind == "boss") return {kind, label: (kind == "boss" ? "B" : "E") + (entry.values.level || 0)};
    if (kind == "hero") return {kind, label: heroLabel(doc)};
    return {kind, label: symbol};
  }

  function heroLabel(doc) {
    return "H" + (headerValue(doc, "hero") ?? 1);
  }

  function symbolLabel(symbol) {
    return {".": "", "_": "", "#": ""}[symbol] ?? symbol;
  }

  // ------------------------------------------------------------ the palette

  // Each tool paints one symbol; tools of legend kinds make a symbol of their
  // own (with the values the inspector then edits).
  const TOOLS = [
    {group: "Ground"},
    {name: "floor", symbol: "."}, {name: "wall", symbol: "#"}, {name: "hole", symbol: "_"},
    {group: "Knight and goals"},
    {name: "hero", symbol: "H", once: true}, {name: "princess", symbol: "Q"},
    {name: "enemy", enemy: true}, {name: "boss 1", kind: "boss1", prefix: "B", values: {level: 3}, once: true},
    {name: "boss 2", kind: "boss2", prefix: "B", values: {level: 4}, once: true},
    {group: "Pieces"},
    {name: "sword", symbol: "S"}, {name: "trap", symbol: "T"}, {name: "barrel", symbol: "R"},
    {name: "portal", symbol: "P"}, {name: "exit", symbol: "O", once: true},
    {name: "guard", kind: "guard", prefix: "w", values: {MoveDirection: "Left", Interval: 0.5}},
    {group: "Levers and their targets"},
    {name: "lever", kind: "lever", prefix: "l", values: {}},
    {name: "door", kind: "door", prefix: "d", values: {}},
    {name: "rock", kind: "rock", prefix: "r", values: {numLever: 1}},
    {name: "gate", kind: "gate", prefix: "g", values: {numLever: 1}},
    {name: "pick", pick: true},
  ];
  let tool = TOOLS[1];
  let enemyLevel = 1;

  function buildPalette() {
    const palette = $("palette");
    for (const t of TOOLS) {
      if (t.group) {
        const g = document.createElement("div");
        g.className = "group";
        g.textContent = t.group;
        palette.append(g);
        continue;
      }
      const b = document.createElement("button");
      b.dataset.tool = t.name;
      b.title = t.pick ? "Choose a piece on the board to change its values" : "Paint " + t.name;
      const swatch = document.createElement("span");
      const preview = t.pick ? {kind: "floor", label: "?"} : previewOf(t);
      swatch.className = `cell ${preview.kind}` + (["floor", "wall", "hole"].includes(preview.kind) ? "" : " piece");
      swatch.innerHTML = `<span>${preview.label}</span>`;
      b.append(swatch, t.name);
      b.onclick = () => choose(t);
      palette.append(b);
      if (t.enemy) {
        const level = document.createElement("select");
        level.id = "enemy-level";
        level.title = "The level of painted enemies";
        for (let n = 0; n <= 9; ++n) level.add(new Option("level " + n, n));
        level.value = enemyLevel;
        level.onchange = () => { enemyLevel = Number(level.value); choose(t); };
        palette.append(level);
      }
    }
    choose(tool);
  }

  function previewOf(t) {
    if (t.enemy) return {kind: "enemy", label: "E"};
    if (t.symbol) return {kind: BUILT_IN[t.symbol], label: t.symbol == "H" ? "H" : symbolLabel(t.symbol)};
    const kind = t.kind.startsWith("boss") ? "boss" : t.kind;
    return {kind, label: kind == "guard" ? "◀" : kind == "boss" ? "B" : t.prefix};
  }

  function choose(t) {
    tool = t;
    for (const b of $("palette").querySelectorAll("button")) b.classList.toggle("chosen", b.dataset.tool == t.name);
  }

  // A symbol of the legend not used yet: prefix and a number.
  function freshSymbol(doc, prefix) {
    for (let n = 1; ; ++n) {
      const s = prefix + n;
      if (!doc.legend.has(s) && s.length <= 2) return s;
      if (s.length > 2) return null;
    }
  }

  // The symbol a tool paints, adding its legend entry when it needs one.
  function symbolFor(doc, t) {
    if (t.symbol) return t.symbol;
    if (t.enemy) return "E" + enemyLevel;
    if (t.kind.startsWith("boss")) {
      const symbol = t.kind == "boss1" ? "B1" : "B2";
      if (!doc.legend.has(symbol)) doc.legend.set(symbol, {kind: t.kind, values: {...t.values}});
      return symbol;
    }
    const symbol = freshSymbol(doc, t.prefix);
    if (!symbol) return null;
    const values = {...t.values};
    if (t.kind == "lever") {
      const targets = targetsOf(doc, ["door", "rock", "gate"]);
      if (targets.length) values.targetLever = targets[0];
    }
    doc.legend.set(symbol, {kind: t.kind, values});
    return symbol;
  }

  // Legend symbols on the board of the given kinds.
  function targetsOf(doc, kinds) {
    const used = new Set(doc.grid.flat());
    return [...doc.legend].filter(([s, e]) => used.has(s) && kinds.includes(e.kind)).map(([s]) => s);
  }

  // ------------------------------------------------------------ state, undo and redo

  // Site storage may be blocked (a browser set to block site data, some
  // private modes, a sandboxed frame): touching it then throws. The editor
  // works on without it and says once that the draft will not be kept.
  const drafts = (() => {
    try {
      const storage = window.localStorage;
      storage.getItem(DRAFT_KEY);
      return storage;
    } catch {
      return null;
    }
  })();
  let draftNotKept = false;
  function keepDraft(text) {
    try {
      if (!drafts) throw new Error("no site storage");
      drafts.setItem(DRAFT_KEY, text);
    } catch {
      if (draftNotKept) return;
      draftNotKept = true;
      say("This browser does not let the editor store anything, so the draft will not be kept when the page closes.");
    }
  }

  let doc = parse(START);
  let history = [write(doc)], at = 0;
  let selected = null;  // [row, column] shown in the inspector
  let replay = null;    // {steps, index} while a solution is shown

  function commit(text, {fromText = false} = {}) {
    if (text == history[at]) return;
    history = history.slice(0, at + 1);
    history.push(text);
    at = history.length - 1;
    show(text, fromText);
    keepDraft(text);
  }

  function show(text, fromText) {
    if (!fromText) $("text").value = text;
    const parsed = parse(text);
    if (parsed) doc = parsed;
    stopReplay();
    render();
    ask(text);
  }

  function undo() {
    if (at == 0) return;
    at -= 1;
    show(history[at], false);
    keepDraft(history[at]);
  }

  function redo() {
    if (at + 1 >= history.length) return;
    at += 1;
    show(history[at], false);
    keepDraft(history[at]);
  }

  // ------------------------------------------------------------ the board

  function render() {
    const board = $("board");
    const shown = replay ? replay.docs[replay.index] : doc;
    board.classList.toggle("replay", !!replay);
    board.style.gridTemplateColumns = `repeat(${shown.grid[0].length}, auto)`;
    board.replaceChildren();
    shown.grid.forEach((row, r) => row.forEach((symbol, c) => {
      const {kind, label} = look(shown, symbol);
      const cell = document.createElement("div");
      cell.className = `cell ${kind}` + (["floor", "wall", "hole"].includes(kind) ? "" : " piece");
      if (selected && selected[0] == r && selected[1] == c && !replay) cell.classList.add("selected");
      cell.dataset.row = r;
      cell.dataset.column = c;
      cell.dataset.symbol = symbol;
      // Text, never markup: a shared link's symbols come from anyone.
      cell.append(Object.assign(document.createElement("span"), {textContent: label}));
      board.append(cell);
    }));
    $("columns").value = doc.grid[0].length;
    $("rows").value = doc.grid.length;
    $("hero-level").value = headerValue(doc, "hero") ?? 1;
    $("decor").value = headerValue(doc, "decor") ?? 1;
    $("undo").disabled = at == 0;
    $("redo").disabled = at + 1 >= history.length;
    inspect();
  }

  // Painting: a stroke of cells under the pointer (mouse or finger) is one step
  // of undo.
  let stroke = null;
  function cellAt(x, y) {
    const el = document.elementFromPoint(x, y);
    const cell = el && el.closest(".cell");
    return cell && cell.parentElement == $("board") ? [Number(cell.dataset.row), Number(cell.dataset.column)] : null;
  }

  function paint(rc) {
    if (!rc || replay) return;
    const [r, c] = rc;
    if (tool.pick) {
      selected = rc;
      render();
      return;
    }
    const next = structuredClone(doc);
    const symbol = symbolFor(next, tool);
    if (!symbol || next.grid[r][c] == symbol) return;
    if (tool.once) next.grid = next.grid.map((row) => row.map((s) => (s == symbol ? "." : s)));
    next.grid[r][c] = symbol;
    doc = next;
    if (next.legend.has(symbol)) selected = rc;
    stroke.changed = true;
    $("text").value = write(doc);
    render();
  }

  function listenToTheBoard() {
    const board = $("board");
    board.addEventListener("pointerdown", (e) => {
      board.setPointerCapture(e.pointerId);
      stroke = {changed: false};
      paint(cellAt(e.clientX, e.clientY));
    });
    board.addEventListener("pointermove", (e) => {
      if (stroke && e.buttons) paint(cellAt(e.clientX, e.clientY));
    });
    const end = () => {
      if (stroke && stroke.changed) commit(write(doc));
      stroke = null;
    };
    board.addEventListener("pointerup", end);
    board.addEventListener("pointercancel", end);
  }

  function resize(columns, rows) {
    columns = Math.max(1, Math.min(MOST_COLUMNS, columns));
    rows = Math.max(1, Math.min(MOST_ROWS, rows));
    const next = structuredClone(doc);
    next.grid = Array.from({length: rows}, (_, r) => Array.from({length: columns}, (_, c) => doc.grid[r]?.[c] ?? "#"));
    commit(write(next));
  }

  // ------------------------------------------------------------ the inspector

  // The values a piece of the legend has, and how to edit them.
  function fieldsOf(entry) {
    const targets = () => ["", ...targetsOf(doc, ["door", "rock", "gate"])];
    switch (entry.kind) {
      case "enemy": case "boss1": case "boss2":
        return [{key: "level", type: "number"}];
      case "lever":
        return [{key: "targetLever", options: targets()}, {key: "targetLever2", options: ["", ...targetsOf(doc, ["door"])]}];
      case "rock": case "gate":
        return [{key: "numLever", type: "number"}, {key: "boomAndWather", type: "checkbox"},
          {key: "destroyToo", options: ["", ...[...doc.legend.keys()].filter((s) => doc.grid.flat().includes(s))]}];
      case "guard":
        return [{key: "MoveDirection", options: Object.keys(ARROWS)}, {key: "Interval", type: "number", step: 0.05}];
      default:
        return [];
    }
  }

  function inspect() {
    const box = $("inspector");
    const symbol = selected && !replay ? doc.grid[selected[0]]?.[selected[1]] : null;
    const entry = symbol && doc.legend.get(symbol);
    const fields = entry ? fieldsOf(entry) : [];
    box.hidden = !fields.length;
    if (!fields.length) return;
    box.replaceChildren();
    const title = document.createElement("strong");
    title.textContent = `${symbol}: ${entry.kind}`;
    box.append(title);
    for (const f of fields) {
      const label = document.createElement("label");
      label.textContent = f.key;
      let input;
      if (f.options) {
        input = document.createElement("select");
        for (const o of f.options) input.add(new Option(o || "(none)", o));
        input.value = entry.values[f.key] ?? "";
      } else {
        input = document.createElement("input");
        input.type = f.type;
        if (f.step) input.step = f.step;
        if (f.type == "checkbox") input.checked = !!entry.values[f.key];
        else input.value = entry.values[f.key] ?? "";
      }
      input.name = f.key;
      input.onchange = () => {
        const next = structuredClone(doc);
        const values = next.legend.get(symbol).values;
        const value = f.type == "checkbox" ? input.checked : input.value;
        if (value === "" || value === false) delete values[f.key];
        else values[f.key] = value;
        commit(write(next));
      };
      label.append(input);
      box.append(label);
    }
  }

  // ------------------------------------------------------------ the solver

  // `revision` counts the boards asked about; a verdict is shown only for the
  // newest one, so an answer that arrives after an edit is dropped.
  let worker = null, ready = false, revision = 0, running = null, waiting = null, slow = null;
  let verdict = null;

  function startWorker() {
    worker = new Worker("solver-worker.js");
    ready = false;
    worker.onmessage = (e) => {
      if (e.data.ready) {
        ready = true;
        if (waiting != null) send(waiting);
        return;
      }
      if (!running || e.data.id != running.id) return;
      clearTimeout(slow);
      running = null;
      if (e.data.id == revision) answer(e.data.verdict, e.data.ms);
      if (waiting != null) send(waiting);
    };
  }

  function ask(text) {
    revision += 1;
    waiting = text;
    pending();
    if (!ready) return;
    // A search that has run too long is dropped for the newer text.
    if (running && performance.now() - running.since > SLOW_MS) restartWorker();
    else if (!running) send(text);
  }

  function send(text) {
    waiting = null;
    running = {id: revision, since: performance.now(), text};
    worker.postMessage({id: running.id, text, name: "level.txt"});
    $("stop").hidden = true;
    slow = setTimeout(() => {
      $("summary").textContent = "Still searching: this level takes the solver more than a second…";
      $("stop").hidden = false;
    }, SLOW_MS);
  }

  function restartWorker() {
    const text = waiting ?? running?.text;
    worker.terminate();
    clearTimeout(slow);
    running = null;
    startWorker();
    waiting = text;
  }

  function stop() {
    worker.terminate();
    clearTimeout(slow);
    running = null;
    waiting = null;
    startWorker();
    $("stop").hidden = true;
    $("summary").textContent = "The search was stopped. Change the level to ask again.";
  }

  // The board changed: what was said of the last one no longer holds.
  function pending() {
    verdict = null;
    $("summary").textContent = "Working out the verdict…";
    delete $("summary").dataset.kind;
    delete $("summary").dataset.ms;
    $("summary").dataset.revision = revision;
    $("problems").hidden = true;
    $("show-steps").hidden = true;
  }

  function answer(v, ms) {
    verdict = v;
    $("stop").hidden = true;
    $("summary").textContent = v.kind == "invalid" ? "The level has mistakes:" : v.summary;
    $("summary").dataset.kind = v.kind;
    $("summary").dataset.ms = Math.round(ms);
    $("problems").hidden = !v.problems;
    $("problems").textContent = v.problems;
    $("show-steps").hidden = !(v.kind == "won" && v.steps.length);
    $("play").disabled = v.kind == "invalid";
  }

  // ------------------------------------------------------------ the solution, swipe by swipe

  function showSteps() {
    if (!verdict || !verdict.steps.length) return;
    replay = {docs: [doc, ...verdict.steps.map((s) => parse(s.level) || doc)], words: verdict.steps.map((s) => s.words), index: 0};
    $("steps").hidden = false;
    stepTo(0);
  }

  function stepTo(index) {
    if (!replay) return;
    replay.index = Math.max(0, Math.min(replay.docs.length - 1, index));
    const n = replay.words.length;
    $("step-label").textContent = replay.index == 0 ? `start (${n} swipes)` : `swipe ${replay.index} of ${n}: ${replay.words[replay.index - 1]}`;
    render();
  }

  function runSteps() {
    if (!replay) showSteps();
    if (!replay) return;
    stepTo(0);
    const timer = setInterval(() => {
      if (!replay || replay.index + 1 >= replay.docs.length) return clearInterval(timer);
      stepTo(replay.index + 1);
    }, 600);
  }

  function stopReplay() {
    replay = null;
    $("steps").hidden = true;
  }

  // ------------------------------------------------------------ play it

  let gameStarted = false;

  function play(text) {
    $("message").hidden = true;
    $("game").hidden = false;
    $("shared").hidden = true;
    if (!gameStarted) {
      gameStarted = true;
      window.RookeryPage.start(["--level", text]);
      return;
    }
    Module.ccall("rookery_shelve", null, ["number"], [0]);
    const report = Module.ccall("rookery_play_level", "string", ["string"], [text]);
    if (report) backToEditor("The level cannot be played:\n" + report, false);
  }

  function backToEditor(note, good) {
    if (gameStarted && window.Module.ccall) Module.ccall("rookery_shelve", null, ["number"], [1]);
    $("game").hidden = true;
    if (note) say(note, good);
  }

  // The game reports how a custom level ended through its host object.
  (window.RookeryHost = window.RookeryHost || {}).customLevelOver = (result) => {
    const notes = {won: "You won the level.", lost: "The knight was lost. Try again or change the level.", left: ""};
    backToEditor(notes[result] ?? "", result == "won");
  };

  function say(note, good) {
    $("message").textContent = note;
    $("message").classList.toggle("good", !!good);
    $("message").hidden = !note;
  }

  // ------------------------------------------------------------ share links

  function toBase64url(bytes) {
    let text = "";
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error("the link holds no level");
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/") + "===".slice((text.length + 3) % 4));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }

  async function pipe(bytes, stream, most) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      if (size > most) {
        reader.cancel();
        throw new Error("the link's level is longer than a level can be");
      }
      parts.push(value);
    }
    return new Uint8Array(await new Blob(parts).arrayBuffer());
  }

  async function linkFor(text) {
    const packed = await pipe(new TextEncoder().encode(text), new CompressionStream("deflate-raw"), Infinity);
    const bytes = new Uint8Array(packed.length + 1);
    bytes[0] = LINK_VERSION;
    bytes.set(packed, 1);
    return location.origin + location.pathname + "#level=" + toBase64url(bytes);
  }

  // The level text of a link's fragment; throws an error that says what is wrong.
  async function levelOfLink(fragment) {
    if (fragment.length > MOST_LINK) throw new Error("the link is too long to hold a level");
    const bytes = fromBase64url(fragment);
    if (!bytes.length) throw new Error("the link holds no level");
    if (bytes[0] != LINK_VERSION) throw new Error(`the link is of version ${bytes[0]}, which this editor cannot read`);
    let text;
    try {
      text = await pipe(bytes.subarray(1), new DecompressionStream("deflate-raw"), MOST_TEXT);
    } catch (e) {
      throw e.message.startsWith("the link") ? e : new Error("the link is damaged or cut short");
    }
    return new TextDecoder("utf-8", {fatal: false}).decode(text);
  }

  async function share() {
    $("link").value = await linkFor(history[at]);
    $("share-box").hidden = false;
    $("link").select();
  }

  // A level from a link opens ready to play, with "edit" one tap away; a bad
  // link says what is wrong and leaves the editor and the draft as they were.
  async function openLink() {
    const m = /^#level=(.*)$/s.exec(location.hash);
    if (!m) return false;
    let text;
    try {
      text = await levelOfLink(m[1]);
    } catch (e) {
      say("This link cannot be opened: " + e.message + ".");
      return false;
    }
    const v = await judgeOnce(text);
    if (v.kind == "invalid") {
      say("This link's level cannot be played:\n" + v.problems);
      return false;
    }
    history = [text];
    at = 0;
    show(text, false);
    $("shared").hidden = false;
    $("shared-play").focus();
    return true;
  }

  // One verdict from a worker of its own, for a text not yet on the board.
  function judgeOnce(text) {
    return new Promise((resolve) => {
      const w = new Worker("solver-worker.js");
      w.onmessage = (e) => {
        if (e.data.ready) return w.postMessage({id: 0, text, name: "level.txt"});
        w.terminate();
        resolve(e.data.verdict);
      };
    });
  }

  // ------------------------------------------------------------ wiring

  function wire() {
    $("undo").onclick = undo;
    $("redo").onclick = redo;
    $("columns").onchange = () => resize(Number($("columns").value), doc.grid.length);
    $("rows").onchange = () => resize(doc.grid[0].length, Number($("rows").value));
    $("hero-level").onchange = () => {
      const next = structuredClone(doc);
      setHeader(next, "hero", Math.max(0, Number($("hero-level").value) || 0), 1);
      commit(write(next));
    };
    $("decor").onchange = () => {
      const next = structuredClone(doc);
      setHeader(next, "decor", $("decor").value, 1);
      commit(write(next));
    };
    let typing = null;
    $("text").addEventListener("input", () => {
      clearTimeout(typing);
      typing = setTimeout(() => commit($("text").value, {fromText: true}), 250);
    });
    $("stop").onclick = stop;
    $("show-steps").onclick = showSteps;
    $("step-back").onclick = () => stepTo(replay.index - 1);
    $("step-next").onclick = () => stepTo(replay.index + 1);
    $("step-run").onclick = runSteps;
    $("step-close").onclick = () => { stopReplay(); render(); };
    $("play").onclick = () => play(history[at]);
    $("share").onclick = share;
    $("copy").onclick = () => navigator.clipboard?.writeText($("link").value).catch(() => {});
    $("share-close").onclick = () => { $("share-box").hidden = true; };
    $("shared-play").onclick = () => play(history[at]);
    $("shared-edit").onclick = () => { $("shared").hidden = true; };
    $("edit").onclick = () => backToEditor("", false);
    document.addEventListener("keydown", (e) => {
      if (e.target == $("text") || !(e.ctrlKey || e.metaKey)) return;
      if (e.key == "z") undo();
      if (e.key == "y") redo();
    });
  }

  buildPalette();
  listenToTheBoard();
  wire();
  startWorker();
  const draft = drafts?.getItem(DRAFT_KEY);
  if (draft && parse(draft)) history = [draft];
  show(history[0], false);
  if (!drafts) keepDraft(history[0]);
  openLink().then((opened) => {
    if (opened && new URLSearchParams(location.search).has("play")) play(history[at]);
  });
})();
