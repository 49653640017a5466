#!/usr/bin/env python3
"""Serves the staged web page (StageSite.py's folder) as a phone should get it.

Only the folder's files are served, never a listing; each one with its type (WebAssembly as
application/wasm, which lets the browser compile it while it downloads), precompressed as the
browser accepts (brotli, else gzip, from NAME.br and NAME.gz) with its Content-Encoding, and
with how long browsers may keep it: a year for a file whose name carries its content's hash,
"ask again each time" for the page, the manifest and the service worker.

    ServeSite.py build/web/site [--port 8080] [--bind 127.0.0.1]

Prints "serving http://ADDRESS:PORT/" once it listens (port 0 takes a free one).
"""
import argparse
import email.utils
import os
import re
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import unquote, urlsplit

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
FOREVER = "public, max-age=31536000, immutable"
EACH_TIME = "no-cache"


def accepted(header):
    """The content codings the Accept-Encoding header allows (q=0 forbids one)."""
    codings = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and float(q[2:] or 0) == 0:
            continue
        if name.strip():
            codings.add(name.strip().lower())
    return codings


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = Path(".")

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if os.environ.get("GEM_SERVE_LOG"):
            super().log_message(format, *args)

    def find(self):
        name = unquote(urlsplit(self.path).path)
        if name.endswith("/"):
            name += "index.html"
        path = (self.root / name.lstrip("/")).resolve()
        if self.root not in path.parents or not path.is_file() or path.suffix in (".gz", ".br"):
            return None
        return path

    def send_file(self, body):
        path = self.find()
        if path is None:
            self.send_error(404)
            return
        codings = accepted(self.headers.get("Accept-Encoding", ""))
        chosen, encoding = path, None
        for coding, suffix in (("br", ".br"), ("gzip", ".gz")):
            packed = path.with_name(path.name + suffix)
            if coding in codings and packed.is_file():
                chosen, encoding = packed, coding
                break
        stat = chosen.stat()
        tag = f'"{stat.st_size:x}-{int(stat.st_mtime_ns):x}"'
        fresh = self.headers.get("If-None-Match") == tag
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
        self.send_header("Cache-Control", FOREVER if HASHED.search(path.name) else EACH_TIME)
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if fresh:
            self.end_headers()
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if body:
            with chosen.open("rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def do_GET(self):  # noqa: N802 (the base class's name)
        self.send_file(True)

    def do_HEAD(self):  # noqa: N802
        self.send_file(False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", type=Path, help="the staged folder (build/web/site)")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    if not (args.site / "index.html").is_file():
        sys.exit(f"ServeSite.py: {args.site} holds no staged page (index.html): build the web "
                 "preset first")
    Handler.root = args.site.resolve()
    server = ThreadingHTTPServer((args.bind, args.port), Handler)
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"serving http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
