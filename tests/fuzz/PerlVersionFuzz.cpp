// What an interpreter printed for `$]`, as the about dialog reads its version: any bytes give
// either nothing or "Perl Version <major>.<minor>" with the numbers written in the output's first
// digits, and what follows those digits changes nothing.
#include <string>

#include "ide/dialogs/PerlVersionText.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

bool IsVersionText(const std::string& text) {
  constexpr std::string_view prefix = "Perl Version ";
  if (text.rfind(prefix, 0) != 0) return false;
  const std::string_view numbers = std::string_view(text).substr(prefix.size());
  const size_t point = numbers.find('.');
  if (point == 0 || point == std::string_view::npos || point > 3) return false;
  const std::string_view minor = numbers.substr(point + 1);
  if (minor.empty() || minor.size() > 3) return false;
  for (size_t i = 0; i < numbers.size(); ++i)
    if (i != point && (numbers[i] < '0' || numbers[i] > '9')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::fuzz;
  const std::string_view output(reinterpret_cast<const char*>(data), size);
  const std::string text = qm::PerlProductTextOf(output);
  if (text.empty()) return 0;
  Check(IsVersionText(text), "a version is two numbers of up to three digits", Shown(output) + " -> " + text);
  const size_t used = output.find('.') + 4;
  Check(used <= output.size(), "the version's digits lie inside the output", Shown(output));
  const std::string_view version = output.substr(0, used);
  Check(qm::PerlProductTextOf(version) == text, "what follows the version changes nothing", Shown(output));
  Check(qm::PerlProductTextOf(std::string(version) + "\n") == text, "a line end after the version changes nothing",
        Shown(output));
  return 0;
}
