#!/usr/bin/python3
"""Serves the browser build's page folder on this machine, as a real static host would.

    serve.py [--port N] PAGE_DIR

Files the build compressed ahead (FILE.br made by brotli, FILE.gz by gzip, beside FILE; see
tools/web/precompress.py) go out compressed with their Content-Encoding when the browser
accepts it, brotli first; the type stays the original's (application/wasm keeps the module's
streaming compilation). Everything else goes out as it is. scripts/web.sh serves with this,
and so do the browser test and the bench (import: serve(folder)).
"""
import argparse
import functools
import http.server
import os
import socketserver
import threading

# Brotli before gzip: the smaller where both are there.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    """The content codings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        name = name.strip().lower()
        q = params.strip()
        if q.startswith("q="):
            try:
                if float(q[2:]) <= 0:
                    continue
            except ValueError:
                continue
        if name:
            allowed.add(name)
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".bundle": "application/octet-stream",
    })
    quiet = False

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()  # the redirect or the listing, as before
            path = index
        if not os.path.isfile(path):
            return super().send_head()
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for coding, suffix in ENCODINGS:
            packed = path + suffix
            # Only a copy made from this file (not older than it) stands for it.
            if coding in allowed and os.path.isfile(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
                return self.send_file(packed, self.guess_type(path), coding)
        return self.send_file(path, self.guess_type(path), None)

    def send_file(self, path, kind, coding):
        try:
            f = open(path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            st = os.fstat(f.fileno())
            self.send_response(200)
            self.send_header("Content-Type", kind)
            if coding:
                self.send_header("Content-Encoding", coding)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("Last-Modified", self.date_time_string(st.st_mtime))
            # Always asked again: a new build shows at once (the service worker keeps the copies).
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise


def serve(folder, port=0, quiet=True):
    """Serves folder on 127.0.0.1 in a thread; returns the server and its address."""
    kind = type("QuietHandler", (Handler,), {"quiet": True}) if quiet else Handler
    server = socketserver.ThreadingTCPServer(("127.0.0.1", port), functools.partial(kind, directory=folder))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("folder")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    with socketserver.ThreadingTCPServer(("127.0.0.1", args.port), handler) as server:
        server.daemon_threads = True
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
