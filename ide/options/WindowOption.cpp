#include "ide/options/WindowOption.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <optional>

namespace qm {

namespace {

const char* const kSeparaterKey = "InOptWindowSeparater";
const char* const kMemoWidthKey = "MemoDialogWidth";
const char* const kMemoHeightKey = "MemoDialogHeight";

QRect PrimaryWorkArea(const QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : window.geometry();
}

// On X11 a window's rectangle leaves out the frame, which the window manager adds when it maps
// the window: a window placed over the whole work area is fitted again, frame and all, once it is
// first exposed and its frame is known, so that its title bar is not above the screen.
class TWorkAreaFrameFit : public QObject {
public:
  TWorkAreaFrameFit(QWidget& window, const QRect& workArea) : QObject(&window), window_(window), workArea_(workArea) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    QWindow* handle = window_.windowHandle();
    if (watched == &window_ && event->type() == QEvent::Show && handle) {
      handle->installEventFilter(this);
    } else if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
      handle->removeEventFilter(this);
      window_.removeEventFilter(this);
      Fit();
      deleteLater();
    }
    return false;
  }

private:
  void Fit() {
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QRect client = window_.geometry();
    const QRect frame = window_.frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    if (margins.isNull()) return;
    window_.setGeometry(workArea_.marginsRemoved(margins));
  }

  QWidget& window_;
  QRect workArea_;
};

void PlaceOverWorkArea(QWidget& window, const QRect& workArea) {
  window.setGeometry(workArea);
  new TWorkAreaFrameFit(window, workArea);
}

// A rectangle saved on a monitor that is gone, or one without area, would open the window out
// of the user's reach: such a window opens over the work area instead.
std::optional<QRect> ReachableRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  const int64_t width = right - left;
  const int64_t height = bottom - top;
  constexpr int64_t kMaxExtent = std::numeric_limits<int>::max();
  if (width <= 0 || height <= 0 || width > kMaxExtent || height > kMaxExtent) return std::nullopt;
  const QRect rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return rect;
  const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
    return rect.intersects(screen->availableGeometry());
  });
  return reachable ? std::optional<QRect>(rect) : std::nullopt;
}

}  // namespace

TWindowOption::TWindowOption(TWindowLayoutSite& site) : site_(site) { SetName("Window"); }

void TWindowOption::LoadData(TStoreReader& reader) {
  LoadPlacement(reader);
  for (const TToolWindowKind window : kToolWindowStoreOrder) site_.LoadToolWindowState(window, reader);
  LoadDockLayouts(reader);
  InOptWindowSeparater = ReadIntegerDef(reader, kSeparaterKey, InOptWindowSeparater);
  MemoDialogWidth = ReadIntegerDef(reader, kMemoWidthKey, MemoDialogWidth);
  MemoDialogHeight = ReadIntegerDef(reader, kMemoHeightKey, MemoDialogHeight);
}

void TWindowOption::SaveData(TStoreWriter& writer) {
  SavePlacement(writer);
  for (const TToolWindowKind window : kToolWindowStoreOrder) site_.SaveToolWindowState(window, writer);
  SaveDockLayouts(writer);
  writer.WriteInteger(kSeparaterKey, InOptWindowSeparater);
  writer.WriteInteger(kMemoWidthKey, MemoDialogWidth);
  writer.WriteInteger(kMemoHeightKey, MemoDialogHeight);
}

// The rectangle is the window's normal (restored) one, right and bottom exclusive.
void TWindowOption::LoadPlacement(TStoreReader& reader) {
  QWidget& window = site_.MainWindow();
  const std::string prefix = site_.MainWindowName() + ".";
  const QRect workArea = PrimaryWorkArea(window);
  const bool placed = reader.GetDataType(prefix + "Left") == TStoreDataType::Integer &&
                      reader.GetDataType(prefix + "Top") == TStoreDataType::Integer;
  const int64_t left = ReadIntegerDef(reader, prefix + "Left", workArea.left());
  const int64_t top = ReadIntegerDef(reader, prefix + "Top", workArea.top());
  const int64_t right = ReadIntegerDef(reader, prefix + "Right", workArea.x() + workArea.width());
  const int64_t bottom = ReadIntegerDef(reader, prefix + "Bottom", workArea.y() + workArea.height());
  const bool maximized = ReadBoolDef(reader, prefix + "Maximized", false);
  // The geometry set is the normal one only while the window is not maximised.
  window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
  const std::optional<QRect> stored = placed ? ReachableRect(left, top, right, bottom) : std::nullopt;
  if (stored)
    window.setGeometry(*stored);
  else
    PlaceOverWorkArea(window, workArea);
  if (maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void TWindowOption::SavePlacement(TStoreWriter& writer) {
  const QWidget& window = site_.MainWindow();
  const std::string prefix = site_.MainWindowName() + ".";
  const QRect normal = window.normalGeometry();
  writer.WriteInteger(prefix + "Left", normal.x());
  writer.WriteInteger(prefix + "Top", normal.y());
  writer.WriteInteger(prefix + "Right", normal.x() + normal.width());
  writer.WriteInteger(prefix + "Bottom", normal.y() + normal.height());
  writer.WriteBool(prefix + "Maximized", window.isMaximized());
}

void TWindowOption::LoadDockLayouts(TStoreReader& reader) {
  bool anyStored = false;
  for (int bar = 0; bar < kDockBarCount; ++bar) {
    try {
      const std::string name = site_.DockBarName(bar);
      const int32_t size = reader.GetDataSize(name);
      // An empty layout is stored too: the user emptied that bar.
      if (size >= 0) anyStored = true;
      if (size <= 0 || size > kMaxDockLayoutBytes) continue;
      std::string bytes(static_cast<size_t>(size), '\0');
      const int32_t read = reader.ReadBinaryData(name, bytes.data(), size);
      bytes.resize(static_cast<size_t>(std::clamp(read, 0, size)));
      if (!bytes.empty()) site_.LoadDockLayout(bar, bytes);
    } catch (...) {
      // A layout that cannot be read or applied leaves the bar with the one it has.
      anyStored = true;
    }
  }
  if (!anyStored) site_.UseBuiltInDockLayouts();
}

void TWindowOption::SaveDockLayouts(TStoreWriter& writer) {
  for (int bar = 0; bar < kDockBarCount; ++bar) {
    std::string bytes = site_.DockLayout(bar);
    // One too large to be read back is stored empty, so the next start keeps the bar's built-in layout.
    if (bytes.size() > static_cast<size_t>(kMaxDockLayoutBytes)) bytes.clear();
    writer.WriteBinaryData(site_.DockBarName(bar), bytes.data(), static_cast<int32_t>(bytes.size()));
  }
}

}  // namespace qm
