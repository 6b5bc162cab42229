# The helpers the IDE's end-to-end scenarios share, sourced inside the X session. The scenario
# sets work (its folder), shots (the screenshot folder) and prefix (the screenshot names' start)
# first. Every wait is bounded.

pids=()
step=0

# The debug connection on a port of the scenario's own: another IDE on the machine (a developer's,
# or another test run's) listening on the default port would take or refuse the script's
# connection. The port is free when chosen; the program reads it from the environment.
ReDizodPort=$(perl -MIO::Socket::INET -e \
  'print IO::Socket::INET->new(Listen => 1, LocalAddr => "127.0.0.1", LocalPort => 0)->sockport') &&
  export ReDizodPort

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
}
trap cleanup EXIT

screenshot() { timeout 20 import -window root "$shots/$1"; }

# The screenshot of a step that worked, numbered in order.
shot() {
  step=$((step + 1))
  screenshot "$prefix-$(printf '%02d' "$step")-$1.png"
}

fail() {
  echo "FAIL: $*" >&2
  screenshot "$prefix-failure.png"
  for log in "$work"/*.err; do
    [[ -s $log ]] && { echo "--- $(basename "$log"):" >&2; tail -n 30 "$log" >&2; }
  done
  exit 1
}

x() { timeout 20 xdotool "$@" || fail "xdotool $*"; }

# Presses the keys given one at a time, each after the last has been taken: a burst of the same
# key sent at once reached a list on a loaded machine as fewer presses.
keys() {
  local key
  for key in "$@"; do
    x key "$key"
    sleep 0.3
  done
}

# Waits until the screen holds still: two shots half a second apart differ in no more pixels than
# a blinking caret's. On a loaded machine a window or page can still be drawing long after it was
# mapped, and a click at a fixed place would land on what is not there yet.
settle() {
  local differ
  for _ in $(seq 60); do
    timeout 20 import -window root "$work/settle-a.png"
    sleep 0.5
    timeout 20 import -window root "$work/settle-b.png"
    differ=$(timeout 20 compare -metric AE "$work/settle-a.png" "$work/settle-b.png" null: 2>&1 | awk '{printf "%d", $1}')
    [[ -n $differ ]] && ((differ <= 60)) && return 0
  done
  return 1
}

# Polls a condition (a command) ten times a second for up to twenty seconds.
poll() {
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

wait_for_end() {
  local pid=$1 what=$2
  # The sanitized program saves its settings and checks its memory as it ends, which takes a busy
  # machine many seconds.
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$what did not end within a minute"
  wait "$pid"
}

# shellcheck source=window-manager.sh
source "$(dirname "${BASH_SOURCE[0]}")/window-manager.sh"

visible_windows() { xdotool search --onlyvisible --class '^quarnel$' 2>/dev/null | sort; }
caption_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME([^)]*) = "\(.*\)"$/\1/p'; }
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
is_override_redirect() { xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'; }

# The visible window of the program with that caption that is transient for the main window
# (a dialog, message box or tool window), printed; false while there is none.
dialog_window() {
  local window
  for window in $(visible_windows); do
    [[ $window != "$main" && $(caption_of "$window") == "$1" ]] && ! is_override_redirect "$window" &&
      [[ -n $(transient_for "$window") ]] && { echo "$window"; return 0; }
  done
  return 1
}

wait_for_dialog() {
  dialog=
  poll dialog_window "$1" >/dev/null || fail "no \"$1\" window came up ($2)"
  dialog=$(dialog_window "$1")
  x windowactivate --sync "$dialog"
  # The window manager gives the focus once the dialog is mapped; Qt focuses its first field.
  poll eval '[[ $(xdotool getactivewindow 2>/dev/null) == "$dialog" ]]' || fail "the \"$1\" window did not get the focus"
}

wait_for_no_dialog() {
  poll eval '! dialog_window "$1" >/dev/null' || fail "the \"$1\" window stayed ($2)"
}

# The message box of the program (captioned with its name), printed; false while there is none.
message_box() { dialog_window "Quarnel Mill"; }

no_message_box_for() {
  # A question would come within this time; none must.
  for _ in $(seq 15); do
    message_box >/dev/null && return 1
    sleep 0.1
  done
  return 0
}

# A tool window by its caption, moved and sized so that the steps can reach into it; printed.
place_tool_window() {
  local window
  poll dialog_window "$1" >/dev/null || fail "the tool window \"$1\" is not shown"
  window=$(dialog_window "$1")
  x windowsize --sync "$window" "$4" "$5"
  x windowmove --sync "$window" "$2" "$3"
  echo "$window"
}

# Sets main to the main window of the quarnel whose pid is given.
find_main_window() {
  local pid=$1 window
  main=
  for _ in $(seq 300); do
    for window in $(visible_windows); do
      [[ $(caption_of "$window") == "Quarnel Mill"* && -z $(transient_for "$window") ]] &&
        ! is_override_redirect "$window" && main=$window
    done
    [[ -n $main ]] && return
    kill -0 "$pid" 2>/dev/null || fail "quarnel ended without showing its main window"
    sleep 0.1
  done
  fail "the main window did not appear within thirty seconds"
}

# The window's outer rectangle, frame included, in root coordinates: "LEFT TOP RIGHT BOTTOM"
# (the last two exclusive).
frame_of() {
  local -a client extents
  # The client area's own place: xdotool's may count the frame in.
  client=($(xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *\(-*[0-9]*\)$/\2/p'))
  # _NET_FRAME_EXTENTS: left, right, top, bottom.
  extents=($(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p'))
  [[ ${#client[@]} -eq 4 && ${#extents[@]} -eq 4 ]] || return 1
  echo "$((client[0] - extents[0])) $((client[1] - extents[2])) $((client[0] + client[2] + extents[1])) $((client[1] + client[3] + extents[3]))"
}

# The first work area of the desktop: "LEFT TOP RIGHT BOTTOM".
work_area() {
  local -a area
  area=($(xprop -root _NET_WORKAREA | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'))
  [[ ${#area[@]} -eq 4 ]] || return 1
  echo "${area[0]} ${area[1]} $((area[0] + area[2])) $((area[1] + area[3]))"
}

activate_main() {
  x windowactivate --sync "$main"
  poll eval '[[ $(xdotool getactivewindow 2>/dev/null) == "$main" ]]' || fail "the main window did not get the focus"
}

# The pop-up windows of the program: menus and submenus that show.
popup_count() {
  local window count=0
  for window in $(visible_windows); do is_override_redirect "$window" && count=$((count + 1)); done
  echo "$count"
}

# A command of a main menu (opened by its Alt key) chosen by the keys given once it shows.
menu_command() {
  local menu_key=$1
  shift
  activate_main
  # A menu still closing would take the Alt key as the key that closes it.
  poll eval '[[ $(popup_count) -eq 0 ]]' || fail "a menu stayed open"
  x key "$menu_key"
  poll eval '[[ $(popup_count) -gt 0 ]]' || fail "$menu_key opened no menu"
  [[ $# -gt 0 ]] && x key --delay 60 "$@"
}

# The file equals the expected bytes.
same_bytes() { cmp -s "$1" "$2"; }
expect_file() {
  poll same_bytes "$1" "$2" && return
  # The bytes around the first difference.
  local at
  at=$(cmp "$1" "$2" 2>&1 | sed -n 's/.* byte \([0-9]*\).*/\1/p')
  at=$(( ${at:-1} > 32 ? ${at:-1} - 32 : 0 ))
  fail "$(basename "$1") is not as expected ($(cmp "$1" "$2" 2>&1)):"$'\n'"$(od -A d -c -j "$at" -N 96 "$1")"$'\n'"expected:"$'\n'"$(od -A d -c -j "$at" -N 96 "$2")"
}

# Puts text on the X clipboard; xclip keeps it in the background until the X server goes.
clip() {
  clip_text=$1
  printf '%s' "$clip_text" | timeout 20 xclip -selection clipboard -t UTF8_STRING || fail "xclip failed"
  poll eval '[[ $(timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null) == "$clip_text" ]]' ||
    fail "the X clipboard did not take the text"
}

sjis() { printf '%s' "$1" | iconv -f UTF-8 -t SHIFT_JIS; }
euc() { printf '%s' "$1" | iconv -f UTF-8 -t EUC-JP; }

# The two rows of the eight default toolbars between the menu bar and the client area of a fresh
# main window: every fixed place in a page lies this much lower than without them.
toolbars_height=56

# Without a stored dock layout (a first start) tool windows dock around the MDI client area, so
# the pages' places depend on that layout. find_client_area sets client_left, client_top,
# client_right and client_bottom (screen pixels, the last two exclusive) to the run of the area's
# own grey through a point of it that no window covers (by default low on the right).
client_colour='#9F9F9F'
# The run of the probe's colour along a one-pixel row or column ("first end"); false unless the
# probe shows that colour.
colour_run() {
  timeout 20 import -window root -crop "$1" +repage -depth 8 txt:- 2>/dev/null |
    awk -v at="$2" -v along="$3" -v want="$4" 'NR > 1 { split($1, p, /[,:]/); colour[p[along]] = $3 }
      END { if (colour[at] != want) exit 1
            for (s = at; (s - 1) in colour && colour[s - 1] == want; s--) {}
            for (e = at; (e + 1) in colour && colour[e + 1] == want; e++) {}
            print s, e + 1 }'
}
# The rows are read along the area's last column, which the pages placed from its top-left corner
# leave bare.
client_area_at() {
  local run left right top bottom
  run=$(colour_run "1280x1+0+$2" "$1" 1 "$client_colour") && read -r left right <<<"$run" &&
    run=$(colour_run "1x900+$((right - 1))+0" "$2" 2 "$client_colour") && read -r top bottom <<<"$run" &&
    ((right - left > 200 && bottom - top > 200)) && echo "$left $top $right $bottom"
}
find_client_area() {
  local x=${1:-1200} y=${2:-600} area='' last=''
  # Measured until two readings agree: the docking bars take their sizes after the first show.
  poll eval 'last=$area; area=$(client_area_at "$x" "$y") && [[ $area == "$last" ]]' ||
    fail "no MDI client area shows around $x,$y"
  read -r client_left client_top client_right client_bottom <<<"$area"
}

# The rows of column x (screen) where a docked caption begins: runs of the active caption's
# blue, which the letters of a caption do not split. A caption down the side of a window shows
# as one long run.
docked_caption_rows() {
  timeout 20 import -window root -crop "1x900+$1+0" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/^0,\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \4/p' |
    awk 'BEGIN { last = -100 } $3 > $2 + 60 { if ($1 - last > 8) print $1; last = $1 }'
}

# A first start docks the tool windows (a fresh registry, the main window over the work area of
# the scenarios' 1280 x 900 screen): the window bar in a row along the top, the code explorer over
# the project on the left, and the message, watch, breakpoint and CGI queue windows side by side
# along the bottom, the first twice as wide as each other. The pages lie dock_left pixels right
# of and dock_top pixels lower than without the bars.
dock_top=30
dock_left=224
# Each docked window's content on the screen: "X Y WIDTH HEIGHT". The captions run across the
# top of the side bar's windows and down the left of the bottom bar's.
declare -A docked_place=(
  [コードエクスプローラ]="1 148 220 280"
  [プロジェクト\ マネージャ]="1 455 220 256"
  [メッセージ]="25 715 485 160"
  [監視式]="538 715 229 160"
  [ブレークポイント]="795 715 229 160"
  [CGI実行タスク]="1052 715 227 160"
)
# The middle of the window bar's button for the MDI window numbered so (1 the first opened): the
# bar lies docked along the top, below the toolbars.
window_bar_button() { echo $((23 + ($1 - 1) * 163 + 80)) $((105 + toolbars_height - 56)); }
# A point inside a docked window's content, given from its top left corner: "X Y".
docked_point() {
  local -a place=(${docked_place[$1]})
  echo $((place[0] + $2)) $((place[1] + $3))
}
# The captions of the bottom bar's windows, counted along a row below their close buttons (154
# pixels above the screen's bottom edge on any screen height): in the caption colour of an active
# program, at least 20 pixels wide each.
caption_colour=308CC6
bottom_captions() {
  local height
  height=$(xwininfo -root 2>/dev/null | sed -n 's/^ *Height: *//p')
  timeout 20 import -window root png:- 2>/dev/null |
    convert png:- -crop "1280x1+0+$((${height:-900} - 154))" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),0: .*#\([0-9A-F]\{6\}\).*/\1 \2/p' |
    awk -v c="$caption_colour" 'BEGIN { s = -1 }
      { if ($2 == c) { if (s < 0) s = $1; e = $1 } else if (s >= 0) { if (e - s >= 19) n++; s = -1 } }
      END { if (s >= 0 && e - s >= 19) n++; print n + 0 }'
}
