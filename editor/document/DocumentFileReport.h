// What a document's owner can learn about its last load or save beyond success: characters its
// code could not carry, and the system's error of a failure.
#pragma once

#include <cstdint>
#include <string>

#include "editor/codes/Substitutions.h"
#include "editor/document/MOXDef.h"

namespace qm {

// Characters that a save wrote, or would write, as the code's substitution byte.
struct TSaveSubstitutions {
  int64_t Count = 0;
  // The row and offset of the first; (-1, -1) while Count is 0.
  TLinePosition First{-1, -1};
};

// The error of a failed load or save: the system's error number and its text, or number 0 and
// the failure's own message when the system reported none.
struct TFileError {
  int Code = 0;
  std::string Text;

  bool Failed() const { return Code != 0 || !Text.empty(); }
};

}  // namespace qm
