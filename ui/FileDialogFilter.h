// A dialog's filter as the IDE writes it, "description|p1;p2|description|p3", in the form of
// Qt's name filters, "description (p1 p2)".
#pragma once

#include <string>

#include <QStringList>

namespace qm {

// One name filter per description and pattern pair, in order, so that the filter index
// (1-based) names the same entry in both forms. "*.*" becomes "*", which on Linux also matches
// names without a dot; a pair without patterns matches every file; a description left without
// its patterns at the end is dropped.
QStringList FileDialogNameFilters(const std::string& filter);

}  // namespace qm
