// Asks the X server of Qt's connection for the pointer.
#include "platform/gui/PointerState.h"

#include <cstdlib>

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace qm {

TPointerState QueryPointerState() {
  TPointerState state;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return state;
  xcb_connection_t* connection = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return state;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
  if (!reply) return state;
  state.Known = true;
  state.Pos = QPoint(reply->root_x, reply->root_y);
  state.LeftButton = (reply->mask & XCB_BUTTON_MASK_1) != 0;
  std::free(reply);
  return state;
}

}  // namespace qm
