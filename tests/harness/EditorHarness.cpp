// A test program, not part of the product: one editor window on a file given on the command line,
// for scenarios that drive it with real X events. Ctrl+S saves in the loaded code and prints
// "saved"; F12 prints where the caret stands; Ctrl+Q quits. A file that did not read faithfully
// in its code opens write-protected, and a save that would lose characters asks first; both say
// so on the standard output.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>

#include "editor/control/EditorServices.h"
#include "editor/control/MOXDocInterface.h"
#include "editor/document/MOXDef.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindowEx.h"
#include "foundation/CharCode.h"
#include "perl/highlight/PerlParserPackage.h"
#include "platform/rtl/Exception.h"

namespace qm {
namespace {

constexpr int kUsageError = 2;
constexpr int kLoadError = 1;
// A fixed size, so that scenarios can aim at the split handle and the first row.
constexpr int kWindowWidth = 560;
constexpr int kWindowHeight = 360;

struct THarnessOptions {
  std::filesystem::path file;
  std::filesystem::path saveAs;
  // Empty: detect the code from the file's bytes.
  std::optional<TCharCode> code;
};

std::optional<TCharCode> CodeOfOption(std::string_view name, bool& known) {
  struct TNamedCode {
    std::string_view name;
    TCharCode code;
  };
  static constexpr TNamedCode kCodes[] = {
      {"sjis", TCharCode::ccSJIS},       {"jis", TCharCode::ccJIS},         {"euc", TCharCode::ccEUCJP},
      {"utf16le", TCharCode::ccUTF16le}, {"utf16be", TCharCode::ccUTF16be}, {"utf8", TCharCode::ccUTF8n},
      {"utf8bom", TCharCode::ccUTF8},
  };
  known = true;
  if (name == "auto") return std::nullopt;
  for (const TNamedCode& entry : kCodes)
    if (entry.name == name) return entry.code;
  known = false;
  return std::nullopt;
}

// Qt has taken its own switches out of argv by now. False (with a message) on anything else.
bool ParseOptions(int argc, char** argv, THarnessOptions& options) {
  for (int index = 1; index < argc; ++index) {
    const std::string_view word = argv[index];
    const bool takesValue = word == "--code" || word == "--save-as";
    if (takesValue && index + 1 >= argc) {
      std::fprintf(stderr, "editor_harness: %s needs a value\n", argv[index]);
      return false;
    }
    if (word == "--code") {
      bool known = false;
      options.code = CodeOfOption(argv[++index], known);
      if (!known) {
        std::fprintf(stderr, "editor_harness: unknown code \"%s\"\n", argv[index]);
        return false;
      }
    } else if (word == "--save-as") {
      options.saveAs = argv[++index];
    } else if (word.starts_with("--") || !options.file.empty()) {
      std::fprintf(stderr, "editor_harness: unexpected argument \"%s\"\n", argv[index]);
      return false;
    } else {
      options.file = argv[index];
    }
  }
  if (options.file.empty()) {
    std::fprintf(stderr,
                 "usage: editor_harness FILE [--code sjis|jis|euc|utf16le|utf16be|utf8|utf8bom|auto] "
                 "[--save-as OUT]\n");
    return false;
  }
  if (options.saveAs.empty()) options.saveAs = options.file;
  return true;
}

// Scenarios wait for these lines through a pipe: they must not stay in a buffer.
template <class... Args>
void Say(const char* format, const Args&... args) {
  std::fputs(Format(format, args...).c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string ErrorText(const TFileError& error) {
  if (error.Code == 0) return error.Text;
  return Format("%s (errno %d)", error.Text, error.Code);
}

// A file that cannot be read is an error, never an empty document: saving that would destroy it.
bool Load(TMOXWindowEx& window, const THarnessOptions& options, TCharCode& loadedCode) {
  try {
    loadedCode = options.code ? *options.code
                              : window.Kernel().Document().DetectCharCode(options.file, TCharCode::ccUnknown, 0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "editor_harness: cannot read %s: %s\n", options.file.c_str(), error.what());
    return false;
  }
  TMOXDocument& document = window.Kernel().Document();
  if (!window.Doc().LoadFromFile(options.file, loadedCode, TCharCode::ccUnknown)) {
    std::fprintf(stderr, "editor_harness: cannot load %s as %s: %s\n", options.file.c_str(), CharCodeName(loadedCode),
                 ErrorText(document.LastFileError()).c_str());
    return false;
  }
  const TSubstitutions& lost = document.LoadSubstitutions();
  if (lost.Count > 0) {
    // Saving would write the substitutes back in place of the bytes.
    window.Kernel().Options.WriteProtect = true;
    Say("%s does not read faithfully as %s: %lld places became \"?\", the first at byte %lld; opened write-protected",
        options.file.c_str(), CharCodeName(loadedCode), static_cast<long long>(lost.Count),
        static_cast<long long>(lost.First));
  }
  return true;
}

void Save(TMOXWindowEx& window, const std::filesystem::path& target, TCharCode code) {
  TMOXDocument& document = window.Kernel().Document();
  if (window.Kernel().Options.WriteProtect) {
    Say("not saved: %s is write-protected", target.c_str());
    return;
  }
  const TSaveSubstitutions lost = document.CheckSave(code);
  if (lost.Count > 0) {
    const std::string question =
        Format("%s cannot hold %lld characters of this text; they would be saved as \"?\", the first at line %d, "
               "column %d. Save anyway?",
               CharCodeName(code), static_cast<long long>(lost.Count), lost.First.Index + 1, lost.First.Offset + 1);
    Say("%s", question.c_str());
    if (QMessageBox::question(&window, "Quarnel Mill", QString::fromStdString(question)) != QMessageBox::Yes) {
      Say("not saved");
      return;
    }
  }
  if (document.SaveToFile(target, code)) {
    Say("saved");
  } else {
    std::fprintf(stderr, "editor_harness: cannot save %s as %s: %s\n", target.c_str(), CharCodeName(code),
                 ErrorText(document.LastFileError()).c_str());
  }
}

// The active pane's caret, for scenarios that check what the screen shows: its row, the first
// visible row and the rows per page, whether it is shown, the band of its row from the text's
// left edge to the caret, and the top of the pane's horizontal scroll bar, both in the window's
// coordinates.
void ReportCaret(TMOXWindowEx& window) {
  TMOXPane* pane = window.GetActivePane();
  if (pane == nullptr) return;
  TMOXControler& controler = pane->Controler();
  const TPaneRect& text = controler.TextRect();
  const int rowHeight = controler.Kernel().RowHeight();
  const QPoint origin = pane->mapTo(&window, QPoint(0, 0));
  const int top = origin.y() + text.Top + (controler.Caret().Index - controler.TopRow()) * rowHeight;
  const QWidget& bar = pane->HorzScrollBar();
  const int barTop = bar.isVisible() ? bar.mapTo(&window, QPoint(0, 0)).y() : origin.y() + pane->height();
  std::printf("caret row=%d top=%d rows=%d visible=%d band=%d,%d,%d,%d bar=%d\n", controler.Caret().Index,
              controler.TopRow(), controler.RowsPerPage(), controler.CaretVisible() ? 1 : 0, origin.x() + text.Left, top,
              controler.CaretPoint().X - text.Left, rowHeight, barTop);
  std::fflush(stdout);
}

int Run(int argc, char** argv) {
  QApplication application(argc, argv);
  THarnessOptions options;
  if (!ParseOptions(argc, argv, options)) return kUsageError;

  TEditorServices services;
  TPerlParserPackage perl;
  TMOXWindowEx window;
  TCharCode code = TCharCode::ccUnknown;
  if (!Load(window, options, code)) return kLoadError;
  window.SetParserPackage(&perl);
  // The handle above the vertical scroll bar is where a user drags the window apart.
  window.SetShowVertSeparater(true);
  window.setWindowTitle(QString::fromStdString(options.file.filename().string()));
  window.resize(kWindowWidth, kWindowHeight);

  // Slots are a boundary: nothing may leave them.
  const QShortcut save(QKeySequence(Qt::CTRL | Qt::Key_S), &window, [&] {
    try {
      Save(window, options.saveAs, code);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "editor_harness: cannot save: %s\n", error.what());
    }
  });
  const QShortcut report(QKeySequence(Qt::Key_F12), &window, [&] { ReportCaret(window); });
  const QShortcut quit(QKeySequence(Qt::CTRL | Qt::Key_Q), &window, [&] { application.quit(); });

  window.show();
  window.FocusActivePane();
  const int result = application.exec();
  // The package refers to the document: detach it before either goes.
  window.SetParserPackage(nullptr);
  return result;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  try {
    return qm::Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "editor_harness: %s\n", error.what());
    return 1;
  }
}
