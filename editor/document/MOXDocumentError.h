// The error of the document's position checks and of text it cannot take.
#pragma once

#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(EMOXDocumentError, Exception);

}  // namespace qm
