#!/usr/bin/env python3
"""Keeps each named edition list defined once.

Reads every `constexpr CodeList Name = "..."` (or `= OtherList`) under src/ and apps/, and
fails when one name is defined in more than one place: a rule is written once, in the header
of the room it belongs to, and read from there. It also lists the lists whose codes are the
same (in any order), for review only: unrelated rules may well share their editions.

Usage: python3 scripts/check_edition_lists.py [--quiet] [ROOT]
Exit status 1 when a name is defined twice, else 0.
"""
import collections
import os
import re
import sys

DEFINITION = re.compile(
    r'\bconstexpr\s+CodeList\s+(\w+)\s*=\s*((?:"[^"\n]*"\s*)+|\w+)\s*;')
FOLDERS = ("src", "apps")


def definitions(root):
    """Each definition: (name, codes or None for an alias, file, line)."""
    for folder in FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="latin-1") as f:
                    text = f.read()
                for match in DEFINITION.finditer(text):
                    value = match.group(2)
                    codes = None
                    if value.startswith('"'):
                        codes = " ".join(re.findall(r'"([^"\n]*)"', value)).split()
                    line = text.count("\n", 0, match.start()) + 1
                    yield match.group(1), codes, os.path.relpath(path, root), line


def main(argv):
    quiet = "--quiet" in argv
    rest = [a for a in argv if a != "--quiet"]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

    places = collections.defaultdict(list)
    by_codes = collections.defaultdict(set)
    for name, codes, path, line in definitions(root):
        places[name].append(f"{path}:{line}")
        if codes is not None:
            by_codes[tuple(sorted(codes))].add(name)

    twice = {name: where for name, where in places.items() if len(where) > 1}
    for name in sorted(twice):
        print(f"error: the edition list {name} is defined {len(twice[name])} times:")
        for where in twice[name]:
            print(f"    {where}")

    if not quiet:
        alike = sorted((sorted(names), codes) for codes, names in by_codes.items() if len(names) > 1)
        if alike:
            print(f"{len(alike)} sets of lists hold the same codes (for review):")
            for names, codes in alike:
                print(f"    \"{' '.join(codes)}\": {', '.join(names)}")

    print(f"{len(places)} edition list names, {len(twice)} defined more than once")
    return 1 if twice else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
