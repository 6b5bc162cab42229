/*
 * Keeps one xcb connection that selects map notifications on the root window, then turns them into
 * timed matches by window title. The constructor must succeed first, since the other methods all
 * use its connection. A wait drains queued events, reads the clock, and only then asks the server
 * for the window's name, sleeping in poll between rounds. The window it returns can be passed on
 * to be asked to close.
 */
#include "bench/startup/MapWatcher.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace qm::bench {
namespace {

// xcb hands out replies and events allocated with malloc.
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

// Takes ownership of a malloc'ed pointer; a null one gives an empty holder, which frees nothing.
template <typename T>
TReply<T> Owned(T* reply) {
  return TReply<T>(reply, &std::free);
}

}  // namespace

TMapWatcher::TMapWatcher() {
  int screenNumber = 0;
  connection_ = xcb_connect(nullptr, &screenNumber);
  // xcb_connect returns an object even on failure, and it must still be disconnected. The
  // destructor does not run when a constructor throws, so each failing path here releases the
  // connection itself.
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    throw std::runtime_error("no X server: run it under \"xvfb-run -a\"");
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // The display string picks the screen: ":0.1" gives screenNumber 1, so one step is taken.
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;

  const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
  auto wm = Owned(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, root_, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (wm && xcb_get_property_value_length(wm.get()) > 0) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    throw std::runtime_error("a window manager runs on this display: run it under \"xvfb-run -a\" alone");
  }

  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // The checked request waits for the server's verdict, so a refusal shows up here and not later
  // as an event in the queue.
  auto error = Owned(xcb_request_check(
      connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask)));
  if (error) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    throw std::runtime_error("cannot listen to the root window's children");
  }
}

TMapWatcher::~TMapWatcher() {
  if (connection_) xcb_disconnect(connection_);
}

xcb_atom_t TMapWatcher::Atom(const char* name) {
  auto reply = Owned(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string TMapWatcher::WindowName(xcb_window_t window) {
  // A title longer than this is no title we look for.
  constexpr uint32_t kMaxLongs = 256;
  for (const xcb_atom_t property : {Atom("_NET_WM_NAME"), xcb_atom_t{XCB_ATOM_WM_NAME}}) {
    auto reply = Owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxLongs),
        nullptr));
    // A missing property comes back with format 0, so it is skipped and the next name is tried.
    if (!reply || reply->format != 8) continue;
    const int length = xcb_get_property_value_length(reply.get());
    if (length > 0) return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
  }
  return {};
}

void TMapWatcher::DiscardPendingEvents() {
  // The reply comes after every event the server sent before it.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
}

TMapWatcher::TMapped TMapWatcher::WaitForMap(const std::string& namePrefix, Clock::time_point deadline,
                                             const std::function<bool()>& stillWaiting) {
  const int fd = xcb_get_file_descriptor(connection_);
  for (;;) {
    // Waiting for a reply in WindowName can move events from the socket into xcb's own queue,
    // where poll cannot see them; so the queue is emptied before each sleep.
    while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
      const Clock::time_point at = Clock::now();
      auto event = Owned(raw);
      // The top bit only marks events sent by another client: 0x93 and 0x13 both count as a map.
      if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
      if (map->override_redirect) continue;
      if (WindowName(map->window).starts_with(namePrefix)) return {map->window, at};
    }
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("the X server closed the connection");
    const Clock::time_point now = Clock::now();
    if (now >= deadline || !stillWaiting()) return {};
    // Short enough to notice the program's end soon; a map wakes the poll at once.
    const auto wait = std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(20));
    // Rounding up turns a remaining 0.4 ms into 1 ms; rounding down would give 0 and spin until
    // the deadline.
    pollfd readable{fd, POLLIN, 0};
    ::poll(&readable, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
  }
}

void TMapWatcher::SendDeleteWindow(xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom("WM_PROTOCOLS");
  message.data.data32[0] = Atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers the message to the client that created the
  // window.
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection_);
}

}  // namespace qm::bench
