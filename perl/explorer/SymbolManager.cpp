/*
 * Turns tokenizer events into a list of packages with their variables, subroutines and positions.
 * A variable is held back as pending until a later event, because only the character after it
 * tells $x from an element of @x or %x; filing it then skips lexical names and records package
 * variables. Brackets and braces push and pop scopes that carry the package, the lexical names,
 * the loop state and the occurrences an "=" may still mark. Events count only between BeginAnalyze
 * and EndAnalyze, while list_ is set. Lists given back through ReleasePackageList fill the pools
 * that later analyses draw from.
 */
#include "perl/explorer/SymbolManager.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::u16string_view kMainPackage = u"main";

// The names must be in the order SortedInsert keeps, or the binary search misses entries.
bool SortedContains(const std::vector<std::u16string>& names, const std::u16string& name) {
  return std::binary_search(names.begin(), names.end(), name);
}

void SortedInsert(std::vector<std::u16string>& names, const std::u16string& name) {
  names.insert(std::upper_bound(names.begin(), names.end(), name), name);
}

// Ownership passes to the caller. A pooled symbol or package still carries its old name, so
// SetName must follow before it is inserted.
template <class T>
std::unique_ptr<T> TakeFromPool(std::vector<std::unique_ptr<T>>& pool) {
  if (pool.empty()) return std::make_unique<T>();
  std::unique_ptr<T> item = std::move(pool.back());
  pool.pop_back();
  return item;
}

}  // namespace

void TSymbolManager::Scope::Clear() {
  opening = 0;
  packageName.clear();
  locals.clear();
  mys.clear();
  loopVars.clear();
  loopState = 0;
  parenDepth = 0;
  occurrences.clear();
}

TSymbolManager::TSymbolManager() = default;
TSymbolManager::~TSymbolManager() = default;

void TSymbolManager::BeginAnalyze() {
  list_ = TakeFromPool(listPool_);
  depth_ = 0;
  PushScope(0);
  Current().packageName = kMainPackage;
  mode_ = TDeclarationMode::None;
  pending_ = PendingVariable{};
}

std::unique_ptr<TPackageList> TSymbolManager::EndAnalyze() {
  // Without a BeginAnalyze the caller still gets an empty list, not null.
  if (!list_) return std::make_unique<TPackageList>();
  // Files the last variable while the scope and the ordinal order still exist: Find searches by
  // that order, which the case-folded sorts below replace.
  EndStatement();
  depth_ = 0;
  for (int32_t i = 0; i < list_->Count(); ++i) {
    list_->Items(i).Vars.SortCaseFolded();
    list_->Items(i).Subs.SortCaseFolded();
  }
  list_->SortCaseFolded();
  // The move leaves list_ null, so further events return at once until the next BeginAnalyze.
  return std::move(list_);
}

void TSymbolManager::ReleasePackageList(std::unique_ptr<TPackageList> list) {
  if (!list) return;
  // TakeAll leaves each list empty, so pooled packages and lists come back without content; the
  // symbols need Recycle to drop their positions.
  for (auto& package : list->TakeAll()) {
    for (auto& variable : package->Vars.TakeAll()) {
      variable->Recycle();
      varPool_.push_back(std::move(variable));
    }
    for (auto& sub : package->Subs.TakeAll()) {
      sub->Recycle();
      subPool_.push_back(std::move(sub));
    }
    packagePool_.push_back(std::move(package));
  }
  listPool_.push_back(std::move(list));
}

void TSymbolManager::PushScope(char16_t opening) {
  // Popped scopes stay in scopes_ for reuse, so it grows only at a new greatest depth. Growing may
  // move the scopes and invalidate a Scope reference that a caller holds.
  if (depth_ == static_cast<int32_t>(scopes_.size())) scopes_.emplace_back();
  Scope& scope = scopes_[depth_];
  scope.Clear();
  scope.opening = opening;
  if (depth_ > 0) scope.packageName = scopes_[depth_ - 1].packageName;
  ++depth_;
}

// With "{" and then "[" open, a "}" removes both, so an unclosed inner bracket does not outlive
// its block.
void TSymbolManager::PopScope(char16_t opening) {
  // Until a scope of the matching bracket has gone; the first scope stays.
  while (depth_ > 1) {
    const char16_t removed = Current().opening;
    --depth_;
    if (removed == opening) break;
  }
}

void TSymbolManager::DeclarationStart(TDeclarationMode mode) {
  if (!list_) return;
  mode_ = mode;
}

void TSymbolManager::DeclarationEnd() {
  if (!list_) return;
  // A declaration that ends with the text still files its last variable as declared.
  CompletePending(0);
  mode_ = TDeclarationMode::None;
}

void TSymbolManager::ForLoop() {
  if (!list_) return;
  Scope& scope = Current();
  scope.loopState = 1;
  scope.parenDepth = 0;
  scope.loopVars.clear();
}

void TSymbolManager::ForeachLoop() {
  if (!list_) return;
  ForLoop();
  Current().loopState = 2;
}

void TSymbolManager::ContinueBlock() {
  if (!list_) return;
  // From 4 the continue block runs through 6 to 0, so the loop variable stays lexical inside it
  // and ends at its "}".
  if (Current().loopState == 8) Current().loopState = 4;
}

void TSymbolManager::Variable(const char16_t* text, int32_t length, int32_t offset) {
  if (!list_) return;
  // There is one pending slot, so the previous variable must be filed before it is overwritten.
  CompletePending(0);
  if (!analyzer_.Analyze(text, length) || analyzer_.VarName().size() <= 1) return;
  Scope& scope = Current();
  // Only "continue" may follow a foreach block and keep its loop variable lexical.
  if (scope.loopState == 8) scope.loopState = 0;
  pending_.active = true;
  pending_.varName = analyzer_.VarName();
  pending_.package = analyzer_.Package();
  pending_.singleDollar = analyzer_.Prefix() == u"$";
  pending_.offset = offset;
  // Between for or foreach and its "(", or inside the parentheses of a plain for.
  pending_.loopVar = ((scope.loopState == 1 || scope.loopState == 2) && scope.parenDepth == 0) ||
                     (scope.loopState == 1 && scope.parenDepth > 0);
  // In "for (my $i = 0; $i < $n; ...)" the first $i meets state 1 and becomes the loop variable;
  // state 3 then makes $n an ordinary use.
  if (pending_.loopVar) scope.loopState = 3;
  // In "foreach my $x (LIST)" the declaration covers the loop variable, not the list.
  pending_.undeclared = scope.loopState == 3 && scope.parenDepth > 0;
}

bool TSymbolManager::CompletePending(char16_t next) {
  if (!pending_.active) return false;
  pending_.active = false;
  std::u16string& name = pending_.varName;
  bool aggregate = false;
  // $x[0] is filed as @x and $x{k} as %x. With a longer prefix, as in $$x[0], the name stays $x,
  // because the subscript applies to what $x refers to.
  if (pending_.singleDollar && (next == u'[' || next == u'{')) {
    name[0] = next == u'[' ? u'@' : u'%';
    aggregate = true;
  }
  Scope& scope = Current();
  if (pending_.loopVar) {
    SortedInsert(scope.loopVars, name);
    return aggregate;
  }
  const bool hasPackage = !pending_.package.empty();
  switch (pending_.undeclared ? TDeclarationMode::None : mode_) {
    case TDeclarationMode::Local: {
      auto at = std::find_if(scope.locals.begin(), scope.locals.end(),
                             [this](const auto& entry) { return entry.first == pending_.package; });
      if (at == scope.locals.end()) at = scope.locals.insert(scope.locals.end(), {pending_.package, {}});
      SortedInsert(at->second, name);
      break;
    }
    case TDeclarationMode::My:
      if (!hasPackage) SortedInsert(scope.mys, name);
      break;
    case TDeclarationMode::Our:
      if (!hasPackage) RecordPackageVariable(pending_, name);
      break;
    case TDeclarationMode::None:
      RecordPackageVariable(pending_, name);
      break;
  }
  return aggregate;
}

// Only the first depth_ scopes are live; those above still hold names from closed brackets. Loop
// variables count only while their loop state is not 0.
bool TSymbolManager::IsLexical(const std::u16string& name) const {
  for (int32_t i = 0; i < depth_; ++i) {
    const Scope& scope = scopes_[i];
    if (SortedContains(scope.mys, name)) return true;
    if (scope.loopState != 0 && SortedContains(scope.loopVars, name)) return true;
  }
  return false;
}

bool TSymbolManager::IsLocal(const std::u16string& package, const std::u16string& name) const {
  for (int32_t i = 0; i < depth_; ++i)
    for (const auto& [localPackage, names] : scopes_[i].locals)
      if (localPackage == package && SortedContains(names, name)) return true;
  return false;
}

void TSymbolManager::RecordPackageVariable(const PendingVariable& variable, const std::u16string& name) {
  TPackage* package = nullptr;
  if (variable.package.empty()) {
    if (IsLexical(name)) return;
    package = &PackageFor(Current().packageName);
  } else {
    // After "local $Foo::x" in an open scope, further uses of $Foo::x are not recorded.
    if (IsLocal(variable.package, name)) return;
    package = list_->Find(variable.package);
    // A package is only made for "main": other qualified names may be anything.
    if (!package && variable.package == kMainPackage) package = &PackageFor(variable.package);
    if (!package) return;
  }
  TVarSymbol* symbol = package->Vars.Find(name);
  if (!symbol) {
    std::unique_ptr<TVarSymbol> made = TakeFromPool(varPool_);
    made->SetName(name);
    symbol = &package->Vars.Insert(std::move(made));
  }
  const TSymbolInfo at = Locate(variable.offset);
  TVarInfo info;
  info.Row = at.Row;
  info.Column = at.Column;
  symbol->Infos.push_back(info);
  // The index is kept rather than a pointer to the position, because Infos may reallocate as more
  // are added; the symbol itself stays put behind its unique_ptr.
  Current().occurrences.emplace_back(symbol, symbol->InfoCount() - 1);
}

TPackage& TSymbolManager::PackageFor(const std::u16string& name) {
  if (TPackage* found = list_->Find(name)) return *found;
  std::unique_ptr<TPackage> made = TakeFromPool(packagePool_);
  made->SetName(name);
  return list_->Insert(std::move(made));
}

TSymbolInfo TSymbolManager::Locate(int32_t offset) {
  TSymbolInfo at;
  // Without a handler the position stays at row 0, column 0.
  if (OnLocate) OnLocate(offset, at.Row, at.Column);
  return at;
}

void TSymbolManager::SubName(const char16_t* text, int32_t length, int32_t offset) {
  if (!list_) return;
  CompletePending(0);
  if (!text || length <= 0) return;
  name_.assign(text, length);
  TPackage& package = PackageFor(Current().packageName);
  TSubSymbol* symbol = package.Subs.Find(name_);
  if (!symbol) {
    std::unique_ptr<TSubSymbol> made = TakeFromPool(subPool_);
    made->SetName(name_);
    symbol = &package.Subs.Insert(std::move(made));
  }
  const TSymbolInfo at = Locate(offset);
  TSubInfo info;
  info.Row = at.Row;
  info.Column = at.Column;
  symbol->Infos.push_back(info);
}

void TSymbolManager::PackageName(const char16_t* text, int32_t length) {
  if (!list_ || !text || length <= 0) return;
  name_.assign(text, length);
  if (name_ == Current().packageName) return;
  // The pending variable still belongs to the old package, so it is filed before the name changes.
  // Only the current scope changes: a package named inside braces ends with them.
  EndStatement();
  Current().packageName = name_;
}

void TSymbolManager::Character(char16_t ch) {
  if (!list_) return;
  const bool aggregate = CompletePending(ch);
  Scope& scope = Current();
  switch (ch) {
    case u'[':
      PushScope(ch);
      break;
    case u'{':
      // In "$h{k} = 1" the occurrence of %h must survive the subscript so that the "=" after "}"
      // can mark it. Any other "{" drops the occurrences gathered so far.
      if (!aggregate) scope.occurrences.clear();
      if (scope.loopState == 4) scope.loopState = 6;
      if (scope.loopState == 5) scope.loopState = 7;
      PushScope(ch);
      break;
    case u']':
      PopScope(u'[');
      break;
    case u'}': {
      PopScope(u'{');
      // Fetched again after the pop, since scope still refers to the inner scope. A foreach block
      // goes from 7 to 8, where its variable waits for a possible continue.
      int32_t& loopState = Current().loopState;
      if (loopState == 6) loopState = 0;
      if (loopState == 7) loopState = 8;
      break;
    }
    case u'(':
      ++scope.parenDepth;
      break;
    case u')':
      // Only the outermost ")" moves the loop on, and an unmatched one is ignored.
      if (scope.parenDepth > 0 && --scope.parenDepth == 0) {
        if (scope.loopState == 1) scope.loopState = 4;
        if (scope.loopState == 2 || scope.loopState == 3) scope.loopState = 5;
      }
      break;
    case u'=':
      // Subscript variables sit in the inner scope's occurrences, so "$x[$i] = 1" marks @x but not
      // $i.
      for (const auto& [symbol, index] : scope.occurrences) symbol->Infos[index].Kind = TVarInfo::kAssigned;
      scope.occurrences.clear();
      break;
    default:
      EndStatementTail();
      break;
  }
}

void TSymbolManager::EndStatement() {
  if (!list_) return;
  CompletePending(0);
  EndStatementTail();
}

void TSymbolManager::EndStatementTail() {
  Scope& scope = Current();
  if (scope.loopState == 8) scope.loopState = 0;
  // Inside parentheses a comma keeps the occurrences, so in "($a, $b) = f()" the "=" marks both
  // variables.
  if (scope.parenDepth == 0) scope.occurrences.clear();
}

}  // namespace qm
