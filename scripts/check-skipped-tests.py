#!/usr/bin/env python3
"""Fails when ctest skipped a test for any reason but those that hold on every machine.

Reads the JUnit report that `make check` has ctest write (build/check/ctest-results.xml).
A test skipped because a program or a server is missing means the set-up did not install
or start it: under CI that is a failure, not a pass. The reasons allowed below are a
backend's own cases and the superuser, whom file permissions do not bind.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

ALLOWED = [
    r"permissions do not bind the superuser",
    r"an SQLite file has no session to end",
    r"the lock test is for the SQLite file",
    r"an SQLite file answers its commit itself",
    r"the server tells the outcome of a lost commit",
    r"TORVALINE_WALK_SECONDS is not set",
]


def main(report):
    try:
        root = ElementTree.parse(report).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"check-skipped-tests: cannot read {report}: {error}")
        return 1
    refused = []
    skipped = 0
    for case in root.iter("testcase"):
        if case.get("status") != "skipped" and case.find("skipped") is None:
            continue
        skipped += 1
        output = "".join(case.itertext())
        if not any(re.search(reason, output) for reason in ALLOWED):
            reason = next((line.strip() for line in output.splitlines() if "Skipped" in line or "skip" in line.lower()), "")
            refused.append(f"{case.get('name')}: {reason}")
    if refused:
        print(f"{len(refused)} test(s) were skipped for a missing program or server:")
        for line in refused:
            print("  " + line)
        return 1
    print(f"check-skipped-tests: {skipped} skipped, each for a reason that holds on every machine")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/check/ctest-results.xml"))
