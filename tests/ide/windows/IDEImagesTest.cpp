// The command and file-kind pictures as the program ships them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <set>

#include "ide/windows/FileKinds.h"
#include "ide/windows/IDEImages.h"
#include "platform/gui/ImageList.h"
#include "ui/WindowBar.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// Loads the pictures from the program's share folder and checks that each lands at its expected
// index, is drawn and differs from the others. Loading appends to a TImageList and notes the
// resulting indexes in the global FileKindImages() and PageImages(), which the fixture saves and
// restores. The lists must keep their order and length even when files are missing, because other
// code finds pictures by index. The last tests cover the program icon and the repainting of a
// window bar once that icon is given.
const std::filesystem::path kImages = std::filesystem::path(QM_SHARE_DIR) / "images";

// Each picture as its pixels, to tell pictures apart and blanks from drawings.
QImage Pixels(const TImageList& images, int index) {
  // One size and one pixel format for all, so that two pictures can be compared byte by byte.
  return images.Icon(index).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// One pixel that is not fully transparent makes a picture drawn; an image without pixels counts as
// blank.
bool Blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

class IDEImagesTest : public testing::Test {
protected:
  void SetUp() override {
    saved_ = FileKindImages();
    savedPages_ = PageImages();
  }
  void TearDown() override {
    FileKindImages() = saved_;
    PageImages() = savedPages_;
  }

private:
  TFileKindImages saved_;
  TPageImages savedPages_;
};

TEST_F(IDEImagesTest, EveryCommandAndFileKindHasItsOwnDrawnPicture) {
  TImageList images;
  images.Add(QIcon());  // pictures already in the list keep their places
  EXPECT_TRUE(LoadCommandImages(images, kImages).empty());
  EXPECT_TRUE(LoadFileKindImages(images, kImages).empty());
  // Seven kinds, their seven protected copies in the same order, and the output page.
  ASSERT_EQ(images.Count(), 1 + kCommandImageCount + 15);
  const TFileKindImages& kinds = FileKindImages();
  EXPECT_EQ(kinds.PerlScript, 73);
  EXPECT_EQ(kinds.DebugTarget, 79);
  EXPECT_EQ(FileKindImageIndex("/w/a.html"), 77);
  // A protected copy lies seven places after its kind: 73 gives 80 and 79 gives 86.
  EXPECT_EQ(WriteProtectedImageIndex(kinds.PerlScript), 80);
  EXPECT_EQ(WriteProtectedImageIndex(kinds.DebugTarget), 86);
  EXPECT_EQ(PageImages().Output, 87);
  std::set<std::string> seen;
  // Starts at 1 to pass over the blank icon added above.
  for (int i = 1; i < images.Count(); ++i) {
    SCOPED_TRACE(i);
    const QImage image = Pixels(images, i);
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_FALSE(Blank(image));
    // The raw pixel bytes serve as the key, so insert reports false as soon as a picture repeats
    // an earlier one.
    EXPECT_TRUE(seen.insert(std::string(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())).second)
        << "two pictures are the same";
  }
}

TEST_F(IDEImagesTest, AMissingPictureIsReportedAndLeftBlankInItsPlace) {
  const std::filesystem::path folder = test::TestFolder() / "images";
  std::filesystem::create_directories(folder / "commands");
  // The only real picture in the folder. It must land at index 5, the number in its file name, and
  // not at the front of the list.
  std::filesystem::copy_file(kImages / "commands" / "05-File_SaveAs.png", folder / "commands" / "05-File_SaveAs.png");
  std::ofstream(folder / "commands" / "07-broken.png") << "not a picture";
  TImageList images;
  const std::vector<std::string> missing = LoadCommandImages(images, folder);
  ASSERT_EQ(images.Count(), kCommandImageCount);
  // All but one are reported missing, index 7 among them, where the file holds only text.
  EXPECT_EQ(missing.size(), static_cast<size_t>(kCommandImageCount - 1));
  EXPECT_FALSE(Blank(Pixels(images, 5)));
  EXPECT_TRUE(Blank(Pixels(images, 7)));
  EXPECT_TRUE(Blank(Pixels(images, 71)));
  // The folder has no file-kind pictures, so all 15 are reported. Their blanks still take up
  // places, which puts Other, the sixth kind, at kCommandImageCount + 5.
  EXPECT_EQ(LoadFileKindImages(images, folder).size(), 15u);
  EXPECT_EQ(FileKindImages().Other, kCommandImageCount + 5);
}

TEST(ProgramIconTest, TheIconComesInEveryDesktopSizeDrawnAndIsEmptyWithoutItsFiles) {
  const QIcon icon = LoadProgramIcon(kImages);
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    // Asks for the size itself, since pixmap alone could also return a picture scaled from another
    // size.
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    // Opaque in the middle, where the tile is.
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
  }
  EXPECT_TRUE(LoadProgramIcon(test::TestFolder() / "no-images").isNull());
}

// Counts the paints a widget receives.
class TPaintCounter : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False lets the event go on to the widget, so counting does not keep it from painting.
    return false;
  }
};

// The program gives its icon after the main window's first paint: a window bar drawn before,
// deep inside the window, draws its buttons again, now with the program's icon.
TEST(ProgramIconTest, AWindowBarDrawnBeforeTheIconIsGivenDrawsItsButtonsAgain) {
  // The test needs an application without an icon, otherwise giving one might change nothing and
  // cause no repaint.
  ASSERT_TRUE(QApplication::windowIcon().isNull());
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* holder = new QWidget;
  holder->setFixedHeight(30);
  // The bar sits inside a holder and not directly in the window, so the icon change has to reach
  // further down than the window's own children.
  auto* bar = new TMDIWindowBar(holder);
  bar->resize(300, 24);
  auto* area = new QMdiArea;
  layout->addWidget(holder);
  layout->addWidget(area);
  auto* content = new QWidget;
  content->setWindowTitle("a.pl");
  area->addSubWindow(content)->show();
  bar->SetMDIForm(area);
  bar->AddWindow(content);
  window.resize(400, 300);
  window.show();
  TPaintCounter counter;
  bar->installEventFilter(&counter);
  ASSERT_TRUE(test::RunLoopUntil([&] { return counter.paints > 0; }));
  // Lets paints left over from showing the window finish before the count is reset; otherwise a
  // late one could pass for the repaint expected below.
  test::RunLoopIdle(50);
  counter.paints = 0;

  GiveWindowsTheProgramIcon();
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  // Nothing else here asks the bar to paint after the reset, so a new paint comes from the icon
  // being given.
  EXPECT_TRUE(test::RunLoopUntil([&] { return counter.paints > 0; }, 3000));
}

}  // namespace
}  // namespace qm
