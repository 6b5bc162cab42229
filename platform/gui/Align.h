// The side of its parent a control sits on, or where a docked control goes beside another.
#pragma once

namespace qm {

enum class TAlign { None, Top, Bottom, Left, Right };

}  // namespace qm
