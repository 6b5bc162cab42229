/*
 * Renders a package list as one string that can be compared whole. Both renderers walk the
 * packages in list order, variables before subroutines, and put the positions from Places after
 * each symbol's name; one keeps everything on a single line, the other gives each symbol its own.
 */
#include "tests/perl/support/SymbolRender.h"

namespace qm::test {

namespace {

std::string Places(const TSymbol& symbol) {
  std::string out;
  for (int32_t i = 0; i < symbol.InfoCount(); ++i) {
    const TSymbolInfo& info = symbol.GetInfo(i);
    out += " " + std::to_string(info.Row) + ":" + std::to_string(info.Column);
    // The pointer form of dynamic_cast gives null for an info of another type, which then prints
    // its position without the mark.
    if (const auto* var = dynamic_cast<const TVarInfo*>(&info); var && var->Kind == TVarInfo::kAssigned) out += "=";
  }
  return out;
}

}  // namespace

std::string RenderModel(const TPackageList& packages) {
  std::string out;
  for (int32_t p = 0; p < packages.Count(); ++p) {
    const TPackage& package = packages.Items(p);
    if (!out.empty()) out += " ";
    out += package.GetName() + "{";
    std::string body;
    // body starts empty for each package, so its first entry gets no separator, whether that is a
    // variable or a subroutine.
    for (int32_t i = 0; i < package.Vars.Count(); ++i)
      body += (body.empty() ? "" : "; ") + package.Vars.Items(i).GetName() + Places(package.Vars.Items(i));
    for (int32_t i = 0; i < package.Subs.Count(); ++i)
      body += (body.empty() ? "sub " : "; sub ") + package.Subs.Items(i).GetName() + Places(package.Subs.Items(i));
    out += body + "}";
  }
  return out;
}

std::string RenderModelLines(const TPackageList& packages) {
  std::string out;
  for (int32_t p = 0; p < packages.Count(); ++p) {
    const TPackage& package = packages.Items(p);
    out += "package " + package.GetName() + "\n";
    for (int32_t i = 0; i < package.Vars.Count(); ++i)
      out += "  " + package.Vars.Items(i).GetName() + Places(package.Vars.Items(i)) + "\n";
    for (int32_t i = 0; i < package.Subs.Count(); ++i)
      out += "  sub " + package.Subs.Items(i).GetName() + Places(package.Subs.Items(i)) + "\n";
  }
  return out;
}

}  // namespace qm::test
