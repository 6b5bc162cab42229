// The editor's own width source for the wrapped load: an editor kernel with the window's default
// font on the process's font width tables, measuring on demand on an offscreen canvas as an
// editor window does. The headless build has no Qt and so no editor font.
#pragma once

#include <functional>

#include "editor/document/ParseProcessor.h"

namespace qm::bench {

bool HaveEditorFont();

// Makes the application (offscreen unless QT_QPA_PLATFORM says otherwise) and the kernel, then
// returns what body returns, given the layout the kernel hands its own document: wrapping at
// the kernel's default column by the font's widths. -1 without the editor font.
int WithEditorFont(const std::function<int(const TParseLayout& layout)>& body);

}  // namespace qm::bench
