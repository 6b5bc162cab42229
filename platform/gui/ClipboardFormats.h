// Format numbers and the MIME types that carry them on the desktop. Text in either standard
// format travels as UTF-8 "text/plain", file lists as "text/uri-list", and each format
// registered by name as a MIME type of our own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace qm {

inline constexpr char kPrivateMimePrefix[] = "application/x-quarnel-mill-";

// A number from 0xC000 that every caller asking with the same name (without regard to case)
// gets; 0 for an empty name or when the numbers are used up.
uint16_t RegisterClipboardFormat(std::string_view name);
// The name a number was registered with; empty for the standard formats.
std::string ClipboardFormatName(uint16_t format);

// The MIME type of a format; empty when it has none.
QString MimeTypeOfFormat(uint16_t format);
// The formats a MIME type carries, best first; a private type only when its name is registered.
std::vector<uint16_t> FormatsOfMimeType(const QString& mimeType);

}  // namespace qm
