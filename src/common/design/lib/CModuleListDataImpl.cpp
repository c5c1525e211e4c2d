/*
 * Hands out copies of the module's byte and word lists, the words narrowed from 32-bit storage to
 * 16 bits.
 */
#include "common/design/lib/CModuleListDataImpl.h"

#include "common/design/lib/ArrayCopies.h"

namespace design {

uint8_t* CModuleListDataImpl::GetBytes() { return CopyBytes(Current().lstBytes.data(), Current().lstBytes.size()); }

uint16_t* CModuleListDataImpl::GetWords() { return CopyWords(Current().lstWords); }

}  // namespace design
