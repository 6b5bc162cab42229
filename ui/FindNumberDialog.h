// The line-number dialog as a component: the owner sets the valid range, calls Execute and, when
// it returns true, reads the number entered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace qm {

class TFindNumberDialog : public TComponent {
public:
  explicit TFindNumberDialog(TComponent* owner = nullptr);

  // Shows the form modally; true when a number within Min..Max was entered.
  virtual bool Execute();

  // Offered in the number's drop-down list.
  const std::vector<std::string>& History() const { return history_; }
  void SetHistory(const std::vector<std::string>& lines) { history_ = lines; }
  int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(int32_t context) { helpContext_ = context; }
  int32_t Min() const { return min_; }
  void SetMin(int32_t min) { min_ = min; }
  int32_t Max() const { return max_; }
  void SetMax(int32_t max) { max_ = max; }
  int32_t Number() const { return number_; }
  void SetNumber(int32_t number) { number_ = number; }

private:
  std::vector<std::string> history_;
  int32_t helpContext_ = 0;
  int32_t min_ = 0;
  int32_t max_ = 0;
  int32_t number_ = 0;
};

}  // namespace qm
