#!/usr/bin/env python3
"""Checks that the libraries use each other only in the directions scripts/layering.txt allows.

For every library folder it reads the libraries its CMakeLists.txt links and the project headers its sources
include, and reports
  - a link or include against the allowed direction (an upward or sideways use),
  - an include from a library the folder does not link itself (an undeclared use).
Exits 1 when it reports anything."""
import os
import re
import sys

# The tree to check: the repository this script lives in, or the folder given as the one argument.
TOP = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".inc")


def read_table(path):
    allowed, special, key = {}, {}, None
    with open(path, encoding="utf-8") as table:
        for raw in table:
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            if line[0].isspace():
                if key is None:
                    raise SystemExit(f"{path}: continuation line without a folder: {raw.strip()}")
                target = special if key.startswith("@") else allowed
                target[key].extend(line.split())
                continue
            key, _, rest = line.partition(":")
            key = key.strip()
            (special if key.startswith("@") else allowed)[key] = rest.split()
    return allowed, special.get("@model", []), set(special.get("@model-toolkit", []))


def library_folder(name, folders):
    """The folder of a kinemora_<name> target ("kinemora_platform_sys" -> "platform/sys")."""
    if not name.startswith("kinemora_"):
        return None
    short = name[len("kinemora_"):]
    for folder in folders:
        if folder.replace("/", "_") == short:
            return folder
    return None


def declared_links(folder, folders):
    path = os.path.join(TOP, folder, "CMakeLists.txt")
    with open(path, encoding="utf-8") as cmake:
        text = re.sub(r"#.*", "", cmake.read())
    links = set()
    for call in re.finditer(r"(kinemora_library|target_link_libraries)\s*\(([^)]*)\)", text):
        for word in call.group(2).split():
            target = library_folder(word, folders)
            if target and target != folder:
                links.add(target)
    return links


def source_files(folder, folders):
    root = os.path.join(TOP, folder)
    nested = {f for f in folders if f != folder and f.startswith(folder + "/")}
    for directory, subdirs, files in os.walk(root):
        relative = os.path.relpath(directory, TOP)
        subdirs[:] = [d for d in subdirs if os.path.join(relative, d) not in nested]
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(directory, name)


def included_folder(header, folders):
    best = None
    for folder in folders:
        if header.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main():
    allowed, model, model_toolkit = read_table(os.path.join(TOP, "scripts", "layering.txt"))
    folders = sorted(allowed)
    faults = []
    for folder in folders:
        if not os.path.exists(os.path.join(TOP, folder, "CMakeLists.txt")):
            continue
        may_use = allowed[folder]
        anything = "*" in may_use
        links = declared_links(folder, folders)
        uses_toolkit_types = False
        for path in source_files(folder, folders):
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if not match:
                        continue
                    header = match.group(1)
                    used = included_folder(header, folders)
                    if used is None or used == folder:
                        continue
                    where = f"{os.path.relpath(path, TOP)}:{number}"
                    if folder in model and header in model_toolkit:
                        uses_toolkit_types = True
                    elif not anything and used not in may_use:
                        faults.append(f"{where}: {folder} may not include {header}")
                        continue
                    if used not in links:
                        faults.append(f"{where}: {folder} includes {header} but does not link kinemora_"
                                      f"{used.replace('/', '_')}")
        for used in sorted(links):
            if anything or used in may_use or (used == "toolkit" and uses_toolkit_types):
                continue
            faults.append(f"{folder}/CMakeLists.txt: {folder} may not link kinemora_{used.replace('/', '_')}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layering faults; the allowed directions are in scripts/layering.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
