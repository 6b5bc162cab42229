// Files dropped on the project window: the one place where the window meets the platform's drag
// and drop, so that the file drop target can take it over unchanged.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace qm {

// From now on local files dropped on widget (missing ones and other addresses left out) reach
// drop, while accepting() says so.
void AcceptFileDrops(QWidget& widget, std::function<bool()> accepting,
                     std::function<void(std::vector<std::string>)> drop);

}  // namespace qm
