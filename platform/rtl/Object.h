// The root of the class tree: every sender of a notification is a TObject.
#pragma once

namespace qm {

class TObject {
public:
  TObject() = default;
  virtual ~TObject() = default;
};

}  // namespace qm
