// Clicks that name their item for the duration.
#include "ide/actions/QnMenuItem.h"

namespace qm {
namespace {

TMenuItem* clicked = nullptr;

// Puts back what was there before, also when the click raises: a failing command must not
// leave a freed item behind as the clicked one.
class TClickScope {
public:
  explicit TClickScope(TMenuItem* item) : previous_(clicked) { clicked = item; }
  ~TClickScope() { clicked = previous_; }
  TClickScope(const TClickScope&) = delete;
  TClickScope& operator=(const TClickScope&) = delete;

private:
  TMenuItem* previous_;
};

}  // namespace

void TQnMenuItem::Click() {
  const TClickScope scope(this);
  TMenuItem::Click();
}

TMenuItem* ClickedMenuItem() { return clicked; }

}  // namespace qm
