// The word lists of Perl's built-in functions and reserved words, one list per keyword group, as
// the highlighter looks them up. They are an old perl's lists (no say, state and the like).
#include "perl/highlight/PerlInternalFuncDef.h"

namespace qm {

namespace {

// "our" stands only in the word-operator group, so that its lookup does not depend on the order
// of equal words.
constexpr std::u16string_view kListFunctions =
    u"abs accept alarm atan2 bind binmode bless caller chdir chmod chomp chop chown chr chroot close "
    u"closedir connect cos crypt dbmclose dbmopen defined delete die dump each eof eval exec exists exit exp "
    u"fcntl fileno flock format getc getgrgid getgrnam gethostbyaddr gethostbyname getnetbyaddr getnetbyname "
    u"getpeername getpgrp getpriority getprotobyname getprotobynumber getpwnam getpwuid getservbyname "
    u"getservbyport getsockname getsockopt glob gmtime goto grep hex index int ioctl join keys kill last lc "
    u"lcfirst length link listen localtime log lstat mkdir msgctl msgget msgrcv msgsnd next oct open opendir "
    u"ord pack pipe pop pos printf prototype push quotemeta rand read readdir readline readlink readpipe "
    u"recv redo ref rename reset return reverse rewinddir rindex rmdir scalar seek seekdir select semctl "
    u"semget semop send sethostent setnetent setpgrp setpriority setprotoent setservent setsockopt shift "
    u"shmctl shmget shmread shmwrite shutdown sin sleep socket socketpair sort splice split sprintf sqrt "
    u"srand stat study substr symlink syscall sysopen sysread sysseek system syswrite tell telldir tie tied "
    u"truncate uc ucfirst umask undef unlink unpack unshift untie utime values vec waitpid warn write";
// Adjacent literals are joined without a gap, so every line but the last must end in a blank.
// Without it "getlogin" and "getnetent" would become one word.
constexpr std::u16string_view kNoArgFunctions =
    u"endgrent endhostent endnetent endprotoent endpwent endservent fork getgrent gethostent getlogin "
    u"getnetent getppid getprotoent getpwent getservent lock setgrent setpwent time times wait wantarray";
constexpr std::u16string_view kMapPrint = u"map print";
constexpr std::u16string_view kWordOperators =
    u"package require lt gt le ge eq ne cmp my local continue else no our";
constexpr std::u16string_view kControls =
    u"if elsif unless for while foreach do until not and or xor";
constexpr std::u16string_view kUse = u"use";

// Cuts at single blanks and copies no text: the pieces point into the argument, which must outlive
// them, as the literals above do. "map print" gives "map", then "print". A double blank would
// yield an empty word, but one trailing blank yields none.
std::vector<std::u16string_view> Split(std::u16string_view text) {
  std::vector<std::u16string_view> list;
  while (!text.empty()) {
    const size_t blank = text.find(u' ');
    list.push_back(text.substr(0, blank));
    // The last word has no blank after it. Going on would compute npos + 1, which wraps to 0, so
    // nothing would be removed and the loop would never end.
    if (blank == std::u16string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  return list;
}

}  // namespace

// The lists are built once, on the first call, and the returned reference stays valid afterwards.
// Their order must follow the values of TPerlKeywordGroup, since the group is used as the index
// without a range check.
const std::vector<std::u16string_view>& PerlWords(TPerlKeywordGroup group) {
  static const std::vector<std::u16string_view> lists[kPerlKeywordGroupCount] = {
      Split(kListFunctions), Split(kNoArgFunctions), Split(kMapPrint),
      Split(kWordOperators), Split(kControls),       Split(kUse),
  };
  return lists[static_cast<int>(group)];
}

// Each word carries its group number as its value: "if" gets 4 and "use" gets 5.
// TPerlKeyword::LookUp turns that number into the token's kind, so renumbering the groups changes
// the kinds.
void BuildPerlKeywordSearcher(TTokenSearcher& searcher) {
  TTokenSearchBuilder builder;
  for (int group = 0; group < kPerlKeywordGroupCount; ++group)
    for (std::u16string_view word : PerlWords(static_cast<TPerlKeywordGroup>(group)))
      builder.Add(word, static_cast<uint32_t>(group));
  builder.Build(searcher);
}

}  // namespace qm
