// Test sources and sinks for the byte callbacks: a string read in limited pieces, and a
// string that collects what is written, both recording the counts they were called with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

struct StringSource {
  explicit StringSource(std::string text, int32_t limit = INT32_MAX) : data(std::move(text)), maxPerCall(limit) {}

  std::string data;
  int32_t maxPerCall = INT32_MAX;
  size_t at = 0;
  std::vector<int32_t> asked;

  static int32_t Read(void* self, void* buffer, int32_t count) {
    auto& source = *static_cast<StringSource*>(self);
    source.asked.push_back(count);
    const size_t n = std::min({static_cast<size_t>(std::max(count, 0)), static_cast<size_t>(source.maxPerCall),
                               source.data.size() - source.at});
    std::memcpy(buffer, source.data.data() + source.at, n);
    source.at += n;
    return static_cast<int32_t>(n);
  }
};

struct StringSink {
  std::string data;
  std::vector<int32_t> given;

  static int32_t Write(void* self, const void* buffer, int32_t count) {
    auto& sink = *static_cast<StringSink*>(self);
    sink.given.push_back(count);
    sink.data.append(static_cast<const char*>(buffer), static_cast<size_t>(std::max(count, 0)));
    return count;
  }
};

inline std::string Pattern(size_t length) {
  std::string text(length, '\0');
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return text;
}

}  // namespace qm::test
