// Whether a compositing manager runs, so that window opacity shows on the screen.
#pragma once

namespace qm {

// On X11: the screen's compositing-manager selection has an owner. Other platforms: false.
bool HasCompositingManager();

}  // namespace qm
