// Loading, saving and code detection. Neither load nor save raises: a failure is a false result.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <limits>
#include <utility>

#include "editor/codes/CharCodeAnalyzer.h"
#include "editor/document/StreamProcs.h"
#include "editor/codes/UTF16TextReadCoverter.h"
#include "editor/codes/UTF16TextWriteCoverter.h"
#include "editor/codes/UTF8TextReadCoverter.h"
#include "editor/codes/UTF8TextWriteCoverter.h"
#include "editor/codes/ZEBTextReadCoverter.h"
#include "editor/codes/ZEBTextWriteCoverter.h"
#include "editor/document/FirstLineEnd.h"
#include "editor/document/MOXDocument.h"
#include "editor/document/ProgressValue.h"
#include "platform/os/AtomicFile.h"
#include "platform/rtl/FileStream.h"

namespace qm {

namespace {

// A file read or written through the converters, reporting (bytes so far, max) when asked to.
struct TFileTransfer {
  TStream* Stream = nullptr;
  // A copy of the owner's event, so a load can detach it for one pass over the file without
  // touching OnProcess.
  TProcessEvent Progress;
  int64_t Done = 0;
  int64_t Max = 0;

  // Called after the bytes have moved, so a read or write that raises reports nothing. Done
  // accumulates across calls and has to be set back to 0 when the stream is rewound.
  void Report(int64_t bytes) {
    Done += bytes;
    if (Progress) Progress(ProgressValue(Done), ProgressValue(Max));
  }
  // Static with an untyped data pointer because the converters take a plain callback; data must be
  // the TFileTransfer itself and must outlive the converter made with it.
  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& self = *static_cast<TFileTransfer*>(data);
    const auto got = static_cast<int32_t>(self.Stream->Read(buffer, count));
    self.Report(got);
    return got;
  }
  static int32_t Write(void* data, const void* buffer, int32_t count) {
    auto& self = *static_cast<TFileTransfer*>(data);
    self.Stream->WriteBuffer(buffer, count);
    self.Report(count);
    return count;
  }
};

// Lets ReadText feed a converter: each UTF-16 piece goes in here, and the converter passes its
// encoded bytes on to its own callback.
int32_t WriteThroughConverter(void* data, const void* buffer, int32_t count) {
  return static_cast<TTextWriteCoverter*>(data)->Write(buffer, count);
}

// Claims every byte as taken, so a converter runs just as in a real save and tallies its
// substitutions while nothing is stored.
int32_t WriteNowhere(void*, const void*, int32_t count) { return count; }

// The error behind a failure caught at the boundary of a load or save.
TFileError ErrorOf(std::exception_ptr failure) {
  // Rethrowing inside one function lets load and save share the same handlers. A system error
  // number takes precedence over the exception's own message, so the owner gets the number and the
  // system's text for it; other failures carry number 0.
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& error) {
    if (error.SystemError() != 0) return {error.SystemError(), std::strerror(error.SystemError())};
    return {0, error.Message()};
  } catch (const std::bad_alloc&) {
    return {ENOMEM, std::strerror(ENOMEM)};
  } catch (const std::exception& error) {
    return {0, error.what()};
  } catch (...) {
    return {0, "unknown error"};
  }
}

// Reads the text again, finely from where the first substitution may start, to name its byte.
int64_t LocateFirstSubstitution(TTextReadCoverter& converter, TStream& stream, int64_t from) {
  // The first pass gave only an offset at or before the substitution. The converter is told where
  // to look closely, then the whole file is read again from its start, because the decoder's state
  // at that offset depends on the bytes before it.
  converter.LocateFrom(from);
  converter.Reset();
  stream.Seek(0, TSeekOrigin::Beginning);
  if (!converter.CheckBOM()) {
    converter.Reset();
    stream.Seek(0, TSeekOrigin::Beginning);
  }
  uint8_t scratch[8192];
  // The decoded text is thrown away; only the tally matters, so reading stops with the first piece
  // that contains a substitution, or at the end of the file.
  while (converter.Substitutions().Count == 0 && converter.Read(scratch, sizeof scratch) > 0) {
  }
  const TSubstitutions& found = converter.Substitutions();
  // Falls back to the known lower bound when the second pass found nothing or still could not name
  // the byte.
  return found.Count > 0 && found.FirstExact ? found.First : from;
}

TTextReadCoverterClass ReadCoverterClassOf(TCharCode code) {
  switch (code) {
    case TCharCode::ccSJIS: return &NewTextReadCoverter<TXSJISTextReadCoverter>;
    case TCharCode::ccJIS: return &NewTextReadCoverter<TXJISTextReadCoverter>;
    case TCharCode::ccEUCJP: return &NewTextReadCoverter<TXEUCTextReadCoverter>;
    case TCharCode::ccUTF16be: return &NewTextReadCoverter<TUTF16beTextReadCoverter>;
    case TCharCode::ccUTF8: return &NewTextReadCoverter<TUTF8TextReadCoverter>;
    case TCharCode::ccUTF8n: return &NewTextReadCoverter<TUTF8nhTextReadCoverter>;
    // Covers ccUTF16le and also any value not listed, so reading always has a converter, whereas
    // the writing counterpart returns null.
    default: return &NewTextReadCoverter<TUTF16leTextReadCoverter>;
  }
}

// Null for a value that names no code.
TTextWriteCoverterClass WriteCoverterClassOf(TCharCode code) {
  switch (code) {
    case TCharCode::ccSJIS: return &NewTextWriteCoverter<TXSJISTextWriteCoverter>;
    case TCharCode::ccJIS: return &NewTextWriteCoverter<TXJISTextWriteCoverter>;
    case TCharCode::ccEUCJP: return &NewTextWriteCoverter<TXEUCTextWriteCoverter>;
    case TCharCode::ccUTF16le: return &NewTextWriteCoverter<TUTF16leTextWriteCoverter>;
    case TCharCode::ccUTF16be: return &NewTextWriteCoverter<TUTF16beTextWriteCoverter>;
    case TCharCode::ccUTF8: return &NewTextWriteCoverter<TUTF8TextWriteCoverter>;
    case TCharCode::ccUTF8n: return &NewTextWriteCoverter<TUTF8nhTextWriteCoverter>;
    default: return nullptr;
  }
}

}  // namespace

TCharCode TMOXDocument::DetectCharCode(const std::filesystem::path& fileName, TCharCode defaultCode, int32_t limit) {
  TFileStream stream(fileName, TFileMode::OpenRead);
  const int64_t size = stream.GetSize();
  TCharCodeAnalyzer analyzer;
  // With a limit of 4096, a file of 10000 bytes is judged by its first 4096 and one of 300 bytes
  // by all 300; a limit of 0 takes the whole size.
  analyzer.Analyze(limit > 0 && limit < size ? limit : size, &ReadFromStream, &stream);
  if (analyzer.CharCode != TCharCode::ccUnknown) return analyzer.CharCode;
  // Where the system's code page would have been used, Linux text is UTF-8 (without a mark).
  return defaultCode != TCharCode::ccUnknown ? defaultCode : TCharCode::ccUTF8n;
}

bool TMOXDocument::LoadFromFile(const std::filesystem::path& fileName, TCharCode charCode, TCharCode defaultCode,
                                TTextReadCoverterClass converterClass) {
  NotifyOwner(TDocumentNotify::LoadStart);
  bool loaded = false;
  loadSubstitutions_ = {};
  fileError_ = {};
  try {
    // The old text goes before the file is opened, so a file that cannot be opened leaves an empty
    // document, not the previous one.
    Clear();
    TFileStream stream(fileName, TFileMode::OpenRead);
    TFileTransfer reader{&stream, OnProcess, 0, stream.GetSize()};
    if (!converterClass) {
      // Detection opens its own stream on the file, so the position of the stream being loaded
      // stays at the start.
      if (charCode == TCharCode::ccUnknown) charCode = DetectCharCode(fileName, defaultCode, DetectLimit);
      converterClass = ReadCoverterClassOf(charCode);
    }
    loading_ = true;
    NotifyIO(TDocumentIO::LoadReading);
    // The inner handler catches what fails after LoadReading was sent, so that LoadRead still
    // follows it. Failures before that, such as opening the file, reach the outer handler and send
    // neither.
    try {
      const auto converter = converterClass(&TFileTransfer::Read, &reader);
      const auto startText = [&] {
        if (!converter->CheckBOM()) {
          // No mark: the text starts at the first byte.
          converter->Reset();
          reader.Done = 0;
          stream.Seek(0, TSeekOrigin::Beginning);
        }
      };
      // The file's own line end decides how its rows break and what Return inserts, so it
      // is found before the rows are made; that look-ahead reports no progress.
      const TProcessEvent progress = std::exchange(reader.Progress, {});
      startText();
      const TReturnStyle returnStyle = FirstLineEndStyle(*converter, reader.Max);
      // The look-ahead has consumed bytes and left decoder state behind. Converter, stream and
      // byte count all go back to the start, or the text would begin where the search stopped.
      converter->Reset();
      stream.Seek(0, TSeekOrigin::Beginning);
      reader.Done = 0;
      reader.Progress = progress;
      startText();
      // Must come before InsertText, which breaks the text into rows with this style.
      processor_.SetReturnStyle(returnStyle);
      TLinePosition newEnd;
      // The size is the file's byte count, which serves as an upper bound on the units taken; the
      // converter decides how many really come.
      InsertText({0, 0}, newEnd, reader.Max, *converter);
      loadSubstitutions_ = converter->Substitutions();
      if (loadSubstitutions_.Count > 0 && !loadSubstitutions_.FirstExact) {
        // The second reading would count the same bytes again and push the progress beyond its
        // maximum, so it runs unreported.
        reader.Progress = {};
        loadSubstitutions_.First = LocateFirstSubstitution(*converter, stream, loadSubstitutions_.First);
        loadSubstitutions_.FirstExact = true;
      }
      // Set last, so a failure while locating the substitution also counts as a failed load and
      // the text is dropped below.
      loaded = true;
    } catch (...) {
      fileError_ = ErrorOf(std::current_exception());
    }
    NotifyIO(TDocumentIO::LoadRead);
  } catch (...) {
    fileError_ = ErrorOf(std::current_exception());
  }
  loading_ = false;
  // One row without characters is the empty document; clearing is skipped when the failure already
  // left that state.
  if (!loaded && (LineCount() != 1 || charCount_ != 0)) {
    // A failure here is swallowed so that LoadEnd is still sent and the first error stays in
    // fileError_.
    try {
      Clear();
    } catch (...) {
    }
  }
  NotifyOwner(TDocumentNotify::LoadEnd);
  return loaded;
}

bool TMOXDocument::SaveToFile(const std::filesystem::path& fileName, TCharCode charCode,
                              TTextWriteCoverterClass converterClass) {
  bool saved = false;
  bool started = false;
  saveSubstitutions_ = {};
  fileError_ = {};
  try {
    if (!converterClass) {
      if (charCode == TCharCode::ccUnknown) charCode = TCharCode::ccUTF8n;
      converterClass = WriteCoverterClassOf(charCode);
      if (!converterClass) {
        fileError_ = {0, "no converter for the character code"};
        return false;
      }
    }
    // The encoded size is not known beforehand, so the maximum is reckoned at two bytes a
    // character: 1000 characters give 2000 in any code.
    TFileTransfer writer{nullptr, OnProcess, 0, charCount_ * 2};
    // The converter (and its library) comes first: when it cannot be made, the file is untouched.
    const auto converter = converterClass(&TFileTransfer::Write, &writer);
    int64_t markUnits = 0;
    SaveFileAtomically(fileName, [&](TStream& stream) {
      writer.Stream = &stream;
      // Tells the end of the function that SaveWriting was announced; a save that fails before
      // this point sends no SaveWritten either.
      started = true;
      NotifyIO(TDocumentIO::SaveWriting);
      markUnits = converter->WriteBOM() ? 1 : 0;
      ReadText({0, 0}, EndPosition(), &WriteThroughConverter, converter.get());
      // The converter may still hold units at the end of the text; the tally is complete only
      // after this.
      converter->Flush();
      const TSubstitutions& tally = converter->Substitutions();
      // The converter counts the mark as a unit of its own. With a mark written, a First of 11 is
      // character 10 of the document.
      if (tally.Count > 0) saveSubstitutions_ = {tally.Count, PositionOfCharacter(tally.First - markUnits)};
    });
    saved = true;
  } catch (...) {
    fileError_ = ErrorOf(std::current_exception());
  }
  if (started) NotifyIO(TDocumentIO::SaveWritten);
  return saved;
}

TSaveSubstitutions TMOXDocument::CheckSave(TCharCode charCode, TTextWriteCoverterClass converterClass) {
  if (!converterClass) {
    if (charCode == TCharCode::ccUnknown) charCode = TCharCode::ccUTF8n;
    converterClass = WriteCoverterClassOf(charCode);
    if (!converterClass) return {};
  }
  // Follows the same steps as SaveToFile (mark, text, flush, tally), so the two must be changed
  // together for the forecast to match the save.
  const auto converter = converterClass(&WriteNowhere, nullptr);
  const int64_t markUnits = converter->WriteBOM() ? 1 : 0;
  ReadText({0, 0}, EndPosition(), &WriteThroughConverter, converter.get());
  converter->Flush();
  const TSubstitutions& tally = converter->Substitutions();
  if (tally.Count == 0) return {};
  return {tally.Count, PositionOfCharacter(tally.First - markUnits)};
}

TLinePosition TMOXDocument::PositionOfCharacter(int64_t index) {
  TLinePosition position{0, 0};
  int64_t left = std::max<int64_t>(0, index);
  while (left > 0) {
    // MovePosition takes a 32-bit distance, so a larger index is covered in several steps.
    const auto step = static_cast<int32_t>(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
    const int32_t moved = MovePosition(position, step, position);
    // No progress means the end of the document, or an index between the two characters of a line
    // end. In "ab" CR LF, index 3 moves 2, then fails to cross the pair with 1 left, and the
    // result is offset 2, before the line end.
    if (moved <= 0) break;
    left -= moved;
  }
  return position;
}

}  // namespace qm
