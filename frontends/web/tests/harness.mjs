// What the browser tests and the measurements share: the proxy that counts the
// bytes a server sends, and the minimal WebGL 2 page the game is measured
// against.
import net from "node:net";

// A TCP proxy in front of the server at `upstream` (an address) that passes
// each chunk's length the server sends to `count`, so that the service
// worker's own downloads are counted too. Answers on a port of its own, at
// the returned `url`.
export async function countingProxy(upstream, count) {
  const { hostname, port } = new URL(upstream);
  const proxy = net.createServer((client) => {
    const server = net.connect(Number(port), hostname);
    server.on("data", (chunk) => count(chunk.length));
    client.pipe(server);
    server.pipe(client);
    const close = () => { client.destroy(); server.destroy(); };
    for (const end of [client, server]) {
      end.on("error", close);
      end.on("close", close);
    }
  });
  await new Promise((resolve) => proxy.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${proxy.address().port}/`, close: () => proxy.close() };
}

// The reference: a canvas filling the page, drawn at the game's pixel ratio
// with the game's context attributes, and cleared. `everyFrame` clears it in
// every frame; otherwise it clears one frame and marks "first-frame" once that
// frame is drawn. Without the viewport tag a mobile page is laid out 980 px
// wide, and the canvas would be several times the phone's.
export function minimalWebGlPage({ everyFrame = false } = {}) {
  const afterClear = everyFrame
    ? "requestAnimationFrame(frame);"
    : "requestAnimationFrame(() => performance.mark(\"first-frame\"));";
  return `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<body style="margin:0"><canvas id="c" style="position:fixed;inset:0;width:100%;height:100%"></canvas>
<script>
  const canvas = document.getElementById("c");
  const ratio = Math.min(devicePixelRatio, 2);
  canvas.width = Math.round(innerWidth * ratio);
  canvas.height = Math.round(innerHeight * ratio);
  const gl = canvas.getContext("webgl2", {alpha: false, antialias: ratio < 2, depth: true, stencil: false});
  const frame = () => {
    gl.clearColor(0.18, 0.56, 0.79, 1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    ${afterClear}
  };
  requestAnimationFrame(frame);
</script></body>`;
}
