"use strict";
// The level editor's palette: the tools that paint the pieces of the level
// format, the one chosen, and the symbol each paints (making the legend entry
// a piece of the legend needs).
window.RookeryPalette = (() => {
  const $ = (id) => document.getElementById(id);
  const {SYMBOL, symbolLabel} = window.RookeryLevel;

  // Each tool paints one symbol: a built-in piece's (`piece`, its word), or
  // for tools of legend kinds a symbol of their own (with the values the
  // inspector then edits).
  const TOOLS = [
    {group: "Ground"},
    {name: "floor", piece: "floor", key: "."}, {name: "wall", piece: "wall", key: "#"}, {name: "hole", piece: "hole", key: "_"},
    {group: "Knight and goals"},
    {name: "hero", piece: "hero", once: true, key: "h"}, {name: "princess", piece: "princess", key: "q"},
    {name: "enemy", enemy: true, key: "e"},
    {name: "boss 1", kind: "boss1", prefix: "B", values: {level: 3}, once: true, key: "b"},
    {name: "boss 2", kind: "boss2", prefix: "B", values: {level: 4}, once: true, key: "n"},
    {group: "Pieces"},
    {name: "sword", piece: "sword", key: "s"}, {name: "trap", piece: "trap", key: "t"}, {name: "barrel", piece: "barrel", key: "r"},
    {name: "portal", piece: "portal", key: "p"}, {name: "exit", piece: "exit", once: true, key: "o"},
    {name: "guard", kind: "guard", prefix: "w", values: {MoveDirection: "Left", Interval: 0.5}, key: "w"},
    {group: "Levers and their targets"},
    {name: "lever", kind: "lever", prefix: "l", values: {}, key: "l"},
    {name: "door", kind: "door", prefix: "d", values: {}, key: "d"},
    {name: "rock", kind: "rock", prefix: "r", values: {numLever: 1}, key: "k"},
    {name: "gate", kind: "gate", prefix: "g", values: {numLever: 1}, key: "g"},
    {name: "pick", pick: true, key: "i"},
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
      b.title = (t.pick ? "Choose a piece on the board to change its values" : "Paint " + t.name) + ` (key ${t.key})`;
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
    if (t.piece) return {kind: t.piece, label: symbolLabel(SYMBOL[t.piece])};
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
    if (t.piece) return SYMBOL[t.piece];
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

  // The tool of a key ("#" wall, "h" hero, ...), or 0 to 9 for an enemy of that level.
  function chooseByKey(key) {
    if (/^[0-9]$/.test(key)) {
      enemyLevel = Number(key);
      $("enemy-level").value = key;
      choose(TOOLS.find((t) => t.enemy));
      return true;
    }
    const t = TOOLS.find((t) => t.key && t.key == key.toLowerCase());
    if (t) choose(t);
    return !!t;
  }

  return {build: buildPalette, tool: () => tool, chooseByKey, symbolFor, freshSymbol, targetsOf};
})();
