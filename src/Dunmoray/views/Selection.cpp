/*
 * Keeps the rows in a plain vector that is searched from the front, so the order of adding
 * survives and the membership test in Add is what keeps a row from appearing twice.
 */
#include "Dunmoray/views/Selection.h"

#include <algorithm>

namespace dunmoray {

const wchar_t* const kKindNames[13] = {
    L"我的大屏", L"大屏",       L"节目",     L"节目组",   L"文本文件", L"flash文件", L"office文件",
    L"多媒体文件", L"图片文件", L"视频卡文件", L"单行文本", L"日期时间", L"计时",
};

bool Selection::Remove(ExplorerItem* item)
{
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
        return false;
    // Later rows move down by one, so indexes held for GetAt shift.
    m_items.erase(found);
    return true;
}

bool Selection::Add(ExplorerItem* item)
{
    if (Contains(item))
        return false;
    m_items.push_back(item);
    return true;
}

bool Selection::Contains(const ExplorerItem* item) const
{
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

std::vector<IProperty*> Selection::Objects() const
{
    std::vector<IProperty*> objects;
    objects.reserve(m_items.size());
    for (const ExplorerItem* item : m_items)
        objects.push_back(item->object);
    return objects;
}

}  // namespace dunmoray
