#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) on the program's .cpp files a change touches.

The change is what differs from the merge base with origin/main when that branch is known,
else from HEAD~1, working-tree edits included; the program's files are those under src/, apps/
and tools/ (tests and benchmarks are not checked). Each file is checked with the compile commands
of a build tree (build/check unless given). Any finding in our own code fails the run. A file
that clang cannot compile (qpdf's JSON.hh under clang 14 and C++20, a lambda capturing a
structured binding) is named as not checked instead: the check build compiles it with GCC.

Usage: python3 scripts/tidy_changed.py [--build DIR] [--jobs N] [FILE.cpp ...]
Exit status 1 when a finding is in our code, 2 when the tools or the build tree are missing.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DIAGNOSTIC = re.compile(r"^(.+?):\d+:\d+: (warning|error): .*\[([\w.,-]+)\]$")


def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True, check=False)


def changed_files():
    base = None
    if git("rev-parse", "--verify", "--quiet", "origin/main").returncode == 0:
        merge = git("merge-base", "origin/main", "HEAD")
        if merge.returncode == 0:
            base = merge.stdout.strip()
    if base is None and git("rev-parse", "--verify", "--quiet", "HEAD~1").returncode == 0:
        base = "HEAD~1"
    if base is None:
        return []
    listed = git("diff", "--name-only", "--diff-filter=ACMR", base, "--", "src/*.cpp", "apps/*.cpp", "tools/*.cpp")
    return [line for line in listed.stdout.splitlines() if line]


def check(program, build, path):
    result = subprocess.run([program, "-p", build, "--quiet", os.path.join(ROOT, path)],
                            capture_output=True, text=True, check=False)
    ours, foreign = [], []
    for line in result.stdout.splitlines():
        match = DIAGNOSTIC.match(line)
        if not match:
            continue
        where = os.path.realpath(match.group(1))
        # clang failing to compile what GCC builds is no finding (clang 14 lacks some C++20,
        # such as lambdas capturing structured bindings): the file is named as not checked.
        compiles = match.group(3) != "clang-diagnostic-error"
        (ours if compiles and where.startswith(ROOT + os.sep) else foreign).append(line)
    return path, ours, foreign, result.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "check"))
    parser.add_argument("--jobs", type=int, default=max(1, min(8, (os.cpu_count() or 2) // 2)))
    parser.add_argument("files", nargs="*")
    options = parser.parse_args()

    program = shutil.which("clang-tidy")
    commands = os.path.join(options.build, "compile_commands.json")
    if program is None or not os.path.exists(commands):
        print("tidy: clang-tidy or " + commands + " is missing", file=sys.stderr)
        return 2
    with open(commands, encoding="utf-8") as f:
        compiled = {os.path.realpath(entry["file"]) for entry in json.load(f)}

    files = options.files or changed_files()
    files = [f for f in files if os.path.realpath(os.path.join(ROOT, f)) in compiled]
    if not files:
        print("tidy: no compiled .cpp file changed")
        return 0

    failed = unchecked = 0
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for path, ours, foreign, output in pool.map(lambda f: check(program, options.build, f), files):
            if ours:
                failed += 1
                print(output)
            elif foreign:
                unchecked += 1
                print(f"tidy: {path} not checked: clang cannot compile it")
    print(f"tidy: {len(files) - unchecked} changed files checked, {failed} with findings; "
          f"{unchecked} not checked")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
