// Packs the content folder into one archive for the web game, in the format
// eng::PackedContent reads: the line "rookery-pack 1", then each file as its
// path (relative, with "/") on a line, its size in bytes on the next, and then
// exactly that many bytes; paths in sorted order.
//
// A PNG goes in with its pixels unfiltered and stored without compression (a
// PNG all the same, which the game reads as before): brotli over the archive
// then shrinks the font atlas's distance field to 121 KB where PNG's own
// deflate leaves 142 KB.
//
//   node pack-content.mjs CONTENT_DIR ARCHIVE
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const [folder, archive] = process.argv.slice(2);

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

const PAETH = (a, b, c) => {
  const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
};

// The PNG with its rows unfiltered (filter 0) in one stored IDAT; a PNG this
// cannot read so (not 8 bits a sample, interlaced) is left as it is.
function storedPng(png, name) {
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    chunks.push({ type: png.toString("latin1", at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  const header = chunks[0]?.type == "IHDR" ? chunks[0].data : null;
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[header?.[9]];
  if (!header || header[8] != 8 || header[12] != 0 || !channels) {
    console.warn(`${name}: left compressed (not an 8-bit, non-interlaced PNG)`);
    return png;
  }
  const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
  const row = width * channels;
  const filtered = zlib.inflateSync(Buffer.concat(chunks.filter((c) => c.type == "IDAT").map((c) => c.data)));
  const rows = Buffer.alloc(height * (row + 1));
  for (let y = 0; y < height; ++y) {
    const filter = filtered[y * (row + 1)];
    const from = y * (row + 1) + 1, to = y * (row + 1) + 1;
    for (let x = 0; x < row; ++x) {
      const a = x >= channels ? rows[to + x - channels] : 0;
      const b = y > 0 ? rows[to + x - row - 1] : 0;
      const c = x >= channels && y > 0 ? rows[to + x - channels - row - 1] : 0;
      const predicted = [0, a, b, (a + b) >> 1, PAETH(a, b, c)][filter];
      rows[to + x] = (filtered[from + x] + predicted) & 0xff;
    }
  }
  const kept = chunks.filter((c) => c.type != "IDAT" && c.type != "IEND");
  return Buffer.concat([
    png.subarray(0, 8),
    ...kept.map((c) => chunk(c.type, c.data)),
    chunk("IDAT", zlib.deflateSync(rows, { level: 0 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

function filesUnder(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return filesUnder(full);
    return entry.isFile() ? [full] : [];
  });
}

const names = filesUnder(folder).map((file) => path.relative(folder, file).split(path.sep).join("/"));
names.sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
const parts = [Buffer.from("rookery-pack 1\n")];
for (const name of names) {
  let bytes = fs.readFileSync(path.join(folder, name));
  if (name.endsWith(".png")) bytes = storedPng(bytes, name);
  parts.push(Buffer.from(`${name}\n${bytes.length}\n`), bytes);
}
fs.mkdirSync(path.dirname(archive), { recursive: true });
fs.writeFileSync(archive, Buffer.concat(parts));
