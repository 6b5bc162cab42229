/*
 * Finds the end of a header and reads values from its lines. FindHeaderEnd works on a stream and
 * yields two positions. The value readers work on header text in memory and share WalkHeaderLines,
 * differing in whether their visitor stops at the first match. Values are copied out, so the
 * results outlive the header text.
 */
#include "debug/cgi/HttpHeader.h"

#include <cstddef>

namespace qm {

// Counts finished lines in length and the current one in lineLength, so an empty line is a line
// end met while lineLength is 0. In "A\r\n\r\nB", read from position 0, the first pair brings
// length to 3; the second CR then sets headerLength to 3 and, with its LF, bodyPosition to 5.
void FindHeaderEnd(TStream& stream, int64_t& headerLength, int64_t& bodyPosition) {
  const int64_t start = stream.GetPosition();
  char block[kHeaderScanBlockSize];
  int64_t length = 0;
  int64_t lineLength = 0;
  // Kept outside the read loop, so that a CR LF pair split between two blocks still counts as one
  // line end.
  bool afterCR = false;
  for (;;) {
    const int64_t count = stream.Read(block, kHeaderScanBlockSize);
    if (count <= 0) break;
    for (int64_t i = 0; i < count; ++i) {
      const char byte = block[i];
      if (byte == '\n') {
        length += lineLength;
        // The LF of a CR LF pair ends nothing: its CR ended the line.
        if (lineLength == 0 && !afterCR) {
          headerLength = length;
          bodyPosition = start + length + 1;
          return;
        }
        ++length;
        lineLength = 0;
      } else if (byte == '\r') {
        length += lineLength;
        if (lineLength == 0) {
          headerLength = length;
          bodyPosition = start + length + 1;
          // The LF of this pair may lie in the next block, so one more byte is read; at the
          // stream's end next is 0 and the body begins right behind the CR.
          char next = 0;
          if (i + 1 < count)
            next = block[i + 1];
          else if (stream.Read(&next, 1) != 1)
            next = 0;
          if (next == '\n') ++bodyPosition;
          return;
        }
        ++length;
        lineLength = 0;
      } else {
        ++lineLength;
      }
      afterCR = byte == '\r';
    }
  }
  // No empty line was found: a last line without a line end still counts as header.
  headerLength = length + lineLength;
  bodyPosition = start + headerLength;
}

namespace {

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }

char AsciiUpper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool SameAsciiText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// The position after the line end at position (CR LF counts as one).
size_t SkipLineEnd(std::string_view text, size_t position) {
  // Taken apart, the LF of a CR LF would look like an empty line without ':' and end the walk
  // after the first line.
  if (position < text.size() && text[position] == '\r') ++position;
  if (position < text.size() && text[position] == '\n') ++position;
  return position;
}

// Walks the header's lines with the one set of rules every reader shares: a line without ':'
// ends the walk; visit gets each line's name and value and returns false to stop.
template <class Visit>
void WalkHeaderLines(std::string_view header, Visit visit) {
  size_t lineStart = 0;
  while (lineStart < header.size()) {
    size_t lineEnd = lineStart;
    while (lineEnd < header.size() && !IsLineEnd(header[lineEnd])) ++lineEnd;
    const std::string_view line = header.substr(lineStart, lineEnd - lineStart);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    size_t valueStart = colon + 1;
    while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
    if (!visit(line.substr(0, colon), line.substr(valueStart))) return;
    lineStart = SkipLineEnd(header, lineEnd);
  }
}

}  // namespace

bool GetHeaderValue(std::string_view header, std::string_view name, std::string& value) {
  bool found = false;
  WalkHeaderLines(header, [&](std::string_view lineName, std::string_view lineValue) {
    if (!SameAsciiText(lineName, name)) return true;
    // Written only on a match, so what the caller had in value survives a missing line.
    value = std::string(lineValue);
    found = true;
    return false;
  });
  return found;
}

std::vector<std::string> GetHeaderValues(std::string_view header, std::string_view name) {
  std::vector<std::string> values;
  WalkHeaderLines(header, [&](std::string_view lineName, std::string_view lineValue) {
    if (SameAsciiText(lineName, name)) values.emplace_back(lineValue);
    return true;
  });
  return values;
}

bool GetSetCookie(std::string_view header, std::string& value) { return GetHeaderValue(header, "Set-Cookie", value); }

std::vector<std::string> GetSetCookies(std::string_view header) { return GetHeaderValues(header, "Set-Cookie"); }

bool GetContentType(std::string_view header, std::string& value) {
  return GetHeaderValue(header, "Content-Type", value);
}

std::string StripHeaderParams(std::string_view value) { return std::string(value.substr(0, value.find(';'))); }

std::string PostDataToString(std::string_view postData) {
  return std::string(postData.substr(0, postData.find('\0')));
}

}  // namespace qm
