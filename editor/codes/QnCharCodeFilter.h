// Turns a whole byte string into UTF-16 text in a given or detected character code, as the
// debugger's watch values need. Keeps one converter per code, made on first use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor/codes/TextReadCoverter.h"
#include "foundation/CharCode.h"

namespace qm {

class TCustomQnCharCodeFilter {
public:
  TCustomQnCharCodeFilter();
  virtual ~TCustomQnCharCodeFilter();
  TCustomQnCharCodeFilter(const TCustomQnCharCodeFilter&) = delete;
  TCustomQnCharCodeFilter& operator=(const TCustomQnCharCodeFilter&) = delete;

  // Shift_JIS, JIS, EUC-JP or UTF-8 without mark; unknown when none fits.
  static TCharCode DetectCharCode(std::string_view bytes);
  // Detects the code, then converts.
  std::u16string ConvertText(std::string_view bytes);
  // Codes 0 and 7 read as UTF-8 without mark. Empty when the code's converter cannot be made.
  std::u16string ConvertTextFrom(std::string_view bytes, TCharCode code);

protected:
  // The bytes the converter reads now.
  std::string_view Source;

private:
  TTextReadCoverter* ConverterOf(TCharCode code);
  static int32_t ReadSource(void* self, void* buffer, int32_t count);

  std::array<std::unique_ptr<TTextReadCoverter>, kCharCodeCount> converters_;
};

class TQnCharCodeFilter : public TCustomQnCharCodeFilter {};

// The program's one filter, made on first use; for the GUI thread.
TQnCharCodeFilter& QnCharCodeFilter();

}  // namespace qm
