// The headless build's stand-in: there is no editor font to measure with.
#include "bench/document/EditorFontWidths.h"

namespace qm::bench {

bool HaveEditorFont() { return false; }

int WithEditorFont(const std::function<int(const TParseLayout& layout)>&) { return -1; }

}  // namespace qm::bench
