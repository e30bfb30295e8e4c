#!/usr/bin/env bash
# The installer as a user meets it, on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool: a
# fixture package (tools/make_installer_package.py: application, both After Effects plug-in folders, scripts,
# run-time copies, texts, a JPEG background) is installed into a fresh root. Ticking "I accept." and pressing
# Install copies the plug-in into the host's plug-in folder and the application into ROOT/Program Files, each
# equal to its package folder but for the dot files; the shortcuts name the installed program; the helper copies
# the missing run-time file and leaves the present one alone. "Do Another" and Install again move the earlier
# install to the trash; Quit opens the post address. The package carries the built effect: the test host loads the
# installed copy from the host's plug-in folder and renders a frame with it. Arguments: the installer's, the
# helper's and the package tool's paths, the test host, the effect library and the effect's fixture folder.
set -euo pipefail
plantaro=$1 sendavo=$2 tool=$3 testhost=$4 effect=$5 effect_data=$6
# shellcheck source=../app/x11_session_helpers.sh
source "$(dirname "$0")/../app/x11_session_helpers.sh"
source "$(dirname "$0")/installer_session_helpers.sh"
private_home
make_package "$home/package" --effect "$effect"
root=$home/root
mkdir -p "$root/Program Files/Adobe/Adobe After Effects CS6" "$root/lib32"
echo "the system's own run time" >"$root/lib32/libgomp.so.1"
touch -d "2020-01-02 03:04:05" "$root/lib32/libgomp.so.1"
runtime_time=$(stat -c %Y "$root/lib32/libgomp.so.1")

start_installer "Orvalis Kinemora Test"
product="Orvalis Kinemora Test"
plugins="$root/Program Files/Adobe/Adobe After Effects CS6/Support Files/Plug-ins"
app="$root/Program Files/$product"
accept_and_install
wait_for_file "$app/.orvalis-installed" || fail "Install wrote no application into $app"
wait_for_file "$plugins/$product/.orvalis-installed" || fail "Install wrote no plug-in into $plugins"
wait_for_file "$root/Desktop/kinemora-demo.url" || fail "Install wrote no desktop shortcut"
settled_shot "620x420+$WX+$WY" "$home/done.png" || fail "the finished install never settled"
shot installed

# The copies are the package's folders, all but their dot files.
package_files="$home/package/install files"
only_dot_files "$package_files/App Files" "$app"
only_dot_files "$package_files/AE Files 64" "$plugins/$product"
only_dot_files "$package_files/AE Script Files" "$plugins/../Scripts"
[ -x "$app/bin/kinemora-demo" ] || fail "the installed program lost its permission to run"

# The compositing host finds the installed effect in its plug-in folder and renders with it.
printf 'global-setup\nparams-setup\nopen-project\nrender 0\nsetdown\nglobal-setdown\n' >"$home/effect.script"
KINEMORA_DISPLAY=headless "$testhost" --effect "$plugins/$product/$(basename "$effect")" --comp "$effect_data/title.comp" \
  --script "$home/effect.script" --out "$home/effect-out" >"$home/effect.log" 2>&1 ||
  { cat "$home/effect.log"; fail "the test host could not render with the installed effect"; }
[ "$(identify -format '%wx%h' "$home/effect-out/frame_0000.png")" = 640x480 ] ||
  fail "the installed effect rendered no 640 x 480 frame"

# Each shortcut names the installed program; comment and blank lines gave none.
for folder in "$root/Desktop" "$root/Start Menu/Programs"; do
  python3 - "$folder/kinemora-demo.url" "$app/bin/kinemora-demo" <<'PY' || fail "the shortcut in $folder is wrong"
import configparser, sys
parser = configparser.ConfigParser(interpolation=None)
parser.optionxform = str
assert parser.read(sys.argv[1]) == [sys.argv[1]]
section = parser["InternetShortcut"]
assert section["URL"] == sys.argv[2] and section["IconFile"] == sys.argv[2] and section["IconIndex"] == "0", dict(section)
PY
  desktop-file-validate "$folder/kinemora-demo.desktop" || fail "the desktop entry in $folder does not validate"
  [ "$(ls "$folder" | wc -l)" = 2 ] || fail "$folder holds $(ls "$folder")"
done

# The helper copied the missing run-time file and left the present one as it was.
cmp "$package_files/System32/libgomp.so.1" "$root/lib/libgomp.so.1" || fail "ROOT/lib got no run-time copy"
[ "$(cat "$root/lib32/libgomp.so.1")" = "the system's own run time" ] || fail "the present run-time file was replaced"
[ "$(stat -c %Y "$root/lib32/libgomp.so.1")" = "$runtime_time" ] || fail "the present run-time file was touched"

# "Do Another", then Install: the earlier install goes to the trash, the new one takes its place.
click_at 197 390
settled_change "620x420+$WX+$WY" "$home/done.png" 1000 "$home/ready.png" || fail "Do Another did not show the steps again"
click_at 77 390
wait_for_trash "$product" || fail "the reinstall moved no earlier install to the trash"
wait_for_file "$app/.orvalis-installed" || fail "the reinstall left no application"
# Quit is pressed once the window shows the finished install again.
showing_done() {
  for _ in $(seq 1 20); do
    settled_shot "620x420+$WX+$WY" "$home/again.png" && [ "$(differing "$home/done.png" "$home/again.png")" = 0 ] &&
      return 0
  done
  return 1
}
showing_done || fail "the reinstall did not end as the first install did"
only_dot_files "$package_files/App Files" "$app"

# Quit opens the post address through the desktop's opener.
quit_installer
for _ in $(seq 1 100); do alive || break; sleep 0.1; done
alive && fail "Quit did not end the installer"
wait "$pid" || fail "the installer ended with a failure status"
pid=""
wait_for_file "$home/opened" || fail "Quit opened no post address"
[ "$(cat "$home/opened")" = "https://example.invalid/thanks" ] || fail "Quit opened $(cat "$home/opened")"
echo "the package was installed, reinstalled over the trashed install and the post address opened"
