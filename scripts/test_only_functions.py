#!/usr/bin/env python3
"""Lists the functions declared in src/ that the program itself never calls.

A function counts as called where its name is followed by "(" (or is taken as "&Name"
or passed as a bare name to a table) outside a line that declares or defines it. The
check is a text search, not a compiler's: overloads and members of the same name are
counted together, so a name used anywhere in src/ or apps/ is taken as reached.

Each line gives the declaring header, the name and what reaches it:
  "tests only"   only code under tests/ calls it;
  "never called" nothing calls it, not even a test.
Given --names DIR (a folder of markdown texts whose code names stand in backticks), each
line also says whether those texts name the function ("named") or not ("not named"), and
--named-only keeps the named ones alone.

Usage: scripts/test_only_functions.py [--names DIR] [--named-only] [repository root]
"""
import argparse
import os
import re
import sys

parser = argparse.ArgumentParser(description="Functions declared in src/ that the program never calls.")
parser.add_argument("root", nargs="?", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
parser.add_argument("--names", metavar="DIR", help="markdown texts whose `code names` count as named")
parser.add_argument("--named-only", action="store_true", help="list only the functions the texts name")
args = parser.parse_args()
root = args.root

KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "static_assert", "decltype",
            "alignof", "noexcept", "operator", "defined", "assert", "TEST", "TEST_F", "explicit"}
DECL = re.compile(r"^\s*(?:(?:static|inline|virtual|constexpr|explicit|friend|\[\[nodiscard\]\])\s+)*"
                  r"(?:const\s+)?[\w:<>,\*&\s]*?[\w>\*&]\s+[\*&]*(?:\w+::)*(\w+)\s*\(")


def sources(folder):
    for base, _, files in os.walk(os.path.join(root, folder)):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(base, name)
                with open(path, encoding="latin-1") as f:
                    yield path, f.read().splitlines()


def named_in(folder):
    """Every word inside a backtick span of the folder's markdown files."""
    words = set()
    span = re.compile(r"`([^`\n]+)`")
    for base, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".md"):
                with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                    for m in span.finditer(f.read()):
                        words.update(re.findall(r"\w+", m.group(1)))
    return words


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

names = named_in(args.names) if args.names else None
if args.names and not names:
    sys.exit(f"no backticked names found under {args.names}")

# The names the system's own vocabulary gives begin with a capital; the windows' lower-case
# accessors of their controls are there for tests by design.
rows = []
for name, path in declared.items():
    if uses[name] or not name[:1].isupper():
        continue
    named = names is not None and name in names
    if args.named_only and not named:
        continue
    reach = "tests only" if test_uses[name] else "never called"
    label = reach if names is None else f"{reach}, {'named' if named else 'not named'}"
    rows.append((os.path.relpath(path, root), name, reach, named, label))
rows.sort()
for path, name, _, _, label in rows:
    print(f"{path}: {name} [{label}]")

tests_only = [r for r in rows if r[2] == "tests only"]
never = [r for r in rows if r[2] == "never called"]
summary = (f"{len(rows)} of {len(declared)} declared functions are not called by the program: "
           f"{len(tests_only)} only from tests/, {len(never)} not at all")
if names is not None:
    summary += (f"; named: {sum(r[3] for r in tests_only)} of the tests-only, "
                f"{sum(r[3] for r in never)} of the never called")
print(summary, file=sys.stderr)
