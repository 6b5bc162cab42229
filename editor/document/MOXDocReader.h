// The base of everything that reads a document without owning it: token analyzers, the
// selection analyzer, the token walker and the text searchers.
#pragma once

#include "platform/rtl/Object.h"

namespace qm {

class TMOXDocument;

class TMOXRawDocReader : public TObject {
public:
  TMOXDocument* Document() const { return document_; }
  // Not owned; the document must outlive the reader's use of it.
  void SetDocument(TMOXDocument* document) { document_ = document; }

private:
  TMOXDocument* document_ = nullptr;
};

// The reader the window's document interface hands out.
class TMOXGeneralDocReader : public TMOXRawDocReader {};

}  // namespace qm
