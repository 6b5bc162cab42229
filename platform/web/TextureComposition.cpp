// A hidden texture-composed child makes the window composed that way from then on.
#include "platform/web/TextureComposition.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <string>

#include "platform/web/BrowserEngine.h"

namespace qm {

namespace {

constexpr char kPrimerName[] = "TextureCompositionPrimer";

// The windows the window manager keeps with window: they lose their owner in the rebuild.
QList<QPointer<QWidget>> TransientsOf(const QWidget& window) {
  QList<QPointer<QWidget>> transients;
  const QWindow* handle = window.windowHandle();
  if (!handle) return transients;
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->windowHandle() && other->windowHandle()->transientParent() == handle)
      transients.append(other);
  return transients;
}

void TellTransientFor(const QWindow& transient, const QWindow& owner) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  const auto ownerId = static_cast<xcb_window_t>(owner.winId());
  xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(transient.winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
  xcb_flush(x11->connection());
}

}  // namespace

void PrepareForBrowserViews(QWidget& window) {
  // Only where windows reach a screen: the offscreen platform of the tests composes nothing.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland")) return;
  if (window.findChild<QWidget*>(QLatin1String(kPrimerName), Qt::FindDirectChildrenOnly)) return;
  // The engine first: loading it makes the GL context its pages share, which the window's
  // composition must share too. Without it no view composes.
  std::string error;
  if (!LoadBrowserEngine(error)) return;
  // A window without its native window yet is made composed when it gets one: nothing to restore.
  const bool rebuilt = window.testAttribute(Qt::WA_WState_Created);
  const QRect geometry = window.geometry();
  const QRect normalGeometry = window.normalGeometry();
  const Qt::WindowStates state = window.windowState();
  const QList<QPointer<QWidget>> transients = rebuilt ? TransientsOf(window) : QList<QPointer<QWidget>>();
  QWidget* primer = MakeCompositionPrimer(&window);
  if (!primer) return;
  primer->setObjectName(QLatin1String(kPrimerName));
  primer->setFixedSize(0, 0);
  primer->hide();
  if (!rebuilt) return;
  if (state & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
    // The toolkit still holds the old state and would apply nothing when asked for it again.
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(normalGeometry);
    window.setWindowState(state);
  } else {
    window.setGeometry(geometry);
  }
  QWindow* handle = window.windowHandle();
  for (const QPointer<QWidget>& transient : transients) {
    if (!transient || !transient->windowHandle()) continue;
    transient->windowHandle()->setTransientParent(handle);
    // The toolkit tells the window manager the owner only when it maps a window: a shown one is
    // told here, or it would stay with the native window that is gone.
    if (!transient->isVisible()) continue;
    TellTransientFor(*transient->windowHandle(), *handle);
    // The new native window was stacked above it.
    transient->raise();
  }
}

}  // namespace qm
