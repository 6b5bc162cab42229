// The editor's text: the paged line store plus loading and saving in any character code, the
// conversion of positions, text extraction, the one replace primitive through which every edit
// passes, notifications to the owner, and the per-line drive of a parser package.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/codes/TextReadCoverter.h"
#include "editor/codes/TextWriteCoverter.h"
#include "editor/document/ChCodeDef.h"
#include "editor/document/DocumentFileReport.h"
#include "editor/document/DocumentList.h"
#include "editor/document/MOXDocumentError.h"
#include "editor/document/MOXDocumentEvents.h"
#include "editor/document/ParseProcessor.h"
#include "editor/document/ReplaceRowList.h"
#include "editor/document/StreamProcs.h"
#include "editor/parse/TokenParseProcesser.h"
#include "editor/parse/TokenRun.h"
#include "platform/rtl/Object.h"

namespace qm {

class TMOXParserPackage;
class TReplaceSource;
class TReplaceStager;
class TTokenParseProcesser;

class TMOXDocument : public TDocumentList, public TObject {
public:
  // A replace whose kept and new text stays within this many characters works in memory.
  static constexpr int64_t kInMemoryLimit = 65536;
  // A streaming replace that fills this many rows reports its progress.
  static constexpr int64_t kRowFillReportRows = 32768;

  explicit TMOXDocument(const TDocumentListSizes& sizes = {});
  ~TMOXDocument() override;

  TDocumentNotifyEvent OnNotify;
  TDocumentIOEvent OnIO;
  TProcessEvent OnProcess;
  // Bytes that DetectCharCode examines; 0 or less: the whole file.
  int32_t DetectLimit = 0;

  // Characters of the document, line ends included.
  int64_t CharCount() const { return charCount_; }
  // Line ends of the document, the end-of-document mark not counted.
  int32_t LogicalLineCount() const { return logicalLineCount_; }
  bool Loading() const { return loading_; }
  // Goes up with every notification, so a reader can tell that the text may have changed.
  uint64_t ChangeStamp() const { return changeStamp_; }
  // The row breaker; the kernel sets its layout and flags, then calls Rebuild.
  TParseProcessor& Processor() { return processor_; }

  // Positions. Check* raise EMOXDocumentError.
  void CheckLinePosition(const TLinePosition& pos);
  // Also accepts an offset inside or after the line's end characters.
  void CheckLinePositionEx(const TLinePosition& pos);
  void ClampPosition(TLinePosition& pos);
  // Returns the characters moved; a line end is crossed whole or not at all.
  int32_t MovePosition(TLinePosition pos, int32_t delta, TLinePosition& newPos);
  // The end of the last line.
  TLinePosition EndPosition();

  // Copies at most maxLen units of the range, line ends included, and returns how many.
  int64_t GetText(TLinePosition start, TLinePosition end, char16_t* buffer, int64_t maxLen);
  // The characters of the range, line ends included.
  int64_t GetText(TLinePosition start, TLinePosition end);
  // Hands the range to writeProc in pieces (counts in bytes of UTF-16LE); returns the
  // characters handed over. Either end may lie inside a two-character line end.
  int64_t ReadText(TLinePosition start, TLinePosition end, TWriteProc writeProc, void* data);

  // The replace primitive. From a converter, size is the byte count of its source and at most
  // that many units are taken; from a reader, size is the characters to insert, all of which it
  // must deliver. newEnd receives the position after the new text.
  void ReplaceText(TLinePosition start, TLinePosition end, TLinePosition& newEnd, int64_t size,
                   TTextReadCoverter& converter);
  void ReplaceText(TLinePosition start, TLinePosition end, TLinePosition& newEnd, int64_t size, TReadProc readProc,
                   void* data);
  void InsertText(TLinePosition pos, TLinePosition& newEnd, int64_t size, TTextReadCoverter& converter);
  void InsertText(TLinePosition pos, TLinePosition& newEnd, int64_t size, TReadProc readProc, void* data);

  // One empty line; tells the owner to drop everything row-based (undo, markers).
  void Clear();
  // Breaks every line into rows again after a change of layout. The text stays, and the owner
  // hears one change record per logical line whose row count changed (in the order a marker
  // list applies them), then one for the whole document, never the clear notification.
  void Rebuild();

  // Not owned; nullptr detaches.
  void SetParserPackage(TMOXParserPackage* package);
  TMOXParserPackage* ParserPackage() const { return package_; }
  // Tokenizes one row from its stored words into at most capacity runs; returns their number.
  int32_t ParseLine(int32_t line, uint32_t nextStartWord, TTokenRun* runs, int32_t capacity);

  bool LoadFromFile(const std::filesystem::path& fileName, TCharCode charCode, TCharCode defaultCode,
                    TTextReadCoverterClass converterClass = nullptr);
  bool SaveToFile(const std::filesystem::path& fileName, TCharCode charCode,
                  TTextWriteCoverterClass converterClass = nullptr);
  // The analyzer's guess; without one, defaultCode, and UTF-8 when that is ccUnknown too.
  TCharCode DetectCharCode(const std::filesystem::path& fileName, TCharCode defaultCode, int32_t limit);
  // What the last load read as the substitution unit; First is a byte offset in the file.
  const TSubstitutions& LoadSubstitutions() const { return loadSubstitutions_; }
  // What the last save wrote as the substitution byte.
  const TSaveSubstitutions& SaveSubstitutions() const { return saveSubstitutions_; }
  // What a save in that code would write as the substitution byte, found without writing;
  // raises ETextCoverterError when the code's converter cannot be made.
  TSaveSubstitutions CheckSave(TCharCode charCode, TTextWriteCoverterClass converterClass = nullptr);
  // The error of the last load or save; empty after one that succeeded.
  const TFileError& LastFileError() const { return fileError_; }

  // For parser packages: analyses one row (its text paged in) and writes back the words, and
  // the callback through which tokens that span rows mark them.
  void AnalyzeRow(TTokenParseProcesser& processer, int32_t line);
  TTokenCallback TokenCallback();

private:
  struct TAffectedRange {
    int32_t FirstRow = 0;
    int32_t LastRow = 0;
    int64_t Kept = 0;
    int64_t Tail = 0;
    TLineEndKind EndKind = kEndOfDocument;
  };

  void NotifyOwner(TDocumentNotify code, intptr_t param = 0);
  void NotifyIO(TDocumentIO code);
  void CheckPosition(const char* operation, const TLinePosition& pos, bool withEnd);

  // Replace (MOXDocumentReplace.cpp).
  // rewrapFrom: the rows of each logical line before a rebuild, to report the change line by line;
  // keepApart: the staged offsets of line ends that stay apart from the line end before them.
  void ReplaceCore(TLinePosition start, TLinePosition end, TLinePosition& newEnd, TReplaceSource& source,
                   const std::vector<int32_t>* rewrapFrom = nullptr, const std::vector<int64_t>* keepApart = nullptr);
  TAffectedRange AffectedRange(const TLinePosition& start, const TLinePosition& end);
  void StageOldText(TReplaceStager& stager, const TAffectedRange& range, const TLinePosition& start,
                    const TLinePosition& end, bool before);
  TDPUpdateLine ReplaceInMemory(const TAffectedRange& range, const TLinePosition& start, const TLinePosition& end,
                                TReplaceSource& source, const std::vector<int64_t>* keepApart);
  TDPUpdateLine ReplaceStreaming(const TAffectedRange& range, const TLinePosition& start,
                                 const TLinePosition& end, TReplaceSource& source,
                                 const std::vector<int64_t>* keepApart);
  void BeginRows();
  TLineEndKind& AddRow(int32_t length, TLineEndKind endKind);
  TDPUpdateLine CommitRows(int32_t firstRow, int32_t oldCount, const char16_t* memoryText, int64_t fileOffset);
  void AnalyzeAfterChange(const TDPUpdateLine& change, TDPAnalyzeLine parseRange, uint32_t startWord);

  // Rebuild (MOXDocument.cpp).
  std::vector<int32_t> RowsPerLogicalLine();
  // Where a line of no text ends with a LF after a line ended by CR, or with a CR after a LF:
  // the offset of that line end in the document's text.
  std::vector<int64_t> LineEndsApart();
  void ReportChange(const TDPUpdateLine& change, const std::vector<int32_t>* rewrapFrom);

  // Parsing (MOXDocumentParse.cpp).
  static void TokenCompleted(void* self, int32_t startLine, int32_t startColumn, int32_t skip, int32_t length,
                             uint32_t runWord);
  TLineRecord& ParserRecord(int32_t line);

  // Loading and saving (MOXDocumentFile.cpp).
  TLinePosition PositionOfCharacter(int64_t index);

  TParseProcessor processor_;
  TMOXParserPackage* package_ = nullptr;
  TSubstitutions loadSubstitutions_;
  TSaveSubstitutions saveSubstitutions_;
  TFileError fileError_;
  int64_t charCount_ = 0;
  int32_t logicalLineCount_ = 0;
  bool loading_ = false;
  uint64_t changeStamp_ = 0;
  // True while CommitRows changes records: a failure then leaves the rows half replaced.
  bool committing_ = false;
  // The rows of the running replace.
  std::unique_ptr<TReplaceRowList> rows_;
  // The staging buffer of in-memory replaces, kept to spare an allocation per edit.
  std::vector<char16_t> memoryText_;
  // The row being analysed, worked on as a copy so that paging cannot move it.
  int32_t analysedLine_ = -1;
  TLineRecord analysedRecord_;
  std::u16string analysedText_;
  // Set when a token callback marked rows other than the analysed one, which may page its block
  // out.
  bool otherRowsMarked_ = false;
};

}  // namespace qm
