// Number-column drawers: the line number of a row, right-aligned against the column's rule.
#pragma once

#include <cstdint>
#include <string>

#include <QFont>

#include "editor/draw/MOXDraw.h"
#include "editor/draw/MOXDrawParam.h"
#include "platform/gui/Color.h"

namespace qm {

class TNumberDraw : public TMOXDrawOn<TKernelNumberDrawer> {
public:
  // Paints the column NumberLeft .. NumberLeft + NumberWidth of the row, the number only when
  // withNumber (rows that continue a wrapped line show none).
  virtual void Paint(const TMOXDrawParam& param, bool withNumber) = 0;
};

class TNumberDrawStd : public TNumberDraw {
public:
  TNumberDrawStd();

  void Paint(const TMOXDrawParam& param, bool withNumber) override;
  // 1 for 0, otherwise the decimal digits of lineCount plus one.
  int32_t DigitCount(int32_t lineCount) override;
  // digits times the width of "0", plus 2.
  int32_t ColumnWidth(int32_t digits) override;

  TColor NumberColor() const { return numberColor_; }

private:
  TColor numberColor_ = 0x000000;
  int32_t topMargin_ = 0;
  QFont font_;
};

// Decimal digits, "-" before negative values.
std::u16string DecimalText(int32_t value);

}  // namespace qm
