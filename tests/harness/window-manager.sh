# Starts the window manager of a scenario's X session, sourced by the scenarios. The caller has
# pids (the processes to end), work (its folder) and fail. Every wait is bounded.

# The window manager owns the screen once it has set its check window, and activates windows once
# it has said so in its list of what it supports.
wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW
}

# Started again should it end before it takes over the screen; on a machine busy with the other
# tests its start may take many seconds. Its messages go with a failure's logs.
start_window_manager() {
  local attempt wm
  for attempt in 1 2 3; do
    openbox >>"$work/openbox.err" 2>&1 &
    wm=$!
    pids+=("$wm")
    for _ in $(seq 400); do
      wm_ready && return 0
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.1
    done
    wm_ready && return 0
    echo "the window manager had not taken over the screen (attempt $attempt)" >>"$work/openbox.err"
    kill "$wm" 2>/dev/null
  done
  fail "the window manager did not start"
}
