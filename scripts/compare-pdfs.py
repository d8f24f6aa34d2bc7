#!/usr/bin/env python3
"""Compares two PDF files page by page, as a reader sees them.

    scripts/compare-pdfs.py BEFORE.pdf AFTER.pdf

Each page's text (pdftotext) must be the same. Each page is drawn at 100 dpi in grey
(pdftoppm) and compared pixel by pixel: a pixel may differ only as anti-aliasing makes it
differ: its new value lies within the values of the old page's pixel and its eight neighbours,
or its old value within the new page's (an edge moved by less than a pixel), give or take a
few grey levels. Prints one
line a page and ends with status 1 when any page differs.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

RESOLUTION = 100
TOLERANCE = 8  # grey levels beyond the neighbourhood's range


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    for line in info.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    raise SystemExit(f"{pdf}: no page count")


def page_text(pdf, page):
    return subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, check=True).stdout


def page_pixels(pdf, page, folder):
    stem = Path(folder) / f"page{page}"
    subprocess.run(["pdftoppm", "-r", str(RESOLUTION), "-gray", "-f", str(page), "-l", str(page),
                    "-singlefile", pdf, str(stem)], check=True)
    data = Path(f"{stem}.pgm").read_bytes()
    # A binary PGM: P5, width, height, maximum, then the pixels.
    fields = data.split(maxsplit=4)
    return int(fields[1]), int(fields[2]), fields[4]


def within(pixels, width, height, row, column, value):
    """Whether the value lies within the range of the pixel and its neighbours."""
    near = [pixels[r * width + c]
            for r in range(max(row - 1, 0), min(row + 2, height))
            for c in range(max(column - 1, 0), min(column + 2, width))]
    return min(near) - TOLERANCE <= value <= max(near) + TOLERANCE


def compare_pixels(before, after):
    """The number of pixels that differ more than anti-aliasing, and the largest difference."""
    width, height, old = before
    if (width, height) != after[:2]:
        return width * height, 255
    new = after[2]
    beyond = 0
    largest = 0
    for row in range(height):
        start = row * width
        if old[start:start + width] == new[start:start + width]:
            continue
        for column in range(width):
            at = start + column
            if old[at] == new[at]:
                continue
            largest = max(largest, abs(old[at] - new[at]))
            if not (within(old, width, height, row, column, new[at]) or
                    within(new, width, height, row, column, old[at])):
                beyond += 1
    return beyond, largest


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    before, after = sys.argv[1:]
    pages = page_count(before)
    failed = pages != page_count(after)
    if failed:
        print(f"pages: {pages} before, {page_count(after)} after")
    with tempfile.TemporaryDirectory() as old_folder, tempfile.TemporaryDirectory() as new_folder:
        for page in range(1, min(pages, page_count(after)) + 1):
            same_text = page_text(before, page) == page_text(after, page)
            beyond, largest = compare_pixels(page_pixels(before, page, old_folder),
                                             page_pixels(after, page, new_folder))
            ok = same_text and beyond == 0
            failed = failed or not ok
            print(f"page {page}: text {'same' if same_text else 'DIFFERS'}, "
                  f"{beyond} pixels beyond anti-aliasing, largest difference {largest}"
                  f"{'' if ok else '  <-- differs'}")
    print("the PDFs differ" if failed else "the PDFs are the same, page for page")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
