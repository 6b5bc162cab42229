/*
 * Writes debug records as text lines into a queue guarded by a mutex. The callbacks go through
 * Add, which wakes a thread waiting in Next; TakeAll empties the queue without waiting.
 */
#include "tests/debug/RecordingHandler.h"

#include <chrono>
#include <cstdio>

namespace qm::test {

std::string Printable(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0x93 would be negative and print as more than two
    // digits without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      // Backslash, x, two digits and the closing null make five.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    }
  }
  return text;
}

void RecordingHandler::ModuleWillRunStatement(const TStatementRecord& record) {
  Add("D " + std::to_string(record.line) + " " + std::string(record.file));
}

void RecordingHandler::ModuleDidEvaluateWatch(const TWatchResultRecord& record) {
  Add("N " + std::to_string(record.index) + " " + std::to_string(record.type) + " " + Printable(record.value));
}

void RecordingHandler::Add(std::string line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
  arrived_.notify_all();
}

std::optional<std::string> RecordingHandler::Next() {
  std::unique_lock lock(mutex_);
  // The predicate is tested before waiting too, so a line added earlier is returned at once.
  if (!arrived_.wait_for(lock, std::chrono::seconds(20), [&] { return !lines_.empty(); })) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

std::vector<std::string> RecordingHandler::TakeAll() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines(lines_.begin(), lines_.end());
  lines_.clear();
  return lines;
}

}  // namespace qm::test
