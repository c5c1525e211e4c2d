#include "common/XmlRecordPages.h"

#include <algorithm>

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
            auto page = std::make_unique<XmlElementRecord[]>(static_cast<size_t>(wanted));
            std::copy_n(m_pages[last].get(), held, page.get());
            m_pages[last] = std::move(page);
        }
    }
    for (int page = pages; page < pagesNeeded; ++page)
        m_pages.push_back(std::make_unique<XmlElementRecord[]>(static_cast<size_t>(pageSizeFor(page))));
    m_reserved = count;
}
