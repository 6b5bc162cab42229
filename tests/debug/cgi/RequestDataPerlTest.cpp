// The request data read by a CGI.pm script as the web server hands it over: a GET's or HEAD's
// QUERY_STRING and a URL-encoded POST's standard input.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "debug/cgi/CGIParams.h"
#include "tests/debug/cgi/PerlOracle.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char ch : bytes) {
    hex += digits[static_cast<unsigned char>(ch) >> 4];
    hex += digits[static_cast<unsigned char>(ch) & 0x0F];
  }
  return hex;
}

// Every parameter as "name=value" in hexadecimal, one a line, in the order CGI.pm lists them.
std::string Listed(const Pairs& pairs) {
  std::string text;
  for (const auto& [name, value] : pairs) text += Hex(name) + "=" + Hex(value) + "\n";
  return text;
}

// The script takes the request data from its standard input: for GET and HEAD it moves it to
// QUERY_STRING first, for POST CGI.pm reads it there itself.
std::string ReadByCgiPm(const std::string& method, const std::string& data) {
  const std::string script =
      "use CGI; binmode STDIN; binmode STDOUT; $ENV{REQUEST_METHOD} = '" + method +
      "'; "
      "if ($ENV{REQUEST_METHOD} eq 'POST') { $ENV{CONTENT_TYPE} = 'application/x-www-form-urlencoded'; "
      "$ENV{CONTENT_LENGTH} = " +
      std::to_string(data.size()) +
      "; } else { local $/; $ENV{QUERY_STRING} = <STDIN>; } "
      "my $q = CGI->new; for my $name ($q->param) { "
      "print unpack('H*', $name), '=', unpack('H*', scalar $q->param($name)), qq(\\n) }";
  return test::RunPerl(script, data);
}

TEST(RequestDataPerlTest, CgiScriptsReadOurEncodedParametersByEveryMethod) {
  QM_SKIP_WITHOUT_PERL_MODULE("CGI", "libcgi-pm-perl");
  std::string upload(5000, '\0');
  for (size_t i = 0; i < upload.size(); ++i) upload[i] = static_cast<char>(i * 31 + 7);
  const auto file = test::TestFolder() / "upload.bin";
  test::WriteWholeFile(file, upload);

  TCGIParams params;
  params.Encoded = true;
  const Pairs values = {
      {"a b", "x y+z"},
      {"amp&eq=", "100% & more=1"},
      {"sjis", "\x95\x5C\x8E\xA6 \x83\x5C\x83\x74\x83\x67"},  // 表示 ソフト: 0x5C as a second byte
      {"utf8", "日本語のテキスト\r\n二行目"},
      {"under_score", "`*-._~"},
  };
  for (const auto& [name, value] : values) params.Items(params.AddParam(name)).SetValue(value);
  const int32_t fileIndex = params.AddParam("upload");
  params.Items(fileIndex).SetStyle(TCGIParamStyle::psFile);
  params.Items(fileIndex).SetValue(file.string());

  Pairs expected;
  for (int32_t i = 0; i < params.Count(); ++i)
    expected.emplace_back(params.Keys(i), i == fileIndex ? upload : params.Items(i).Value());
  const std::string data = params.GetRequestData();
  for (const std::string method : {"GET", "HEAD", "POST"}) EXPECT_EQ(ReadByCgiPm(method, data), Listed(expected)) << method;
}

}  // namespace
}  // namespace qm
