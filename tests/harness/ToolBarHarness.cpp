// A test program, not part of the product: a station window with a toolbar of menu buttons used
// as a menu bar and a dockable toolbar in a bar along its top, for a scenario that drives them
// with real X events. It prints what happens on the standard output, one line each:
//   ready                      the window is shown
//   menu NAME / closed NAME    a menu button's menu opened / closed
//   clicked N active yes|no    button N of the dockable toolbar ran; whether the station is active
//   docked top|floating        the dockable toolbar went to the bar or floats in its container
//   second docked bottom|floating  the same for the second dockable toolbar
//   container W H              the container's client size after it settled (on F12)
// Positions, relative to the station's client area: the menu buttons stand at y 50, each 60
// wide from x 0 (ファイル, 編集, 表示, ツール (not grouped)); the dockable toolbar stands at the
// top left, ten buttons 23 wide with a separator (8) after the fifth, one row 22 high; a second
// one, captioned 置換, at the left of a bar along the bottom (y 280), three buttons and a separator
// (x 69 to 77) after them.
#include <cstdio>
#include <string>

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include "platform/gui/MenuItem.h"
#include "ui/AlignedDockSite.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"
#include "ui/StationForm.h"
#include "ui/ToolBarContainer.h"

namespace qm {
namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

class THarnessBar : public QWidget, public TDockControl, public TAlignedDockSite {
public:
  THarnessBar(QWidget* parent, TAlign align) : QWidget(parent), TDockControl(this), align_(align) { DockSite = true; }
  TAlign DockSiteAlign() const override { return align_; }

private:
  TAlign align_;
};

class THarness {
public:
  THarness() {
    station = MakeForm<TStationForm>();
    station->SetCaption(QStringLiteral("toolbars"));
    station->setGeometry(60, 60, 520, 320);
    bar = new THarnessBar(station, TAlign::Top);
    bar->setGeometry(0, 0, 520, 40);
    bottom = new THarnessBar(station, TAlign::Bottom);
    bottom->setGeometry(0, 280, 520, 40);

    menus = new TNeoToolBar(nullptr, station);
    menus->setGeometry(0, 50, 240, 24);
    menus->SetEdgeBorders(0);
    menus->SetStyle(TNTBStyle::Horizon);
    menus->SetButtonWidth(60);
    for (const char* caption : {"ファイル", "編集", "表示", "ツール"}) {
      auto* item = new TMenuItem(&items);
      item->SetCaption(caption);
      for (int i = 1; i <= 3; ++i) {
        auto* sub = new TMenuItem(&items);
        sub->SetCaption(std::string(caption) + std::to_string(i));
        item->Add(sub);
      }
      const std::string name = caption;
      QObject::connect(item->Submenu(), &QMenu::aboutToShow, [name] { Say("menu " + name); });
      QObject::connect(item->Submenu(), &QMenu::aboutToHide, [name] { Say("closed " + name); });
      auto* button = new TNeoToolButton;
      button->SetGrouped(name != "ツール");
      button->SetMenuItem(item);
      menus->AddButton(button);
    }

    search = new TNeoToolBar(nullptr, bar);
    search->SetCaption("検索");
    search->SetEdgeBorders(0);
    search->DragKind = TDragKind::Dock;
    search->SetDragMode(TDragMode::Automatic);
    for (int i = 0; i < 10; ++i) {
      if (i == 5) {
        auto* separator = new TNeoToolButton;
        separator->SetStyle(TToolButtonStyle::Separator);
        search->AddButton(separator);
      }
      auto* button = new TNeoToolButton;
      button->setObjectName(QString::number(i));
      button->OnClick = TNeoToolButton::TNotifyEvent::Of<&THarness::Clicked>(this);
      search->AddButton(button);
    }
    search->OnEndDock = TDockControl::TEndDockEvent::Of<&THarness::EndDock>(this);
    search->ManualDock(bar);

    second = new TNeoToolBar(nullptr, bottom);
    second->SetCaption("置換");
    second->SetEdgeBorders(0);
    second->DragKind = TDragKind::Dock;
    second->SetDragMode(TDragMode::Automatic);
    for (int i = 0; i < 3; ++i) second->AddButton(new TNeoToolButton);
    auto* separator = new TNeoToolButton;
    separator->SetStyle(TToolButtonStyle::Separator);
    second->AddButton(separator);
    second->OnEndDock = TDockControl::TEndDockEvent::Of<&THarness::SecondEndDock>(this);
    second->ManualDock(bottom);

    auto* report = new QShortcut(QKeySequence(Qt::Key_F12), station);
    report->setContext(Qt::ApplicationShortcut);
    QObject::connect(report, &QShortcut::activated, [this] { ReportContainer(); });
    auto* quit = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), station);
    quit->setContext(Qt::ApplicationShortcut);
    QObject::connect(quit, &QShortcut::activated, [] { QApplication::quit(); });
  }

  void Show() {
    station->show();
    QTimer::singleShot(300, [] { Say("ready"); });
  }

private:
  void Clicked(TObject* sender) {
    auto* button = dynamic_cast<TNeoToolButton*>(sender);
    const bool active = QApplication::activeWindow() == station;
    Say("clicked " + (button ? button->objectName().toStdString() : std::string("?")) + " active " +
        (active ? "yes" : "no"));
  }
  void EndDock(TDockControl* /*sender*/, TDockControl* target, QPoint /*point*/) {
    if (!target) return;
    Say(target == bar ? "docked top" : "floating");
  }
  void SecondEndDock(TDockControl* /*sender*/, TDockControl* target, QPoint /*point*/) {
    if (!target) return;
    Say(target == bottom ? "second docked bottom" : "second floating");
  }
  void ReportContainer() {
    TToolBarContainer* container = search->FloatingContainer();
    if (!container) {
      Say("container none");
      return;
    }
    Say("container " + std::to_string(container->width()) + " " + std::to_string(container->height()));
  }

  TComponent items;
  TStationForm* station = nullptr;
  THarnessBar* bar = nullptr;
  THarnessBar* bottom = nullptr;
  TNeoToolBar* menus = nullptr;
  TNeoToolBar* search = nullptr;
  TNeoToolBar* second = nullptr;
};

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qm::THarness harness;
  harness.Show();
  return QApplication::exec();
}
