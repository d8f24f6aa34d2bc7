#!/usr/bin/env python3
"""Lists the functions declared in src/ whose only callers are under tests/.

A function counts as called where its name is followed by "(" (or is taken as "&Name"
or passed as a bare name to a table) outside a line that declares or defines it. The
check is a text search, not a compiler's: overloads and members of the same name are
counted together, so a name used anywhere in src/ or apps/ is taken as reached.

Usage: scripts/test_only_functions.py [repository root]
"""
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "static_assert", "decltype",
            "alignof", "noexcept", "operator", "defined", "assert", "TEST", "TEST_F", "explicit"}
DECL = re.compile(r"^\s*(?:(?:static|inline|virtual|constexpr|explicit|friend|\[\[nodiscard\]\])\s+)*"
                  r"(?:const\s+)?[\w:<>,\*&\s]*?[\w>\*&]\s+[\*&]*(?:\w+::)*(\w+)\s*\(")


def sources(folder):
    for base, _, files in os.walk(os.path.join(root, folder)):
        for name in files:
            if name.endswith((".cpp", ".h")):
                path = os.path.join(base, name)
                with open(path, encoding="latin-1") as f:
                    yield path, f.read().splitlines()


declared = {}
for path, lines in sources("src"):
    if not path.endswith(".h"):
        continue
    for line in lines:
        m = DECL.match(line)
        if m and m.group(1) not in KEYWORDS and not line.lstrip().startswith(("//", "#", "return")):
            declared.setdefault(m.group(1), path)

uses = {name: 0 for name in declared}
test_uses = {name: 0 for name in declared}
word = re.compile(r"\b(\w+)\b")
for folder, counts in (("src", uses), ("apps", uses), ("tests", test_uses)):
    for path, lines in sources(folder):
        for line in lines:
            stripped = line.strip()
            if stripped.startswith("//"):
                continue
            m = DECL.match(line)
            # A line that only looks like a declaration: a call after "return", "case ...:",
            # "else" or "throw", or on the right of an assignment.
            before = line[:m.start(1)] if m else ""
            call_line = re.match(r"\s*(return|case\b.*:|default:|else|throw|co_return)\b", line) or "=" in before
            own = m.group(1) if m and folder != "tests" and not call_line else None
            for w in word.finditer(line):
                name = w.group(1)
                if name in counts and name != own:
                    counts[name] += 1

# The names the system's own vocabulary gives begin with a capital; the windows' lower-case
# accessors of their controls are there for tests by design.
found = sorted((path, name) for name, path in declared.items()
               if uses[name] == 0 and test_uses[name] > 0 and name[:1].isupper())
for path, name in found:
    print(f"{os.path.relpath(path, root)}: {name}")
print(f"{len(found)} of {len(declared)} declared functions are called only from tests/", file=sys.stderr)
