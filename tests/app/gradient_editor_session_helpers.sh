# The gradient editor's helpers of the program's sessions, sourced after x11_session_helpers.sh by the sessions that
# open the editor from a Material Editor layer. They expect editor_at (a point of the Material Editor) and
# $window_area with its picture $home/start.png.

# The gradient editor's window ($gradient at GX, GY) and a point of its client area.
find_gradient_editor() {
  gradient=$(find_window "Gradient Editor" 544x687) || fail "the gradient editor did not open"
  eval "$(xdotool getwindowgeometry --shell "$gradient")"
  GX=$X GY=$Y
}
gradient_at() { xdotool mousemove $((GX + $1)) $((GY + $2)); }
# The row of a pop-up menu opened by a click at the pointer: its middle $1 units down a menu $2 units high.
pick_row() {
  local before popup
  before=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)
  xdotool click 1
  popup=$(new_window "$before") || fail "no menu opened"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * $1 / $2))
  sleep 0.2
  xdotool click 1
  window_gone "$popup" || fail "the menu stayed open"
}
# A sphere (Ctrl+P) in an empty project, the Material Editor, and a Specular layer whose RGB kind menu chooses
# Gradient, which opens the gradient editor; the pointer ends over the editor.
open_gradient_on_a_specular_layer() {
  start_empty_project
  xdotool mousemove $((SX + 600)) $((SY + 400))
  xdotool key ctrl+p
  sleep 0.5
  panel_menu 8
  settled_change "$window_area" "$home/start.png" 1000 "$home/editor.png" ||
    fail "the Material Editor did not come up"
  # The Specular row's add button, then the new layer's RGB kind menu: Gradient, its fifth row of 80 units.
  editor_at 337 165
  xdotool click 1
  settled_change "$window_area" "$home/editor.png" 500 "$home/added.png" || fail "the add button added no layer"
  editor_at 142 280
  pick_row 48 80
  find_gradient_editor
  gradient_at 300 660
}
