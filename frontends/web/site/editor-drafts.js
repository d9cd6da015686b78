"use strict";
// The editor's drafts in the site's local storage, each under a name of its
// own ("rookeryEditorDraft" holds the first, "My level"; the others add
// ":NAME"). A tab remembers which draft it edits in its session storage, so
// two tabs keep to their own drafts, and a level opened from a link is no
// draft until it is changed, when it becomes a new one: the player's own
// drafts are never written over by what someone else shared.
//
// Site storage may be blocked (a browser set to block site data, some private
// modes, a sandboxed frame): touching it then throws, and the editor works on
// without it. It may also be full; put() then says so and stores nothing.
window.RookeryDrafts = (() => {
  const KEY = "rookeryEditorDraft", FIRST = "My level", TAB_KEY = "rookeryEditorTabDraft";

  function reach(name) {
    try {
      const storage = window[name];
      storage.getItem(KEY);
      return storage;
    } catch {
      return null;
    }
  }
  const store = reach("localStorage"), tab = reach("sessionStorage");

  const keyOf = (name) => (name == FIRST ? KEY : KEY + ":" + name);
  const nameOf = (key) => (key == KEY ? FIRST : key.startsWith(KEY + ":") ? key.slice(KEY.length + 1) : null);

  function names() {
    if (!store) return [];
    const found = [];
    for (let i = 0; i < store.length; ++i) {
      const name = nameOf(store.key(i));
      if (name != null) found.push(name);
    }
    return found.sort((a, b) => (a == FIRST ? -1 : b == FIRST ? 1 : a.localeCompare(b, undefined, {numeric: true})));
  }

  function get(name) {
    return store ? store.getItem(keyOf(name)) : null;
  }

  // Null when stored, else why not: "blocked" (no site storage) or "full".
  function put(name, text) {
    if (!store) return "blocked";
    try {
      store.setItem(keyOf(name), text);
      return null;
    } catch {
      return "full";
    }
  }

  function remove(name) {
    store?.removeItem(keyOf(name));
  }

  // `base`, else "base 2", "base 3", ...: a name no draft has.
  function fresh(base) {
    const taken = new Set(names());
    if (!taken.has(base)) return base;
    for (let n = 2; ; ++n) if (!taken.has(`${base} ${n}`)) return `${base} ${n}`;
  }

  // The draft this tab edits (kept over a reload), or null.
  function tabDraft() {
    try {
      return tab?.getItem(TAB_KEY) ?? null;
    } catch {
      return null;
    }
  }

  function setTabDraft(name) {
    try {
      if (name == null) tab?.removeItem(TAB_KEY);
      else tab?.setItem(TAB_KEY, name);
    } catch {
      // A tab that cannot remember its draft opens the first one after a reload.
    }
  }

  // `callback(name, text)` when another tab changes a draft (text null: removed).
  function onChange(callback) {
    window.addEventListener("storage", (e) => {
      if (e.storageArea != store || e.key == null) return;
      const name = nameOf(e.key);
      if (name != null) callback(name, e.newValue);
    });
  }

  return {FIRST, available: !!store, names, get, put, remove, fresh, tabDraft, setTabDraft, onChange};
})();
