// Shrinks the Emscripten glue in place (terser: dead code dropped, names
// mangled), since this Emscripten only strips its whitespace. `Module` keeps
// its name: the page (or the worker) fills it in before the glue runs.
//
//   node minify.mjs FILE.js...
import fs from "node:fs";

import { minify } from "terser";

for (const file of process.argv.slice(2)) {
  const code = fs.readFileSync(file, "utf8");
  const result = await minify(code, {
    toplevel: true,
    compress: { passes: 2 },
    mangle: { reserved: ["Module"] },
    format: { comments: false },
  });
  fs.writeFileSync(file, result.code);
}
