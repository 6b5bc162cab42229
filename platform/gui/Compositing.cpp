// The compositing manager owns the selection "_NET_WM_CM_S<screen>" while it runs.
#include "platform/gui/Compositing.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string>

#include <xcb/xcb.h>

namespace qm {

// Asks the X server, on each call, whether the compositing selection has an owner; no application,
// no X11 connection or a failed reply counts as no.
bool HasCompositingManager() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* connection = x11->connection();
  // Qt opens the default screen of the display.
  const std::string name = "_NET_WM_CM_S0";
  // The argument 1 looks the name up without creating it, so XCB_ATOM_NONE means no client has
  // ever named this selection. Replies are allocated by xcb and must be freed here.
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  if (!atom) return false;
  const xcb_atom_t selection = atom->atom;
  std::free(atom);
  if (selection == XCB_ATOM_NONE) return false;
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
  if (!owner) return false;
  const bool running = owner->owner != XCB_WINDOW_NONE;
  std::free(owner);
  return running;
}

}  // namespace qm
