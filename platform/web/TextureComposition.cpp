// A hidden texture-composed child makes the window composed that way from then on.
#include "platform/web/TextureComposition.h"

#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QOpenGLWidget>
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

}  // namespace

void PrepareForBrowserViews(QWidget& window) {
  // Only where windows reach a screen: the offscreen platform of the tests composes nothing.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && platform != QLatin1String("wayland")) return;
  if (window.findChild<QOpenGLWidget*>(QLatin1String(kPrimerName), Qt::FindDirectChildrenOnly)) return;
  // The engine first: loading it makes the GL context its pages share, which the window's
  // composition must share too. Without it no view composes.
  std::string error;
  if (!LoadBrowserEngine(error)) return;
  // A window without its native window yet is made composed when it gets one: nothing to restore.
  const bool rebuilt = window.testAttribute(Qt::WA_WState_Created);
  const QRect geometry = window.geometry();
  const Qt::WindowStates state = window.windowState();
  const QList<QPointer<QWidget>> transients = rebuilt ? TransientsOf(window) : QList<QPointer<QWidget>>();
  auto* primer = new QOpenGLWidget(&window);
  primer->setObjectName(QLatin1String(kPrimerName));
  primer->setFixedSize(0, 0);
  primer->hide();
  if (!rebuilt) return;
  if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
    window.setWindowState(state);
  else
    window.setGeometry(geometry);
  QWindow* handle = window.windowHandle();
  for (const QPointer<QWidget>& transient : transients)
    if (transient && transient->windowHandle()) transient->windowHandle()->setTransientParent(handle);
}

}  // namespace qm
