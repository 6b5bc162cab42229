/*
 * Keeps the conditions numbered as the module numbers them: a condition's index is its position in
 * items_, and the update and delete commands name it by that number alone. Each change is made
 * here first and sent only while a session runs.
 */
#include "debug/session/BreakPointCondition.h"

#include "debug/DebugFrame.h"
#include "debug/session/BreakPointList.h"

namespace qm {

TBPExpression* TExpressionList::Append(TBreakPoint& breakPoint, std::string text) {
  auto* expression = new TBPExpression(*this, breakPoint, std::move(text), Count());
  items_.push_back(expression);
  int64_t lost = 0;
  if (list_->Active())
    list_->Send(TDebugCommand(kCommandAddBreak).Text(list_->ConditionBytes(expression->text_, lost)));
  return expression;
}

bool TExpressionList::SetText(TBPExpression& expression, std::string text) {
  if (expression.text_ == text) return false;
  expression.text_ = std::move(text);
  int64_t lost = 0;
  if (!expression.text_.empty() && list_->Active())
    list_->Send(TDebugCommand(kCommandUpdateBreak)
                    .Integer(expression.index_)
                    .Text(list_->ConditionBytes(expression.text_, lost)));
  return true;
}

void TExpressionList::Remove(TBPExpression& expression) {
  const int32_t index = expression.index_;
  // After Clear an expression still carries its old index, so the slot is checked to hold this
  // very expression before anything is erased or sent.
  if (index < 0 || index >= Count() || items_[static_cast<size_t>(index)] != &expression) return;
  items_.erase(items_.begin() + index);
  // With conditions 0, 1 and 2, removing 1 turns the old 2 into 1.
  for (int32_t i = index; i < Count(); ++i) items_[static_cast<size_t>(i)]->index_ = i;
  expression.index_ = -1;
  if (list_->Active()) list_->Send(TDebugCommand(kCommandDeleteBreak).Integer(index));
}

void TExpressionList::Clear() {
  items_.clear();
  if (list_->Active()) list_->Send(TDebugCommand(kCommandClearBreaks));
}

}  // namespace qm
