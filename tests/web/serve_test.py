#!/usr/bin/python3
"""The page's server (tools/web/serve.py): which copy of a file goes out, with which headers."""
import gzip
import http.client
import os
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import serve  # noqa: E402

MODULE = b"\0asm" + bytes(range(256)) * 64


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="orin-serve-")
        cls.write("orin.wasm", MODULE)
        cls.write("orin.wasm.br", b"brotli copy")
        cls.write("orin.wasm.gz", gzip.compress(MODULE))
        cls.write("index.html", b"<!doctype html>")
        cls.write("index.html.gz", gzip.compress(b"<!doctype html>"))
        cls.write("data.data", b"new data")
        # A copy older than its file was made from another build: it must not stand for it.
        cls.write("data.data.gz", gzip.compress(b"old data"))
        old = time.time() - 60
        os.utime(os.path.join(cls.folder, "data.data.gz"), (old, old))
        cls.server, cls.url = serve.serve(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    @classmethod
    def write(cls, name, data):
        with open(os.path.join(cls.folder, name), "wb") as f:
            f.write(data)

    def get(self, path, accept, method="GET"):
        c = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        c.request(method, path, headers={"Accept-Encoding": accept} if accept is not None else {})
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_the_copy_the_browser_takes(self):
        gz = gzip.compress(MODULE)
        for accept, coding, body in [
                ("gzip, deflate, br, zstd", "br", b"brotli copy"),
                ("gzip", "gzip", gz),
                ("br;q=0, gzip;q=1.0", "gzip", gz),
                ("identity", None, MODULE),
                (None, None, MODULE)]:
            with self.subTest(accept=accept):
                r, got = self.get("/orin.wasm", accept)
                self.assertEqual(r.status, 200)
                # The module's own type in every case, so it compiles while it downloads.
                self.assertEqual(r.getheader("Content-Type"), "application/wasm")
                self.assertEqual(r.getheader("Content-Encoding"), coding)
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(int(r.getheader("Content-Length")), len(body))
                self.assertEqual(got, body)

    def test_the_folder_gives_its_page_and_a_head_no_body(self):
        r, got = self.get("/", "gzip")
        self.assertEqual((r.getheader("Content-Type"), r.getheader("Content-Encoding")), ("text/html", "gzip"))
        self.assertEqual(gzip.decompress(got), b"<!doctype html>")
        r, got = self.get("/orin.wasm", "br", method="HEAD")
        self.assertEqual((r.status, r.getheader("Content-Length"), got), (200, str(len(b"brotli copy")), b""))

    def test_a_stale_copy_or_a_missing_file(self):
        r, got = self.get("/data.data", "gzip, br")
        self.assertEqual((r.getheader("Content-Encoding"), got), (None, b"new data"))
        r, _ = self.get("/missing.wasm", "br")
        self.assertEqual(r.status, 404)
        r, got = self.get("/../../orin.wasm", "br")
        self.assertEqual(got, b"brotli copy")  # the path stays inside the folder


if __name__ == "__main__":
    unittest.main()
