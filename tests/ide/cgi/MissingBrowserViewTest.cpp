// A browser window whose web engine cannot be loaded says why, and every navigation does nothing.
#include "platform/web/MissingBrowserView.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace qm {
namespace {

TEST(MissingBrowserViewTest, SaysWhyNoPageShowsAndIgnoresEveryNavigation) {
  // The reason handed to the constructor comes back unchanged as the second line of the label,
  // below a fixed first line.
  TMissingBrowserView view("/opt/qm/lib/quarnel-mill/libqnweb.so: cannot open shared object file");
  const auto* label = view.findChild<QLabel*>(QStringLiteral("BrowserEngineMissing"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QString::fromUtf8("ブラウザ部品を読み込めないため、ページを表示できません。\n"
                                             "/opt/qm/lib/quarnel-mill/libqnweb.so: cannot open shared object file"));
  // The calls go through the base class, the way code that knows only TBrowserView makes them.
  TBrowserView& browser = view;
  browser.NavigateFrame(QUrl(QStringLiteral("file:///tmp/a.html")), QString());
  browser.SetContent("<p>x</p>", QStringLiteral("text/html"), QUrl(QStringLiteral("file:///tmp/b.html")));
  browser.Back();
  browser.Reload();
  // Two navigations, a Back and a Reload have gone before, so these values show that none of them
  // left an address, a title or a pending load behind.
  EXPECT_TRUE(browser.Url().isEmpty());
  EXPECT_TRUE(browser.Title().isEmpty());
  EXPECT_FALSE(browser.Loading());
  EXPECT_FALSE(browser.CanGoBack());
  EXPECT_FALSE(browser.CanGoForward());
}

}  // namespace
}  // namespace qm
