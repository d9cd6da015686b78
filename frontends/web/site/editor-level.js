"use strict";
// The level editor's view of a level text: header lines, a grid of symbols
// and legend entries, read and written back the way docs/level-format.md has
// them. The checker in the solver's worker judges the text; this only reads its
// shape, and where each cell stands in the text (so a mistake at a line and a
// column can be marked on the board).
window.RookeryLevel = (() => {
  // The level format's limits (game/levelfile): the largest board, and the
  // largest file, which is also what a share link may carry.
  const MOST_COLUMNS = 7, MOST_ROWS = 18, MOST_BYTES = 1 << 20;

  // The pieces' words and symbols come from the game's own table (the solver's
  // worker sends them, see usePieces): BUILT_IN is a built-in symbol's word,
  // SYMBOL a word's built-in symbol. An enemy's symbol carries its level
  // ("E0" .. "E9") and is read apart.
  const BUILT_IN = {}, SYMBOL = {}, GROUND = [];
  const ARROWS = {Top: "▲", Bottom: "▼", Left: "◀", Right: "▶"};

  function usePieces(pieces) {
    for (const {word, symbol} of pieces) {
      if (!symbol) continue;
      SYMBOL[word] = symbol;
      if (word != "enemy") BUILT_IN[symbol] = word;
    }
    GROUND.splice(0, GROUND.length, SYMBOL.floor, SYMBOL.hole, SYMBOL.wall);
  }

  // {header, grid, legend, at}: `at[r][c]` is the cell's [line, column] in the
  // text, both from 1. Null when the text has no grid of equal rows.
  function parse(text) {
    const lines = text.replace(/^\uFEFF/, "").split("\n");
    const header = [], grid = [], at = [], legend = new Map();
    let section = "header";
    for (const [i, raw] of lines.entries()) {
      const line = raw.replace(/;.*$/, "").trim();
      if (line == "board" || line == "legend") {
        section = line;
        continue;
      }
      if (section == "header") {
        if (raw.trim()) header.push(raw.trim());
      } else if (section == "board") {
        if (!line) continue;
        const cells = [...raw.replace(/;.*$/, "").matchAll(/\S+/g)];
        grid.push(cells.map((m) => m[0]));
        at.push(cells.map((m) => [i + 1, m.index + 1]));
      } else if (line) {
        const m = /^(\S+)\s*=\s*(\S+)(.*)$/.exec(line);
        if (!m) return null;
        legend.set(m[1], {kind: m[2], values: parseValues(m[3])});
      }
    }
    if (!grid.length || grid.some((row) => row.length != grid[0].length)) return null;
    return {header, grid, legend, at};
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
    if (BUILT_IN[symbol]) return {kind: BUILT_IN[symbol], label: symbol == SYMBOL.hero ? heroLabel(doc) : symbolLabel(symbol)};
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
    return GROUND.includes(symbol) ? "" : symbol;
  }

  // A cell that holds more than ground: what a resize must not drop unsaid.
  function isPiece(symbol) {
    return !GROUND.includes(symbol);
  }

  // The level mirrored ("mirror": left to right, "flip": top to bottom) or
  // turned a quarter clockwise ("turn"), a guard's walk turned with it; or,
  // when the turned board would be too wide, why not.
  const TURNS = {
    mirror: {Left: "Right", Right: "Left"},
    flip: {Top: "Bottom", Bottom: "Top"},
    turn: {Top: "Right", Right: "Bottom", Bottom: "Left", Left: "Top"},
  };
  function turned(doc, how) {
    const grid = doc.grid, rows = grid.length, columns = grid[0].length;
    if (how == "turn" && rows > MOST_COLUMNS) {
      return `A board of ${rows} rows turned would be ${rows} columns wide; a board has at most ${MOST_COLUMNS}.`;
    }
    const next = structuredClone(doc);
    next.grid = how == "mirror" ? grid.map((row) => [...row].reverse())
      : how == "flip" ? [...grid].reverse()
      : Array.from({length: columns}, (_, r) => Array.from({length: rows}, (_, c) => grid[rows - 1 - c][r]));
    for (const entry of next.legend.values()) {
      const d = entry.values.MoveDirection;
      if (entry.kind == "guard" && TURNS[how][d]) entry.values.MoveDirection = TURNS[how][d];
    }
    return next;
  }

  // A level pack: several level texts in one, each after the last with this
  // line between (no level line reads so), played in order.
  const PACK_LINE = "=== next level ===";
  function levelsOf(text) {
    const levels = [[]];
    for (const line of text.split("\n")) {
      if (line.trim() == PACK_LINE) levels.push([]);
      else levels.at(-1).push(line);
    }
    return levels.map((lines) => lines.join("\n")).filter((t) => t.trim());
  }
  function packText(texts) {
    return texts.map((t) => (t.endsWith("\n") ? t : t + "\n")).join(PACK_LINE + "\n");
  }

  function byteLength(text) {
    return new TextEncoder().encode(text).length;
  }

  return {MOST_COLUMNS, MOST_ROWS, MOST_BYTES, BUILT_IN, SYMBOL, ARROWS, usePieces, parse, write, headerValue, setHeader, look,
    symbolLabel, isPiece, byteLength, turned, levelsOf, packText};
})();
