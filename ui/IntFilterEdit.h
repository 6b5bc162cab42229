// An integer edit with its own key filter: digits are appended, "-" starts an empty field,
// Backspace takes the last character, and Enter or leaving the field takes the typed number
// into the range. The clipboard always carries the whole number.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/NumFilterEdit.h"

namespace qm {

class TIntFilterEdit : public TNumFilterEdit {
public:
  explicit TIntFilterEdit(QWidget* parent = nullptr);

  // Reading takes typed text first.
  int32_t Number();
  void SetNumber(int32_t number);
  int32_t Min() const { return min_; }
  // A minimum above the maximum moves the maximum up to it; the number is clamped again.
  void SetMin(int32_t min);
  int32_t Max() const { return max_; }
  // A maximum below the minimum moves the minimum down to it.
  void SetMax(int32_t max);
  int32_t SmallChange() const { return smallChange_; }
  void SetSmallChange(int32_t change) { smallChange_ = change; }
  int32_t LargeChange() const { return largeChange_; }
  void SetLargeChange(int32_t change) { largeChange_ = change; }
  // Left, right or centre.
  Qt::Alignment Alignment() const { return alignment(); }
  void SetAlignment(Qt::Alignment alignment) { setAlignment(alignment); }
  // The text was changed by keys and is not yet the number.
  bool Typed() const { return typed_; }

  // Each reads the number first and clamps the result to Min..Max.
  void StepDown() override;
  void StepUp() override;
  void PageDown() override;
  void PageUp() override;

  // Whenever the number changes.
  std::function<void()> OnChange;

  // The integer in the text, or false when it holds none (empty, "-", or beyond 32 bits).
  static bool ParseInteger(const QString& text, int32_t& number);

protected:
  void DoCopy(bool& allow) override;
  void DoCut(bool& allow) override;
  void DoPaste(bool& allow) override;

  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

private:
  void SetValue(int64_t value);
  void StepBy(int64_t change);
  void TakeTyped();
  void ShowNumber();
  void SetTypedText(const QString& text);

  int32_t number_ = 0;
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t smallChange_ = 1;
  int32_t largeChange_ = 10;
  bool typed_ = false;
};

}  // namespace qm
