// The window's handle on its document as a whole: line access, text, loading and saving, the
// update and undo brackets, the modified flag, and the document's stored form.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>

#include "editor/control/MOXKernel.h"
#include "editor/document/MOXDocReader.h"
#include "editor/document/MOXDocument.h"
#include "editor/document/StreamProcs.h"
#include "platform/rtl/Stream.h"

namespace qm {

class TMOXDocInterface : public TObject {
public:
  // The stored binary property: a 32-bit signed character count, then that many UTF-16LE units,
  // line ends as the document keeps them.
  static constexpr const char* kPropertyName = "Document";
  // The most characters the property can hold: its bytes must fit a 32-bit length.
  static constexpr int64_t kMaxStoredChars = (INT32_MAX - 4) / 2;

  // The kernel must outlive the interface.
  explicit TMOXDocInterface(TMOXKernel& kernel) : kernel_(kernel) {}
  // Deleted because the interface stands for one kernel's document.
  TMOXDocInterface(const TMOXDocInterface&) = delete;
  TMOXDocInterface& operator=(const TMOXDocInterface&) = delete;

  TMOXKernel& Kernel() const { return kernel_; }

  // Line records (display rows), not logical lines.
  int32_t GetLineCount() const { return Document().LineCount(); }
  // UTF-16 units of the whole text, line ends included.
  int64_t GetCharCount() const { return Document().CharCount(); }
  // Without its line end; an index outside the document raises EMOXDocumentError.
  int32_t GetLineLength(int32_t index) const;
  // Copies at most bufLen units of the range and returns how many; without a buffer, the
  // range's length.
  int64_t GetText(TLinePosition start, TLinePosition end, char16_t* buffer, int64_t bufLen) const {
    return Document().GetText(start, end, buffer, bufLen);
  }
  // The whole text, line ends included, in pieces (counts in bytes).
  void GetAllText(TWriteProc writeProc, void* data) const;
  // Moves across line ends, a two-unit end whole or not at all; false when the move stopped
  // short of count units (at either end of the document or before a line end).
  bool MovePosition(TLinePosition pos, int32_t count, TLinePosition& newPos) const;
  // Points the reader at this document and hands it back.
  template <std::derived_from<TMOXRawDocReader> Reader>
  Reader& AttachReader(Reader& reader) const {
    reader.SetDocument(&Document());
    return reader;
  }

  // False on any failure; a failed load leaves one empty line.
  bool LoadFromFile(const std::filesystem::path& fileName, TCharCode charCode, TCharCode defaultCode,
                    TTextReadCoverterClass converterClass = nullptr) {
    return Document().LoadFromFile(fileName, charCode, defaultCode, converterClass);
  }
  bool SaveToFile(const std::filesystem::path& fileName, TCharCode charCode,
                  TTextWriteCoverterClass converterClass = nullptr) {
    return Document().SaveToFile(fileName, charCode, converterClass);
  }
  void Clear() { Document().Clear(); }

  bool GetModified() const { return kernel_.GetModified(); }
  void ClearModified() { kernel_.ClearModified(); }
  void BeginUpdate() { kernel_.BeginUpdate(); }
  void EndUpdate() { kernel_.EndUpdate(); }
  void BeginUndoGroup() { kernel_.BeginUndoGroup(); }
  void EndUndoGroup() { kernel_.EndUndoGroup(); }

  // Stored form. The list holds the property only when the document has a character.
  void WriteProperties(TStream& stream) const;
  // Reads a list written by WriteProperties. A malformed list, another property, or a count
  // that disagrees with the property's bytes raises EReadError and changes nothing.
  void ReadProperties(TStream& stream);
  // The property's data. A text beyond kMaxStoredChars raises EWriteError and writes nothing.
  void WriteData(TStream& stream) const;
  // Inserts the stored text at the start of the document. A count below 0 or beyond the bytes
  // left in the stream raises EReadError and changes nothing. The undo history is not told:
  // the text is meant for a document that is being set up.
  void ReadData(TStream& stream);

  // Replaces dest's text by a copy of this one's, line ends included; dest may be this.
  void AssignTo(TMOXDocInterface& dest) const;

private:
  TMOXDocument& Document() const { return kernel_.Document(); }
  void InsertStored(int32_t count, TReadProc readProc, void* data);

  TMOXKernel& kernel_;
};

}  // namespace qm
