#!/usr/bin/env python3
"""The edition-list check on small trees: what it refuses, what it only reports."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check_edition_lists.py")


def run_on(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="latin-1") as f:
                f.write(text)
        result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True,
                                check=False)
        return result.returncode, result.stdout


class CheckEditionLists(unittest.TestCase):
    def test_refuses_or_passes_by_where_names_are_defined(self):
        cases = [
            # (what, files, exit status, text the report must hold)
            ("one name in two rooms",
             {"src/a/x.cpp": 'constexpr CodeList willEditions = "b1";\n',
              "src/b/y.cpp": 'constexpr CodeList willEditions = "b1";\n'},
             1, "willEditions is defined 2 times"),
            ("one name with other codes in a header and a program",
             {"src/a/x.h": 'inline constexpr CodeList WillEditions = "b1";\n',
              "apps/p/main.cpp": 'constexpr CodeList WillEditions = "a2";\n'},
             1, "apps/p/main.cpp:1"),
            ("a list written over two lines and an alias of it",
             {"src/a/x.h": 'inline constexpr CodeList LongEditions =\n    "a1 a2 "\n    "a3";\n',
              "src/b/y.cpp": "constexpr CodeList nearEditions = LongEditions;\n"},
             0, "2 edition list names, 0 defined more than once"),
            ("a row's field and a parameter are no definitions",
             {"src/a/x.cpp": "struct Row { CodeList editions; };\nbool f(const CodeList& l);\n"},
             0, "0 edition list names"),
        ]
        for what, files, status, text in cases:
            with self.subTest(what):
                code, out = run_on(files)
                self.assertEqual(code, status, out)
                self.assertIn(text, out)

    def test_lists_of_the_same_codes_in_any_order_are_reported_not_refused(self):
        code, out = run_on({"src/a/x.cpp": 'constexpr CodeList oneEditions = "a1 b2";\n',
                            "src/b/y.cpp": 'constexpr CodeList otherEditions = "b2 a1";\n'})
        self.assertEqual(code, 0, out)
        self.assertIn('"a1 b2": oneEditions, otherEditions', out)


if __name__ == "__main__":
    unittest.main()
