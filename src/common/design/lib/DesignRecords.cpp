#include "common/design/lib/DesignRecords.h"

#include <algorithm>

namespace design {

LEDRun::LEDRun(List all, size_t first, size_t count)
    : m_holders(all ? new Holders{{1}, std::move(all)} : nullptr), m_first(first), m_count(count)
{
}

const LEDRun::List& LEDRun::Owner() const
{
    static const List kNone;
    return m_holders != nullptr ? m_holders->list : kNone;
}

LEDRunMaker::LEDRunMaker(LEDRun::List list) : m_holders(new LEDRun::Holders{{kBias}, std::move(list)}) {}

LEDRunMaker::~LEDRunMaker()
{
    // The bias given back and the runs made counted, in one step; when every run is
    // already gone (or none was made), the list goes with the maker.
    if (m_holders->count.fetch_add(m_made - kBias, std::memory_order_acq_rel) + (m_made - kBias) == 0)
        delete m_holders;
}

NameBuffer ToNameBuffer(const std::wstring& text)
{
    NameBuffer buffer{};
    const size_t count = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), count, buffer.begin());
    return buffer;
}

}  // namespace design
