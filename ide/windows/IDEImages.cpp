/*
 * Loads PNG files into an image list whose users find pictures by index arithmetic. A file that
 * cannot be read is therefore replaced by a blank and reported, never skipped, so that later
 * pictures keep their places. The file-kind loader also fills the shared index records that the
 * file-kind lookups read. The program icon is separate: it collects pixmaps into a QIcon and is
 * handed to the application once.
 */
#include "ide/windows/IDEImages.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>
#include <map>
#include <system_error>

#include "ide/windows/FileKinds.h"
#include "platform/gui/ImageList.h"
#include "platform/os/ProgramFolders.h"

namespace qm {
namespace {

// The blank takes its size from the list, so the list's size has to be set before loading.
int AddBlank(TImageList& images) {
  QImage blank(images.Width(), images.Height(), QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  return images.Add(QIcon(QPixmap::fromImage(blank)));
}

// The picture in file, or a blank one of the list's size when it cannot be read.
int AddPicture(TImageList& images, const std::filesystem::path& file, std::vector<std::string>& missing) {
  QImage image;
  if (!image.load(QString::fromStdString(file.string()), "PNG")) {
    missing.push_back(file.string());
    return AddBlank(images);
  }
  return images.Add(QIcon(QPixmap::fromImage(image)));
}

// The command place of a file name "NN-name.png"; -1 for any other name.
int CommandPlace(const std::string& name) {
  // Eight characters is the shortest possible name, as in "07-x.png", which gives place 7; the
  // length test also keeps the index accesses below in range.
  if (name.size() < 8 || name[2] != '-' || name.substr(name.size() - 4) != ".png") return -1;
  if (name[0] < '0' || name[0] > '9' || name[1] < '0' || name[1] > '9') return -1;
  return (name[0] - '0') * 10 + (name[1] - '0');
}

}  // namespace

std::vector<std::string> LoadCommandImages(TImageList& images, const std::filesystem::path& imageFolder) {
  const std::filesystem::path folder = imageFolder / "commands";
  std::map<int, std::filesystem::path> files;
  std::error_code error;
  // With the error code a folder that cannot be opened throws nothing: the loop does not run, and
  // all the places are then reported missing and filled with blanks.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const int place = CommandPlace(it->path().filename().string());
    // Places from 72 to 99 are ignored. If two files share a number, the one the directory lists
    // first stays, and that order is unspecified.
    if (place >= 0 && place < kCommandImageCount) files.emplace(place, it->path());
  }
  std::vector<std::string> missing;
  for (int place = 0; place < kCommandImageCount; ++place) {
    const auto file = files.find(place);
    if (file != files.end()) {
      AddPicture(images, file->second, missing);
    } else {
      // No file name is known for an empty place, so the report gives a pattern such as
      // "07-*.png".
      missing.push_back((folder / (std::to_string(place / 10) + std::to_string(place % 10) + "-*.png")).string());
      AddBlank(images);
    }
  }
  return missing;
}

std::vector<std::string> LoadFileKindImages(TImageList& images, const std::filesystem::path& imageFolder) {
  const std::filesystem::path folder = imageFolder / "filekinds";
  TFileKindImages& kinds = FileKindImages();
  // The entries point into the shared record, so the loop below writes the indexes straight into
  // it. Both passes run over this one array, which keeps the kinds and their protected copies in
  // step.
  const std::array<std::pair<const char*, int32_t*>, 7> pictures{{
      {"perl-script.png", &kinds.PerlScript},
      {"perl-module.png", &kinds.PerlModule},
      {"cgi-script.png", &kinds.CgiScript},
      {"project.png", &kinds.Project},
      {"html.png", &kinds.Html},
      {"other.png", &kinds.Other},
      {"debug-target.png", &kinds.DebugTarget},
  }};
  std::vector<std::string> missing;
  for (const auto& [name, index] : pictures) *index = AddPicture(images, folder / name, missing);
  // The protected copies in the same order, so that one distance leads from each kind to its copy.
  int32_t firstProtected = -1;
  for (const auto& [name, index] : pictures) {
    const std::string stem = std::filesystem::path(name).stem().string();
    const int32_t added = AddPicture(images, folder / (stem + "-protected.png"), missing);
    if (firstProtected < 0) firstProtected = added;
  }
  TPageImages& pages = PageImages();
  // If the Perl script picture is at 72, the seven kinds take 72 to 78 and the copies start at 79,
  // giving an offset of 7. This holds even when files are missing, since blanks fill their places.
  pages.WriteProtectedOffset = firstProtected - kinds.PerlScript;
  pages.Output = AddPicture(images, folder / "output.png", missing);
  return missing;
}

QIcon LoadProgramIcon(const std::filesystem::path& imageFolder) {
  QIcon icon;
  std::error_code error;
  for (std::filesystem::directory_iterator it(imageFolder / "program", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with("quarnel-mill-") || !name.ends_with(".png")) continue;
    QImage image;
    // An unreadable size is left out without a report; the icon works with the sizes that did
    // load.
    if (image.load(QString::fromStdString(it->path().string()), "PNG")) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

void GiveWindowsTheProgramIcon() {
  static bool given = false;
  // Without an application object the flag stays unset, so a call made too early does not use up
  // the one attempt.
  if (given || !qApp) return;
  given = true;
  QApplication::setWindowIcon(LoadProgramIcon(ProgramShareFolder() / "images"));
  // The toolkit tells the top-level windows and their direct children; the widgets further in
  // that draw a window's icon (the window bar's buttons, the MDI windows' captions) hear it too.
  QEvent change(QEvent::WindowIconChange);
  // Windows are skipped because the toolkit has told them already, and widgets with an icon of
  // their own because the change does not concern them.
  for (QWidget* widget : QApplication::allWidgets())
    if (!widget->isWindow() && !widget->testAttribute(Qt::WA_SetWindowIcon)) QCoreApplication::sendEvent(widget, &change);
}

}  // namespace qm
