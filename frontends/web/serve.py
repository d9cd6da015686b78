#!/usr/bin/env python3
"""Serves the web game's folder on 127.0.0.1 and prints its address.

    serve.py SITE_DIR [--port N]      # N = 0 (the default) picks a free port

Only regular files inside the folder are served, after links are resolved;
anything else is 404, and a path that cannot name a file (a NUL byte, a
malformed escape) is 400. Files go out compressed when the browser accepts it:
the build's own brotli or gzip copy beside a file (NAME.br, NAME.gz) where it
is there and not older than the file, else gzip made here; with the right type
for .wasm and the web app manifest, and "no-cache" so
that the browser asks again each time: an unchanged file is answered with 304
(ETag and Last-Modified), so a second visit transfers almost nothing.

A slow or idle client is dropped after a few seconds, and at most a fixed
number of requests are served at once; the rest wait in the listen queue.
"""
import argparse
import email.utils
import gzip
import hashlib
import http
import http.server
import os
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".css": "text/css; charset=utf-8",
}
IDLE_SECONDS = 10
MAX_CONCURRENT = 32
LISTEN_BACKLOG = 128


class BadPath(Exception):
    """The request's path cannot name a file."""


def site_file(site, url_path):
    """The regular file under `site` that `url_path` names, or None.

    `site` must already be resolved (os.path.realpath)."""
    path = urllib.parse.urlsplit(url_path).path
    try:
        path = urllib.parse.unquote(path, errors="strict")
    except UnicodeDecodeError as error:
        raise BadPath("not UTF-8") from error
    if not path.startswith("/") or "\0" in path or "\\" in path:
        raise BadPath("malformed path")
    if path.endswith("/"):
        path += "index.html"
    resolved = os.path.realpath(os.path.join(site, path.lstrip("/")))
    if os.path.commonpath([site, resolved]) != site or not os.path.isfile(resolved):
        return None
    return resolved


# The encodings of a file the build may have written beside it, best first.
PRECOMPRESSED = (("br", ".br"), ("gzip", ".gz"))


def _read(path):
    with open(path, "rb") as f:
        return f.read()


class _Version:
    """One version of a file, read once: its bytes, its compressed forms
    (encoding to bytes) and validators."""

    def __init__(self, path, stat):
        self.raw = _read(path)
        self.encoded = {}
        for encoding, suffix in PRECOMPRESSED:
            try:
                if os.stat(path + suffix).st_mtime_ns >= stat.st_mtime_ns:
                    self.encoded[encoding] = _read(path + suffix)
            except OSError:
                pass
        if "gzip" not in self.encoded:
            self.encoded["gzip"] = gzip.compress(self.raw, compresslevel=9, mtime=0)
        self.etag = '"' + hashlib.sha256(self.raw).hexdigest()[:32] + '"'
        self.mtime = int(stat.st_mtime)
        self.last_modified = email.utils.formatdate(self.mtime, usegmt=True)

    def body(self, accepted):
        """The encoding to send for an Accept-Encoding header (None: as it
        is) and the bytes."""
        wanted = {e.split(";")[0].strip() for e in accepted.split(",")}
        for encoding in ("br", "gzip"):
            if encoding in wanted and encoding in self.encoded:
                return encoding, self.encoded[encoding]
        return None, self.raw


# The current version of each file served, by path: an edited file replaces
# its entry, so the server holds one version a file however often it changes
# (a request still answering from an older one keeps that one until it ends).
# Files gone from the folder are forgotten when a new version is read.
_VERSIONS = {}
_VERSIONS_LOCK = threading.Lock()


def _version(path):
    stat = os.stat(path)
    stamp = (stat.st_mtime_ns, stat.st_size, stat.st_ino)
    with _VERSIONS_LOCK:
        held = _VERSIONS.get(path)
        if held is None or held[0] != stamp:
            for gone in [p for p in _VERSIONS if p != path and not os.path.isfile(p)]:
                del _VERSIONS[gone]
            held = (stamp, _Version(path, stat))
            _VERSIONS[path] = held
        return held[1]


def _not_modified(headers, version):
    """True when the browser's copy is this version (If-None-Match wins over
    If-Modified-Since, as HTTP says)."""
    tags = headers.get("If-None-Match")
    if tags is not None:
        wanted = {t.strip().removeprefix("W/") for t in tags.split(",")}
        return "*" in wanted or version.etag in wanted
    since = headers.get("If-Modified-Since")
    if since is None:
        return False
    try:
        return email.utils.parsedate_to_datetime(since).timestamp() >= version.mtime
    except (TypeError, ValueError, OverflowError):
        return False


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "rookery-serve"
    protocol_version = "HTTP/1.1"
    timeout = IDLE_SECONDS

    def do_GET(self):
        self._answer(with_body=True)

    def do_HEAD(self):
        self._answer(with_body=False)

    def _answer(self, with_body):
        try:
            path = site_file(self.server.site, self.path)
        except BadPath as error:
            self.send_error(http.HTTPStatus.BAD_REQUEST, str(error))
            return
        if path is None:
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return
        version = _version(path)
        if _not_modified(self.headers, version):
            self.send_response(http.HTTPStatus.NOT_MODIFIED)
            self._validators(version)
            self.end_headers()
            return
        encoding, body = version.body(self.headers.get("Accept-Encoding", ""))
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self._validators(version)
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def _validators(self, version):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", version.etag)
        self.send_header("Last-Modified", version.last_modified)

    def log_message(self, format, *args):
        if os.environ.get("ROOKERY_SERVE_LOG"):
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    """A thread per request, at most MAX_CONCURRENT at once."""

    request_queue_size = LISTEN_BACKLOG
    daemon_threads = True

    def __init__(self, address, site):
        self.site = os.path.realpath(site)
        self._slots = threading.BoundedSemaphore(MAX_CONCURRENT)
        super().__init__(address, Handler)

    def process_request(self, request, client_address):
        self._slots.acquire()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self._slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self._slots.release()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", help="the folder with index.html and rookery.js")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve.py: {args.site}: no index.html (build the web preset first)")
    server = Server(("127.0.0.1", args.port), args.site)
    print(f"Rookery is served at http://127.0.0.1:{server.server_port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
