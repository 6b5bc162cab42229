// Converts a 100 MB Japanese text (the installed Japanese manual pages, repeated in memory) from
// UTF-16 and back with each converter library through its own exports, and with glibc's iconv(3)
// on the same buffers in the same run, and prints both rates side by side with whether the two
// wrote the same bytes. JIS is compared with ISO-2022-JP, the same code (ISO-2022-JP-2 adds
// character sets and is slower). UTF-8 text files given on the command line, joined and repeated,
// take the place of the manual pages.
//
//   convert_bench [--runs N] [FILE ...]
#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/BenchArguments.h"
#include "bench/common/RunStats.h"
#include "bench/convert/BenchText.h"
#include "converters/ConvExports.h"

namespace qm::bench {
namespace {

constexpr size_t kTextSize = 100 * 1024 * 1024;

struct TLibrary {
  const char* label;
  const char* path;
  const char* peer;  // the iconv code measured beside it
  decltype(&::AllocConvInfo) AllocConvInfo = nullptr;
  decltype(&::DeallocConvInfo) DeallocConvInfo = nullptr;
  decltype(&::ConvertFromUnicode) ConvertFromUnicode = nullptr;
  decltype(&::ConvertFromUnicodeEnd) ConvertFromUnicodeEnd = nullptr;
  decltype(&::ConvertToUnicode) ConvertToUnicode = nullptr;
  decltype(&::ConvertToUnicodeEnd) ConvertToUnicodeEnd = nullptr;
};

template <typename Function>
void Bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr) throw std::runtime_error(std::string("missing export ") + name);
}

void Load(TLibrary& library) {
  void* handle = dlopen(library.path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error(dlerror());
  Bind(handle, "AllocConvInfo", library.AllocConvInfo);
  Bind(handle, "DeallocConvInfo", library.DeallocConvInfo);
  Bind(handle, "ConvertFromUnicode", library.ConvertFromUnicode);
  Bind(handle, "ConvertFromUnicodeEnd", library.ConvertFromUnicodeEnd);
  Bind(handle, "ConvertToUnicode", library.ConvertToUnicode);
  Bind(handle, "ConvertToUnicodeEnd", library.ConvertToUnicodeEnd);
}

// The program's callbacks: copy from an input buffer, append to an output buffer.
struct TMemoryStream {
  const std::string* input;
  size_t position;
  std::string* output;

  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& stream = *static_cast<TMemoryStream*>(data);
    const size_t size = std::min(static_cast<size_t>(count), stream.input->size() - stream.position);
    std::memcpy(buffer, stream.input->data() + stream.position, size);
    stream.position += size;
    return static_cast<int32_t>(size);
  }
  static int32_t Write(void* data, void* buffer, int32_t count) {
    static_cast<TMemoryStream*>(data)->output->append(static_cast<const char*>(buffer), static_cast<size_t>(count));
    return count;
  }
};

// The converting thread's own processor time: on a shared machine, other work neither adds to it
// nor, through waits, to one side of a comparison more than to the other.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ConvertWithLibrary(const TLibrary& library, bool fromUnicode, const std::string& input, std::string& output) {
  output.clear();
  const double start = ThreadSeconds();
  TMemoryStream stream{&input, 0, &output};
  TConvInfo* info = library.AllocConvInfo();
  info->ReadUserData = &stream;
  info->ReadProc = TMemoryStream::Read;
  info->WriteUserData = &stream;
  info->WriteProc = TMemoryStream::Write;
  info->InputRemaining = static_cast<int32_t>(input.size());
  const int32_t read = (fromUnicode ? library.ConvertFromUnicode : library.ConvertToUnicode)(info);
  (fromUnicode ? library.ConvertFromUnicodeEnd : library.ConvertToUnicodeEnd)(info);
  library.DeallocConvInfo(info);
  const double seconds = ThreadSeconds() - start;
  if (read != static_cast<int32_t>(input.size()))
    throw std::runtime_error(std::string(library.label) + " stopped early");
  return seconds;
}

double ConvertWithIconv(const char* code, bool fromUnicode, const std::string& input, std::string& output) {
  output.resize(input.size() * 3 + 64);  // room enough: at most 6 bytes per unit, 2 per byte
  const double start = ThreadSeconds();
  const iconv_t converter = fromUnicode ? iconv_open(code, "UTF-16LE") : iconv_open("UTF-16LE", code);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* out = output.data();
  size_t outLeft = output.size();
  const bool failed = iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) ||
                      iconv(converter, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1);
  iconv_close(converter);
  const double seconds = ThreadSeconds() - start;
  if (failed)
    throw std::runtime_error(std::string("iconv ") + code + " stopped " + std::to_string(inLeft) + " bytes early");
  output.resize(output.size() - outLeft);
  return seconds;
}

// The UTF-8 text of the files given, joined; the manual pages when none.
std::string SourceText(const std::vector<std::filesystem::path>& inputs) {
  if (inputs.empty()) return JapaneseManualPages();
  std::string text;
  for (const std::filesystem::path& path : inputs) {
    std::ifstream file(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path) || !file) throw std::runtime_error("cannot read " + path.string());
    text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return text;
}

void Report(const char* label, const char* direction, double textMegabytes, const std::vector<TRunStats>& times,
            bool same) {
  std::printf("%-10s %-12s %-28s %-28s %9.2fx   %s\n", label, direction, FormatRate(times[0], textMegabytes).c_str(),
              FormatRate(times[1], textMegabytes).c_str(), MedianRatio(times[1], times[0]), same ? "yes" : "no");
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  using namespace qm::bench;
  TBenchArguments arguments;
  if (!ParseBenchArguments(argc, argv, "convert_bench", "UTF-8 text files to convert instead of the manual pages",
                           arguments))
    return 2;
  const int runs = arguments.Runs;
  try {
    std::vector<TLibrary> libraries = {
        {"Shift_JIS", QM_ZEBSJIS_PATH, "CP932"},
        {"EUC-JP", QM_ZEBEUC_PATH, "EUC-JP-MS"},
        {"JIS", QM_ZEBJIS_PATH, "ISO-2022-JP"},
    };
    for (TLibrary& library : libraries) Load(library);
    const std::string unit = Utf16TextWritableIn(SourceText(arguments.Inputs), {"CP932", "EUC-JP-MS", "ISO-2022-JP"});
    if (unit.empty()) throw std::runtime_error("no text to convert");
    const std::string text = RepeatTo(unit, kTextSize);
    const double textMegabytes = static_cast<double>(text.size()) / 1e6;
    std::printf(
        "%.1f MB of UTF-16 text from %s. MB/s = MB of that text per second of\n"
        "the converting thread's processor time; the peer is glibc %s iconv(3) converting the same buffer.\n",
        textMegabytes, arguments.Inputs.empty() ? "the Japanese manual pages" : "the files given", gnu_get_libc_version());
    PrintRunNote(runs);
    std::printf("\n%-10s %-12s %-28s %-28s %10s   %s\n", "code", "direction", "ours", "iconv", "ours/iconv",
                "same output");
    std::string ours;
    std::string peer;
    for (const TLibrary& library : libraries) {
      const std::vector<TRunStats> encode =
          RunInterleaved({[&] { return ConvertWithLibrary(library, true, text, ours); },
                          [&] { return ConvertWithIconv(library.peer, true, text, peer); }},
                         runs);
      Report(library.label, "from UTF-16", textMegabytes, encode, ours == peer);
      const std::string encoded = peer;  // both read the bytes that iconv wrote
      const std::vector<TRunStats> decode =
          RunInterleaved({[&] { return ConvertWithLibrary(library, false, encoded, ours); },
                          [&] { return ConvertWithIconv(library.peer, false, encoded, peer); }},
                         runs);
      Report(library.label, "to UTF-16", textMegabytes, decode, ours == peer);
    }
    std::printf(
        "\nours/iconv: the rate's median over iconv's. same output: the two wrote the same bytes or units; where\n"
        "they differ, the library reads and writes JIS X 0208 as CP932 does (0x2141 is U+FF5E, not U+301C).\n");
    std::printf("load average (1, 5, 15 min) at the end: %s\n", LoadAverage().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "convert_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
