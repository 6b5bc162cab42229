// A source page in a test: Perl extensions of its own, a stand-in debugger and breakpoint window
// over a real breakpoint list, and typing into the page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debug/session/BreakPointList.h"
#include "editor/control/MOXView.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/PageDebugSite.h"
#include "tests/ide/pages/PageTestSupport.h"

namespace qm::test {

class TSourcePageDebugSite : public TPageDebugSite {
public:
  bool Active = false;
  bool Paused = false;
  std::vector<std::string> Loaded;
  TBreakPointList List;
  std::vector<TBreakPoint*> Released;
  // The line each added breakpoint's running script knew it by.
  std::vector<int32_t> LoadedLines;

  bool SessionActive() const override { return Active; }
  bool SessionPaused() const override { return Paused; }
  bool ScriptLoaded(const std::string& fileName) const override {
    for (const std::string& name : Loaded)
      if (name == fileName) return true;
    return false;
  }
  TBreakPointList* BreakPoints() override { return &List; }
  TBreakPoint* AddBreakPoint(const std::string& fileName, int32_t line, TMarker*, int32_t loadedLine) override {
    LoadedLines.push_back(loadedLine);
    return List.AddBreakPoint(fileName, line);
  }
  void DeleteBreakPoint(TBreakPoint* breakPoint) override { List.DeleteBreakPoint(breakPoint); }
  void ReleaseMarker(TBreakPoint* breakPoint) override { Released.push_back(breakPoint); }
};

class TSourcePageTestBase : public TPageTestBase {
public:
  TSourcePageTestBase() : keptExtensions_(PerlExtensions) {
    PerlExtensions = {"pl", "pm", "cgi"};
    SetPageDebugSite(&Site);
  }
  ~TSourcePageTestBase() {
    SetPageDebugSite(nullptr);
    PerlExtensions = keptExtensions_;
  }

  // A page titled name, its mode detected, holding text.
  static std::unique_ptr<TEditorFrame> NewPage(const std::string& name, const std::u16string& text = u"") {
    auto page = std::make_unique<TEditorFrame>();
    page->resize(400, 300);
    page->MOXDocManager1().SetNewDocTitle(name);
    page->DetectMode();
    if (!text.empty()) Type(*page, {0, 0}, text);
    return page;
  }
  static void Type(TEditorFrame& page, TLinePosition at, const std::u16string& text) {
    page.MOXWindowEx1().GetView(3)->InsertText(at, text.data(), static_cast<int32_t>(text.size()));
  }
  static TMOXDocument& Document(TEditorFrame& page) { return page.MOXWindowEx1().Config().Kernel().Document(); }

  TSourcePageDebugSite Site;

private:
  std::vector<std::string> keptExtensions_;
};

}  // namespace qm::test
