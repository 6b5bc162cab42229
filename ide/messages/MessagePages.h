// What the message window needs of the source pages: find or open a file's page, mark a line
// so that the mark follows edits, and show a line. The module manager implements it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

// A mark on a line of a source page; destroying it removes it from the page.
class TMessageLineMark {
public:
  virtual ~TMessageLineMark() = default;
  // The line (1-based) the mark is on now, after the edits since it was made; 0 once its page
  // has gone.
  virtual int32_t Line() const = 0;
};

class TMessagePages {
public:
  virtual ~TMessagePages() = default;
  // Whether a source page shows the file (a name as perl printed it, made absolute).
  virtual bool IsOpen(const std::string& fileName) = 0;
  // Opens the file in a source page when none shows it; false when it cannot be opened (the
  // user has been told).
  virtual bool Open(const std::string& fileName) = 0;
  // The lines of the open file's document.
  virtual int32_t LineCount(const std::string& fileName) = 0;
  // A mark on a line of the open file's page (1 .. LineCount).
  virtual std::unique_ptr<TMessageLineMark> MarkLine(const std::string& fileName, int32_t line) = 0;
  // Brings the file's page to the front with the caret on the line.
  virtual void ShowLine(const std::string& fileName, int32_t line) = 0;
};

}  // namespace qm
