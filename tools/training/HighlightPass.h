// What the highlighting benchmark times and the profile's training runs alike: Perl text cut
// where its data begins, and every line of a document tokenized and coloured as painting does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qm {

class TMOXDocument;
class TPerlParserPackage;

// The file's text up to its first line that is exactly __END__ or __DATA__ (data or POD follows,
// which other highlighters do not take as code); empty when it cannot be read.
std::string CodeBeforeData(const std::filesystem::path& file);

// Tokenizes every line from its stored words and colours it into an attribute array, as the
// painter does; returns a checksum of the attributes, so that none of the work can be left out.
uint64_t ColourEveryLine(TMOXDocument& document, TPerlParserPackage& package);

}  // namespace qm
