#!/usr/bin/env python3
"""Checks that the engine's folders stay layers.

Each folder of src/engine may include only itself and the folders below it, never the game
(src/orin), and its library in src/CMakeLists.txt may link only the libraries of the folders
below it. Run with the tests (CTest "EngineLayers"); exits 1 and names every offending line.

    scripts/check_layers.py [source-root]
"""
import pathlib
import re
import sys

# Each folder and the folders directly below it; everything below those is allowed too.
BELOW = {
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

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]((?:engine|orin)/[^">]+)[">]')
LIBRARY = re.compile(r"orin_library\(\s*engine_(\w+)\s+([^)]*)\)", re.S)


def allowed(folder, seen=()):
    """The folders a folder may use: itself and everything below it."""
    if folder in seen:
        raise SystemExit(f"the layer table has a cycle through {folder}")
    out = {folder}
    for lower in BELOW[folder]:
        out |= allowed(lower, seen + (folder,))
    return out


def check_includes(engine):
    problems = []
    for path in sorted(engine.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(engine).parts[0]
        if folder not in BELOW:
            problems.append(f"{path}: the folder {folder} has no place in the layers")
            continue
        ok = allowed(folder)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1).split("/")
            if target[0] == "orin":
                problems.append(f"{path}:{number}: the engine includes the game: {m.group(1)}")
            elif target[1] not in ok:
                problems.append(f"{path}:{number}: {folder} includes {target[1]}, which is not below it: {m.group(1)}")
    return problems


def check_links(cmake):
    problems = []
    text = cmake.read_text(encoding="utf-8")
    found = set()
    for m in LIBRARY.finditer(text):
        folder, args = m.group(1), m.group(2).split()
        found.add(folder)
        if folder not in BELOW:
            problems.append(f"{cmake}: engine_{folder} has no place in the layers")
            continue
        deps = args[args.index("DEPS") + 1:] if "DEPS" in args else []
        for dep in deps:
            if dep.startswith("orin_"):
                problems.append(f"{cmake}: engine_{folder} links the game library {dep}")
            elif dep.startswith("engine_") and dep[len("engine_"):] not in allowed(folder) - {folder}:
                problems.append(f"{cmake}: engine_{folder} links {dep}, which is not below it")
    for folder in sorted(set(BELOW) - found):
        problems.append(f"{cmake}: no library engine_{folder} for src/engine/{folder}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check_includes(root / "src" / "engine") + check_links(root / "src" / "CMakeLists.txt")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layer violation(s)")
        return 1
    print("engine layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
