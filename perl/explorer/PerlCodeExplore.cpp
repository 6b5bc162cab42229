/*
 * Drives one analysis of a Perl text from rows to a package list. Each row is recorded in the
 * offset manager and fed to the parser, whose statement and name events are passed on to the
 * symbol manager. The symbol manager asks back through LocateOffset when it needs a row and column
 * for an offset. BeginAnalysis must come before the rows and EndAnalysis after them, since all
 * three helpers carry state from row to row.
 */
#include "perl/explorer/PerlCodeExplore.h"

#include <algorithm>

namespace qm {

TPerlCodeExplore::TPerlCodeExplore()
    : Parser(std::make_unique<TPerlTokenParser>()),
      SymbolManager(std::make_unique<TSymbolManager>()),
      OffsetManager(std::make_unique<TOffsetManager>()) {
  Parser->OnStatement = TPerlTokenParser::TStatementEvent::Of<&TPerlCodeExplore::ParserStatement>(this);
  Parser->OnName = TPerlTokenParser::TNameEvent::Of<&TPerlCodeExplore::ParserName>(this);
  SymbolManager->OnLocate = TSymbolManager::TLocateEvent::Of<&TPerlCodeExplore::LocateOffset>(this);
}

TPerlCodeExplore::~TPerlCodeExplore() = default;

// A caller can lower the limit but not raise it above the default; a negative value becomes 0.
void TPerlCodeExplore::SetUnitLimit(int32_t units) { unitLimit_ = std::clamp(units, 0, kDefaultUnitLimit); }

void TPerlCodeExplore::BeginAnalysis() {
  analysedRows_ = 0;
  leftRowsOut_ = false;
  SymbolManager->BeginAnalyze();
  Parser->Reset();
  OffsetManager->Clear();
}

bool TPerlCodeExplore::FeedRow(std::u16string_view text, TLineEndKind end) {
  // A kind outside the table counts as no line end, which also keeps the index within bounds.
  const int32_t endLength = end < kLineEndKindCount ? kLineEndChars[end] : 0;
  // The limit stays far inside the 32-bit range of the offsets.
  if (static_cast<uint64_t>(OffsetManager->Total()) + static_cast<uint64_t>(endLength) + text.size() >
      static_cast<uint64_t>(unitLimit_)) {
    // The row is refused whole, before anything is recorded. With a limit of 10 and a total of 7,
    // two units plus a one-unit line end still fit, but three do not.
    leftRowsOut_ = true;
    return false;
  }
  const auto length = static_cast<int32_t>(text.size());
  // A row's segment holds its text and its line end, so that offsets map back to (row, column).
  OffsetManager->NewSegment();
  ++analysedRows_;
  if (length > 0) {
    // The size is added before parsing because events raised during Parse may ask for an offset in
    // this very piece, and Locate refuses offsets above the total. Six units and a one-unit line
    // end make a segment of 7, so the second row starts at offset 7.
    OffsetManager->AddSize(length);
    Parser->Parse(text.data(), length);
  }
  if (endLength > 0) {
    OffsetManager->AddSize(endLength);
    Parser->Parse(kLineEndText[end], endLength);
  }
  return true;
}

std::unique_ptr<TPackageList> TPerlCodeExplore::EndAnalysis() {
  // The parser finishes first, while the symbol manager can still take whatever events that
  // raises.
  Parser->Finish();
  return SymbolManager->EndAnalyze();
}

std::unique_ptr<TPackageList> TQnCodeExplore::Analyze(const TCodeLineSource& lines) {
  BeginAnalysis();
  const int32_t rows = lines.RowCount();
  // Stops at the first refused row, even if a later, shorter one would fit, so the result covers
  // an unbroken run of rows from the top.
  for (int32_t row = 0; row < rows; ++row)
    if (!FeedRow(lines.RowText(row), lines.RowEnd(row))) break;
  return EndAnalysis();
}

void TPerlCodeExplore::ReleasePackageList(std::unique_ptr<TPackageList> list) {
  SymbolManager->ReleasePackageList(std::move(list));
}

void TPerlCodeExplore::ParserStatement(TPerlStatementKind kind) {
  switch (kind) {
    case TPerlStatementKind::LocalStart:
      SymbolManager->DeclarationStart(TDeclarationMode::Local);
      break;
    case TPerlStatementKind::MyStart:
      SymbolManager->DeclarationStart(TDeclarationMode::My);
      break;
    case TPerlStatementKind::OurStart:
      SymbolManager->DeclarationStart(TDeclarationMode::Our);
      break;
    case TPerlStatementKind::LocalEnd:
    case TPerlStatementKind::MyEnd:
    case TPerlStatementKind::OurEnd:
      SymbolManager->DeclarationEnd();
      break;
    case TPerlStatementKind::For:
      SymbolManager->ForLoop();
      break;
    case TPerlStatementKind::Foreach:
      SymbolManager->ForeachLoop();
      break;
    case TPerlStatementKind::Continue:
      SymbolManager->ContinueBlock();
      break;
    default:
      break;
  }
}

// A case that returns has dealt with the name. One that breaks, such as an empty text, an operator
// other than "=" or an unlisted kind, reaches EndStatement at the bottom.
void TPerlCodeExplore::ParserName(int32_t offset, int32_t, TPerlNameKind kind) {
  const std::u16string_view text = Parser->TokenText();
  const auto length = static_cast<int32_t>(text.size());
  switch (kind) {
    case TPerlNameKind::Comment:
    case TPerlNameKind::Pod:
      // Returning here lets a comment or pod stand in the middle of a declaration without ending
      // it.
      return;
    case TPerlNameKind::Variable:
      if (!text.empty()) return SymbolManager->Variable(text.data(), length, offset);
      break;
    case TPerlNameKind::SubName:
      if (!text.empty()) return SymbolManager->SubName(text.data(), length, offset);
      break;
    case TPerlNameKind::PackageName:
      if (!text.empty()) return SymbolManager->PackageName(text.data(), length);
      break;
    case TPerlNameKind::Character:
      if (!text.empty()) return SymbolManager->Character(text[0]);
      break;
    case TPerlNameKind::Operation:
      // The assignment sign is passed on as a character, so it does not end the statement here as
      // other operators do.
      if (text == u"=") return SymbolManager->Character(u'=');
      break;
    default:
      break;
  }
  SymbolManager->EndStatement();
}

void TPerlCodeExplore::LocateOffset(int32_t offset, int32_t& row, int32_t& column) {
  // An offset that cannot be located is reported as the start of the text, so row and column are
  // set in either case.
  if (!OffsetManager->Locate(offset, row, column)) {
    row = 0;
    column = 0;
  }
}

}  // namespace qm
