#include "common/XmlRecordPages.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

// Storage for records that come into being without being written (they are
// assigned before they are read).
static_assert(std::is_trivially_copyable_v<XmlElementRecord> && std::is_trivially_destructible_v<XmlElementRecord>);

void CXmlRecordPages::PageFree::operator()(XmlElementRecord* page) const { ::operator delete(page); }

CXmlRecordPages::Page CXmlRecordPages::NewPage(int count)
{
    return Page(static_cast<XmlElementRecord*>(::operator new(static_cast<size_t>(count) * sizeof(XmlElementRecord))));
}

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
            Page page = NewPage(wanted);
            // As bytes: records reserved but never taken into use hold nothing yet.
            std::memcpy(page.get(), m_pages[last].get(), static_cast<size_t>(held) * sizeof(XmlElementRecord));
            m_pages[last] = std::move(page);
        }
    }
    for (int page = pages; page < pagesNeeded; ++page)
        m_pages.push_back(NewPage(pageSizeFor(page)));
    m_reserved = count;
}
