// The find dialogs' options, as the option stores keep them: the dialogs' own definitions.
#pragma once

#include "ui/FindOptions.h"  // IWYU pragma: export
