#include "common/design/lib/DesignRecords.h"

#include <algorithm>

namespace design {

NameBuffer ToNameBuffer(const std::wstring& text)
{
    NameBuffer buffer{};
    const size_t count = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), count, buffer.begin());
    return buffer;
}

}  // namespace design
