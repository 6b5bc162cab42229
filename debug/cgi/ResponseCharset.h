// How a response's body is to be read: the media type and character set its header names, the
// character set an HTML page names itself, and the mark that makes the engine read a page from
// its file in a given character set.
#pragma once

#include <string>
#include <string_view>

#include "foundation/CharCode.h"

namespace qm {

// The media type of a content type value, in lower case without blanks: "text/html".
std::string ContentMediaType(std::string_view contentType);
// The value of the content type's "charset" parameter, quotes removed; empty when it has none.
std::string ContentCharset(std::string_view contentType);
// The character code a charset name stands for: the names of the seven codes and their usual
// aliases ("Shift_JIS", "x-sjis", "EUC-JP", "ISO-2022-JP", "UTF-8", "UTF-16LE", ...), any case.
bool CharCodeOfCharset(std::string_view charset, TCharCode& code);
// Whether a page decides its own character set: a byte order mark, or a <meta> naming a charset
// within the first 1024 bytes, where the engine looks for one.
bool PageNamesItsCharset(std::string_view page);
// The page with <meta charset="charset"> put before everything but a leading document type
// declaration, which must stay first or the page is laid out in the old quirks mode.
std::string WithCharsetMeta(std::string_view page, std::string_view charset);

}  // namespace qm
