// Help pages of Perl words.
#include "ide/pages/SourceWords.h"

#include <system_error>

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "platform/os/ProgramFolders.h"

namespace qm {
namespace {

// The colon lets package names through: "File::Find" asks for "Perl_File::Find.html". "/" and "."
// fail the test, so a word cannot name another folder.
bool IsHelpWordChar(char16_t ch) {
  return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'_' ||
         ch == u':';
}

// U+3000 is the ideographic space, so words in East Asian text are trimmed as well.
bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == 0x3000; }

}  // namespace

std::filesystem::path PerlHelpPage(const std::filesystem::path& shareFolder, std::u16string_view word) {
  if (shareFolder.empty()) return {};
  const size_t lineBreak = word.find_first_of(u"\r\n");
  // Cutting comes before trimming, so blanks that stood in front of the line break go too.
  if (lineBreak != std::u16string_view::npos) word = word.substr(0, lineBreak);
  while (!word.empty() && IsBlank(word.front())) word.remove_prefix(1);
  while (!word.empty() && IsBlank(word.back())) word.remove_suffix(1);
  const std::filesystem::path help = shareFolder / "help";
  std::error_code error;
  // An empty word counts as not plain and goes straight to the index.
  bool plain = !word.empty();
  for (const char16_t ch : word) plain = plain && IsHelpWordChar(ch);
  if (plain) {
    std::string name = "Perl_";
    // The narrowing loses nothing, since plain words hold ASCII only.
    for (const char16_t ch : word) name += static_cast<char>(ch);
    const std::filesystem::path page = help / (name + ".html");
    // With the error code overload, a path that cannot be examined counts as no page instead of
    // throwing.
    if (std::filesystem::is_regular_file(page, error)) return page;
  }
  const std::filesystem::path index = help / "index.html";
  return std::filesystem::is_regular_file(index, error) ? index : std::filesystem::path();
}

bool ShowPerlHelp(std::u16string_view word) {
  const std::filesystem::path page = PerlHelpPage(ProgramShareFolder(), word);
  if (page.empty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

}  // namespace qm
