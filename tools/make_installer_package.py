#!/usr/bin/env python3
"""Writes an installer package: the "install files" folder of a product, as the installer finds it beside itself.

The package holds the application folder, both After Effects plug-in folders and their scripts, the run-time
library copies for both system folders, the texts (product, post address, release notes, licence, shortcuts) and a
JPEG background. Options replace the product name, the shortcut list and the post address, so that the tests can
also build hostile packages. Usage: make_installer_package.py PACKAGE_FOLDER [--product NAME] [--shortcut LINE]...
[--post-url URL] [--no-plugins] [--runtime NAME] [--effect LIBRARY]
With --effect the 64-bit plug-in folder holds that built effect library and the manifest beside it, in place of the
stand-in, so that a test host can load the installed copy.
"""

import argparse
import os
import shutil
import subprocess


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode())


def write_background(path):
    # ImageMagick draws the gradient; a JPEG of the window's size.
    subprocess.run(["convert", "-size", "620x420", "gradient:#3050a0-#a0c0f0", "-quality", "85", path], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("package")
    parser.add_argument("--product", default="Orvalis Kinemora Test")
    parser.add_argument("--shortcut", action="append")
    parser.add_argument("--post-url", default="https://example.invalid/thanks")
    parser.add_argument("--no-plugins", action="store_true")
    parser.add_argument("--runtime", default="libgomp.so.1")
    parser.add_argument("--effect")
    args = parser.parse_args()

    files = os.path.join(args.package, "install files")
    shutil.rmtree(files, ignore_errors=True)
    write(os.path.join(files, "product.txt"), args.product + "\r\n")
    write(os.path.join(files, "post_url.txt"), args.post_url + "\n")
    write(os.path.join(files, "readme.txt"), "Release notes\r\n\r\nThis is the test product.\r\n")
    write(os.path.join(files, "eula.txt"), "License agreement\n\nUse it well.\n")
    shortcuts = args.shortcut if args.shortcut is not None else ["# the program", " not this one", "bin/kinemora-demo"]
    write(os.path.join(files, "shortcut.txt"), "\r\n".join(shortcuts) + "\r\n")
    write_background(os.path.join(files, "bkgd.jpg"))

    app = os.path.join(files, "App Files")
    write(os.path.join(app, "bin", "kinemora-demo"), "#!/bin/sh\necho demo\n")
    os.chmod(os.path.join(app, "bin", "kinemora-demo"), 0o755)
    write(os.path.join(app, "Support Files - Do not edit", "Startup.ova"), "startup project\n")
    write(os.path.join(app, "Orvalis Maps", "name with blanks.txt"), "a map\n")
    write(os.path.join(app, ".hidden-note"), "not installed\n")
    write(os.path.join(app, ".git", "HEAD"), "ref: refs/heads/main\n")
    if not args.no_plugins:
        if args.effect:
            plugin = os.path.join(files, "AE Files 64")
            os.makedirs(plugin, exist_ok=True)
            shutil.copy2(args.effect, plugin)
            shutil.copy2(os.path.join(os.path.dirname(args.effect), "kinemora_effect.manifest"), plugin)
        else:
            write(os.path.join(files, "AE Files 64", "Kinemora.aex"), b"\x7fELF 64-bit plug-in stand-in\n")
        write(os.path.join(files, "AE Files 64", "Kinemora Support", "Startup.ova"), "plug-in startup\n")
        write(os.path.join(files, "AE Files 32", "Kinemora.aex"), b"\x7fELF 32-bit plug-in stand-in\n")
        write(os.path.join(files, "AE Script Files", "Kinemora Tools.jsx"), "// a script\n")
    write(os.path.join(files, "System32", args.runtime), b"\x7fELF 64-bit run time copy\n")
    write(os.path.join(files, "SysWOW64", args.runtime), b"\x7fELF 32-bit run time copy\n")


if __name__ == "__main__":
    main()
