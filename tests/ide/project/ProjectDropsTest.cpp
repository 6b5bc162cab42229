/*
 * Sends made-up drag and drop events to a widget and checks which files reach the callback of
 * AcceptFileDrops. The answer to the events is immediate, but the files are handed over by a
 * posted event, so the test has to run the posted events before it looks at the result.
 */
#include "ide/project/ProjectDrops.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

TEST(ProjectDropsTest, OnlyLocalFilesThatExistArriveAndOnlyWhileAccepting) {
  const std::string local = (TestFolder() / "dropped.pl").string();
  WriteWholeFile(local, "1;\n");
  QWidget widget;
  widget.show();
  bool accepting = true;
  std::vector<std::vector<std::string>> drops;
  // Both lambdas capture by reference, so switching accepting later affects the next event without
  // registering again.
  AcceptFileDrops(
      widget, [&] { return accepting; }, [&](std::vector<std::string> files) { drops.push_back(std::move(files)); });
  QMimeData data;
  // One existing local file, one web address and one local path without a file: only the first may
  // arrive.
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(local)), QUrl("http://example.invalid/a.pl"),
                QUrl::fromLocalFile(QString::fromStdString((TestFolder() / "missing.pl").string()))});
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &drop);
  EXPECT_TRUE(drops.empty()) << "the files are taken once the drop has ended";
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], std::vector<std::string>{local});

  accepting = false;
  QDropEvent refused(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &refused);
  // Posted events are run here too, or a late delivery would go unnoticed.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_FALSE(refused.isAccepted());
}

}  // namespace
}  // namespace qm::test
