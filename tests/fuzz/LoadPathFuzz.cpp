// A file's way into the editor and out again: detection, the read converters with the real
// converter libraries, the document, the write converters. What is loaded saves and loads again
// unchanged in the Unicode codes; in a Japanese code it may change once, then no more.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/codes/ConverterLibrary.h"
#include "editor/document/MOXDocument.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/KeptConverterLibraries.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using qm::TCharCode;
using qm::fuzz::Check;
using qm::fuzz::Shown;

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::u16string TextOf(qm::TMOXDocument& document) {
  const qm::TLinePosition end = document.EndPosition();
  std::u16string text(static_cast<size_t>(document.GetText({0, 0}, end)), u'\0');
  const int64_t copied = document.GetText({0, 0}, end, text.data(), static_cast<int64_t>(text.size()));
  Check(copied == static_cast<int64_t>(text.size()), "the document gives all its text");
  Check(document.CharCount() == static_cast<int64_t>(text.size()), "the character count is the text's");
  return text;
}

bool HasLoneSurrogate(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
      continue;
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) return true;
  }
  return false;
}

std::string ShownText(const std::u16string& text) {
  return Shown(std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * 2));
}

// Saves text's document in code and loads the file again in that code.
std::u16string SavedAndLoaded(qm::TMOXDocument& document, TCharCode code, const fs::path& path) {
  Check(document.SaveToFile(path, code), "a loaded document saves");
  qm::TMOXDocument again;
  Check(again.LoadFromFile(path, code, TCharCode::ccUnknown), "a saved file loads");
  return TextOf(again);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qm::fuzz::KeepConverterLibrariesMapped();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qm::fuzz::TFuzzInput choices(data, size);
  const auto loadCode = static_cast<TCharCode>(choices.Byte() % qm::kCharCodeCount);
  const auto saveCode = static_cast<TCharCode>(1 + choices.Byte() % 3);  // Shift_JIS, JIS or EUC-JP
  const std::string_view bytes = choices.Rest();
  const fs::path folder = qm::test::TestFolder();
  const fs::path in = folder / "in.txt", out = folder / "out.txt";
  WriteBytes(in, bytes);

  qm::TMOXDocument document;
  document.DetectCharCode(in, TCharCode::ccUnknown, 0);
  if (!document.LoadFromFile(in, loadCode, TCharCode::ccUnknown)) return 0;
  const std::u16string text = TextOf(document);

  Check(SavedAndLoaded(document, TCharCode::ccUTF16le, out) == text, "UTF-16LE round trips", ShownText(text));
  Check(SavedAndLoaded(document, TCharCode::ccUTF16be, out) == text, "UTF-16BE round trips", ShownText(text));
  if (!HasLoneSurrogate(text))
    Check(SavedAndLoaded(document, TCharCode::ccUTF8, out) == text, "UTF-8 round trips", ShownText(text));

  // Saved in a Japanese code, text may change once (a character the code lacks, an escape
  // character in JIS text); what loads from that file saves and loads again as itself.
  const std::u16string once = SavedAndLoaded(document, saveCode, out);
  qm::TMOXDocument japanese;
  Check(japanese.LoadFromFile(out, saveCode, TCharCode::ccUnknown), "a saved file loads");
  Check(SavedAndLoaded(japanese, saveCode, out) == once, "text saved once saves and loads as itself",
        ShownText(once));
  return 0;
}
