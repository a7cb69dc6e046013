#!/usr/bin/env python3
"""Checks that the folders of the engine and of the game stay layers.

Each folder of src/engine may include only itself and the folders below it, never the game
(src/orin). Each folder of src/orin may include the engine, itself and the game's folders below
it; the files directly in src/orin (the catalogue of the game) sit on top and may use all.
A folder's library in src/CMakeLists.txt may link only the libraries of the folders below it.
Run with the tests (CTest "Layers"); exits 1 and names every offending line.

    scripts/check_layers.py [source-root]
"""
import pathlib
import re
import sys

# Each folder and the folders directly below it; everything below those is allowed too.
ENGINE = {
    "base": [],
    "async": ["base"],
    "platform": ["base"],
    "assets": ["async"],
    "core": ["assets", "platform"],  # the app and the scenes
    "render": ["core"],
    "input": ["render"],  # every key, click and touch enters here
    "text": ["render"],
    "ui": ["text", "input"],
    "audio": ["core"],
}

GAME = {
    "common": [],
    "math": ["common"],
    "tweens": ["math"],
    "files": ["common"],
    "localization": ["files"],
    "text": ["localization", "tweens"],
    "sound": ["tweens", "files"],
    "input": ["files"],
    "ui": ["text", "sound", "input"],
    "novels": ["ui"],
    "battle": ["novels"],
    "config": ["novels"],  # the settings set the story's text speed
    "screens": ["battle", "config"],  # the title starts chapters and shows the settings
}

LAYERS = {"engine": ENGINE, "orin": GAME}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]((?:engine|orin)/[^">]+)[">]')
LIBRARY = re.compile(r"orin_library\(\s*(engine|orin)_(\w+)\s+([^)]*)\)", re.S)


def allowed(table, folder, seen=()):
    """The folders a folder may use: itself and everything below it."""
    if folder in seen:
        raise SystemExit(f"the layer table has a cycle through {folder}")
    out = {folder}
    for lower in table[folder]:
        out |= allowed(table, lower, seen + (folder,))
    return out


def check_includes(src, side):
    table = LAYERS[side]
    problems = []
    top = src / side
    for path in sorted(top.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        parts = path.relative_to(top).parts
        if len(parts) == 1:
            if side == "engine":
                problems.append(f"{path}: the engine has no files outside its folders")
            continue  # the game's catalogue sits on top of every folder
        folder = parts[0]
        if folder not in table:
            problems.append(f"{path}: the folder {folder} has no place in the layers")
            continue
        ok = allowed(table, folder)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1).split("/")
            if side == "engine" and target[0] == "orin":
                problems.append(f"{path}:{number}: the engine includes the game: {m.group(1)}")
            elif target[0] == side and len(target) > 2 and target[1] not in ok:
                problems.append(f"{path}:{number}: {folder} includes {target[1]}, which is not below it: {m.group(1)}")
    return problems


def check_links(cmake):
    problems = []
    text = cmake.read_text(encoding="utf-8")
    found = {"engine": set(), "orin": set()}
    for m in LIBRARY.finditer(text):
        side, folder, args = m.group(1), m.group(2), m.group(3).split()
        table = LAYERS[side]
        found[side].add(folder)
        if folder not in table:
            problems.append(f"{cmake}: {side}_{folder} has no place in the layers")
            continue
        deps = args[args.index("DEPS") + 1:] if "DEPS" in args else []
        for dep in deps:
            if side == "engine" and dep.startswith("orin_"):
                problems.append(f"{cmake}: engine_{folder} links the game library {dep}")
            elif dep.startswith(side + "_") and dep[len(side) + 1:] not in allowed(table, folder) - {folder}:
                problems.append(f"{cmake}: {side}_{folder} links {dep}, which is not below it")
    for side, table in LAYERS.items():
        for folder in sorted(set(table) - found[side]):
            problems.append(f"{cmake}: no library {side}_{folder} for src/{side}/{folder}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    src = root / "src"
    problems = check_includes(src, "engine") + check_includes(src, "orin") + check_links(src / "CMakeLists.txt")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layer violation(s)")
        return 1
    print("the engine's and the game's layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
