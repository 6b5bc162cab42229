// Packages and the process-wide list of the processers they share.
#include "editor/parse/ParserPackage.h"

#include <algorithm>

namespace qm {

namespace {

// Lends one processer per processer class to the packages of that class, counted by reference,
// while each package owns its own parser data. Acquire and Release keep the count in one list. The
// parsers point at one package's data at a time, so a package calls Select before the processer
// works for it.
struct TSharedProcesser {
  const TProcesserClass* Class;
  std::unique_ptr<TTokenParseProcesser> Processer;
  int32_t References;
};

// Main thread only, like every user of the processers. Whatever is left is freed at exit.
std::vector<TSharedProcesser>& SharedProcessers() {
  static std::vector<TSharedProcesser> list;
  return list;
}

TTokenParseProcesser* Acquire(const TProcesserClass& processerClass) {
  auto& list = SharedProcessers();
  for (auto& shared : list) {
    if (shared.Class == &processerClass) {
      ++shared.References;
      return shared.Processer.get();
    }
  }
  auto processer = processerClass.Create();
  if (processer == nullptr) throw ETokenParserError::Fmt("TParserPackage: no processer of class %s", processerClass.Name);
  list.push_back(TSharedProcesser{&processerClass, std::move(processer), 1});
  // Growth of the list moves its entries but not the processer behind the unique_ptr, so this raw
  // pointer stays valid.
  return list.back().Processer.get();
}

void Release(const TProcesserClass& processerClass) {
  auto& list = SharedProcessers();
  auto it = std::find_if(list.begin(), list.end(), [&](const TSharedProcesser& shared) { return shared.Class == &processerClass; });
  if (it != list.end() && --it->References == 0) list.erase(it);
}

}  // namespace

TParserPackage::TParserPackage(const TProcesserClass& processerClass)
    : processerClass_(processerClass), processer_(Acquire(processerClass)) {
  try {
    data_.resize(processer_->TokenIdCount());
    // Just the slot of a parser's first ID is filled: with IDs 3 to 5, slot 3 holds the data.
    for (TTokenParser* parser : processer_->MappedParsers()) data_[parser->IdBase()] = parser->CreateData();
  } catch (...) {
    // The destructor does not run when the constructor throws, so the reference is given back
    // here.
    data_.clear();
    Release(processerClass_);
    throw;
  }
}

TParserPackage::~TParserPackage() {
  if (processer_->currentPackage_ == this) {
    // No parser may keep pointing at data that is about to go.
    for (TTokenParser* parser : processer_->MappedParsers()) parser->SelectData(nullptr);
    processer_->currentPackage_ = nullptr;
  }
  // Cleared by hand because members are destroyed after this body, when Release may already have
  // freed the processer.
  data_.clear();
  Release(processerClass_);
}

void TParserPackage::Select() {
  if (processer_->currentPackage_ == this) return;
  processer_->currentPackage_ = this;
  for (TTokenParser* parser : processer_->MappedParsers()) parser->SelectData(data_[parser->IdBase()].get());
}

TParserData* TParserPackage::DataOf(TTokenId id) const {
  TTokenParser* parser = processer_->ParserOf(id);
  return parser != nullptr ? data_[parser->IdBase()].get() : nullptr;
}

int32_t SharedProcesserCount() { return static_cast<int32_t>(SharedProcessers().size()); }

}  // namespace qm
