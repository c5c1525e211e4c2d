#pragma once
// The explorer view's rows and ordered sets of them. A row (ExplorerItem) belongs to
// the view; a selection only points at rows, in the order they were added, each at
// most once.

#include <string>
#include <vector>

class IProperty;

namespace dunmoray {

struct ExplorerItem {
    static constexpr int kSelected = 2;
    static constexpr int kCut = 4;

    int x = 0;              // left edge in list coordinates, always 0
    int y = 0;              // top edge in list coordinates: 20 times the index when added
    bool visible = false;   // inside the drawn area at the last drawing
    int state = 0;          // kSelected, kCut
    std::wstring name;
    std::wstring path;      // the Path column's text; empty
    int kind = 0;           // the object's type code
    IProperty* object = nullptr;
    std::wstring size;      // the Size column's text; empty
    std::wstring kindName;
    int nameWidth = 0;      // of `name` in pixels, with the view's font

    bool IsSelected() const { return (state & kSelected) != 0; }
    bool IsCut() const { return (state & kCut) != 0; }
    void SetSelected(bool on) { state = on ? (state | kSelected) : (state & ~kSelected); }
    void SetCut(bool on) { state = on ? (state | kCut) : (state & ~kCut); }
};

class ISelection {
public:
    virtual int GetCount() const = 0;
    virtual void Clear() = 0;
    // True when the row was there and is removed.
    virtual bool Remove(ExplorerItem* item) = 0;
    // Appends the row unless it is there; true when appended.
    virtual bool Add(ExplorerItem* item) = 0;
    // The row at `index`, which must be below the count.
    virtual ExplorerItem* GetAt(int index) const = 0;
    virtual bool Contains(const ExplorerItem* item) const = 0;

protected:
    ~ISelection() = default;
};

class Selection final : public ISelection {
public:
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    void Clear() override { m_items.clear(); }
    bool Remove(ExplorerItem* item) override;
    bool Add(ExplorerItem* item) override;
    ExplorerItem* GetAt(int index) const override { return m_items[static_cast<size_t>(index)]; }
    bool Contains(const ExplorerItem* item) const override;

    const std::vector<ExplorerItem*>& Items() const { return m_items; }
    // The objects of the rows, in order.
    std::vector<IProperty*> Objects() const;

private:
    std::vector<ExplorerItem*> m_items;
};

// The kind names by type code (0 to 12) as the program ships them; the explorer view
// shows the language text of the kind and falls back to these.
extern const wchar_t* const kKindNames[13];

}  // namespace dunmoray
