// Builds the symbol model from the tokenizer's events: keeps the scopes of brackets and
// braces with their package, lexical and loop variables, decides which variables are package
// variables, records them and the subroutines with their positions, and pools every object so
// that repeated analyses allocate little.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "perl/explorer/SymbolModel.h"
#include "perl/explorer/VarAnalyzer.h"
#include "platform/rtl/Method.h"

namespace qm {

enum class TDeclarationMode : int32_t { None = 0, Local = 1, My = 2, Our = 3 };

class TSymbolManager {
public:
  // Converts a text offset to a position.
  using TLocateEvent = TMethod<void(int32_t offset, int32_t& row, int32_t& column)>;

  TSymbolManager();
  ~TSymbolManager();
  // Deleted so that the pools are never shared.
  TSymbolManager(const TSymbolManager&) = delete;
  TSymbolManager& operator=(const TSymbolManager&) = delete;

  // Starts a list to fill, with one scope whose package is "main".
  void BeginAnalyze();
  // Completes the pending statement, sorts and hands out the list; the manager keeps no reference.
  std::unique_ptr<TPackageList> EndAnalyze();
  // Takes back a list returned earlier, to reuse its objects; null is ignored.
  void ReleasePackageList(std::unique_ptr<TPackageList> list);

  void DeclarationStart(TDeclarationMode mode);
  void DeclarationEnd();
  void ForLoop();
  void ForeachLoop();
  void ContinueBlock();
  void Variable(const char16_t* text, int32_t length, int32_t offset);
  void SubName(const char16_t* text, int32_t length, int32_t offset);
  void PackageName(const char16_t* text, int32_t length);
  // Brackets, "(", ")", "=" and ";"; any other character ends the statement.
  void Character(char16_t ch);
  void EndStatement();

  TLocateEvent OnLocate;

private:
  struct Scope {
    char16_t opening = 0;
    std::u16string packageName;
    // Local variables by package part (empty when they have none), names sorted.
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> locals;
    std::vector<std::u16string> mys;
    std::vector<std::u16string> loopVars;
    // 1 after for, 2 after foreach, 3 after its loop variable, 4 and 5 after the closing
    // parenthesis, 6 and 7 inside the loop's block, 8 after a foreach block (continue may follow).
    int32_t loopState = 0;
    int32_t parenDepth = 0;
    // Package-variable occurrences of the current statement: an "=" marks them assigned.
    std::vector<std::pair<TVarSymbol*, int32_t>> occurrences;
    void Clear();
  };

  struct PendingVariable {
    bool active = false;
    std::u16string varName;
    std::u16string package;
    bool singleDollar = false;
    bool loopVar = false;
    bool undeclared = false;
    int32_t offset = 0;
  };

  Scope& Current() { return scopes_[depth_ - 1]; }
  void PushScope(char16_t opening);
  void PopScope(char16_t opening);
  // Files the pending variable, followed by next; true when it became an aggregate.
  bool CompletePending(char16_t next);
  void RecordPackageVariable(const PendingVariable& variable, const std::u16string& name);
  bool IsLexical(const std::u16string& name) const;
  bool IsLocal(const std::u16string& package, const std::u16string& name) const;
  TPackage& PackageFor(const std::u16string& name);
  TSymbolInfo Locate(int32_t offset);
  void EndStatementTail();

  std::vector<Scope> scopes_;
  int32_t depth_ = 0;
  std::unique_ptr<TPackageList> list_;
  TDeclarationMode mode_ = TDeclarationMode::None;
  PendingVariable pending_;
  TVarAnalyzer analyzer_;
  std::u16string name_;

  std::vector<std::unique_ptr<TPackage>> packagePool_;
  std::vector<std::unique_ptr<TVarSymbol>> varPool_;
  std::vector<std::unique_ptr<TSubSymbol>> subPool_;
  std::vector<std::unique_ptr<TPackageList>> listPool_;
};

}  // namespace qm
