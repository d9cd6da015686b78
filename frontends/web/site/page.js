"use strict";
// The page around the web game: the loading bar (rookery.wasm and rookery.data
// are fetched here, then rookery.js starts the game with them), the SDK host
// object, the service worker for offline play and, with ?test, the test hook.
// ?nosw leaves the service worker out (measurements of a first visit).
// A page that embeds the game (the editor) marks this script data-embed: the
// game then starts only when it calls RookeryPage.start(arguments).
// Of several tabs of the game, one plays and owns the saved progress (see
// playAlone below).
(() => {
  const embedded = document.currentScript && document.currentScript.dataset.embed != null;
  const params = new URLSearchParams(location.search);
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");

  // The SDK host: the game calls these methods by name with text arguments. By
  // default each goes to the game's own standalone host, which shows no adverts
  // (a rewarded video asks a yes-or-no question; the agreement page opens over
  // the game). A hosting page plugs a real advert service in by replacing any of
  // them before or after this script runs, and reports a rewarded video watched
  // to the end with RookeryHost.sendMessage(object, message), the object and
  // message being showVideo's first two arguments.
  const METHODS = ["showBanner", "showVideo", "showInsert", "uploadData", "showRateUs", "showAgreement"];
  const host = (window.RookeryHost = window.RookeryHost || {});
  host.standalone = (method, args) =>
    Module.ccall("rookery_standalone", null, ["string", "string"],
                 [method, JSON.stringify(Array.from(args, String))]);
  host.sendMessage = (object, message) =>
    Module.ccall("rookery_send_message", null, ["string", "string"], [String(object), String(message)]);
  for (const method of METHODS) {
    if (typeof host[method] != "function") host[method] = (...args) => host.standalone(method, args);
  }

  // The drawing buffer follows the device's pixels up to this many per CSS pixel
  // (?ratio=N changes it): beyond 2 a phone's picture gets no sharper, only
  // slower to fill.
  const maxPixelRatio = Math.max(0.5, Number(params.get("ratio")) || 2);
  const pixelRatio = Math.min(devicePixelRatio, maxPixelRatio);

  // A tab that has handed the game to another stands still for good, so it
  // writes no progress again; the runtime may still be on its way.
  let runtimeReady = false, standingAside = false;
  let memory = null;  // the game's wasm memory, once it runs
  let drawn;
  const firstFrame = new Promise((resolve) => (drawn = resolve));
  const shelve = () => game.ccall("rookery_shelve", null, ["number"], [1]);
  function standAside() {
    standingAside = true;
    if (runtimeReady) shelve();
  }

  // The glyphs of the languages a first start does not show, fetched after the
  // first frame (or for it, when the game asks: its language is another).
  let more = null;
  function fetchMore() {
    more ??= fetch("rookery-more.data")
      .then((response) => {
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.arrayBuffer();
      })
      .then((data) => (game.moreArchive = data))
      .catch((error) => console.warn("rookery-more.data: " + error.message))
      // Without it the game stops waiting and shows what it has.
      .then(() => game.ccall("rookery_more_content", null, [], []));
  }

  const game = {
    canvas: document.getElementById("canvas"),
    wantMore: fetchMore,
    maxPixelRatio,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // Marks for the start-up time line: downloads, runtime ready, first frame.
    onRuntimeInitialized() {
      performance.mark("rookery-runtime");
      runtimeReady = true;
      if (standingAside) shelve();
    },
    onFirstFrame() {
      performance.mark("rookery-first-frame");
      fetchMore();
      if (!embedded) offerReplays();
      drawn();
      fill.style.width = "100%";
      loading.classList.add("done");
      if (window.RookeryTest) window.RookeryTest.ready = true;
    },
    onFailure(message) {
      status.textContent = message;
    },
  };
  window.Module = game;

  if (params.has("test")) {
    const call = (name, arg) => game.ccall(name, "string", arg == null ? [] : ["string"], arg == null ? [] : [arg]);
    // What the browser tests ask the running game. Paths name an active object,
    // then children: "b_language/TXT". point() is in CSS pixels of the page.
    window.RookeryTest = {
      ready: false,
      scene: () => call("rookery_test_scene"),
      wasmMemory: () => memory?.buffer.byteLength ?? 0,
      dialog: () => game.ccall("rookery_test_dialog", "number", [], []) == 1,
      shell: () => call("rookery_test_shell"),
      text: (path) => call("rookery_test_text", path),
      sound() {
        const [muted, playing, x, y] = call("rookery_test_sound").split(" ").map(Number);
        return {muted: muted == 1, playing, button: {x, y}};
      },
      point(path) {
        const answer = call("rookery_test_point", path);
        if (!answer) return null;
        const [x, y] = answer.split(" ").map(Number);
        return {x, y};
      },
    };
  }

  // Bytes so far and expected, per file, for the loading bar.
  const progress = {};
  function showProgress() {
    let loaded = 0, total = 0;
    for (const [done, size] of Object.values(progress)) {
      loaded += done;
      total += Math.max(size, done);
    }
    if (total > 0) fill.style.width = Math.min(100, (90 * loaded) / total).toFixed(1) + "%";
  }

  // The file's bytes as a stream that moves the loading bar as it arrives.
  async function download(url, type) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
    const size = Number(response.headers.get("Content-Length")) || 0;
    let loaded = 0;
    progress[url] = [0, size];
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        loaded += chunk.length;
        progress[url] = [loaded, size];
        showProgress();
        controller.enqueue(chunk);
      },
    }));
    return new Response(counted, {headers: {"Content-Type": type}});
  }

  function fail(error) {
    console.error("Rookery cannot start: " + error.message);
    status.textContent = "The game cannot start: " + error.message;
  }

  // Downloads the game and starts it with `args` as its command line.
  function start(args) {
    game.arguments = args;
    // The drawing context is made now, while the game downloads (it takes a while
    // on some machines); the game takes the same one, so the attributes are the
    // ones it asks for (CreateContext in Main.cpp). Edges are smoothed only where
    // the drawn pixels are large enough to show steps.
    game.canvas.getContext("webgl2",
                           {alpha: false, antialias: pixelRatio < 2, depth: true, stencil: false});

    // The code compiles while it downloads; the content archive is handed to
    // the game (Content in Main.cpp) before rookery.js runs.
    const code = WebAssembly.compileStreaming(download("rookery.wasm", "application/wasm"));
    const content = download("rookery.data", "application/octet-stream").then((r) => r.arrayBuffer());
    game.instantiateWasm = (imports, receive) => {
      code.then((module) => WebAssembly.instantiate(module, imports).then((i) => {
        memory = Object.values(i.exports).find((e) => e instanceof WebAssembly.Memory);
        receive(i, module);
      }))
        .catch(fail);
      return {};
    };
    Promise.all([code, content]).then(() => performance.mark("rookery-downloaded"), fail);
    content
      .then((data) => {
        game.contentArchive = data;
        const script = document.createElement("script");
        script.src = "rookery.js";
        script.onerror = () => fail(new Error("rookery.js did not load"));
        document.body.appendChild(script);
      })
      .catch(fail);
  }

  // One tab plays: the one holding the lock "rookery.save" owns the saved
  // progress, and only it writes. A tab opened meanwhile shows a notice and
  // waits without starting the game; it starts (reading the progress then)
  // when the playing tab closes or is left for it (hidden while the waiting
  // tab is in view), or at once when the player asks to play here:
  // the playing tab then stops its game, so it writes nothing more, says so
  // and only then lets the asking tab take the lock from it. A tab that has
  // stepped aside holds stale progress, so playing there again reloads it.
  // Without the Web Locks API (old browsers, pages not served securely)
  // every tab plays.
  function playAlone(begin) {
    if (!navigator.locks || typeof BroadcastChannel != "function") return begin();
    const LOCK = "rookery.save";
    const PLAY_HERE = "rookery.playHere";
    const channel = new BroadcastChannel(LOCK);
    const id = `${Date.now()}-${Math.random()}`;
    const notice = document.getElementById("elsewhere");
    let playing = false, started = false, waiting = null, noticeLater = 0;
    // Site storage may be blocked (a browser set to block site data, some
    // private modes, a sandboxed frame): touching it then throws. The note
    // that asks the next page to play at once is then simply not left.
    const note = {
      leave() {
        try {
          sessionStorage.setItem(PLAY_HERE, "1");
        } catch {}
      },
      take() {
        try {
          const left = sessionStorage.getItem(PLAY_HERE);
          sessionStorage.removeItem(PLAY_HERE);
          return left;
        } catch {
          return null;
        }
      },
    };

    const show = (text, onPlayHere) => {
      document.getElementById("elsewhere-text").textContent = text;
      document.getElementById("play-here").onclick = onPlayHere;
      notice.hidden = false;
    };
    // Holds the lock for as long as the tab lives (or until it is taken).
    const own = (lock) => {
      if (!lock) return null;
      waiting?.abort();
      clearTimeout(noticeLater);
      playing = true;
      notice.hidden = true;
      if (!started) {
        started = true;
        begin();
      }
      return new Promise(() => {});
    };
    const askToPlayHere = () => channel.postMessage({type: "yield", from: id});
    // The page this one replaces (a reload) may hold the lock a moment longer:
    // the notice waits a little, so a reload does not flash it.
    const wait = () => {
      waiting = new AbortController();
      navigator.locks.request(LOCK, {signal: waiting.signal}, own).catch(() => {});
      noticeLater = setTimeout(() => show("Rookery is open in another tab.", askToPlayHere), 500);
    };

    const yieldTo = (to) => {
      playing = false;
      standAside();
      show("Rookery is now played in another tab.", () => {
        note.leave();
        location.reload();
      });
      channel.postMessage({type: "yielded", to});
    };
    // A playing tab the player has left (hidden) gives the game to a waiting
    // tab in view, as if that tab's Play here had been pressed. Either side
    // may notice first, so each tells the other when its visibility changes.
    const inView = () => document.visibilityState == "visible";
    const claimIfInView = () => {
      if (inView() && waiting && !started) channel.postMessage({type: "claim", from: id});
    };
    document.addEventListener("visibilitychange", () => {
      if (!inView() && playing) channel.postMessage({type: "hidden"});
      claimIfInView();
    });

    channel.onmessage = ({data}) => {
      if (playing && (data.type == "yield" || (data.type == "claim" && !inView()))) {
        yieldTo(data.from);
      } else if (data.type == "hidden") {
        claimIfInView();
      } else if (data.type == "yielded" && data.to == id && !started) {
        navigator.locks.request(LOCK, {steal: true}, own).catch(() => {});
      }
    };
    const asked = note.take();
    // A request whose lock is taken from it (by a tab asked to step aside)
    // ends in an AbortError, as does a wait given up: neither is a fault. A
    // browser that blocks site data refuses locks too (a SecurityError); it
    // keeps no progress for two tabs to write over, so this tab plays.
    navigator.locks.request(LOCK, {ifAvailable: true}, (lock) => {
      if (lock) return own(lock);
      wait();
      if (asked) askToPlayHere();
      else claimIfInView();
      return null;
    }).catch((e) => {
      if (e.name == "AbortError" || started) return;
      started = true;
      begin();
    });
  }

  // Replay links: "#play=12&swipes=..." names a level of the game, "#level=
  // PAYLOAD&swipes=..." carries one as the editor's share links do (base64url
  // of a version byte and the raw-deflated text). Either plays back with a
  // store in memory only, so the player's progress is never touched.
  const fromBase64url = (text) =>
    Uint8Array.from(atob(text.replace(/-/g, "+").replace(/_/g, "/")), (c) => c.charCodeAt(0));
  const toBase64url = (bytes) =>
    btoa(String.fromCharCode(...bytes)).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  async function pack(text, stream) {
    return new Uint8Array(await new Response(new Blob([text]).stream().pipeThrough(stream)).arrayBuffer());
  }
  async function replayArguments(hash) {
    const fields = new URLSearchParams(hash.slice(1));
    if (!fields.has("swipes")) return null;
    if (!fields.has("level")) return ["--replay", hash];
    const bytes = fromBase64url(fields.get("level"));
    if (bytes[0] != 1) throw new Error("the link is of a version this game cannot read");
    const text = new TextDecoder().decode(await pack(bytes.slice(1), new DecompressionStream("deflate-raw")));
    return ["--replay", hash, text];
  }
  // The replay link of the last level won by play here, or "" before one.
  async function replayLink() {
    const won = JSON.parse(game.ccall("rookery_last_replay", "string", [], []));
    if (won.wins == 0) return "";
    const base = location.origin + location.pathname;
    if (won.level > 0) return `${base}#play=${won.level}&swipes=${won.swipes}`;
    const deflated = await pack(won.text, new CompressionStream("deflate-raw"));
    return `${base}#level=${toBase64url(new Uint8Array([1, ...deflated]))}&swipes=${won.swipes}`;
  }
  window.RookeryReplay = {link: replayLink};

  // The button that sends the last win's replay: the system's share sheet
  // where there is one, else the link goes to the clipboard.
  const sendReplay = document.getElementById("send-replay");
  let winsOffered = 0;
  function offerReplays() {
    setInterval(() => {
      const wins = JSON.parse(game.ccall("rookery_last_replay", "string", [], [])).wins;
      if (wins == winsOffered) return;
      winsOffered = wins;
      sendReplay.textContent = "Send the replay";
      sendReplay.hidden = false;
    }, 1000);
    sendReplay.addEventListener("click", async () => {
      const url = await replayLink();
      try {
        if (navigator.share) {
          await navigator.share({title: "Rookery", url});
        } else {
          await navigator.clipboard.writeText(url);
          sendReplay.textContent = "Link copied";
        }
      } catch (error) {
        if (error.name != "AbortError") sendReplay.textContent = url;
      }
    });
  }

  if (embedded) {
    window.RookeryPage = {start};
  } else if (new URLSearchParams(location.hash.slice(1)).has("swipes")) {
    replayArguments(location.hash).then(start, fail);
  } else {
    playAlone(() => start([]));
  }

  // The service worker is registered under its build's name, read from the
  // server's sw.js at each start: a new build is a new script that installs at
  // once, in the background, and runs from the next start on. Chromium's own
  // check for a changed sw.js comes late after a start (about a minute, if the
  // player is still there), so a player starting the game briefly now and then
  // would keep an old version. Offline the kept version simply runs, unasked.
  async function registerWorker() {
    const response = await fetch("sw.js", { cache: "no-cache" });
    const build = (await response.text()).match(/const BUILD = "([0-9a-z]+)"/);
    if (!response.ok || !build) throw new Error(`sw.js: HTTP ${response.status}`);
    await navigator.serviceWorker.register(`sw.js?build=${build[1]}`, { updateViaCache: "none" });
  }

  // Its install downloads every file of the site (the editor's too), so it waits
  // for the game's first frame rather than share a slow network with the start.
  if ("serviceWorker" in navigator && !params.has("nosw")) {
    const loaded = new Promise((resolve) => window.addEventListener("load", resolve));
    Promise.all([loaded, embedded ? null : firstFrame]).then(() => {
      if (navigator.onLine) registerWorker().catch((e) => console.warn("no offline copy: " + e.message));
    });
  }
})();
