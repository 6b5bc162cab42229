// A kernel font of 8 by 16 pixel cells, CJK ideographs two cells wide, whose handle is a real
// font, for tests that paint.
#pragma once

#include <cstdint>
#include <string>

#include <QFont>

#include "editor/control/KernelFont.h"

namespace qm::test {

class QtFixedFont : public TKernelFont {
public:
  QtFixedFont() { font_.setPixelSize(12); }
  void Apply(const std::string&) override {}
  TKernelFontMetrics Metrics() override { return {16, 8, 8}; }
  intptr_t Handle() override { return reinterpret_cast<intptr_t>(&font_); }
  int32_t GetCharWidth(char16_t ch) override { return ch >= 0x4E00 && ch <= 0x9FFF ? 16 : 8; }

private:
  QFont font_;
};

}  // namespace qm::test
