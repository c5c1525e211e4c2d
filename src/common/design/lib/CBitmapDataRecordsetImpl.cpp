/*
 * Copies the current record's data block for the caller on request.
 */
#include "common/design/lib/CBitmapDataRecordsetImpl.h"

#include "common/design/lib/ArrayCopies.h"

namespace design {

uint8_t* CBitmapDataRecordsetImpl::GetData() { return CopyBlock(Current().pData); }

}  // namespace design
