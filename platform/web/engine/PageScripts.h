// The scripts the browser control puts into every frame of its pages before their own scripts run.
#pragma once

namespace qm {

// Runs in the pages' own world: a form the page's script sends with submit(), which fires no
// submit event, first announces itself with a cancelable event that the form script hears.
extern const char kSubmitAnnounceScript[];
// Runs in a world of its own, where page scripts can neither see nor call the bridge: catches a
// form sent or a link followed to a local script and hands it to C++ instead.
extern const char kFormScript[];

}  // namespace qm
