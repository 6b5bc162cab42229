// The shortcut map keyed by command code, and shortcut files.
#include "ui/ShortCutData.h"

#include "platform/os/AtomicFile.h"
#include "platform/rtl/FileStream.h"
#include "ui/ShortCutMgrError.h"

namespace qm {

void TShortCutData::LoadFromFile(const std::filesystem::path& fileName) {
  TFileStream file(fileName, TFileMode::OpenRead);
  const int64_t size = file.GetSize();
  // Checked here, ahead of LoadFromStream, so that the error can name the file and an oversized
  // one is refused before its contents are read. A file of exactly kMaxShortCutImageSize passes.
  if (size > kMaxShortCutImageSize)
    throw EShortCutMgrError::Fmt(kShortCutFileTooLarge, fileName.string(), static_cast<long long>(size),
                                 static_cast<long long>(kMaxShortCutImageSize));
  LoadFromStream(file);
}

void TShortCutData::SaveToFile(const std::filesystem::path& fileName) const {
  SaveFileAtomically(fileName, [this](TStream& stream) { SaveToStream(stream); });
}

}  // namespace qm
