#!/usr/bin/env python3
"""Finds lambdas that capture by value inside a co_await expression.

GCC 12 destroys such a temporary closure twice when the coroutine resumes (a Ref or a
shared_ptr captured by value is then released twice: a use after free that only the
sanitizers see). Name the awaitable, or the lambda, in its own statement first:

    auto gone = Engine::WaitWhile([self] { return static_cast<bool>(self); });
    co_await gone;

Reference captures ([&], [&x]) and [this] are fine. Run with the tests (CTest
"CoroutineTemporaries"); exits 1 and names every offending line.

    scripts/check_coroutines.py [folder...]
"""
import pathlib
import re
import sys

CAPTURE = re.compile(r"\[([^\[\]]*)\]\s*(?:\([^()]*\))?\s*(?:mutable\s*)?(?:->\s*[\w:<>]+\s*)?\{")


def by_value(captures):
    for item in (c.strip() for c in captures.split(",")):
        if item and not item.startswith("&") and item not in ("this", "*this"):
            return True
    return False


def statements(text):
    """Yields (line number, statement) for every statement that holds a co_await."""
    text = re.sub(r"//[^\n]*", lambda m: " " * len(m.group(0)), text)
    for match in re.finditer(r"\bco_await\b", text):
        start = match.start()
        depth, end = 0, start
        while end < len(text):
            ch = text[end]
            if ch in "({[":
                depth += 1
            elif ch in ")}]":
                if depth == 0:
                    break
                depth -= 1
            elif ch == ";" and depth == 0:
                break
            end += 1
        yield text.count("\n", 0, start) + 1, text[start:end]


def main(roots):
    problems = []
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            for line, statement in statements(path.read_text(encoding="utf-8", errors="replace")):
                if any(by_value(m.group(1)) for m in CAPTURE.finditer(statement)):
                    problems.append(f"{path}:{line}: a lambda captures by value inside co_await; name it first")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} capture(s) inside co_await")
        return 1
    return 0


if __name__ == "__main__":
    here = pathlib.Path(__file__).resolve().parent.parent
    sys.exit(main(sys.argv[1:] or [here / "src", here / "tests" / "engine", here / "tests" / "orin", here / "tests" / "support"]))
