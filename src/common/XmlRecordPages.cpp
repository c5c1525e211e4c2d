#include "common/XmlRecordPages.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

static_assert(std::is_trivially_default_constructible_v<XmlElementRecord> &&
              std::is_trivially_copyable_v<XmlElementRecord>);

// A page of records that are not written yet.
std::unique_ptr<XmlElementRecord[]> NewPage(int count)
{
    return std::make_unique_for_overwrite<XmlElementRecord[]>(static_cast<size_t>(count));
}

}  // namespace

void CXmlRecordPages::Reserve(int count)
{
    if (count <= m_reserved)
        return;
    const int pagesNeeded = (count + kPageSize - 1) / kPageSize;
    if (pagesNeeded > static_cast<int>(m_pages.capacity()))
        m_pages.reserve(static_cast<size_t>(pagesNeeded) * 2 + 4);

    const auto pageSizeFor = [count](int page) { return std::min(kPageSize, count - page * kPageSize); };

    // The partly filled last page is replaced by a larger one.
    const int pages = static_cast<int>(m_pages.size());
    if (pages > 0) {
        const int last = pages - 1;
        const int held = m_reserved - last * kPageSize;
        const int wanted = pageSizeFor(last);
        if (wanted > held) {
            auto page = NewPage(wanted);
            // As bytes: records reserved but never taken into use hold nothing yet.
            std::memcpy(page.get(), m_pages[last].get(), static_cast<size_t>(held) * sizeof(XmlElementRecord));
            m_pages[last] = std::move(page);
        }
    }
    for (int page = pages; page < pagesNeeded; ++page)
        m_pages.push_back(NewPage(pageSizeFor(page)));
    m_reserved = count;
}
