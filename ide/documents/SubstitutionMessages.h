// The warnings a page shows when a load replaced bytes its code cannot read, and the questions
// before a save that would write those replacements or replace characters its code cannot hold.
#pragma once

#include <cstdint>
#include <string>

#include "editor/codes/Substitutions.h"
#include "editor/document/DocumentFileReport.h"
#include "foundation/CharCode.h"

namespace qm {

class TMOXDocument;

// A place in the text as the user counts it: 1-based logical line and character column.
struct TTextPlace {
  int64_t Line = 1;
  int64_t Column = 1;
  friend bool operator==(const TTextPlace&, const TTextPlace&) = default;
};

// The place of a row position, the rows a long line wraps into counted as one line.
TTextPlace LogicalPlaceOf(TMOXDocument& document, TLinePosition position);

// The code as the status bar names it.
const char* ShownCharCodeName(TCharCode code);

// fileName as the page shows it (bytes taken as UTF-8).
std::string LoadSubstitutionMessage(const std::string& fileName, TCharCode code, const TSubstitutions& found);
std::string LossySaveQuestion(const std::string& fileName, TCharCode code, const TSubstitutions& loaded);
std::string SaveSubstitutionQuestion(const std::string& fileName, TCharCode code, int64_t count, TTextPlace first);

}  // namespace qm
