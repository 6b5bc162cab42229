// The editor's own width source for the wrapped load.
#include "bench/document/EditorFontWidths.h"

#include <QGuiApplication>

#include "editor/control/MOXKernel.h"
#include "editor/draw/ShareWorkMemory.h"
#include "editor/window/FontTableKernelFont.h"
#include "editor/window/MOXWindow.h"

namespace qm::bench {

// Puts an editor kernel with the window's default font behind a callback, in the build that has
// Qt. The layout is good only while the body runs, because the application, memory and kernel are
// locals.
bool HaveEditorFont() { return true; }

int WithEditorFont(const std::function<int(const TParseLayout& layout)>& body) {
  // Qt picks its platform while the application is constructed, so this must come first.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "document_bench";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  TShareWorkMemory memory;
  TMOXKernel kernel(memory);
  TFontTableKernelFont::Install(kernel).SetLogFont(TMOXWindow::DefaultFont());
  return body(kernel.Document().Processor().GetLayout());
}

}  // namespace qm::bench
