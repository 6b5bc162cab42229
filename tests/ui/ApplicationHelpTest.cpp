/*
 * Fills a help folder step by step and checks which page HelpPageOf picks after each step. The
 * order matters, because each file written changes the answer for the same context.
 */
#include "ui/ApplicationHelp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

TEST(ApplicationHelp, AContextOpensItsOwnPageElseTheIndexElseNothing) {
  const std::filesystem::path share = test::TestFolder() / "share";
  const std::filesystem::path help = share / "help";
  std::filesystem::create_directories(help);
  EXPECT_EQ(HelpPageOf(share, 3001), std::filesystem::path());
  EXPECT_EQ(HelpPageOf({}, 3001), std::filesystem::path()) << "no share folder known";

  test::WriteWholeFile(help / "index.html", "<html></html>");
  EXPECT_EQ(HelpPageOf(share, 3001), help / "index.html");
  test::WriteWholeFile(help / "3001.html", "<html></html>");
  EXPECT_EQ(HelpPageOf(share, 3001), help / "3001.html");
  // 3002 has no page of its own, so it still gets the index.
  EXPECT_EQ(HelpPageOf(share, 3002), help / "index.html");
}

}  // namespace
}  // namespace qm
