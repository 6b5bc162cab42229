// The tally of what a converter could not carry over: input it decoded to the substitution unit,
// or characters it encoded as the substitution byte.
#pragma once

#include <cstdint>

namespace qm {

struct TSubstitutions {
  int64_t Count = 0;
  // Reading: the byte offset in the source where the first starts; writing: the index of the
  // first UTF-16 unit given to Write. -1 while Count is 0.
  int64_t First = -1;
  // False while First only names where the search for it may start (a library reader sees
  // whole blocks); LocateFirstSubstitution then finds it exactly.
  bool FirstExact = true;

  void Note(int64_t at, int64_t count = 1) {
    if (count <= 0) return;
    if (Count == 0) First = at;
    Count += count;
  }
};

}  // namespace qm
