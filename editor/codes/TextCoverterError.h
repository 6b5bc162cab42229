// The error of the text converters: a converter library that cannot be loaded or bound.
#pragma once

#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(ETextCoverterError, Exception);

}  // namespace qm
