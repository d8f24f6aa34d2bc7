#!/usr/bin/env python3
"""Lists the functions of src/ longer than a limit (150 lines by default), longest first.

A function is a definition that opens at the start of a line (the tree is formatted, so
every namespace-level definition does) and ends at the first closing brace at the start of
a line after it. Its length counts the lines from its signature to that brace.
Usage: scripts/long_functions.py [limit] [folder ...]
"""
import pathlib
import re
import sys

SIGNATURE = re.compile(r"^[A-Za-z_][\w:<>,*&\s~\[\]]*?([\w:~]+(?:operator\S+)?)\s*\(")
NOT_FUNCTIONS = ("namespace", "struct", "class", "enum", "union", "extern", "template", "using", "typedef")


def functions(path):
    lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
    start = None
    for number, line in enumerate(lines, 1):
        if start is None:
            match = SIGNATURE.match(line)
            if match and not line.startswith(NOT_FUNCTIONS):
                start, name, opened = number, match.group(1), False
            else:
                continue
        opened = opened or "{" in line
        if not opened and line.rstrip().endswith(";"):
            start = None  # a declaration, perhaps over several lines
        elif opened and number == start and line.rstrip().endswith("}"):
            start = None  # a one-line definition
        elif opened and line.startswith("}"):
            yield name, start, number - start + 1
            start = None


def main():
    limit = int(sys.argv[1]) if len(sys.argv) > 1 else 150
    folders = sys.argv[2:] or ["src"]
    found = []
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*.cpp")):
            for name, start, length in functions(path):
                if length > limit:
                    found.append((length, f"{path}:{start}", name))
    for length, place, name in sorted(found, reverse=True):
        print(f"{length:5d}  {name}  {place}")
    print(f"{len(found)} functions over {limit} lines")


if __name__ == "__main__":
    main()
