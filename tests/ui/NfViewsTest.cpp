// The notifying views: their window life follows the top-level window they show in.
#include <memory>
#include <string>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/NfListView.h"
#include "ui/NfTreeView.h"

namespace qm {
namespace {

// Collects C for each creation and D for each destruction in one string, so a comparison checks
// both count and order. The handlers hold this object's address, so it must not be copied or moved
// after Bind.
template <typename View>
struct NfViewsLog {
  std::string events;
  void Bind(View& view) {
    view.OnCreateWnd = [this] { events += "C"; };
    view.OnDestroyWnd = [this] { events += "D"; };
  }
};

template <typename View>
class NfViewsTest : public ::testing::Test {};

using NfViewTypes = ::testing::Types<TNfTreeView, TNfListView>;
TYPED_TEST_SUITE(NfViewsTest, NfViewTypes);

TYPED_TEST(NfViewsTest, TheFirstShowingCreatesOnceAndHidingDoesNothing) {
  QWidget form;
  auto* view = new TypeParam(&form);
  NfViewsLog<TypeParam> log;
  log.Bind(*view);
  EXPECT_EQ(log.events, "");
  form.show();
  form.hide();
  form.show();
  EXPECT_EQ(log.events, "C");
}

// Hiding alone keeps the window life, but a new top-level window ends it and begins another, even
// when only the panel around the view is moved.
TYPED_TEST(NfViewsTest, MovingAContainerToAnotherWindowDestroysThenCreates) {
  QWidget first;
  QWidget second;
  auto* panel = new QWidget(&first);
  auto* view = new TypeParam(panel);
  (new QVBoxLayout(panel))->addWidget(view);
  NfViewsLog<TypeParam> log;
  log.Bind(*view);
  first.show();
  second.show();
  panel->setParent(&second);
  panel->show();
  EXPECT_EQ(log.events, "CDC");
  // Floating on its own is another window too.
  panel->setParent(nullptr);
  panel->show();
  EXPECT_EQ(log.events, "CDCDC");
  // The panel has had no parent since the last move, so no window would free it.
  delete panel;
}

TYPED_TEST(NfViewsTest, DestroyingTheFormFiresNothing) {
  // Outside the block on purpose: the log outlives the form, so a D fired while the form is
  // destroyed would still be recorded.
  NfViewsLog<TypeParam> log;
  {
    QWidget form;
    log.Bind(*new TypeParam(&form));
    form.show();
  }
  EXPECT_EQ(log.events, "C");
}

TYPED_TEST(NfViewsTest, AMoveBeforeTheFirstShowingFiresNothing) {
  QWidget first;
  QWidget second;
  auto* view = new TypeParam(&first);
  NfViewsLog<TypeParam> log;
  log.Bind(*view);
  view->setParent(&second);
  EXPECT_EQ(log.events, "");
  second.show();
  view->show();
  EXPECT_EQ(log.events, "C");
}

}  // namespace
}  // namespace qm
