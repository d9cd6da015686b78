// Packs the content folder for the web game into two archives in the format
// eng::PackedContent reads (the line "rookery-pack 1", then each file as its
// path on a line, its size in bytes on the next, and exactly that many bytes,
// paths in sorted order):
//  - rookery.data, what a first start needs: every file, the font atlas only
//    with the glyphs of the default language's texts, printable ASCII and
//    every sign that is not a letter;
//  - rookery-more.data, fetched after the first frame: the atlas's other
//    glyphs (the other languages' letters) as fonts/font-more.png, an image of
//    the whole atlas blank elsewhere (render::Renderer::AddAtlasPage). Without
//    a language list (languages.json, strings/NAME.json) it holds nothing.
// A PNG goes in with its rows unfiltered and stored without compression (a PNG
// all the same): brotli over the archive then shrinks the font's distance
// field to 121 KB where PNG's own deflate left 142 KB.
//
//   node pack-content.mjs CONTENT_DIR SITE_DIR
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const [folder, site] = process.argv.slice(2);

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

const paeth = (a, b, c) => {
  const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
};

// The PNG's pixels, rows unfiltered; null for one this cannot read so (not
// 8 bits a sample, or interlaced).
function readPng(png) {
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    chunks.push({ type: png.toString("latin1", at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  const header = chunks[0]?.type == "IHDR" ? chunks[0].data : null;
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[header?.[9]];
  if (!header || header[8] != 8 || header[12] != 0 || !channels) return null;
  const width = header.readUInt32BE(0), height = header.readUInt32BE(4), row = width * channels;
  const filtered = zlib.inflateSync(Buffer.concat(chunks.filter((c) => c.type == "IDAT").map((c) => c.data)));
  const pixels = Buffer.alloc(height * row);
  for (let y = 0; y < height; ++y) {
    const filter = filtered[y * (row + 1)], from = y * (row + 1) + 1, to = y * row;
    for (let x = 0; x < row; ++x) {
      const a = x >= channels ? pixels[to + x - channels] : 0;
      const b = y > 0 ? pixels[to + x - row] : 0;
      const c = x >= channels && y > 0 ? pixels[to + x - channels - row] : 0;
      pixels[to + x] = (filtered[from + x] + [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter]) & 0xff;
    }
  }
  const kept = chunks.filter((c) => !["IHDR", "IDAT", "IEND"].includes(c.type));
  return { header, kept, width, height, channels, pixels };
}

// The image as a PNG whose rows are unfiltered and stored in one IDAT.
function storedPng(image) {
  const row = image.width * image.channels;
  const rows = Buffer.alloc(image.height * (row + 1));
  for (let y = 0; y < image.height; ++y) image.pixels.copy(rows, y * (row + 1) + 1, y * row, (y + 1) * row);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", image.header),
    ...image.kept.map((c) => chunk(c.type, c.data)),
    chunk("IDAT", zlib.deflateSync(rows, { level: 0 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

// JSON with whole-line // comments, as the game's reader allows them.
function readJson(bytes, name) {
  try {
    return JSON.parse(bytes.toString("utf8").replace(/^\s*\/\/.*$/gm, ""));
  } catch (error) {
    throw new Error(`${name}: ${error.message}`);
  }
}

// Splits fonts/font.png of `files` (path -> bytes) in two: what a first start
// draws stays, the other languages' letters go to the returned page.
function splitFont(files) {
  const atlas = files.get("fonts/font.png"), metrics = files.get("fonts/font.json");
  const languages = files.get("languages.json");
  if (!atlas || !metrics || !languages) return null;
  const strings = files.get(`strings/${readJson(languages, "languages.json").default}.json`);
  const image = readPng(atlas);
  if (!strings || !image || image.channels != 1) return null;
  const shown = new Set(Object.values(readJson(strings, "the default language's texts")).join(""));
  const later = readJson(metrics, "fonts/font.json").glyphs.filter(({ c }) =>
    c > 0x7e && /\p{L}/u.test(String.fromCodePoint(c)) && !shown.has(String.fromCodePoint(c)));
  const first = Buffer.from(image.pixels), more = Buffer.alloc(image.pixels.length);
  for (const { x, y, w, h } of later) {
    for (let row = y; row < y + h; ++row) {
      const at = row * image.width;
      image.pixels.copy(more, at + x, at + x, at + x + w);
      first.fill(0, at + x, at + x + w);
    }
  }
  files.set("fonts/font.png", storedPng({ ...image, pixels: first }));
  return new Map([["fonts/font-more.png", storedPng({ ...image, pixels: more })]]);
}

function filesUnder(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return filesUnder(full);
    return entry.isFile() ? [full] : [];
  });
}

function pack(files, archive) {
  const names = [...files.keys()].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
  const parts = [Buffer.from("rookery-pack 1\n")];
  for (const name of names) parts.push(Buffer.from(`${name}\n${files.get(name).length}\n`), files.get(name));
  fs.writeFileSync(path.join(site, archive), Buffer.concat(parts));
}

const files = new Map(filesUnder(folder).map((file) =>
  [path.relative(folder, file).split(path.sep).join("/"), fs.readFileSync(file)]));
// The atlas's first page is stored already when the font is split.
const more = splitFont(files);
for (const [name, bytes] of files) {
  const image = name.endsWith(".png") && !(more && name == "fonts/font.png") ? readPng(bytes) : null;
  if (image) files.set(name, storedPng(image));
}
fs.mkdirSync(site, { recursive: true });
pack(files, "rookery.data");
pack(more ?? new Map(), "rookery-more.data");
