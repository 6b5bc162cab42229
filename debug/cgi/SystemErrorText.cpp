/*
 * Chooses a fixed message for an errno value, where related codes share one, and appends the
 * strerror text in parentheses, so that codes falling to the default can still be told apart.
 */
#include "debug/cgi/SystemErrorText.h"

#include <cerrno>
#include <cstring>

#include "resources/SystemErrorTexts.h"

namespace qm {

namespace {

const char* Reason(int code) {
  switch (code) {
    case ENOENT: return kTextSysNoEntry;
    case EACCES:
    case EPERM: return kTextSysAccess;
    case EISDIR: return kTextSysIsFolder;
    case ENOTDIR: return kTextSysNotFolder;
    case ELOOP: return kTextSysLinkLoop;
    case ENAMETOOLONG: return kTextSysNameTooLong;
    case EMFILE:
    case ENFILE: return kTextSysTooManyFiles;
    case ENOMEM: return kTextSysNoMemory;
    case EIO: return kTextSysIO;
    case EBUSY:
    case ETXTBSY: return kTextSysBusy;
    default: return kTextSysOther;
  }
}

}  // namespace

std::string SystemErrorText(int code) {
  // A later strerror call may overwrite the text, so it is copied at once.
  return std::string(Reason(code)) + "(" + std::strerror(code) + ")";
}

}  // namespace qm
