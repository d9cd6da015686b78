// ESLint for the web game's JavaScript: the site's scripts (classic scripts in
// the page, the Web Worker and the service worker) and these browser tests.
// `npm run lint` here runs it (scripts/test.sh does, as its lint stage).
import js from "@eslint/js";
import globals from "globals";

// The build fills sw.js's table in; blanks of the same length stand for the
// placeholders so that the file parses and the lines and columns still match.
const buildTemplate = {
  preprocess: (text) => [text.replace(/@ROOKERY_[A-Z_]+@/g, (name) => " ".repeat(name.length))],
  postprocess: (messages) => messages.flat(),
  supportsAutofix: true,
};

// What the page's scripts share through the window: the game's Emscripten
// module and our own namespaces.
const page = Object.fromEntries(
  ["Module", "RookeryHost", "RookeryTest", "RookeryPage", "RookeryReplay", "RookeryLevel", "RookeryLink", "RookeryDrafts", "RookeryPalette"]
    .map((name) => [name, "writable"]),
);

export default [
  js.configs.recommended,
  {
    // A catch left empty on purpose: storage that throws is storage we do without.
    rules: { "no-empty": ["error", { allowEmptyCatch: true }] },
  },
  {
    files: ["site/**/*.js"],
    languageOptions: { sourceType: "script", globals: { ...globals.browser, ...page } },
  },
  {
    files: ["site/solver-worker.js"],
    languageOptions: { globals: { ...globals.worker } },
  },
  {
    files: ["site/sw.js"],
    processor: buildTemplate,
    languageOptions: { globals: { ...globals.serviceworker } },
  },
  {
    // The tests run in node; what they pass to page.evaluate runs in the page.
    files: ["tests/**/*.mjs"],
    languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser, ...page } },
  },
];
