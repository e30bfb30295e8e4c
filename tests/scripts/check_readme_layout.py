#!/usr/bin/env python3
"""Holds the README's layout table to the tree.

  check_readme_layout.py <source folder>

Every folder at the top of the tree, and every library folder below one (a folder with a CMakeLists.txt of its own
under platform/, render/, panels/ or plugin/), must be named in the table of the README's "Layout" section as
`name/`; every folder the table names must exist. Build folders and hidden folders other than .ci/ are not part of
the tree. Prints each fault and exits 1 when there is one."""
import os
import re
import sys

# Folders whose rooms are each named in the table.
ROOMED = ["platform", "render", "panels", "plugin"]


def table_folders(readme):
    text = open(readme, encoding="utf-8").read()
    section = re.search(r"^## Layout\n(.*?)(?=^## )", text, re.S | re.M)
    if not section:
        return None
    names = set()
    for line in section.group(1).splitlines():
        if line.startswith("|"):
            names.update(re.findall(r"`([.A-Za-z0-9_/-]+)/`", line))
    return names


def tree_folders(top):
    names = set()
    for entry in sorted(os.listdir(top)):
        path = os.path.join(top, entry)
        if not os.path.isdir(path) or entry.startswith("build"):
            continue
        if entry.startswith(".") and entry != ".ci":
            continue
        names.add(entry)
    for room in ROOMED:
        base = os.path.join(top, room)
        if not os.path.isdir(base):
            continue
        for entry in sorted(os.listdir(base)):
            if os.path.isfile(os.path.join(base, entry, "CMakeLists.txt")):
                names.add(room + "/" + entry)
    return names


def main():
    top = sys.argv[1]
    named = table_folders(os.path.join(top, "README.md"))
    if named is None:
        print("README.md has no Layout section")
        return 1
    faults = []
    for folder in sorted(tree_folders(top) - named):
        faults.append(f"{folder}/ is in the tree but not in the README's layout table")
    for folder in sorted(named):
        if not os.path.isdir(os.path.join(top, folder)):
            faults.append(f"{folder}/ is in the README's layout table but not in the tree")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
