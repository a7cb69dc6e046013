#!/usr/bin/python3
"""Compresses the page's files ahead, as a static host serves them.

    precompress.py FILE...

Writes FILE.br (brotli, best quality) and FILE.gz (gzip, best) beside each FILE, for a server
to send with Content-Encoding to the browsers that accept it (tools/web/serve.py). Where a
coding saves less than a twentieth, it is not worth the second copy: none is written (and an
old one is removed), so the file goes out as it is.
"""
import gzip
import os
import subprocess
import sys

WORTH = 0.95


def write(path, suffix, data, original):
    out = path + suffix
    if data is not None and len(data) <= WORTH * original:
        with open(out + ".tmp", "wb") as f:
            f.write(data)
        os.replace(out + ".tmp", out)
    elif os.path.exists(out):
        os.remove(out)


def main(files):
    for path in files:
        with open(path, "rb") as f:
            raw = f.read()
        write(path, ".gz", gzip.compress(raw, 9, mtime=0), len(raw))
        brotli = subprocess.run(["brotli", "--quality=11", "--stdout", path], check=True, stdout=subprocess.PIPE)
        write(path, ".br", brotli.stdout, len(raw))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
