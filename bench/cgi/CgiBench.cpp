// Builds the request data of one file parameter of 10 MB of random bytes with Encoded on, and
// prints the time beside perl encoding the same file with the substitution a CGI script would
// use, timed inside perl in the same run (the file read included on both sides); the outputs
// are compared. Then scans responses of 1, 2 and 4 MB of header lines without an empty line
// for the header's end, to show the scan linear in the size.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/RunStats.h"
#include "debug/cgi/CGIParams.h"
#include "debug/cgi/HttpHeader.h"
#include "foundation/RunAndCapture.h"
#include "platform/rtl/MemoryStream.h"

namespace qm::bench {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFileSize = 10 * 1024 * 1024;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Perl reads the file, encodes it and writes the result; it prints the seconds between opening
// the file and the end of the substitution.
double PerlEncode(const fs::path& input, const fs::path& output) {
  const std::string script =
      "use Time::HiRes qw(time); my $t = time; open my $in, '<:raw', $ARGV[0] or die; local $/; $_ = <$in>; "
      "s/([^A-Za-z0-9*\\-.\\x60])/sprintf(\"%%%02X\",ord $1)/ge; my $s = time - $t; "
      "open my $out, '>:raw', $ARGV[1] or die; print $out $_; close $out; printf '%.6f', $s";
  std::string printed;
  if (!RunAndCapture(std::vector<std::string>{"perl", "-e", script, input.string(), output.string()}, {}, printed,
                     600000))
    throw std::runtime_error("perl did not run");
  try {
    return std::stod(printed);
  } catch (const std::exception&) {
    throw std::runtime_error("perl printed: " + printed);
  }
}

void BenchRequestData(const fs::path& folder) {
  std::string bytes(kFileSize, '\0');
  std::mt19937 random(42);
  std::uniform_int_distribution<int> byte(0, 255);
  for (char& ch : bytes) ch = static_cast<char>(byte(random));
  const fs::path upload = folder / "upload.bin";
  WriteFile(upload, bytes);

  TCGIParams params;
  params.Items(params.AddParam("upload")).SetValue(upload.string());
  params.Items(0).SetStyle(TCGIParamStyle::psFile);
  params.Encoded = true;
  std::string data;
  const fs::path perlOutput = folder / "perl.txt";
  const std::vector<TRunStats> times = RunInterleaved({[&] {
                                                         const double start = Now();
                                                         data = params.GetRequestData();
                                                         return Now() - start;
                                                       },
                                                       [&] { return PerlEncode(upload, perlOutput); }});
  const bool same = data == "upload=" + ReadFile(perlOutput);

  const double megabytes = static_cast<double>(kFileSize) / (1024.0 * 1024.0);
  std::printf("Request data of one file parameter of %.0f MB of random bytes, Encoded on:\n", megabytes);
  std::printf("  %-52s %-26s %s\n", "TCGIParams::GetRequestData", FormatSeconds(times[0]).c_str(),
              FormatRate(times[0], megabytes).c_str());
  std::printf("  %-52s %-26s %s\n", "perl s/([^A-Za-z0-9*\\-.\\x60])/sprintf(...)/ge", FormatSeconds(times[1]).c_str(),
              FormatRate(times[1], megabytes).c_str());
  std::printf("  ours / perl: %.3fx, output %s\n\n", MedianRatio(times[0], times[1]), same ? "identical" : "DIFFERS");
  if (!same) throw std::runtime_error("the request data differs from perl's encoding");
}

void BenchHeaderScan() {
  std::printf("FindHeaderEnd over header lines without an empty line (no peer: the time per byte stays flat):\n");
  for (const size_t size : {1u << 20, 2u << 20, 4u << 20}) {
    std::string response;
    response.reserve(size + 64);
    for (int line = 0; response.size() < size; ++line)
      response += "X-Header-" + std::to_string(line) + ": some value of the line\r\n";
    response.resize(size);
    TMemoryStream stream(response);
    int64_t headerLength = 0;
    int64_t bodyPosition = 0;
    const TRunStats time = RunInterleaved({[&] {
                                            stream.SetPosition(0);
                                            const double start = Now();
                                            FindHeaderEnd(stream, headerLength, bodyPosition);
                                            return Now() - start;
                                          }})[0];
    if (headerLength != static_cast<int64_t>(size)) throw std::runtime_error("the scan stopped early");
    std::printf("  %4zu MB  %-26s  %6.2f ns/byte\n", size >> 20, FormatSeconds(time).c_str(),
                time.Median * 1e9 / static_cast<double>(size));
  }
}

}  // namespace
}  // namespace qm::bench

int main() {
  using namespace qm::bench;
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("qm-cgi-bench-" + std::to_string(getpid()));
  try {
    fs::create_directories(folder);
    PrintRunNote();
    BenchRequestData(folder);
    BenchHeaderScan();
    fs::remove_all(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cgi_bench: %s\n", error.what());
    fs::remove_all(folder);
    return 1;
  }
  return 0;
}
