// Substitution warnings and the place of the first replaced character.
#include "ide/documents/SubstitutionMessages.h"

#include <algorithm>

#include "editor/document/MOXDocument.h"
#include "platform/rtl/Exception.h"
#include "resources/DocumentTexts.h"

namespace qm {

TTextPlace LogicalPlaceOf(TMOXDocument& document, TLinePosition position) {
  const int32_t row = std::clamp(position.Index, 0, std::max(0, document.LineCount() - 1));
  const int32_t lineEnds = document.LineEndsBefore(row);
  int64_t column = std::max(0, position.Offset);
  for (int32_t first = document.LineAfterLineEnds(lineEnds); first >= 0 && first < row; ++first) {
    if (const TLineRecord* record = document.GetLineRecord(first)) column += record->Length;
  }
  return {static_cast<int64_t>(lineEnds) + 1, column + 1};
}

const char* ShownCharCodeName(TCharCode code) {
  const int index = static_cast<int>(code);
  // The table has no entry for code 0, so code 1 takes entry 0. Unknown and out-of-range codes
  // fall back to that same entry, which keeps the index inside the table.
  return kTextDocumentCharCodes[index >= 1 && index < kCharCodeCount ? index - 1 : 0];
}

std::string LoadSubstitutionMessage(const std::string& fileName, TCharCode code, const TSubstitutions& found) {
  // First counts bytes from 0 and the message from 1, so offset 0 is shown as 1; a negative offset
  // is shown as 1 as well.
  return Format(kTextLoadSubstituted, fileName, ShownCharCodeName(code), static_cast<long long>(found.Count),
                static_cast<long long>(std::max<int64_t>(found.First, 0) + 1));
}

std::string LossySaveQuestion(const std::string& fileName, TCharCode code, const TSubstitutions& loaded) {
  return Format(kTextSaveLossyLoad, fileName, ShownCharCodeName(code), static_cast<long long>(loaded.Count));
}

std::string SaveSubstitutionQuestion(const std::string& fileName, TCharCode code, int64_t count, TTextPlace first) {
  return Format(kTextSaveWouldSubstitute, fileName, ShownCharCodeName(code), static_cast<long long>(count),
                static_cast<long long>(first.Line), static_cast<long long>(first.Column));
}

}  // namespace qm
