#!/usr/bin/env python3
"""The browser build's fonts: Noto Sans CJK cut down to the characters the game can show.

    fonts.py subset OUT_DIR SOURCE_ROOT [TABLE_JSON]   writes the six faces into OUT_DIR
    fonts.py check FONT_DIR SOURCE_ROOT [TABLE_JSON]   fails, naming them, when a text of the
                                                       game has a character a face lacks

The texts are every string of the localisation table, the story and credits files under
assets/, and the string literals of the game's sources (battle lines, captions), together
with printable ASCII and the punctuation the line breaker knows (found in those sources too).
"""
import json
import os
import re
import subprocess
import sys
import tempfile

FACES = [
    # family as the engine names it, the collection file, the face's index in it
    ("Noto Sans CJK JP", "Regular", "NotoSansCJK-Regular.ttc", 0),
    ("Noto Sans CJK JP", "Bold", "NotoSansCJK-Bold.ttc", 0),
    ("Noto Sans CJK SC", "Regular", "NotoSansCJK-Regular.ttc", 2),
    ("Noto Sans CJK SC", "Bold", "NotoSansCJK-Bold.ttc", 2),
    ("Noto Sans CJK TC", "Regular", "NotoSansCJK-Regular.ttc", 3),
    ("Noto Sans CJK TC", "Bold", "NotoSansCJK-Bold.ttc", 3),
]
FONT_DIR = "/usr/share/fonts/opentype/noto"
TEXT_SUFFIXES = (".txt", ".tsv", ".json", ".story", ".md", ".xml", ".csv")
LITERAL = re.compile(r'u8?"((?:[^"\\\n]|\\.)*)"|"((?:[^"\\\n]|\\.)*)"')


def file_name(family, style):
    return family.replace(" ", "") + "-" + style + ".otf"


def texts(root, table=None):
    """Every text of the game, as (where, text)."""
    found = []
    for folder in ("assets", "assets-src/localization"):
        for base, _, files in os.walk(os.path.join(root, folder)):
            for f in sorted(files):
                if f.endswith(TEXT_SUFFIXES):
                    path = os.path.join(base, f)
                    with open(path, encoding="utf-8", errors="replace") as fh:
                        found.append((os.path.relpath(path, root), fh.read()))
    for base, _, files in os.walk(os.path.join(root, "src", "orin")):
        for f in sorted(files):
            if f.endswith((".cpp", ".h")):
                path = os.path.join(base, f)
                with open(path, encoding="utf-8") as fh:
                    for m in LITERAL.finditer(fh.read()):
                        found.append((os.path.relpath(path, root), m.group(1) or m.group(2) or ""))
    if table and os.path.exists(table):
        with open(table, encoding="utf-8") as fh:
            def walk(v):
                if isinstance(v, str):
                    found.append(("table", v))
                elif isinstance(v, dict):
                    for x in v.values():
                        walk(x)
                elif isinstance(v, list):
                    for x in v:
                        walk(x)
            walk(json.load(fh))
    return found


def characters(root, table=None):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= set("\u3000\u2026\u2014\u2015\u30fc\u300c\u300d\u3001\u3002\uff01\uff1f\u201c\u201d\u2018\u2019\ufffd")
    for _, text in texts(root, table):
        chars |= {c for c in text if ord(c) >= 0x20 and not 0xD800 <= ord(c) <= 0xDFFF}
    return chars


def subset(out_dir, root, table=None):
    os.makedirs(out_dir, exist_ok=True)
    chars = characters(root, table)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as fh:
        fh.write("".join(sorted(chars)))
        text_file = fh.name
    try:
        jobs = []
        for family, style, collection, index in FACES:
            out = os.path.join(out_dir, file_name(family, style))
            jobs.append(subprocess.Popen([
                sys.executable, "-m", "fontTools.subset", os.path.join(FONT_DIR, collection), "--font-number=%d" % index,
                "--text-file=" + text_file, "--output-file=" + out, "--layout-features=*",
                "--no-hinting", "--desubroutinize", "--name-IDs=*", "--notdef-outline"]))
        if any(j.wait() != 0 for j in jobs):
            sys.exit("fonts.py: pyftsubset failed")
    finally:
        os.unlink(text_file)


def check(font_dir, root, table=None):
    from fontTools.ttLib import TTFont
    missing = []
    for family, style, _, _ in FACES:
        path = os.path.join(font_dir, file_name(family, style))
        cmap = TTFont(path, lazy=True).getBestCmap()
        for where, text in texts(root, table):
            lacking = sorted({c for c in text if ord(c) >= 0x20 and c not in "\u00a0"
                              and not 0xD800 <= ord(c) <= 0xDFFF and ord(c) not in cmap})
            if lacking:
                missing.append("%s: %s lacks %s" % (where, file_name(family, style), "".join(lacking)))
    for line in missing[:40]:
        print(line)
    if missing:
        print("%d texts have characters the shipped fonts lack" % len(missing))
        return 1
    print("every text of the game is in the shipped fonts")
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 4 or sys.argv[1] not in ("subset", "check"):
        sys.exit(__doc__)
    table = sys.argv[4] if len(sys.argv) > 4 else None
    if sys.argv[1] == "subset":
        subset(sys.argv[2], sys.argv[3], table)
    else:
        sys.exit(check(sys.argv[2], sys.argv[3], table))
