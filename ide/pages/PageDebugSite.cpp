// The debugger and breakpoint window the source pages reach.
#include "ide/pages/PageDebugSite.h"

namespace qm {
namespace {
TPageDebugSite* site = nullptr;
}  // namespace

TPageDebugSite* PageDebugSite() { return site; }
void SetPageDebugSite(TPageDebugSite* value) { site = value; }

}  // namespace qm
