/*
 * Defines the tokens that match a fixed word list: each class registers its words, decides from
 * the neighbouring units whether a match may start or end, and, where the list order is not
 * enough, maps word indexes to kinds. The order of the lists is part of the logic, because kinds
 * are derived from index ranges and then corrected for single words. Keywords, operators and
 * prototype words also depend on the parser's state or flags, so the same text can be read
 * differently in another context.
 */
#include "perl/symbols/PerlSymWords.h"

#include <algorithm>

#include "perl/symbols/PerlSymChars.h"
#include "perl/symbols/PerlTokenKinds.h"
#include "perl/symbols/PerlTokenParser.h"

namespace qm {

using namespace perlsym;

namespace {

// The file tests must stay last, with "-r" first among them: FillKinds gives the file test kind to
// each index from "-r" on.
constexpr const char16_t* kOperatorWords[] = {
    u"! % & * + - . / < = > ^ x | , :",
    u"!= %= &= *= += -= .= /= <= == >= ^= x= |=",
    u"&& ** ++ -- .. << == >> ||",
    u"-> => =~ !~",
    u"**= <<= >>= ... <=>",
    u"-r -w -x -o -R -W -X -O -e -z -s -f -d -l -p -S -b -c -u -g -k -t -T -B -M -A -C",
};

// Three words split this list into classes: "write" ends the functions, "wantarray" ends the words
// without an operand, and "sort" begins the rest. A new word takes its class from where it is put,
// so "print", between "wantarray" and "sort", is a list operator.
constexpr const char16_t* kKeywords =
    u"abs accept alarm atan2 bind binmode bless caller chdir chmod chomp chop chown chr chroot close closedir "
    u"connect cos crypt dbmclose dbmopen defined delete die dump each endgrent endhostent endnetent endprotoent "
    u"endpwent endservent eof eval exec exists exit exp fcntl fileno flock formline getc getgrgid getgrnam "
    u"gethostbyaddr gethostbyname getnetbyaddr getnetbyname getpeername getpgrp getpriority getprotobyname "
    u"getprotobynumber getpwnam getpwuid getservbyname getservbyport getsockname getsockopt glob gmtime goto "
    u"hex index int ioctl join keys kill last lc lcfirst length link listen localtime log lstat mkdir msgctl "
    u"msgget msgrcv msgsnd next oct open opendir ord pack pipe pop pos prototype push quotemeta rand read "
    u"readdir readline readlink readpipe recv redo ref rename reset return reverse rewinddir rindex rmdir "
    u"scalar seek seekdir select semctl semget semop send sethostent setnetent setpgrp setpriority "
    u"setprotoent setservent setsockopt shift shmctl shmget shmread shmwrite shutdown sin sleep socket "
    u"socketpair splice split sprintf sqrt srand stat study substr symlink syscall sysopen sysread sysseek "
    u"system syswrite tell telldir tie tied truncate uc ucfirst umask undef unlink unpack unshift untie utime "
    u"values vec waitpid warn write fork format getgrent gethostent getlogin getnetent getppid getprotoent "
    u"getpwent getservent lock setgrent setpwent time times wait wantarray grep map print printf sort do "
    u"require sub package require lt gt le ge eq ne cmp continue else if elsif unless for while foreach do "
    u"until not and or xor use no local my our BEGIN END INIT CHECK AUTOLOAD";

// Sets the kind of one word, when the list holds it.
void SetWordKind(const TSymTokenSearcher& searcher, std::vector<int32_t>& kindMap, const char16_t* word,
                 int32_t kind) {
  const int32_t index = searcher.SearchString(word);
  // An index outside the map is ignored, so a word missing from the list changes nothing instead
  // of writing out of bounds.
  if (index >= 0 && index < static_cast<int32_t>(kindMap.size())) kindMap[index] = kind;
}

}  // namespace

TPerlSymBlockMark::TPerlSymBlockMark() { BuildSearcher(); }

// The order gives the kinds and must match kMarkOpenSquare to kMarkSemicolon: "(" is the fifth
// word and so kind 4, kMarkOpenParen.
void TPerlSymBlockMark::RegisterWords(TTokenSearcherBuilder& builder) { builder.AddWords(u"[ ] { } ( ) ;"); }

TPerlSymOperation::TPerlSymOperation() { BuildSearcher(); }

bool TPerlSymOperation::ContinueTest(char16_t ch) {
  // "-e" before a name character is the operator "-" and a name: the letter is read again.
  // A one-unit operator gives nothing back, or it would be offered the same unit for ever.
  if (IsLetter(PrevChar()) && IsNameChar(ch) && Length > 1) {
    GiveBack(1);
    // Among the words longer than one unit only the file tests end in a letter, so the kind has to
    // change from file test to plain operator once the letter is given back.
    SetKind(perlkind::kOperation);
  }
  return true;
}

bool TPerlSymOperation::IsWordStart(char16_t ch) {
  // The other words begin with a sign, which may directly follow a name as in $a+1; only "x" and
  // "x=" could be the tail of a longer word.
  if (ch != u'x') return true;
  // After "sub" an x is the subroutine's name, never a repetition.
  return !IsNameOrSigil(PrevChar()) && !(Parser && Parser->State() == TPerlTokenParser::kSubHeaderState);
}

bool TPerlSymOperation::IsWordEnd(char16_t ch) {
  // Only one-unit matches are ambiguous; a longer one such as "&&" or "x=" may end before whatever
  // follows.
  if (Searcher().MatchLength() != 1) return true;
  switch (Searcher().Matched()[0]) {
    case u'%':
      // In "%{" the percent sign is a sigil, so the operator gives way to the variable token.
      return ch != u'{';
    case u'&':
      // "&" directly before a name, as in &foo, is a call; "& 1" remains the operator.
      return !IsNameOrSeparator(ch);
    case u'x':
      // Before a digit the "x" begins a name such as x1, not a repetition.
      return !IsNameOrSeparator(ch) && !IsDigit(ch);
    default:
      return true;
  }
}

void TPerlSymOperation::RegisterWords(TTokenSearcherBuilder& builder) {
  for (const char16_t* words : kOperatorWords) builder.AddWords(words);
}

void TPerlSymOperation::FillKinds(std::vector<int32_t>& kindMap) {
  const int32_t firstFileTest = Searcher().SearchString(u"-r");
  for (size_t i = 0; i < kindMap.size(); ++i)
    kindMap[i] = static_cast<int32_t>(i) >= firstFileTest ? perlkind::kOperationFileTest : perlkind::kOperation;
  // These corrections have to follow the loop, which writes each entry and would overwrite them.
  SetWordKind(Searcher(), kindMap, u"++", perlkind::kOperationIncDec);
  SetWordKind(Searcher(), kindMap, u"--", perlkind::kOperationIncDec);
  SetWordKind(Searcher(), kindMap, u"=", perlkind::kOperationAssign);
}

TPerlSymKeyword::TPerlSymKeyword() { BuildSearcher(); }

bool TPerlSymKeyword::IsWordStart(char16_t) {
  // The word after "package" is a name even when it is a keyword.
  return !IsNameOrSigil(PrevChar()) && !PerlFlags(*this).AfterPackage;
}

void TPerlSymKeyword::Begin() {
  TWordToken::Begin();
  // Kept from the opening, because by the time IsWordEnd is asked PrevChar is a letter of the word
  // itself.
  before_ = PrevChar();
}

bool TPerlSymKeyword::IsWordEnd(char16_t ch) {
  // A word alone in braces is a hash key, as in $caller->{sub}: a string, not a keyword.
  return !IsNameOrSeparator(ch) && !(before_ == u'{' && ch == u'}');
}

void TPerlSymKeyword::RegisterWords(TTokenSearcherBuilder& builder) { builder.AddWords(kKeywords); }

void TPerlSymKeyword::FillKinds(std::vector<int32_t>& kindMap) {
  const TSymTokenSearcher& searcher = Searcher();
  const int32_t lastFunction = searcher.SearchString(u"write");
  const int32_t lastNoOperand = searcher.SearchString(u"wantarray");
  const int32_t firstOther = searcher.SearchString(u"sort");
  // The limits are tested in ascending order, so each test needs only an upper bound. "sort"
  // itself fails the last one and stays Other.
  for (size_t i = 0; i < kindMap.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    TPerlKeywordClass keywordClass = TPerlKeywordClass::Other;
    if (index <= lastFunction)
      keywordClass = TPerlKeywordClass::Function;
    else if (index <= lastNoOperand)
      keywordClass = TPerlKeywordClass::NoOperand;
    else if (index < firstOther)
      keywordClass = TPerlKeywordClass::ListOperator;
    kindMap[i] = static_cast<int32_t>(keywordClass);
  }
  // Single words override the class of their range and must therefore come after the loop:
  // "format" is first NoOperand, then Format, and "sub" is first Other, then Sub.
  const struct {
    const char16_t* word;
    TPerlKeywordClass keywordClass;
  } singles[] = {
      {u"sub", TPerlKeywordClass::Sub},          {u"package", TPerlKeywordClass::Package},
      {u"format", TPerlKeywordClass::Format},    {u"local", TPerlKeywordClass::Local},
      {u"my", TPerlKeywordClass::My},            {u"our", TPerlKeywordClass::Our},
      {u"BEGIN", TPerlKeywordClass::SpecialBlock}, {u"END", TPerlKeywordClass::SpecialBlock},
      {u"INIT", TPerlKeywordClass::SpecialBlock},  {u"CHECK", TPerlKeywordClass::SpecialBlock},
      {u"AUTOLOAD", TPerlKeywordClass::SpecialBlock}, {u"for", TPerlKeywordClass::For},
      {u"foreach", TPerlKeywordClass::Foreach},  {u"continue", TPerlKeywordClass::Continue},
  };
  for (const auto& single : singles) SetWordKind(searcher, kindMap, single.word, static_cast<int32_t>(single.keywordClass));
}

TPerlSymSubParam::TPerlSymSubParam() { BuildSearcher(); }

// Outside the parentheses these units are sigils and operators, so the parser's InBracket flag
// decides whether a prototype word may begin.
bool TPerlSymSubParam::IsWordStart(char16_t) { return PerlFlags(*this).InBracket; }

void TPerlSymSubParam::RegisterWords(TTokenSearcherBuilder& builder) {
  // A backslash with its sigil is listed as a word of its own, so that \@ can count as one
  // parameter.
  builder.AddWords(u"$ @ % & * ; \\$ \\@ \\% \\& \\*");
}

// Prototype words are not told apart, so they share kind 0 whatever their place in the list.
void TPerlSymSubParam::FillKinds(std::vector<int32_t>& kindMap) { std::fill(kindMap.begin(), kindMap.end(), 0); }

}  // namespace qm
