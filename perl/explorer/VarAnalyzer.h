// Splits the text of a variable token into its sigil, package and name: $Foo::bar gives the
// package Foo and the name $bar, $#list gives @list, $::y gives main.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class TVarAnalyzer {
public:
  // False when the text does not begin with "$", "@", "%" or "#".
  bool Analyze(const char16_t* text, int32_t length);

  // The run of "$", "@", "%" and "#" at the start.
  const std::u16string& Prefix() const { return prefix_; }
  // Empty when the variable names no package.
  const std::u16string& Package() const { return package_; }
  // The last sigil ("#" read as "@") and the name.
  const std::u16string& VarName() const { return varName_; }

private:
  std::u16string prefix_;
  std::u16string package_;
  std::u16string varName_;
};

}  // namespace qm
