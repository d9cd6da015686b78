"use strict";
// Share links: "#level=" + base64url(version byte + raw deflate of the text),
// the level carried in the address's fragment so that no server is needed; a
// level pack's link is "#pack=" and the same of the pack's text. The
// desktop game reads the same links (tools/levellink/LevelLink.h) with the
// same limits: a link carries what a level file may hold, and stays within
// what browsers take as an address.
window.RookeryLink = (() => {
  const VERSION = 1, MOST_LINK = 1536 * 1024, MOST_TEXT = window.RookeryLevel.MOST_BYTES;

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

  // The link of `text` ("level" or "pack") on this page, or an error that says
  // why it would not open.
  async function linkFor(text, kind = "level") {
    const plain = new TextEncoder().encode(text);
    if (plain.length > MOST_TEXT) throw new Error(`the level is larger than ${MOST_TEXT} bytes, more than a link may carry`);
    const packed = await pipe(plain, new CompressionStream("deflate-raw"), Infinity);
    const bytes = new Uint8Array(packed.length + 1);
    bytes[0] = VERSION;
    bytes.set(packed, 1);
    const fragment = toBase64url(bytes);
    if (fragment.length > MOST_LINK) throw new Error("the level packs into a link too long for a browser's address bar");
    return location.origin + location.pathname + `#${kind}=` + fragment;
  }

  // The level text of a link's fragment; throws an error that says what is wrong.
  async function levelOf(fragment) {
    if (fragment.length > MOST_LINK) throw new Error("the link is too long to hold a level");
    const bytes = fromBase64url(fragment);
    if (!bytes.length) throw new Error("the link holds no level");
    if (bytes[0] != VERSION) throw new Error(`the link is of version ${bytes[0]}, which this editor cannot read`);
    let text;
    try {
      text = await pipe(bytes.subarray(1), new DecompressionStream("deflate-raw"), MOST_TEXT);
    } catch (e) {
      throw e.message.startsWith("the link") ? e : new Error("the link is damaged or cut short");
    }
    return new TextDecoder("utf-8", {fatal: false}).decode(text);
  }

  // {kind, payload} of a level or pack link in `hash`, else null.
  function fragmentOf(hash) {
    const m = /^#(level|pack)=(.*)$/s.exec(hash);
    return m ? {kind: m[1], payload: m[2]} : null;
  }

  return {linkFor, levelOf, fragmentOf};
})();
