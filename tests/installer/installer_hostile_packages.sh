#!/usr/bin/env bash
# Hostile packages on the private Xvfb display (scripts/with-xvfb.sh), driven with xdotool: product names that
# would name a folder elsewhere ("../x", "a/b") end the installer with "Unknown product. We cannot install."
# before anything is written; a root that cannot be written is warned of, and Quit ends there; an empty product name installs into the location itself, while the shortcut lines
# "../evil" and "/etc/passwd" give no shortcut and the post address "file:///bin/sh" is not opened. After each
# run nothing is written outside the root and the session's trash. Arguments: the installer's, the helper's and
# the package tool's paths.
set -euo pipefail
plantaro=$1 sendavo=$2 tool=$3
# shellcheck source=../app/x11_session_helpers.sh
source "$(dirname "$0")/../app/x11_session_helpers.sh"
source "$(dirname "$0")/installer_session_helpers.sh"
private_home

# Nothing below the session's home but the root, the trash and the settings is newer than the stamp.
written_outside() {
  find "$home" -newer "$home/stamp" -not -path "$root" -not -path "$root/*" -not -path "$XDG_DATA_HOME" \
    -not -path "$XDG_DATA_HOME/*" -not -path "$home" -not -name '*.png' -print
}

for name in "../x" "a/b"; do
  make_package "$home/package" --product "$name"
  root=$home/root-${name//\//-}
  touch "$home/stamp"
  sleep 1
  "$installer_package/plantaro" --root "$root" &
  pid=$!
  answer_attention "product $name"
  for _ in $(seq 1 100); do alive || break; sleep 0.1; done
  alive && fail "the installer went on with the product $name"
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 255 ] || fail "the installer ended with $status for the product $name"
  [ -z "$(written_outside)" ] || fail "the product $name wrote $(written_outside)"
  # The write probe passed (its folders are there), so the product name was what ended the run.
  [ -d "$root/ProgramData/Orvalis/Libraries" ] || fail "the write probe failed before the product $name was read"
  [ -z "$(find "$root" -type f)" ] || fail "the product $name wrote $(find "$root" -type f)"
done

# A root where nothing can be written: the warning's Quit (its first button, Enter) ends the installer at once.
make_package "$home/package"
root=$home/blocked
echo "not a folder" >"$root"
"$installer_package/plantaro" --root "$root" &
pid=$!
warning=$(find_window Orvalis) || fail "an unwritable root gave no warning"
xdotool windowfocus --sync "$warning" 2>/dev/null || true
xdotool key Return
for _ in $(seq 1 100); do alive || break; sleep 0.1; done
alive && fail "Quit in the warning did not end the installer"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 255 ] || fail "Quit in the warning ended the installer with $status"
[ "$(cat "$root")" = "not a folder" ] || fail "the unwritable root was changed"

make_package "$home/package" --product "" --no-plugins --shortcut ../evil --shortcut /etc/passwd \
  --post-url file:///bin/sh
root=$home/root
touch "$home/stamp"
sleep 1
start_installer ""
accept_and_install
wait_for_file "$root/Program Files/bin/kinemora-demo" || fail "the empty product installed nothing"
settled_shot "620x420+$WX+$WY" "$home/done.png" || fail "the install never settled"
only_dot_files "$home/package/install files/App Files" "$root/Program Files"
quit_installer
for _ in $(seq 1 100); do alive || break; sleep 0.1; done
alive && fail "Quit did not end the installer"
wait "$pid" || fail "the installer ended with a failure status"
pid=""
[ ! -e "$home/opened" ] || fail "Quit opened $(cat "$home/opened")"
[ -z "$(find "$root/Desktop" "$root/Start Menu" -type f 2>/dev/null)" ] ||
  fail "hostile shortcut lines wrote $(find "$root/Desktop" "$root/Start Menu" -type f)"
[ -z "$(written_outside)" ] || fail "the install wrote $(written_outside)"
echo "hostile names, shortcuts and addresses were refused and nothing left the root"
