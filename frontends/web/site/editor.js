"use strict";
// The level editor: a board painted with the pieces of the level format, the
// level text beside it (either side updates the other), undo and redo, the
// game's own checker and solver answering in a Web Worker (solver-worker.js)
// while you draw, "Play it" in the real game on this page with a store of its
// own, share links that carry the level (or a pack of levels) in the address's
// fragment, and level files. The level's text form is editor-level.js, the
// links editor-link.js, the stored drafts editor-drafts.js, the tools that
// paint editor-palette.js.
(() => {
  const $ = (id) => document.getElementById(id);
  const SLOW_MS = 1000;
  const START = "hero 1\nboard\n  #  #  #  #  #\n  #  H  .  .  #\n  #  .  .  .  #\n  #  .  .  E0 #\n  #  #  #  #  #\n";

  const {MOST_COLUMNS, MOST_ROWS, MOST_BYTES, SYMBOL, ARROWS, usePieces, parse, write, headerValue, setHeader, look, isPiece, byteLength,
    turned, levelsOf, packText} = window.RookeryLevel;
  const Drafts = window.RookeryDrafts, Link = window.RookeryLink, Palette = window.RookeryPalette;

  // ------------------------------------------------------------ state, undo and redo

  let doc = parse(START);
  let history = [write(doc)], at = 0;
  let selected = null;   // [row, column] shown in the inspector
  let region = null;     // [top, left, bottom, right] chosen with the pick tool's rectangle
  let replay = null;     // {docs, words, texts, index} while a solution is shown
  let draftName = null;  // the stored draft this tab edits; null for a level opened from a link
  let typing = null;     // the text box's edit not yet taken into the history

  function commit(text, {fromText = false} = {}) {
    // An edit that came back to the text it left still needs its verdict.
    if (text == history[at]) {
      if (verdict == null) ask(text);
      return;
    }
    history = history.slice(0, at + 1);
    history.push(text);
    at = history.length - 1;
    show(text, fromText);
    keep(text);
  }

  function show(text, fromText) {
    if (!fromText) $("text").value = text;
    marks = new Map();
    const parsed = parse(text);
    if (parsed) doc = parsed;
    stopReplay();
    render();
    ask(text);
  }

  // The text box's pending edit joins the history now (before an undo, a
  // switch of drafts, a link), so that one undo is one step of the editor's.
  function flushTyping() {
    if (typing == null) return;
    clearTimeout(typing);
    typing = null;
    commit($("text").value, {fromText: true});
  }

  function undo() {
    flushTyping();
    if (at == 0) return;
    at -= 1;
    show(history[at], false);
    keep(history[at]);
  }

  function redo() {
    flushTyping();
    if (at + 1 >= history.length) return;
    at += 1;
    show(history[at], false);
    keep(history[at]);
  }

  // ------------------------------------------------------------ drafts

  // What was said of storing the draft, said once until the next store works.
  let storeNote = null;

  // The text is stored after it is shown and judged, so storage that fails
  // (blocked or full) never holds back the edit or its verdict. A level opened
  // from a link becomes a draft of its own at its first change.
  function keep(text) {
    const named = draftName == null;
    if (named) {
      draftName = Drafts.fresh("Shared level");
      Drafts.setTabDraft(draftName);
      // The address no longer names what is on screen: a reload opens the draft.
      if (Link.fragmentOf(location.hash)) window.history.replaceState(null, "", location.pathname + location.search);
    }
    let note = null;
    if (byteLength(text) > MOST_BYTES) {
      note = `This text is larger than a level can be (${MOST_BYTES} bytes), so the draft keeps its last level.`;
    } else {
      const why = Drafts.put(draftName, text);
      if (why == "blocked") note = "This browser does not let the editor store anything, so the draft will not be kept when the page closes.";
      if (why == "full") note = "The draft could not be stored: the browser's storage for this site is full. The edit stands; share the level or copy its text to keep it.";
    }
    if (named) listDrafts();
    if (note == storeNote) return;
    if (note) say(note);
    else if ($("message").textContent == storeNote) say("");
    storeNote = note;
  }

  function openDraft(name) {
    const text = Drafts.get(name);
    draftName = name;
    Drafts.setTabDraft(name);
    history = [text && parse(text) ? text : write(parse(START))];
    at = 0;
    hiding = false;
    pack = null;
    showPack();
    $("shared").hidden = true;
    show(history[0], false);
    listDrafts();
  }

  function listDrafts() {
    const select = $("drafts");
    select.replaceChildren();
    const names = Drafts.names();
    if (draftName != null && !names.includes(draftName)) names.unshift(draftName);
    if (draftName == null) select.add(new Option("Shared level (not stored)", ""));
    for (const name of names) select.add(new Option(name, name));
    select.value = draftName ?? "";
  }

  function newDraft() {
    flushTyping();
    const name = Drafts.fresh("Level");
    Drafts.put(name, write(parse(START)));
    openDraft(name);
  }

  function renameDraft() {
    if (draftName == null) return;
    const name = prompt("A name for this draft:", draftName)?.trim();
    if (!name || name == draftName) return;
    if (Drafts.names().includes(name)) return say(`A draft named "${name}" is there already.`);
    if (Drafts.put(name, history[at])) return say("The draft could not be stored under its new name.");
    Drafts.remove(draftName);
    draftName = name;
    Drafts.setTabDraft(name);
    listDrafts();
  }

  // Another tab changed the draft this one shows: follow it (one undo takes it
  // back), so neither tab writes over what the other did unseen.
  function draftChangedElsewhere(name, text) {
    if (name == draftName && text != null && text != history[at] && parse(text)) {
      flushTyping();
      history = history.slice(0, at + 1);
      history.push(text);
      at = history.length - 1;
      show(text, false);
    }
    listDrafts();
  }

  // ------------------------------------------------------------ the board

  function render() {
    // Nothing is drawn before the worker has brought the pieces.
    if (!Object.keys(SYMBOL).length) return;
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
      if (region && !replay && r >= region[0] && r <= region[2] && c >= region[1] && c <= region[3]) cell.classList.add("in-region");
      cell.dataset.row = r;
      cell.dataset.column = c;
      cell.dataset.symbol = symbol;
      const mistake = !replay && marks.get(String(shown.at?.[r]?.[c]));
      if (mistake) {
        cell.classList.add("faulty");
        cell.title = mistake;
      }
      // Text, never markup: a shared link's symbols come from anyone.
      cell.append(Object.assign(document.createElement("span"), {textContent: label}));
      board.append(cell);
    }));
    drawLinks(shown);
    $("columns").value = doc.grid[0].length;
    $("rows").value = doc.grid.length;
    $("hero-level").value = headerValue(doc, "hero") ?? 1;
    $("decor").value = headerValue(doc, "decor") ?? 1;
    $("undo").disabled = at == 0;
    $("redo").disabled = at + 1 >= history.length;
    inspect();
  }

  // A line from each lever to each piece it works, over the board.
  function drawLinks(shown) {
    const board = $("board");
    const cellOf = new Map();
    for (const cell of board.querySelectorAll(".cell")) if (!cellOf.has(cell.dataset.symbol)) cellOf.set(cell.dataset.symbol, cell);
    const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
    svg.id = "links";
    svg.setAttribute("aria-hidden", "true");
    for (const cell of board.querySelectorAll(".cell")) {
      const entry = shown.legend.get(cell.dataset.symbol);
      if (entry?.kind != "lever") continue;
      for (const key of ["targetLever", "targetLever2"]) {
        const target = cellOf.get(entry.values[key]);
        if (!target) continue;
        const line = document.createElementNS(svg.namespaceURI, "line");
        const centre = (el, axis) => el[axis == "x" ? "offsetLeft" : "offsetTop"] + el[axis == "x" ? "offsetWidth" : "offsetHeight"] / 2;
        line.setAttribute("x1", centre(cell, "x"));
        line.setAttribute("y1", centre(cell, "y"));
        line.setAttribute("x2", centre(target, "x"));
        line.setAttribute("y2", centre(target, "y"));
        line.dataset.from = cell.dataset.symbol;
        line.dataset.to = target.dataset.symbol;
        svg.append(line);
      }
    }
    board.append(svg);
  }

  // Painting: a stroke of cells under the pointer (mouse or finger) is one step
  // of undo.
  let stroke = null;
  function cellAt(x, y) {
    const el = document.elementFromPoint(x, y);
    const cell = el && el.closest(".cell");
    return cell && cell.parentElement == $("board") ? [Number(cell.dataset.row), Number(cell.dataset.column)] : null;
  }

  // The right mouse button erases to floor, whatever the tool.
  const ERASER = {name: "floor", piece: "floor"};

  // The rectangle between two cells: [top, left, bottom, right].
  const rectangle = ([r0, c0], [r1, c1]) => [Math.min(r0, r1), Math.min(c0, c1), Math.max(r0, r1), Math.max(c0, c1)];

  function paint(rc) {
    if (!rc || replay) return;
    const [r, c] = rc;
    const t = stroke.tool;
    if (t.pick) {
      selected = rc;
      region = stroke.rect ? rectangle(stroke.from, rc) : null;
      render();
      return;
    }
    // A rectangle of one symbol, drawn anew from the stroke's first cell.
    if (stroke.rect && (t.piece || t.enemy) && !t.once) {
      const next = structuredClone(stroke.base);
      const symbol = Palette.symbolFor(next, t);
      if (!symbol) return;
      const [top, left, bottom, right] = rectangle(stroke.from, rc);
      for (let y = top; y <= bottom; ++y) for (let x = left; x <= right; ++x) next.grid[y][x] = symbol;
      if (write(next) == write(doc)) return;
      doc = next;
      if (!stroke.changed) forget();
      stroke.changed = true;
      $("text").value = write(doc);
      render();
      return;
    }
    const next = structuredClone(doc);
    const symbol = Palette.symbolFor(next, t);
    if (!symbol || next.grid[r][c] == symbol) return;
    if (t.once) next.grid = next.grid.map((row) => row.map((s) => (s == symbol ? SYMBOL.floor : s)));
    next.grid[r][c] = symbol;
    doc = next;
    if (next.legend.has(symbol)) selected = rc;
    // The first change of a stroke puts aside what was said of the board before.
    if (!stroke.changed) forget();
    stroke.changed = true;
    $("text").value = write(doc);
    render();
  }

  function listenToTheBoard() {
    const board = $("board");
    board.addEventListener("contextmenu", (e) => e.preventDefault());
    board.addEventListener("pointerdown", (e) => {
      board.setPointerCapture(e.pointerId);
      flushTyping();
      const from = cellAt(e.clientX, e.clientY);
      stroke = {changed: false, tool: e.button == 2 ? ERASER : Palette.tool(), rect: $("rect").checked && !!from, from,
        base: doc};
      paint(from);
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

  // A new size, the rows and columns added or taken away at the edges that
  // `edge` names ("end": right and bottom, "start": left and top). The level
  // format's limits hold, and pieces that fall off are named (one undo brings
  // them back).
  function resize(columns, rows, edge = $("edge").value) {
    columns = Math.max(1, Math.min(MOST_COLUMNS, columns || 1));
    rows = Math.max(1, Math.min(MOST_ROWS, rows || 1));
    const dr = edge == "start" ? rows - doc.grid.length : 0, dc = edge == "start" ? columns - doc.grid[0].length : 0;
    const next = structuredClone(doc);
    next.grid = Array.from({length: rows}, (_, r) => Array.from({length: columns}, (_, c) => doc.grid[r - dr]?.[c - dc] ?? SYMBOL.wall));
    const lost = [];
    doc.grid.forEach((row, r) => row.forEach((symbol, c) => {
      if (isPiece(symbol) && next.grid[r + dr]?.[c + dc] === undefined) lost.push(symbol);
    }));
    commit(write(next));
    render();
    if (lost.length) {
      say(`The smaller board left out ${lost.length == 1 ? "a piece" : lost.length + " pieces"}: ${lost.join(" ")}. Undo brings ${lost.length == 1 ? "it" : "them"} back.`);
    }
  }

  // Copy and paste of the region chosen with the pick tool's rectangle. A
  // pasted piece of the legend gets a symbol of its own with the same values,
  // so that the copy is a second piece, not the first one twice.
  let clip = null;
  function copyRegion() {
    if (!region) return false;
    const [top, left, bottom, right] = region;
    clip = doc.grid.slice(top, bottom + 1).map((row) => row.slice(left, right + 1).map((symbol) =>
      ({symbol, entry: doc.legend.get(symbol) && structuredClone(doc.legend.get(symbol))})));
    say(`Copied ${clip.length} by ${clip[0].length} cells: choose a cell with the pick tool and press Ctrl+V.`, true);
    return true;
  }

  function pasteRegion() {
    if (!clip || !selected) return false;
    const next = structuredClone(doc);
    const fresh = new Map();
    clip.forEach((row, dy) => row.forEach(({symbol, entry}, dx) => {
      const y = selected[0] + dy, x = selected[1] + dx;
      if (y >= next.grid.length || x >= next.grid[0].length) return;
      if (entry && !/^B[12]$/.test(symbol)) {
        if (!fresh.has(symbol)) {
          const made = Palette.freshSymbol(next, symbol[0]) ?? symbol;
          next.legend.set(made, structuredClone(entry));
          fresh.set(symbol, made);
        }
        symbol = fresh.get(symbol);
      }
      next.grid[y][x] = symbol;
    }));
    commit(write(next));
    return true;
  }

  function transform(how) {
    const next = turned(doc, how);
    if (typeof next == "string") return say(next);
    selected = null;
    region = null;
    commit(write(next));
  }

  // ------------------------------------------------------------ level files

  function download() {
    flushTyping();
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([history[at]], {type: "text/plain"}));
    a.download = (draftName ?? "shared level").replace(/[^\w .-]+/g, "_") + ".txt";
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  // A level file opened (by the Open button or dropped on the page) becomes a
  // draft of its own, named after the file; the draft on screen stays as it is.
  async function openFile(file) {
    if (!file) return;
    if (file.size > MOST_BYTES) return say(`${file.name}: the file is larger than ${MOST_BYTES} bytes; a level file is far smaller.`);
    const text = new TextDecoder().decode(await file.arrayBuffer());
    if (!text.trim()) return say(`${file.name}: the file is empty.`);
    if (levelsOf(text).length > 1) return openPack(levelsOf(text));
    flushTyping();
    draftName = Drafts.fresh(file.name.replace(/\.txt$/i, "") || "Level");
    Drafts.setTabDraft(draftName);
    history = [text];
    at = 0;
    hiding = false;
    pack = null;
    showPack();
    $("shared").hidden = true;
    say("");
    show(text, false);
    keep(text);
    listDrafts();
  }

  // ------------------------------------------------------------ the inspector

  // The values a piece of the legend has, and how to edit them.
  function fieldsOf(entry) {
    const targets = () => ["", ...Palette.targetsOf(doc, ["door", "rock", "gate"])];
    switch (entry.kind) {
      case "enemy": case "boss1": case "boss2":
        return [{key: "level", type: "number"}];
      case "lever":
        return [{key: "targetLever", options: targets()}, {key: "targetLever2", options: ["", ...Palette.targetsOf(doc, ["door"])]}];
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
    // A built-in enemy (E0 .. E9) carries its level in its symbol: choosing
    // another level changes the one cell.
    const builtIn = /^E\d$/.test(symbol ?? "");
    const entry = builtIn ? {kind: "enemy", values: {level: symbol[1]}} : symbol && doc.legend.get(symbol);
    const fields = builtIn ? [{key: "level", options: [..."0123456789"]}] : entry ? fieldsOf(entry) : [];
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
        if (builtIn) {
          next.grid[selected[0]][selected[1]] = "E" + input.value;
          return commit(write(next));
        }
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
  // The controls that edit the board, off in the page until the pieces are known.
  const PIECE_BOUND = ["columns", "rows", "edge", "mirror", "flip", "turn", "hero-level", "decor", "text"];
  let worker = null, ready = false, revision = 0, running = null, waiting = null, slow = null;
  let verdict = null;

  function startWorker() {
    worker = new Worker("solver-worker.js");
    ready = false;
    worker.onmessage = (e) => {
      if (e.data.ready) {
        ready = true;
        // The first worker brings the pieces: the palette and the board can
        // then be drawn with them.
        if (!Object.keys(SYMBOL).length) {
          usePieces(e.data.pieces);
          Palette.build();
          render();
          // Until now an edit would have been made to a board not yet read.
          for (const id of PIECE_BOUND) $(id).disabled = false;
        }
        if (waiting != null) send(waiting);
        return;
      }
      if (!running || e.data.id != running.id) return;
      if (e.data.verdict === undefined) return searching(e.data);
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
    // Checked here, before the solver is asked: a text past the limit is
    // refused unread, as the game's own readers refuse such a file.
    if (byteLength(text) > MOST_BYTES) {
      waiting = null;
      answer({kind: "invalid", summary: "", steps: [],
        problems: `level: the level is larger than ${MOST_BYTES} bytes; a level file is far smaller`}, 0);
      return;
    }
    if (!ready) return;
    // A search that has run too long is dropped for the newer text.
    if (running && performance.now() - running.since > SLOW_MS) restartWorker();
    else if (!running) send(text);
  }

  function send(text) {
    waiting = null;
    running = {id: revision, since: performance.now(), text};
    worker.postMessage({id: running.id, text, name: "level"});
    $("stop").hidden = true;
    slow = setTimeout(() => {
      $("summary").textContent = "Still searching: this level takes the solver more than a second…";
      $("stop").hidden = false;
    }, SLOW_MS);
  }

  // How far a search that takes a while has come.
  function searching({states, seconds}) {
    if (performance.now() - running.since < SLOW_MS) return;
    $("summary").textContent = `Still searching: ${states.toLocaleString("en")} states in ${seconds.toFixed(1)} s…`;
    $("summary").dataset.states = states;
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

  // An edit has begun (a stroke, a key in the text box): what was said of the
  // board before is put aside at once, before the edit is asked about.
  function forget() {
    revision += 1;
    waiting = null;
    clearTimeout(slow);
    marks = new Map();
    pending();
    stopReplay();
    render();
  }

  // The board changed: what was said of the last one no longer holds.
  function pending() {
    verdict = null;
    $("summary").textContent = "Working out the verdict…";
    delete $("summary").dataset.kind;
    delete $("summary").dataset.ms;
    delete $("summary").dataset.states;
    $("summary").dataset.revision = revision;
    $("problems").hidden = true;
    $("show-steps").hidden = true;
    $("reveal").hidden = true;
    $("difficulty").hidden = true;
  }

  function answer(v, ms) {
    verdict = v;
    const problems = readable(v.problems || "");
    const marked = marks.size;
    marks = marksOf(problems);
    $("stop").hidden = true;
    $("summary").dataset.kind = v.kind;
    $("summary").dataset.ms = Math.round(ms);
    $("problems").hidden = !problems;
    $("problems").textContent = problems;
    $("play").disabled = v.kind == "invalid";
    const hidden = hiding && v.kind != "invalid";
    $("summary").textContent = v.kind == "invalid" ? "The level has mistakes:" : hidden ? HIDDEN : v.summary;
    $("reveal").hidden = !hidden;
    $("difficulty").textContent = hidden ? "" : difficultyOf(v);
    $("difficulty").hidden = !$("difficulty").textContent;
    // Without a win, the steps lead to the closest board the solver reached.
    $("show-steps").hidden = hidden || !v.steps.length;
    $("show-steps").textContent = v.kind == "won" ? "Show the solution step by step" : "Show the closest board step by step";
    if (marked || marks.size) render();
    if (linkOpening) linkJudged(v);
  }

  // How hard the search was: the states searched and the effective branching,
  // the b for which a full tree of the solution's depth holds that many states
  // (1 + b + ... + b^d = states), a measure that does not grow with length.
  function difficultyOf(v) {
    if (v.kind != "won" || !v.explored || !v.swipes) return "";
    const holds = (b) => Array.from({length: v.swipes + 1}, (_, i) => b ** i).reduce((a, x) => a + x);
    let low = 0, high = Math.max(2, v.explored);
    for (let i = 0; i < 60; ++i) {
      const mid = (low + high) / 2;
      if (holds(mid) < v.explored) low = mid;
      else high = mid;
    }
    return `Difficulty: ${v.explored} states searched, a branching of ${high.toFixed(1)} a swipe`;
  }

  // Mistakes are named by line and column of the text, not by a file name the
  // player never saw.
  function readable(problems) {
    return problems.replace(/^level:(\d+):(\d+): /gm, "line $1, column $2: ").replace(/^level: /gm, "");
  }

  // "line,column" of each mistake that stands on a cell, with its message.
  let marks = new Map();
  function marksOf(problems) {
    const found = new Map();
    for (const m of problems.matchAll(/^line (\d+), column (\d+): (.*)$/gm)) found.set(`${m[1]},${m[2]}`, m[3]);
    return found;
  }

  // ------------------------------------------------------------ the solution, swipe by swipe

  function showSteps() {
    if (!verdict || !verdict.steps.length) return;
    replay = {docs: [doc, ...verdict.steps.map((s) => parse(s.level) || doc)], words: verdict.steps.map((s) => s.words),
      told: verdict.steps.map((s) => s.told),
      texts: [history[at], ...verdict.steps.map((s) => s.level)], index: 0};
    $("steps").hidden = false;
    stepTo(0);
  }

  function stepTo(index) {
    if (!replay) return;
    replay.index = Math.max(0, Math.min(replay.docs.length - 1, index));
    const n = replay.words.length;
    $("step-label").textContent = replay.index == 0 ? `start (${n} swipes)` : `swipe ${replay.index} of ${n}: ${replay.words[replay.index - 1]}`;
    // What the swipe does, the hero's level and the guards; at the start, why
    // a level that cannot be won is not.
    $("step-told").textContent = replay.index > 0 ? replay.told[replay.index - 1] : verdict?.reason || "the board as drawn";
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
    if (pack?.playing && result == "won" && pack.index + 1 < pack.levels.length) {
      backToEditor("", false);
      viewPackLevel(pack.index + 1);
      // Not from inside the game's own call: the next level starts after it.
      setTimeout(() => play(history[at]), 0);
      return;
    }
    const won = pack?.playing ? "You won every level of the pack." : "You won the level.";
    if (pack) pack.playing = false;
    const notes = {won, lost: "The knight was lost. Try again or change the level.", left: ""};
    backToEditor(notes[result] ?? "", result == "won");
  };

  function say(note, good) {
    $("message").textContent = note;
    $("message").classList.toggle("good", !!good);
    $("message").hidden = !note;
  }

  // ------------------------------------------------------------ share links

  // Only a level that opens is shared: one without mistakes, whose link
  // is not longer than a browser's address may be.
  async function share() {
    flushTyping();
    const text = history[at];
    $("share-box").hidden = true;
    let link;
    try {
      link = await Link.linkFor(text);
    } catch (e) {
      return say("This level cannot be shared as a link: " + e.message + ".");
    }
    const v = verdict ?? (await judgeOnce(text));
    if (v.kind == "invalid") return say("This level cannot be shared until its mistakes are mended (they are listed under the text).");
    say("");
    $("link").value = link;
    $("copied").hidden = true;
    $("share-box").hidden = false;
    $("link").select();
  }

  async function copyLink() {
    try {
      await navigator.clipboard.writeText($("link").value);
      $("copied").textContent = "Copied: the link is on the clipboard.";
    } catch {
      $("link").select();
      $("copied").textContent = "This browser did not let the page copy. The link is selected: copy it with Ctrl+C, or hold it and choose Copy.";
    }
    $("copied").hidden = false;
  }

  // A shared level's verdict stays hidden until the player asks for it, so
  // that its solution spoils nothing.
  const HIDDEN = "The solver has judged this level. Its verdict and solution stay hidden until you ask.";
  let hiding = false, linkOpening = false;

  // A link opens its level in the editor beside the player's own drafts, none
  // of which it touches: it becomes a draft of its own only when changed. A
  // level with mistakes opens too, its mistakes marked; a link that cannot be
  // read says why and leaves the editor as it was.
  async function openLink() {
    const fragment = Link.fragmentOf(location.hash);
    if (fragment == null) return;
    let text;
    try {
      text = await Link.levelOf(fragment.payload);
    } catch (e) {
      say("This link cannot be opened: " + e.message + ". Your own draft is as it was.");
      return;
    }
    if (fragment.kind == "pack") return openPack(levelsOf(text));
    pack = null;
    showPack();
    flushTyping();
    draftName = null;
    history = [text];
    at = 0;
    hiding = true;
    linkOpening = true;
    say("");
    show(text, false);
    listDrafts();
  }

  function linkJudged(v) {
    linkOpening = false;
    if (v.kind == "invalid") {
      $("shared").hidden = true;
      say("This link's level has mistakes, marked on the board and listed under the text. Your own draft is as it was.");
      return;
    }
    $("shared").hidden = false;
    $("shared-play").focus();
    if (new URLSearchParams(location.search).has("play")) pack ? playPack() : play(history[at]);
  }

  // ------------------------------------------------------------ level packs

  // A pack opened (from a link or a file) shows one level at a time, none
  // stored until changed; Play plays them in order from the one shown.
  let pack = null;  // {levels, index, playing}

  function openPack(levels) {
    pack = {levels, index: 0, playing: false};
    hiding = true;
    linkOpening = true;
    say("");
    viewPackLevel(0);
  }

  function viewPackLevel(index) {
    flushTyping();
    pack.index = Math.max(0, Math.min(pack.levels.length - 1, index));
    draftName = null;
    history = [pack.levels[pack.index]];
    at = 0;
    show(history[0], false);
    listDrafts();
    showPack();
  }

  function showPack() {
    $("pack-nav").hidden = !pack;
    $("shared-what").textContent = pack ? `A pack of ${pack.levels.length} levels was shared with you.` : "A level was shared with you.";
    if (pack) $("pack-at").textContent = `level ${pack.index + 1} of ${pack.levels.length}`;
  }

  function playPack() {
    pack.playing = true;
    play(history[at]);
  }

  // The pack box: which drafts go into a pack, in the order listed.
  function choosePack() {
    const list = $("pack-list");
    list.replaceChildren();
    for (const name of Drafts.names()) {
      const box = Object.assign(document.createElement("input"), {type: "checkbox", value: name, checked: name == draftName});
      const label = document.createElement("label");
      label.append(box, " " + name);
      list.append(label);
    }
    $("pack-box").hidden = false;
  }

  // The chosen drafts' pack text, or null (said why) when one of them would
  // not open.
  async function chosenPack() {
    flushTyping();
    const names = [...$("pack-list").querySelectorAll("input:checked")].map((b) => b.value);
    if (names.length < 2) return say("A pack needs two levels or more: tick them in the list."), null;
    const texts = names.map((n) => (n == draftName ? history[at] : Drafts.get(n)));
    for (const [i, text] of texts.entries()) {
      if ((await judgeOnce(text)).kind == "invalid") return say(`"${names[i]}" has mistakes, so the pack cannot be shared until they are mended.`), null;
    }
    const text = packText(texts);
    if (byteLength(text) > MOST_BYTES) return say(`The pack is larger than ${MOST_BYTES} bytes, more than a level file may be.`), null;
    return text;
  }

  async function sharePack() {
    const text = await chosenPack();
    if (text == null) return;
    try {
      $("link").value = await Link.linkFor(text, "pack");
    } catch (e) {
      return say("This pack cannot be shared as a link: " + e.message + ".");
    }
    say("");
    $("pack-box").hidden = true;
    $("copied").hidden = true;
    $("share-box").hidden = false;
    $("link").select();
  }

  async function downloadPack() {
    const text = await chosenPack();
    if (text == null) return;
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([text], {type: "text/plain"}));
    a.download = "level pack.txt";
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  // One verdict from a worker of its own, for a text not yet on the board.
  function judgeOnce(text) {
    return new Promise((resolve) => {
      const w = new Worker("solver-worker.js");
      w.onmessage = (e) => {
        if (e.data.ready) return w.postMessage({id: 0, text, name: "level"});
        if (e.data.verdict === undefined) return;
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
    $("text").addEventListener("input", () => {
      if (typing == null) forget();
      clearTimeout(typing);
      typing = setTimeout(() => {
        typing = null;
        commit($("text").value, {fromText: true});
      }, 250);
    });
    // The box's undo and redo from its menu are the editor's too.
    $("text").addEventListener("beforeinput", (e) => {
      if (e.inputType != "historyUndo" && e.inputType != "historyRedo") return;
      e.preventDefault();
      if (e.inputType == "historyUndo") undo();
      else redo();
    });
    $("stop").onclick = stop;
    $("show-steps").onclick = showSteps;
    $("step-back").onclick = () => stepTo(replay.index - 1);
    $("step-next").onclick = () => stepTo(replay.index + 1);
    $("step-run").onclick = runSteps;
    // Play-testing from a step: the board as it stands after that swipe.
    $("step-play").onclick = () => replay && play(replay.texts[replay.index]);
    $("step-close").onclick = () => { stopReplay(); render(); };
    $("play").onclick = () => play(history[at]);
    $("share").onclick = share;
    $("copy").onclick = copyLink;
    $("share-close").onclick = () => { $("share-box").hidden = true; };
    $("shared-play").onclick = () => (pack ? playPack() : play(history[at]));
    $("pack-back").onclick = () => viewPackLevel(pack.index - 1);
    $("pack-next").onclick = () => viewPackLevel(pack.index + 1);
    $("share-pack").onclick = choosePack;
    $("pack-link").onclick = sharePack;
    $("pack-download").onclick = downloadPack;
    $("pack-close").onclick = () => { $("pack-box").hidden = true; };
    $("shared-edit").onclick = () => { $("shared").hidden = true; };
    $("reveal").onclick = () => {
      hiding = false;
      if (verdict) answer(verdict, Number($("summary").dataset.ms));
    };
    $("drafts").onchange = () => {
      flushTyping();
      if ($("drafts").value) openDraft($("drafts").value);
    };
    $("new-draft").onclick = newDraft;
    $("download").onclick = download;
    $("open").onclick = () => $("file").click();
    $("file").onchange = () => {
      openFile($("file").files[0]);
      $("file").value = "";
    };
    document.addEventListener("dragover", (e) => e.preventDefault());
    document.addEventListener("drop", (e) => {
      e.preventDefault();
      openFile(e.dataTransfer?.files[0]);
    });
    for (const how of ["mirror", "flip", "turn"]) $(how).onclick = () => transform(how);
    $("rename-draft").onclick = renameDraft;
    $("edit").onclick = () => backToEditor("", false);
    // A tool's key chooses it, and 0 to 9 the level of painted enemies, while
    // no field has the keys.
    document.addEventListener("keydown", (e) => {
      if (e.ctrlKey || e.metaKey || e.altKey || !$("game").hidden) return;
      if (e.target.closest?.("input, textarea, select")) return;
      if (Palette.chooseByKey(e.key)) e.preventDefault();
    });
    // One undo for the editor, the text box included: the box's own undo
    // would take back its text while the board's history stayed, so the two
    // would part. Ctrl+C and Ctrl+V copy a region of the board when no field
    // has the keys.
    document.addEventListener("keydown", (e) => {
      if (!(e.ctrlKey || e.metaKey) || e.altKey || !$("game").hidden) return;
      const key = e.key.toLowerCase();
      const onBoard = !e.target.closest?.("input, textarea, select");
      let done = true;
      if (key == "z" && !e.shiftKey) undo();
      else if (key == "y" || (key == "z" && e.shiftKey)) redo();
      else if (key == "c" && onBoard) done = copyRegion();
      else if (key == "v" && onBoard) done = pasteRegion();
      else done = false;
      if (done) e.preventDefault();
    }, true);
  }

  listenToTheBoard();
  wire();
  startWorker();
  openDraft(Drafts.tabDraft() ?? Drafts.names()[0] ?? Drafts.FIRST);
  if (!Drafts.available) keep(history[0]);
  Drafts.onChange(draftChangedElsewhere);
  openLink();
  // A link pasted into the address bar of an open editor opens at once.
  window.addEventListener("hashchange", openLink);
})();
