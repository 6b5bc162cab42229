// The browser views draw through the toolkit's texture composition, and the first such view in a
// window makes the toolkit rebuild the window's native window at once: a maximised window comes
// back restored, elsewhere, and the windows transient for it lose their owner. Composing that way
// costs the system's GL driver (tens of megabytes), so a window is prepared only when its first
// browser view is about to come, with the web engine, and what the rebuild loses is put back.
#pragma once

class QWidget;

namespace qm {

// Before the first browser view enters window; later calls do nothing.
void PrepareForBrowserViews(QWidget& window);

}  // namespace qm
