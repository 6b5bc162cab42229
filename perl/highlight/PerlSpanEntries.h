// Keeping the here-document and format entries of a document right while its lines are edited:
// an entry spans the lines from its introducer through its terminator, and an edit inside that
// span must re-read the whole of it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/document/MOXDocumentEvents.h"

namespace qm {

// A re-parse limit: lines before it are analysed again; -1 reaches the end of the document.
inline bool BeforeReparseLimit(int32_t line, int32_t limit) { return limit < 0 || line < limit; }

// The line after the entry's terminator line; -1 while the terminator is not found.
template <class Entry>
int32_t SpanEnd(const Entry& entry) {
  return entry.BodyEnd < 0 ? -1 : entry.StartLine + entry.BodyEnd;
}

// The first entry of a sorted list that starts on line or later.
template <class Entry>
auto FirstSpanFrom(std::vector<std::shared_ptr<Entry>>& list, int32_t line) {
  return std::lower_bound(list.begin(), list.end(), line,
                          [](const std::shared_ptr<Entry>& entry, int32_t at) { return entry->StartLine < at; });
}

// Pushes limit out to the end of a freed entry.
template <class Entry>
void PushReparseLimit(int32_t& limit, const Entry& entry) {
  if (limit < 0) return;
  const int32_t end = SpanEnd(entry);
  limit = end < 0 ? -1 : std::max(limit, end);
}

// Before the lines [start, start + count) are analysed again (count -1: to the end): frees the
// entries that the analysis will register anew, that is those starting in the range and those
// whose span reaches into it, and widens the range to cover their whole spans. Returns the
// re-parse limit for the range.
template <class Entry>
int32_t WidenOverSpans(std::vector<std::shared_ptr<Entry>>& list, int32_t& start, int32_t& count) {
  auto first = FirstSpanFrom(list, start);
  auto last = first;
  for (; last != list.end() && (count < 0 || (*last)->StartLine < start + count); ++last) {
    if (count < 0) continue;
    const int32_t end = SpanEnd(**last);
    count = end < 0 ? -1 : std::max(count, end - start);
  }
  auto index = static_cast<size_t>(list.erase(first, last) - list.begin());
  // Walking back: an entry whose span is not finished before the range starts is read again.
  while (index > 0) {
    --index;
    const Entry& entry = *list[index];
    const int32_t end = SpanEnd(entry);
    if (end >= 0 && end <= start) continue;
    if (count >= 0) count += start - entry.StartLine;
    start = entry.StartLine;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return count < 0 ? -1 : start + count;
}

// Frees the entries that start on line, which is about to be analysed again; the lines of their
// spans are analysed again too.
template <class Entry>
void FreeSpansOnLine(std::vector<std::shared_ptr<Entry>>& list, int32_t line, int32_t& limit) {
  auto first = FirstSpanFrom(list, line);
  auto last = first;
  for (; last != list.end() && (*last)->StartLine == line; ++last) PushReparseLimit(limit, **last);
  list.erase(first, last);
}

// After change replaced change.OldCount lines from change.Index by change.NewCount lines: later
// entries move, and a span around the change grows or shrinks with it. A span whose terminator
// line was among the replaced lines has lost it until it is read again.
template <class Entry>
void ShiftSpans(std::vector<std::shared_ptr<Entry>>& list, const TDPUpdateLine& change) {
  const int32_t delta = change.NewCount - change.OldCount;
  const int32_t oldEnd = change.Index + change.OldCount;
  for (const std::shared_ptr<Entry>& entry : list) {
    if (entry->StartLine >= oldEnd) {
      entry->StartLine += delta;
    } else if (entry->StartLine < change.Index && entry->BodyEnd >= 0 && SpanEnd(*entry) > change.Index) {
      entry->BodyEnd = SpanEnd(*entry) > oldEnd ? entry->BodyEnd + delta : -1;
    }
  }
}

}  // namespace qm
