#include "common/ScreenAreaReader.h"

#include "common/IPhysicsScreenDataInterface.h"

#include <algorithm>
#include <optional>



namespace {

// The bounding rectangle of a union of rectangles; empty rectangles add nothing.
class Bounds {
public:
    void Unite(const RECT& r)
    {
        if (r.IsEmpty())
            return;
        if (!m_rect) {
            m_rect = r;
            return;
        }
        m_rect->left = std::min(m_rect->left, r.left);
        m_rect->top = std::min(m_rect->top, r.top);
        m_rect->right = std::max(m_rect->right, r.right);
        m_rect->bottom = std::max(m_rect->bottom, r.bottom);
    }
    void Clear() { m_rect.reset(); }
    void AppendTo(std::vector<RECT>& areas) const
    {
        if (m_rect)
            areas.push_back(*m_rect);
    }

private:
    std::optional<RECT> m_rect;
};

template <typename List>
struct ListLease {
    explicit ListLease(List* list) : list(list) {}
    ~ListLease()
    {
        if (list)
            list->Release();
    }
    ListLease(const ListLease&) = delete;
    ListLease& operator=(const ListLease&) = delete;
    List* list;
};

RECT BoxArea(ILogicLargeScreenBoxDataListInterface& box, int32_t offsetX, int32_t offsetY)
{
    LONG x = static_cast<uint16_t>(box.GetX());
    LONG y = static_cast<uint16_t>(box.GetY());
    LONG width = static_cast<uint16_t>(box.GetWidth());
    LONG height = static_cast<uint16_t>(box.GetHeight());
    if (x + width > 2048) {
        width = x + width - 2048;
        x = 0;
    }
    if (y + height > 1024) {
        height = y + height - 1024;
        y = 0;
    }
    return RECT {x + offsetX, y + offsetY, x + offsetX + width, y + offsetY + height};
}

}  // namespace

bool AppendDriverFileAreas(IPhysicsScreenDataInterface& reader, const std::wstring& path, bool perLogicScreen,
                           std::vector<RECT>& areas, const std::array<uint16_t, 5>* cardOffsets)
{
    if (reader.Load(path.c_str()) != 0)
        return false;
    Bounds region;
    ListLease<ILineboradDataInterface> boards(reader.GetLineboardData());
    if (boards.list && boards.list->MoveFirst()) {
        do {
            ListLease<ILogicScreenDataInterface> screens(boards.list->GetLogicScreenList());
            if (!screens.list || !screens.list->MoveFirst())
                continue;
            do {
                if (perLogicScreen)
                    region.Clear();
                int32_t offsetX = screens.list->GetX();
                int32_t offsetY = screens.list->GetY();
                if (cardOffsets) {
                    const bool first = areas.empty();
                    offsetX += (*cardOffsets)[first ? 0 : 2];
                    offsetY += (*cardOffsets)[first ? 1 : 3] + (*cardOffsets)[4];
                }
                ListLease<ILogicLargeScreenBoxDataListInterface> boxes(screens.list->GetBoxDataList());
                if (!boxes.list || !boxes.list->MoveFirst())
                    continue;
                do {
                    region.Unite(BoxArea(*boxes.list, offsetX, offsetY));
                } while (boxes.list->MoveNext());
                if (perLogicScreen)
                    region.AppendTo(areas);
            } while (screens.list->MoveNext());
        } while (boards.list->MoveNext());
    }
    if (!perLogicScreen)
        region.AppendTo(areas);
    return true;
}


