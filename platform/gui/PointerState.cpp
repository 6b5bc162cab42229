// Asks the X server of Qt's connection for the pointer.
#include "platform/gui/PointerState.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace qm {

namespace {

xcb_connection_t* Connection() {
  // The interface exists only when Qt runs on its X11 platform, so null here means no server to
  // ask and both queries give their empty answer.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Qt opens the default screen of the display.
const xcb_screen_t* Screen(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

// The server counts device pixels; the program counts Qt's (the same unless Qt scales).
QPoint Logical(int x, int y) {
  // At ratio 2 a device position of (301, 100) becomes (151, 50). The application is not checked
  // again, since callers get here only after its connection was found.
  const qreal ratio = qGuiApp->devicePixelRatio();
  return ratio > 0 && ratio != 1 ? QPoint(qRound(x / ratio), qRound(y / ratio)) : QPoint(x, y);
}

}  // namespace

TPointerState QueryPointerState() {
  TPointerState state;
  xcb_connection_t* connection = Connection();
  const xcb_screen_t* screen = connection ? Screen(connection) : nullptr;
  if (!screen) return state;
  // The call waits for the server's answer. No error is asked for, so failure shows only as a null
  // reply; a reply is malloc memory that must be freed here.
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
  if (!reply) return state;
  state.Known = true;
  state.Pos = Logical(reply->root_x, reply->root_y);
  state.LeftButton = (reply->mask & XCB_BUTTON_MASK_1) != 0;
  std::free(reply);
  return state;
}

std::optional<QPoint> QueryWindowOrigin(const QWidget* window) {
  xcb_connection_t* connection = Connection();
  const xcb_screen_t* screen = connection ? Screen(connection) : nullptr;
  // internalWinId is 0 while the widget has no native window of its own, and unlike winId it does
  // not create one.
  if (!screen || !window || !window->internalWinId()) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->internalWinId());
  xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, id, screen->root, 0, 0), nullptr);
  if (!reply) return std::nullopt;
  const QPoint origin = Logical(reply->dst_x, reply->dst_y);
  std::free(reply);
  return origin;
}

}  // namespace qm
