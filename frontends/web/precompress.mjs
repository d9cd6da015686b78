// Writes a brotli (NAME.br) and a gzip (NAME.gz) copy beside each named file of
// the site, at the strongest settings, so a static host (and serve.py) sends
// them as they are instead of compressing on every request. Files that it
// shrinks by less than a twentieth (images) are left alone.
//
//   node precompress.mjs SITE_DIR FILE...
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const [site, ...names] = process.argv.slice(2);
for (const name of names) {
  const file = path.join(site, name);
  const raw = fs.readFileSync(file);
  const copies = {
    ".br": zlib.brotliCompressSync(raw, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
      },
    }),
    ".gz": zlib.gzipSync(raw, { level: 9 }),
  };
  for (const [suffix, bytes] of Object.entries(copies)) {
    if (bytes.length < raw.length * 0.95) fs.writeFileSync(file + suffix, bytes);
    else fs.rmSync(file + suffix, { force: true });
  }
}
