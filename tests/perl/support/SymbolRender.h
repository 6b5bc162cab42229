// The symbol model as text: "main{$x 0:3= 2:4; sub foo 1:4} Foo{...}", rows and columns 0-based,
// "=" after an assigned occurrence.
#pragma once

#include <string>

#include "perl/explorer/SymbolModel.h"

namespace qm::test {

std::string RenderModel(const TPackageList& packages);
// One symbol a line, for golden files.
std::string RenderModelLines(const TPackageList& packages);

}  // namespace qm::test
