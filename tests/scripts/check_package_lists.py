#!/usr/bin/env python3
"""Holds the two package lists of scripts/ against the built program.

  check_package_lists.py <program> <source folder> <CMakeCache.txt> [<folder of the lists>]

scripts/packages-program.txt is what `bash scripts/run.sh` installs: every package on it must be one the program
needs (a tool its build runs, a library it links or opens, a program it runs, the face it sets 3D text in by
default), and every package the program needs must be reachable from it through the packages' dependencies.
scripts/packages-tests.txt adds what only the tests and benchmarks need, and repeats nothing of the first list.
Prints each fault and exits 1 when there is one."""
import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Libraries the program opens itself on its first OpenGL call instead of linking them.
OPENED_LIBRARIES = ["libOSMesa.so.8", "libGLU.so.1"]
# Programs the program runs.
RUN_PROGRAMS = ["update-mime-database", "update-desktop-database", "xdg-open"]
# Where the program's own faces are named: the face new 3D text is set in, and the installed face the interface's
# old system face stands for.
DEFAULT_FACES = [("text/TextAttr.h", r'fontName_\[[^]]*\] = "([^"]+)"', "new 3D text is set in"),
                 ("platform/win/FontResolver.cpp", r'\{"ms sans serif", "([^"]+)"', "the interface is set in")]
# Packages every program needs, which meet no need of the program's own.
BASE_PACKAGES = {"libc6", "libgcc-s1", "libstdc++6"}
# Folders of the program's sources (the tests, benchmarks, fuzz targets and tools are not the program's).
NOT_PROGRAM_FOLDERS = {"tests", "bench", "fuzz", "tools", "build", "scripts"}
# The CMake cache entries that name the tools the build runs.
BUILD_TOOL_ENTRIES = ["CMAKE_CXX_COMPILER", "CMAKE_C_COMPILER", "CMAKE_MAKE_PROGRAM", "CMAKE_COMMAND",
                      "PKG_CONFIG_EXECUTABLE", "KINEMORA_PYTHON"]


def read_list(path):
    with open(path) as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout


def file_owners():
    """Every installed file with its package, from dpkg's own file lists (one read instead of a query a file)."""
    owners = {}
    info = "/var/lib/dpkg/info"
    for name in os.listdir(info):
        if not name.endswith(".list"):
            continue
        package = name[:-len(".list")].split(":")[0]
        with open(os.path.join(info, name), errors="replace") as f:
            for line in f:
                owners.setdefault(line.rstrip("\n"), package)
    return owners


OWNERS = None


def owner(path):
    """The installed package that holds a file, or None; merged /usr folders are tried both ways."""
    global OWNERS
    if OWNERS is None:
        OWNERS = file_owners()
    candidates = [path, os.path.realpath(path)]
    for p in list(candidates):
        candidates.append(p[4:] if p.startswith("/usr/") else "/usr" + p)
    for p in candidates:
        if p in OWNERS:
            return OWNERS[p]
    return None


def installed_graph():
    """Each installed package's dependencies (every installed alternative) and what each virtual name stands for."""
    out = run("dpkg-query", "-W", "-f", "${Package}\t${Status}\t${Pre-Depends}, ${Depends}\t${Provides}\n")
    deps, provides, installed = {}, {}, set()
    for line in out.splitlines():
        name, status, depends, provided = (line.split("\t") + ["", "", ""])[:4]
        if not status.endswith("installed") or "not-installed" in status or "config-files" in status:
            continue
        installed.add(name)
        deps[name] = [[re.split(r"[\s(:]", alt.strip())[0] for alt in group.split("|")]
                      for group in depends.split(",") if group.strip()]
        for virtual in provided.split(","):
            if virtual.strip():
                provides.setdefault(re.split(r"[\s(]", virtual.strip())[0], set()).add(name)
    return deps, provides, installed


def closure(roots, deps, provides, installed, depth=None):
    """The packages the roots bring, through at most depth steps of dependency when it is given."""
    seen, todo = {}, [(p, 0) for p in roots]
    while todo:
        p, level = todo.pop()
        if p in seen and seen[p] <= level:
            continue
        seen[p] = level
        if depth is not None and level >= depth:
            continue
        for group in deps.get(p, []):
            for alt in group:
                for real in ({alt} & installed) | provides.get(alt, set()):
                    todo.append((real, level + 1))
    return set(seen)


def sources_naming(top, text):
    """The program's source files that hold text as a string literal."""
    quoted = f'"{text}"'
    found = []
    for folder, subfolders, files in os.walk(top):
        subfolders[:] = [d for d in subfolders
                         if not (folder == top and (d in NOT_PROGRAM_FOLDERS or d.startswith(".") or d.startswith("build")))]
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(folder, name), errors="replace") as f:
                    if quoted in f.read():
                        found.append(name)
    return found


def program_fonts_config(program_list):
    """A fontconfig configuration that sees only the fonts of the program list's packages, with the machine's
    matching rules, so that a face is matched as on a machine where only the program's packages are installed."""
    folders = set()
    for package in program_list:
        for f in run("dpkg-query", "-L", package).splitlines():
            if f.lower().endswith((".ttf", ".otf", ".pfb", ".ttc")):
                folders.add(os.path.dirname(f))
    work = tempfile.mkdtemp(prefix="program-fonts-")
    atexit.register(shutil.rmtree, work, True)
    path = os.path.join(work, "fonts.conf")
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<fontconfig>\n')
        for folder in sorted(folders):
            f.write(f"  <dir>{folder}</dir>\n")
        f.write(f"  <cachedir>{work}</cachedir>\n")
        f.write('  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n</fontconfig>\n')
    return path


def holds_no_programs(package):
    files = run("dpkg-query", "-L", package).splitlines()
    return not any(re.match(r"(/usr)?/(s?bin|lib|lib64)/.+", f) and not os.path.isdir(f) for f in files)


def linked_libraries(program):
    paths = []
    for line in run("ldd", program).splitlines():
        m = re.search(r"=>\s+(/\S+)", line)
        if m:
            paths.append(m.group(1))
    return paths


def opened_library(name):
    for line in run("ldconfig", "-p").splitlines():
        if line.strip().startswith(name + " ") and "x86-64" in line:
            return line.split("=>")[-1].strip()
    return None


def main():
    program, top, cache = sys.argv[1:4]
    scripts = sys.argv[4] if len(sys.argv) > 4 else os.path.join(top, "scripts")
    program_list = read_list(os.path.join(scripts, "packages-program.txt"))
    test_list = read_list(os.path.join(scripts, "packages-tests.txt"))
    faults = []
    deps, provides, installed = installed_graph()
    for p in program_list + test_list:
        if p not in installed:
            faults.append(f"{p} is listed but not installed: run the test command, which installs both lists")
    for p in sorted(set(program_list) & set(test_list)):
        faults.append(f"{p} is on both lists")

    # What the program needs, each need with the package that meets it.
    needs = []
    for lib in linked_libraries(program):
        needs.append((f"the program links {os.path.basename(lib)}", owner(lib)))
    for name in OPENED_LIBRARIES:
        path = opened_library(name)
        needs.append((f"the program opens {name}", owner(path) if path else None))
    for command in RUN_PROGRAMS:
        if not sources_naming(top, command):
            faults.append(f"the program no longer runs {command}: update this check")
        path = run("sh", "-c", f"command -v {command}").strip()
        needs.append((f"the program runs {command}", owner(path) if path else None))
    # The faces the program defaults to, matched as on a machine with only the program list's fonts.
    matcher = program_fonts_config(program_list)
    for source, pattern, role in DEFAULT_FACES:
        with open(os.path.join(top, source)) as f:
            m = re.search(pattern, f.read())
        if not m:
            faults.append(f"{source} no longer names the face {role}: update this check")
            continue
        face = run("env", f"FONTCONFIG_FILE={matcher}", "fc-match", "-f", "%{file}", m.group(1))
        needs.append((f"{role} {m.group(1)}, which the program list's fonts give as {face}",
                      owner(face) if face else None))

    # What the build takes: the pkg-config modules of the program's own look-ups (named KINEMORA_*; the tests'
    # oracles have names of their own) and the libraries CMake found for it.
    with open(cache) as f:
        entries = dict(re.match(r"([^:#]+):[A-Z]+=(.*)$", line.rstrip("\n")).groups()
                       for line in f if re.match(r"[^:#]+:[A-Z]+=", line))
    tools = []
    for name, value in sorted(entries.items()):
        m = re.match(r"__pkg_config_arguments_(KINEMORA_\w+)$", name)
        if m:
            for module in value.split(";"):
                if module in ("REQUIRED", "QUIET", "IMPORTED_TARGET", "GLOBAL"):
                    continue
                pc = run("pkg-config", "--path", module).strip()
                needs.append((f"the build takes pkg-config module {module}", owner(pc) if pc else None))
        elif re.match(r"(CURL|PNG|JPEG|ZLIB)_LIBRARY_RELEASE$|X11_X11_LIB$|KINEMORA_FREEIMAGE$", name):
            needs.append((f"the build links {value}", owner(value)))
        elif name in BUILD_TOOL_ENTRIES and value.startswith("/") and os.path.basename(value) != "ccache":
            # A tool found outside the packages (a Python of the user's own) stands for the one Debian installs.
            package = owner(value) or owner(os.path.join("/usr/bin", os.path.basename(value)))
            needs.append((f"the build runs {value}", package))
            tools.append(package)

    # Every need is met by the program list.
    reachable = closure(program_list, deps, provides, installed)
    met_by = {}
    for what, package in needs:
        if package is None:
            faults.append(f"{what}, but no installed package holds it")
            continue
        if package not in reachable:
            faults.append(f"{what} from {package}, which the program list does not bring")
        met_by.setdefault(package, []).append(what)

    # Every package of the program list meets a need itself: it holds a library the program links or opens, a
    # module or library the build takes, a program it runs or the default face; a build tool may come through
    # a package that holds no programs or libraries of its own and brings it (build-essential the compiler
    # through g++, python3 the interpreter of python3-minimal).
    own_needs = set(met_by) - BASE_PACKAGES
    tool_owners = {t for t in tools if t}
    for p in program_list:
        if p in own_needs:
            continue
        if holds_no_programs(p) and closure([p], deps, provides, installed, depth=2) & tool_owners:
            continue
        faults.append(f"{p} is on the program list but the program needs nothing of it")

    for fault in faults:
        print(fault)
    print(f"{len(program_list)} program packages meet {len(needs)} needs; {len(test_list)} test packages; "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
