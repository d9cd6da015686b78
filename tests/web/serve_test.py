"""The web game's local server: only the site's own files, 304 for what the
browser already has, one version held of a file however often it is edited,
and slow clients that cannot hold it."""
import email.utils
import gc
import gzip
import http.client
import os
import socket
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "frontends", "web"))
import serve  # noqa: E402


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        root = cls.scratch.name
        site = os.path.join(root, "site")
        os.makedirs(os.path.join(site, "sub"))
        cls.write(os.path.join(site, "index.html"), b"<html>game</html>")
        cls.write(os.path.join(site, "rookery.js"), b"let x = 1;\n" * 200)
        # The build's compressed copies (their bytes stand for brotli's and
        # gzip's); a copy older than its file is stale and never sent.
        cls.write(os.path.join(site, "game.wasm"), b"wasm")
        cls.write(os.path.join(site, "game.wasm.br"), b"brotli of wasm")
        cls.write(os.path.join(site, "game.wasm.gz"), b"gzip of wasm")
        cls.write(os.path.join(site, "page.js"), b"page")
        cls.write(os.path.join(site, "page.js.br"), b"stale brotli")
        os.utime(os.path.join(site, "page.js.br"), (1, 1))
        cls.write(os.path.join(root, "secret.txt"), b"not for the browser")
        os.symlink(os.path.join(root, "secret.txt"), os.path.join(site, "out.txt"))
        os.symlink(os.path.join(root), os.path.join(site, "up"))
        os.symlink(os.path.join(site, "rookery.js"), os.path.join(site, "sub", "in.js"))
        os.mkfifo(os.path.join(site, "pipe"))
        serve.Handler.timeout = 0.3
        cls.server = serve.Server(("127.0.0.1", 0), site)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.scratch.cleanup()

    @staticmethod
    def write(path, data):
        with open(path, "wb") as f:
            f.write(data)

    def get(self, path, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_port, timeout=5)
        connection.putrequest("GET", path, skip_accept_encoding=True)
        for name, value in (headers or {}).items():
            connection.putheader(name, value)
        connection.endheaders()
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_serves_site_files_plain_and_gzipped(self):
        response, body = self.get("/")
        self.assertEqual((response.status, body), (200, b"<html>game</html>"))
        self.assertTrue(response.getheader("ETag"))
        self.assertTrue(response.getheader("Last-Modified"))
        response, body = self.get("/rookery.js", {"Accept-Encoding": "gzip, br"})
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        self.assertEqual(gzip.decompress(body), b"let x = 1;\n" * 200)
        self.assertEqual(self.get("/sub/in.js")[0].status, 200)  # a link that stays inside

    def test_sends_the_builds_compressed_copy_the_browser_accepts(self):
        cases = [
            ("/game.wasm", "gzip, deflate, br", "br", b"brotli of wasm"),
            ("/game.wasm", "br;q=1.0, gzip;q=0.8", "br", b"brotli of wasm"),
            ("/game.wasm", "gzip, deflate", "gzip", b"gzip of wasm"),
            ("/game.wasm", "", None, b"wasm"),
            ("/page.js", "gzip, br", "gzip", gzip.compress(b"page", compresslevel=9, mtime=0)),
        ]
        for path, accepted, encoding, body in cases:
            with self.subTest(path=path, accepted=accepted):
                response, got = self.get(path, {"Accept-Encoding": accepted})
                self.assertEqual((response.getheader("Content-Encoding"), got), (encoding, body))
                self.assertEqual(response.getheader("Content-Type"),
                                 "application/wasm" if path.endswith(".wasm") else "text/javascript; charset=utf-8")

    def test_refuses_what_is_not_a_site_file(self):
        cases = [
            ("/out.txt", 404),  # a link out of the folder
            ("/up/secret.txt", 404),  # a folder link out of it
            ("/../secret.txt", 404),
            ("/%2e%2e/secret.txt", 404),
            ("/sub", 404),  # a folder
            ("/pipe", 404),  # not a regular file (and must not block)
            ("/missing.js", 404),
            ("/a%00b", 400),
            ("/%00", 400),
            ("/%ff", 400),
            ("/sub\\in.js", 400),
        ]
        for path, status in cases:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, status)
                self.assertNotIn(b"not for the browser", body)

    def test_unchanged_files_are_not_sent_again(self):
        first, _ = self.get("/rookery.js")
        tag, modified = first.getheader("ETag"), first.getheader("Last-Modified")
        later = email.utils.formatdate(time.time() + 3600, usegmt=True)
        cases = [
            ({"If-None-Match": tag}, 304),
            ({"If-None-Match": '"other", ' + tag}, 304),
            ({"If-None-Match": "W/" + tag}, 304),
            ({"If-None-Match": '"other"'}, 200),
            ({"If-Modified-Since": modified}, 304),
            ({"If-Modified-Since": later}, 304),
            ({"If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT"}, 200),
            ({"If-Modified-Since": "yesterday"}, 200),
            # The tag wins: a stale tag is answered in full whatever the date.
            ({"If-None-Match": '"other"', "If-Modified-Since": later}, 200),
        ]
        for headers, status in cases:
            with self.subTest(headers=headers):
                response, body = self.get("/rookery.js", headers)
                self.assertEqual(response.status, status)
                self.assertEqual(len(body) == 0, status == 304)

    @staticmethod
    def versions_held(start):
        """How many versions of files that begin with `start` are in memory."""
        gc.collect()
        return sum(isinstance(v, serve._Version) and v.raw.startswith(start) for v in gc.get_objects())

    def test_only_the_current_version_of_an_edited_file_is_held(self):
        path = os.path.join(self.server.site, "edited.js")
        tags = set()
        for edit in range(60):
            self.write(path, b"let edit = %d;\n" % edit * 2000)
            os.utime(path, ns=(edit * 10**9, edit * 10**9))
            response, body = self.get("/edited.js")
            self.assertEqual(body, b"let edit = %d;\n" % edit * 2000)
            tags.add(response.getheader("ETag"))
        self.assertEqual(len(tags), 60)
        self.assertEqual(self.versions_held(b"let edit"), 1, "one version held, not one an edit")
        # The browser's copy of the last edit is still answered with 304.
        tag = response.getheader("ETag")
        self.assertEqual(self.get("/edited.js", {"If-None-Match": tag})[0].status, 304)
        os.remove(path)
        self.write(os.path.join(self.server.site, "other.js"), b"1")
        self.get("/other.js")
        self.assertEqual(self.versions_held(b"let edit"), 0, "a file gone is forgotten")

    def test_idle_clients_are_dropped_and_threads_stay_bounded(self):
        idle = [socket.create_connection(("127.0.0.1", self.server.server_port)) for _ in range(60)]
        try:
            peak = 0
            for _ in range(10):
                peak = max(peak, threading.active_count())
                time.sleep(0.02)
            self.assertLessEqual(peak, serve.MAX_CONCURRENT + 5)
            start = time.monotonic()
            response, _ = self.get("/")
            self.assertEqual(response.status, 200)
            self.assertLess(time.monotonic() - start, 4)
            idle[0].settimeout(5)
            self.assertEqual(idle[0].recv(1), b"")  # closed by the server
        finally:
            for s in idle:
                s.close()


if __name__ == "__main__":
    unittest.main()
