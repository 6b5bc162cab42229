// A desktop as a user, another system or a damaged disk may have left it, in a project's
// desktop file or in the registry: its editor list ("Editor Window") and its child windows
// ("Child Window") load without raising and without walking a stored count past the values the
// section holds, open no more pages than the editors written name, and leave the module
// manager out of its desktop load.
//
// Input: a choice byte (even: a desktop file; odd: the registry), then the desktop's text. For
// the registry each "key=value" line of a section becomes a value of that section's key: a
// 32-bit integer where the value is one, else a string. Stored file names are kept to the
// target's own folder, which holds two small scripts beside the desktop file.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/RegStore.h"
#include "foundation/StreamStore.h"
#include "foundation/TolerantStoreLoad.h"
#include "ide/GlobalObjects.h"
#include "ide/options/ChildWindowOption.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PageShell.h"
#include "ide/pages/PerlModuleManager.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/NumberText.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/KeptConverterLibraries.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

const std::string kRegistryDesktop = "\\Software\\QuarnelFuzz\\Desktop";

// Editor windows made by tag, as a desktop restore asks for them.
class TFuzzShell : public qm::TPageShell {
public:
  int32_t Tag = -1;
  std::vector<QPointer<qm::TEditorWindow>> Made;

  ~TFuzzShell() override {
    for (const auto& window : Made) delete window.data();
  }
  bool CloseWithoutQuestions() const override { return true; }
  void StopClosingAll() override {}
  qm::TEditorStatusBar* StatusBarFor(const qm::TEditorWindow&) override { return nullptr; }
  bool AskSaveName(qm::TSaveNameRequest&) override { return false; }
  qm::TImageList* TabImages() override { return nullptr; }
  int32_t TargetWindowTag() const override { return Tag; }
  void SetTargetWindowTag(int32_t tag) override { Tag = tag; }
  qm::TEditorWindow* NewEditorWindow() override { return Make(); }
  qm::TEditorWindow* FindTargetEditorWindow() override {
    for (const auto& window : Made)
      if (window && (Tag == -1 || window->Tag() == Tag)) return window;
    return nullptr;
  }
  qm::TEditorWindow* TargetEditorWindow() override {
    if (qm::TEditorWindow* found = FindTargetEditorWindow()) return found;
    return Make();
  }

private:
  qm::TEditorWindow* Make() {
    auto* window = new qm::TEditorWindow();
    window->SetTag(Tag);
    Made.emplace_back(window);
    return window;
  }
};

// A question the load asks is answered with its default; the target never waits for a person.
void AnswerBoxes() {
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
}

// Names that leave the target's folder are not followed.
bool StaysInFolder(std::string_view text) {
  for (size_t at = text.find("FileName="); at != std::string_view::npos; at = text.find("FileName=", at + 1)) {
    const std::string_view value = text.substr(at + 9, text.find_first_of("\r\n", at) - at - 9);
    if (value.empty()) continue;
    if (value.front() == '/' || value.front() == '\\' || value.find("..") != std::string_view::npos ||
        value.find('%') != std::string_view::npos || value.find(':') != std::string_view::npos)
      return false;
  }
  return true;
}

void WriteToRegistry(const std::string& text) {
  qm::TRegistry().DeleteKey(kRegistryDesktop);
  qm::TMemoryStream stream(text);
  qm::TStreamStoreReader reader(stream);
  qm::TRegStoreWriter writer(qm::HKEY_CURRENT_USER, kRegistryDesktop);
  for (const char* section : {"Editor Window", "Child Window"}) {
    writer.OpenSection(section);
    reader.OpenSection(section);
    // The reader lists no names; the text is walked again for this section's lines.
    bool inSection = false;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
      const std::string line = text.substr(start, i - start);
      start = i + 1;
      if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        inSection = line.substr(1, line.size() - 2) == section;
        continue;
      }
      const size_t equals = line.find('=');
      if (!inSection || equals == std::string::npos || equals == 0) continue;
      const std::string name = line.substr(0, equals);
      // A Shift_JIS file's names are read converted: those lines are left out here.
      if (!reader.ValueExists(name)) continue;
      const std::string value = reader.ReadString(name);
      int32_t number = 0;
      if (qm::TextToInt32(value, number))
        writer.WriteInteger(name, number);
      else
        writer.WriteString(name, value);
    }
  }
  writer.Commit();
}

// The process's working folder for one input's lifetime.
class WorkingFolder {
public:
  explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
  std::filesystem::path previous_;
};

}  // namespace

// The editors the desktop opens load and free the converter libraries.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(*argc, *argv);
  qm::fuzz::KeepConverterLibrariesMapped();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  qm::fuzz::TFuzzInput input(data, size);
  const bool fromRegistry = input.Flag();
  const std::string text(input.Rest());
  if (!StaysInFolder(text)) return 0;
  const std::filesystem::path folder = qm::test::TestFolder() / "desktop";
  std::filesystem::create_directories(folder);
  qm::test::WriteWholeFile(folder / "a.pl", "print 1;\n");
  qm::test::WriteWholeFile(folder / "b.pl", "print 2;\n");
  const std::filesystem::path desktop = folder / "p.dsk";
  qm::test::WriteWholeFile(desktop, text);
  if (!qm::EnvironmentOption) qm::EnvironmentOption = std::make_unique<qm::TEnvironmentOption>();
  // Relative names from the registry are taken from the working folder. The fuzzer reads its
  // corpus by the names it was given, often relative ones, so the folder is given back after.
  const WorkingFolder working(folder);

  QTimer answers;
  QObject::connect(&answers, &QTimer::timeout, &AnswerBoxes);
  answers.start(1);
  auto shell = std::make_unique<TFuzzShell>();
  auto manager = std::make_unique<qm::TPerlModuleManager>();
  qm::SetPageShell(shell.get());
  qm::SetPageModules(manager.get());
  qm::TChildWindowOption childWindows;
  try {
    if (fromRegistry) {
      WriteToRegistry(text);
      qm::TCustomStore* further[] = {manager.get()};
      childWindows.LoadAllFromRegistry(kRegistryDesktop, further);
    } else {
      qm::TCustomStore* stores[] = {&childWindows, manager.get()};
      qm::LoadStoresTolerantly(desktop, stores);
    }
  } catch (const qm::EStoreFileRefused&) {
  }
  Check(!manager->LoadingDesktop(), "the desktop load has ended", Shown(text));
  Check(shell->Tag == -1, "the target window is reset", Shown(text));
  Check(manager->ModuleCount() <= 3, "only the folder's files open", Shown(text));
  qm::SetPageShell(nullptr);
  shell.reset();
  qm::SetPageModules(nullptr);
  manager.reset();
  return 0;
}
