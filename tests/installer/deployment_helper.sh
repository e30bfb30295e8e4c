#!/usr/bin/env bash
# The deployment helper on its own: without a package it copies nothing and succeeds; with only the "SysWOW64"
# copy only ROOT/lib32 gets the run-time file; a run-time file already there is left as it was (bytes and time);
# the name of the run-time file comes from the setting. Arguments: the helper's path, the package tool's path.
set -euo pipefail
helper=$(realpath "$1") tool=$(realpath "$2")
fail() { echo "$*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/share
mkdir -p "$XDG_CONFIG_HOME"

# No package: nothing to do, never the current folder's.
root=$work/none
mkdir -p "$work/cwd/install files/System32" && echo copy >"$work/cwd/install files/System32/libgomp.so.1"
(cd "$work/cwd" && "$helper" --root "$root") || fail "the helper without a package failed"
(cd "$work/cwd" && "$helper" "$work/empty-package" --root "$root") || fail "the helper with an empty package failed"
[ ! -e "$root" ] || fail "the helper without a package wrote $(find "$root")"

# Only "SysWOW64": only ROOT/lib32 gets the file.
python3 "$tool" "$work/package" --no-plugins
rm -r "$work/package/install files/System32"
root=$work/root32
"$helper" "$work/package" --root "$root" || fail "the helper with only SysWOW64 failed"
cmp "$work/package/install files/SysWOW64/libgomp.so.1" "$root/lib32/libgomp.so.1" || fail "lib32 got no copy"
[ ! -e "$root/lib" ] || fail "ROOT/lib was written without a System32 copy"

# A present file is never replaced; the missing one is still copied.
python3 "$tool" "$work/package" --no-plugins
root=$work/root
mkdir -p "$root/lib32"
echo "the system's own" >"$root/lib32/libgomp.so.1"
touch -d "2020-01-02 03:04:05" "$root/lib32/libgomp.so.1"
before=$(stat -c %Y "$root/lib32/libgomp.so.1")
"$helper" "$work/package" --root "$root" || fail "the helper failed beside a present file"
[ "$(cat "$root/lib32/libgomp.so.1")" = "the system's own" ] || fail "the present run-time file was replaced"
[ "$(stat -c %Y "$root/lib32/libgomp.so.1")" = "$before" ] || fail "the present run-time file was touched"
cmp "$work/package/install files/System32/libgomp.so.1" "$root/lib/libgomp.so.1" || fail "lib got no copy"
[ -z "$(find "$root" -name '.libgomp*')" ] || fail "the helper left a temporary file"

# A folder that cannot be made is a failure the installer hears of.
root=$work/blocked
mkdir -p "$root" && echo file >"$root/lib"
if "$helper" "$work/package" --root "$root"; then fail "the helper succeeded though ROOT/lib is a file"; fi

# The setting names another run-time file.
mkdir -p "$XDG_CONFIG_HOME/Orvalis"
printf 'Key "HKEY_CURRENT_USER\\\\Software\\\\Orvalis\\\\Plantaro"\nValue "RuntimeFile" String "libother.so.2"\n' \
  >"$XDG_CONFIG_HOME/Orvalis/Registry"
python3 "$tool" "$work/package" --no-plugins --runtime libother.so.2
root=$work/other
"$helper" "$work/package" --root "$root" || fail "the helper with a named run-time failed"
[ -f "$root/lib/libother.so.2" ] && [ -f "$root/lib32/libother.so.2" ] || fail "the named run-time was not copied"
echo "the helper copied only what was missing"
