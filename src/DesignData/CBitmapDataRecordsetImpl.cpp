/*
 * Answers the current record's bitmap data by passing its block through CopyBlock.
 */
#include "DesignData/CBitmapDataRecordsetImpl.h"

#include "DesignData/ArrayCopies.h"

namespace design {

uint8_t* CBitmapDataRecordsetImpl::GetData() { return CopyBlock(Current().pData); }

}  // namespace design
