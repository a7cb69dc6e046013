#!/usr/bin/python3
"""Splits the browser's assets into the page's first download and the asset packs.

    packs.py PACKS_JSON ASSETS STAGE PAGE -- BUNDLER...

PACKS_JSON names the packs and their files (patterns: * within a folder, ** across folders).
Every file of ASSETS that no pack names goes to STAGE/first (the page's first download); each
pack's files go to STAGE/packs/<name> and are packed by BUNDLER (make_bundle: FOLDER NAME
OUTPUT) into PAGE/packs/<name>.bundle. The index the game reads, packs.json (each pack's file,
size, CRC-32, the packs it needs and the asset names it holds), is written into STAGE/first.
A pattern that matches nothing, or a file that two packs claim, stops the build.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import zlib


def pattern(glob):
    out = ""
    i = 0
    while i < len(glob):
        if glob.startswith("**", i):
            out += ".*"
            i += 2
        elif glob[i] == "*":
            out += "[^/]*"
            i += 1
        else:
            out += re.escape(glob[i])
            i += 1
    return re.compile(out + "$")


def asset_files(folder):
    found = []
    for base, _, files in os.walk(folder):
        for name in files:
            rel = os.path.relpath(os.path.join(base, name), folder).replace(os.sep, "/")
            if not name.endswith(".keep") and not name.startswith("."):
                found.append(rel)
    return sorted(found)


def place(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    try:
        os.link(src, dst)
    except OSError:
        shutil.copyfile(src, dst)


def main():
    args = sys.argv[1:]
    if "--" not in args or args.index("--") != 4:
        sys.exit(__doc__)
    packs_json, assets, stage, page = args[:4]
    bundler = args[5:]
    with open(packs_json, encoding="utf-8") as f:
        packs = json.load(f)["packs"]

    files = asset_files(assets)
    owner = {}
    for pack in packs:
        for glob in pack["files"]:
            regex = pattern(glob)
            matched = [f for f in files if regex.match(f)]
            if not matched:
                sys.exit("packs: %s of pack %s matches no asset" % (glob, pack["name"]))
            for f in matched:
                if owner.get(f, pack["name"]) != pack["name"]:
                    sys.exit("packs: %s is in both %s and %s" % (f, owner[f], pack["name"]))
                owner[f] = pack["name"]

    shutil.rmtree(stage, ignore_errors=True)
    for f in files:
        where = os.path.join(stage, "packs", owner[f]) if f in owner else os.path.join(stage, "first")
        place(os.path.join(assets, f), os.path.join(where, f))

    os.makedirs(os.path.join(page, "packs"), exist_ok=True)
    index = []
    for pack in packs:
        name = pack["name"]
        output = os.path.join(page, "packs", name + ".bundle")
        subprocess.run(bundler + [os.path.join(stage, "packs", name), name, output], check=True, stdout=subprocess.DEVNULL)
        with open(output, "rb") as f:
            data = f.read()
        names = sorted(os.path.splitext(f)[0] for f, o in owner.items() if o == name)
        index.append({"name": name, "file": "packs/%s.bundle" % name, "bytes": len(data), "crc": zlib.crc32(data),
                      "needs": pack.get("needs", []), "assets": names})
        print("packs: %-9s %6.2f MB, %d files" % (name, len(data) / 1e6, len(names)))
    first = sum(os.path.getsize(os.path.join(stage, "first", f)) for f in files if f not in owner)
    print("packs: first download's assets %.2f MB, %d files" % (first / 1e6, len(files) - len(owner)))
    with open(os.path.join(stage, "first", "packs.json"), "w", encoding="utf-8") as f:
        json.dump({"packs": index}, f, ensure_ascii=False, indent=1)
    # Bundles of packs that are gone.
    for old in os.listdir(os.path.join(page, "packs")):
        if old.endswith(".bundle") and old[:-len(".bundle")] not in {p["name"] for p in packs}:
            os.remove(os.path.join(page, "packs", old))


if __name__ == "__main__":
    main()
