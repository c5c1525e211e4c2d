#pragma once
// The pictures of a module file as a recordset that the caller owns and releases.
// It behaves exactly as the picture recordset of the box designs, and its records
// share the picture bytes with the loaded module, so it stays valid after the
// module data object is released.

#include "common/design/lib/CBitmapDataRecordsetImpl.h"

namespace ulvenor {

using CBitmapData = design::CBitmapDataRecordsetImpl;

}  // namespace ulvenor
