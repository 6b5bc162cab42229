// The conditions of the breakpoints in the module's order: condition i is the module's
// condition i, so deleting one renumbers those after it, as the module does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Object.h"

namespace qm {

class TBreakPoint;
class TBreakPointList;
class TExpressionList;

class TBPExpression : public TObject {
public:
  TBPExpression(TExpressionList& owner, TBreakPoint& breakPoint, std::string text, int32_t index)
      : owner_(&owner), breakPoint_(&breakPoint), text_(std::move(text)), index_(index) {}

  const std::string& Text() const { return text_; }
  TBreakPoint& BreakPoint() const { return *breakPoint_; }
  int32_t Index() const { return index_; }

private:
  friend class TExpressionList;
  TExpressionList* owner_;
  TBreakPoint* breakPoint_;
  std::string text_;
  int32_t index_;
};

class TExpressionList : public TObject {
public:
  explicit TExpressionList(TBreakPointList& list) : list_(&list) {}

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TBPExpression& Items(int32_t index) const { return *items_[static_cast<size_t>(index)]; }

  // Appends a condition for breakPoint (which owns it); "ADDB" while a session runs.
  TBPExpression* Append(TBreakPoint& breakPoint, std::string text);
  // A changed text is sent as "UPDB" while a session runs; an empty one is left to the caller to
  // free. False when the text is the same.
  bool SetText(TBPExpression& expression, std::string text);
  // Takes the condition out of the list and renumbers the later ones; "DELB" while a session runs.
  void Remove(TBPExpression& expression);
  // Forgets every condition (their breakpoints free them); "CLRB" while a session runs.
  void Clear();

private:
  TBreakPointList* list_;
  std::vector<TBPExpression*> items_;
};

}  // namespace qm
