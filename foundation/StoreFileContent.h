// What the first bytes of a project or desktop file say about it before it is read: text the
// store can read, text in a code it cannot read (UTF-16 or UTF-32), or no text at all. Such a
// file would read as empty and a later save would replace it.
#pragma once

#include <string_view>

namespace qm {

enum class TStoreFileContent { Readable, ForeignCode, NoStoreText };

// Judges the file by its head (the first bytes; 64 KiB are plenty). An empty head is readable.
TStoreFileContent JudgeStoreFileHead(std::string_view head);

}  // namespace qm
