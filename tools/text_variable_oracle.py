#!/usr/bin/env python3
"""Writes the expected rows of the text variable fixtures, using Python's csv module (tab mode) as the splitter.

The program's reader differs from csv in three stated ways, applied here after csv has split each line: lines are
read as the program's line reader reads them (split at CR and LF, empty lines passed over), a line whose first
character after leading blanks is '#' is a comment and gives no row, and leading blanks (space, CR, LF, \\x01) of
every field are dropped. Run from the repository root:

    python3 tools/text_variable_oracle.py tests/data/document/textvars

Each fixture <name>.txt gets <name>.expected: per row a line "R <field count>", then one line "F <field>" per field.
"""
import csv
import pathlib
import re
import sys

BLANKS = " \r\n\x01"


def program_lines(data):
    return [line for line in re.split(r"[\r\n]", data) if line]


def rows_of(data):
    rows = []
    for line in program_lines(data):
        if line.lstrip(BLANKS).startswith("#"):
            continue
        fields = next(csv.reader([line], delimiter="\t", quoting=csv.QUOTE_NONE))
        if not fields:  # csv gives no field for a line it sees as empty
            fields = [""]
        rows.append([field.lstrip(BLANKS) for field in fields])
    return rows


def main(folder):
    for fixture in sorted(pathlib.Path(folder).glob("*.txt")):
        data = fixture.read_bytes().decode("latin-1")
        out = []
        for row in rows_of(data):
            out.append("R %d" % len(row))
            out.extend("F " + field for field in row)
        fixture.with_suffix(".expected").write_bytes(("\n".join(out) + "\n" if out else "").encode("latin-1"))


if __name__ == "__main__":
    main(sys.argv[1])
