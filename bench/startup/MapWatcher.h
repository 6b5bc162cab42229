// Watches the X server for top-level windows being mapped, straight on the X protocol so that
// nothing between the server's event and the clock reading adds to a measured start-up.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace qm::bench {

class TMapWatcher {
public:
  using Clock = std::chrono::steady_clock;

  // Connects to $DISPLAY and listens to the root window's children. Throws std::runtime_error
  // when there is no X server, or when a window manager runs: it would reparent the windows, and
  // its frames, not the programs' windows, would be mapped on the root.
  TMapWatcher();
  ~TMapWatcher();
  TMapWatcher(const TMapWatcher&) = delete;
  TMapWatcher& operator=(const TMapWatcher&) = delete;

  struct TMapped {
    xcb_window_t window = XCB_WINDOW_NONE;
    // When the map reached us; zero when nothing matched.
    Clock::time_point at{};
  };

  // Drops every event the server has sent so far: call it before starting a program, so that
  // nothing left from an earlier run is taken for its map.
  void DiscardPendingEvents();

  // Waits for the map of a top-level window (pop-ups with override-redirect do not count) whose
  // _NET_WM_NAME, else WM_NAME, begins with namePrefix. Gives up at the deadline, or as soon as
  // stillWaiting answers false (the program ended).
  TMapped WaitForMap(const std::string& namePrefix, Clock::time_point deadline,
                     const std::function<bool()>& stillWaiting);

  // Asks the window's program to close it, as a window manager's close button does.
  void SendDeleteWindow(xcb_window_t window);

private:
  xcb_atom_t Atom(const char* name);
  std::string WindowName(xcb_window_t window);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

}  // namespace qm::bench
