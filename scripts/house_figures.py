#!/usr/bin/env python3
"""Counts what makes a change to the engine hard to see, so the figures can be taken again.

- Writes from outside the owner: `engine.X().Field = ...` (also `+=` and the like, and a field
  reached through `.member` or `[index]`) in a file that is not in the room of the class X()
  gives back. The room of a class is the folder of the header that defines it; the session
  values belong to the engine, so their writes are counted apart.
- Includes that run back up: an `#include "..."` of a room on a higher floor than the file's
  own (the floors below; the engine is the hub beside them and is not counted).
- Duplicate pairs: the first line of `duplicates --repo src`, when that program is on PATH.
- With --build DIR (a Ninja tree, built whole): how many of its objects include
  src/engine/engine.h, that is, what an edit of engine.h recompiles.

Usage: python3 scripts/house_figures.py [--list writes|includes] [--no-duplicates] [--build DIR]
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SRC = os.path.join(ROOT, "src")

# Rooms with sub-rooms of their own are named by their first two folders.
SPLIT_ROOMS = ("questionnaire", "document", "script", "webservice")

# The floors, ground first. A room may include its own floor and those below it.
FLOORS = {
    "platform": 0, "foundation": 0,
    "store": 1,
    "script/interpreter": 2, "script/control": 2,
    "questionnaire/flow": 3, "questionnaire/presentation": 3, "questionnaire/page": 3,
    "document/assembly": 3, "document/layout": 3, "document/imaging": 3, "document/editing": 3,
    "database": 3, "picklists": 3, "session": 3, "printing": 3, "exchange": 3, "explorer": 3,
    "script/commands": 3,
    "webservice/host": 4, "webservice/pages": 4, "webservice/shell": 4, "app": 4, "ui": 4,
}

ACCESSOR = re.compile(r"^\s*(?:const\s+)?(\w+)&\s+(\w+)\(\)\s*(?:const\s*)?\{")
WRITE = re.compile(
    r"\b\w*engine\w*(?:\(\))?\.(\w+)\(\)\.([A-Z]\w*)(?:\.\w+|\[[^\]]*\])*\s*(?:[-+*/|&]?=)(?!=)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(relative):
    parts = relative.replace(os.sep, "/").split("/")
    if parts[0] in SPLIT_ROOMS and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def sources():
    for folder, _, names in os.walk(SRC):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, SRC), path


def read(path):
    with open(path, encoding="latin-1") as f:
        return f.read()


def class_rooms(texts):
    """Where each class or struct is defined: name -> room."""
    defined = {}
    pattern = re.compile(r"^(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^;{]*)?\{", re.M)
    for relative, text in texts.items():
        if not relative.endswith(".h"):
            continue
        for match in pattern.finditer(text):
            defined.setdefault(match.group(1), room_of(relative))
    return defined


def accessor_rooms(texts, defined):
    """The engine's accessors: accessor name -> room of the class it gives back."""
    rooms = {}
    for line in texts["engine/engine.h"].splitlines():
        match = ACCESSOR.match(line)
        if match and match.group(1) in defined:
            rooms[match.group(2)] = defined[match.group(1)]
    return rooms


def outside_writes(texts, rooms):
    found = []
    for relative, text in texts.items():
        own = room_of(relative)
        for number, line in enumerate(text.splitlines(), 1):
            if line.lstrip().startswith("//"):
                continue
            for match in WRITE.finditer(line):
                owner = rooms.get(match.group(1))
                if owner is None or owner == own:
                    continue
                found.append((relative, number, match.group(1), match.group(2)))
    return found


def upward_includes(texts):
    found = []
    for relative, text in texts.items():
        own = FLOORS.get(room_of(relative))
        if own is None:
            continue
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = FLOORS.get(room_of(match.group(1)))
            if target is not None and target > own:
                found.append((relative, number, match.group(1)))
    return found


def duplicate_pairs():
    program = shutil.which("duplicates")
    if program is None:
        return "duplicates: not on PATH"
    result = subprocess.run([program, "--repo", SRC, "--seconds", "180"], capture_output=True,
                            text=True, check=False)
    first = result.stdout.splitlines()[0] if result.stdout else result.stderr.strip()
    return "duplicate pairs in src: " + first


def engine_header_users(build):
    """(objects whose recorded dependencies name src/engine/engine.h, objects recorded)."""
    result = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                            check=False)
    objects = users = 0
    uses = False
    for line in result.stdout.splitlines():
        if line and not line[0].isspace() and ": #deps" in line:
            users += uses
            objects += 1
            uses = False
        elif line.strip().endswith("src/engine/engine.h"):
            uses = True
    return users + uses, objects


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", choices=("writes", "includes"))
    parser.add_argument("--no-duplicates", action="store_true")
    parser.add_argument("--build")
    options = parser.parse_args()

    texts = {relative: read(path) for relative, path in sources()}
    rooms = accessor_rooms(texts, class_rooms(texts))
    writes = outside_writes(texts, rooms)
    includes = upward_includes(texts)

    if options.list == "writes":
        for relative, number, accessor, field in writes:
            print(f"src/{relative}:{number}: {accessor}().{field}")
        return 0
    if options.list == "includes":
        for relative, number, target in includes:
            print(f"src/{relative}:{number}: {target}")
        return 0

    session = [w for w in writes if rooms.get(w[2]) == "engine"]
    by_owner = collections.Counter(w[2] for w in writes if rooms.get(w[2]) != "engine")
    print(f"writes from outside the owner: {len(writes) - len(session)} "
          f"(and {len(session)} of the engine's session values)")
    print("  most written: " + ", ".join(f"{a}() {n}" for a, n in by_owner.most_common(6)))
    print(f"includes that run back up a floor: {len(includes)} lines "
          f"in {len({i[0] for i in includes})} files")
    if options.build:
        users, objects = engine_header_users(options.build)
        print(f"objects an edit of engine.h recompiles: {users} of {objects} in {options.build}")
    if not options.no_duplicates:
        print(duplicate_pairs())
    return 0


if __name__ == "__main__":
    sys.exit(main())
