// The browser views draw through the toolkit's texture composition, and the first such view in a
// window makes the toolkit rebuild the window's native window: a maximised main window comes back
// restored and its tool windows, transient for the old native window, disappear. A window that
// may show browser views is prepared before it is first shown, so the rebuild happens then.
#pragma once

class QWidget;

namespace qm {

void PrepareForBrowserViews(QWidget& window);

}  // namespace qm
