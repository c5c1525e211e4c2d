/*
 * A test describes driver files as nested vectors keyed by path, and the reader turns the one that
 * was loaded into the chain of lists the real interfaces expose: line boards, then logic screens,
 * then boxes. Load must succeed before the board list has content. Each list is a cursor that has
 * to be positioned with MoveFirst before its getters are used, and each step down creates a new
 * list from the item under the cursor. Lists and reader are heap objects that delete themselves in
 * Release, so the caller releases every one it obtains.
 */
#pragma once
// A driver-file reader with scripted line boards, logic screens and boxes, for the
// tests of the screen areas.

#include "common/IPhysicsScreenDataInterface.h"

#include <map>
#include <string>
#include <vector>

struct FakeBox {
    int16_t x, y, w, h;
};
struct FakeLogicScreen {
    int32_t x, y;
    std::vector<FakeBox> boxes;
};
using FakeDriverFile = std::vector<std::vector<FakeLogicScreen>>;  // line boards of logic screens

// Common cursor and lifetime for the three lists. Interface is the one being served and Item the
// scripted data behind one position; a derived class only maps its getters onto Current().
template <typename Interface, typename Item>
class FakeList : public Interface {
public:
    // The list owns its items. A child list therefore stays usable after its parent has moved on
    // or been released, because it never points into the parent's data.
    explicit FakeList(std::vector<Item> items) : m_items(std::move(items)) {}
    virtual ~FakeList() = default;
    int GetStatus() override { return 0; }
    int Release() override
    {
        // Valid only for objects created with new, and the pointer is dead after this call. The
        // virtual destructor makes the delete run the derived class's destruction although it is
        // issued from the base.
        delete this;
        return 0;
    }
    bool MoveFirst() override
    {
        m_at = 0;
        // False for an empty list, and then no getter may be called, since there is no item at
        // position 0.
        return !m_items.empty();
    }
    // With two items the first call moves to position 1 and answers true, the second moves to 2
    // and answers false. After false the cursor is past the end, so MoveFirst must come before any
    // further read.
    bool MoveNext() override { return ++m_at < m_items.size(); }

protected:
    // There is no range check: it relies on the last MoveFirst or MoveNext having answered true.
    const Item& Current() const { return m_items[m_at]; }

private:
    std::vector<Item> m_items;
    size_t m_at = 0;
};

class FakeBoxes final : public FakeList<ILogicLargeScreenBoxDataListInterface, FakeBox> {
public:
    using FakeList::FakeList;
    const wchar_t* GetName() override { return L""; }
    int32_t GetParam1() override { return 0; }
    int32_t GetParam2() override { return 0; }
    int32_t GetParam3() override { return 0; }
    int16_t GetX() override { return Current().x; }
    int16_t GetY() override { return Current().y; }
    int16_t GetWidth() override { return Current().w; }
    int16_t GetHeight() override { return Current().h; }
    IModulePosDataInterface* GetModulePosList() override { return nullptr; }
    int16_t GetParam4() override { return 0; }
    int16_t GetParam5() override { return 0; }
    int16_t GetParam6() override { return 0; }
    int16_t GetParam7() override { return 0; }
    const uint8_t* GetBlock() override { return nullptr; }
};

class FakeScreens final : public FakeList<ILogicScreenDataInterface, FakeLogicScreen> {
public:
    using FakeList::FakeList;
    int32_t GetX() override { return Current().x; }
    int32_t GetY() override { return Current().y; }
    int16_t GetParam7() override { return 0; }
    int16_t GetParam8() override { return 0; }
    // Each call makes a separate list that the caller must release. A screen without boxes yields
    // a list whose MoveFirst answers false, not a null pointer.
    ILogicLargeScreenBoxDataListInterface* GetBoxDataList() override { return new FakeBoxes(Current().boxes); }
    ILogicLargeScreenLineListInterface* GetLineList() override { return nullptr; }
    int32_t GetParam9() override { return 0; }
    int16_t GetParam10() override { return 0; }
    int16_t GetParam11() override { return 0; }
    int16_t GetParam12() override { return 0; }
    int32_t GetParam13() override { return 0; }
    int32_t GetParam14() override { return 0; }
    int16_t GetParam19() override { return 0; }
    int16_t GetParam20() override { return 0; }
    int16_t GetParam21() override { return 0; }
    int16_t GetParam22() override { return 0; }
    int32_t GetParam23() override { return 0; }
    int32_t GetParam24() override { return 0; }
    int32_t GetParam25() override { return 0; }
    const wchar_t* GetName() override { return L""; }
    const wchar_t* GetMCBName() override { return L""; }
    int16_t GetMCBParam1() override { return 0; }
    int16_t GetMCBParam2() override { return 0; }
    int32_t GetMCBParam3() override { return 0; }
    int16_t GetMCBParam4() override { return 0; }
    uint16_t GetMCBSocketCount() override { return 0; }
    IMCBSocketDataInterface* GetMCBSocketData() override { return nullptr; }
    const uint8_t* GetBlock() override { return nullptr; }
};

class FakeBoards final : public FakeList<ILineboradDataInterface, std::vector<FakeLogicScreen>> {
public:
    using FakeList::FakeList;
    uint8_t GetParam1() override { return 0; }
    int32_t GetParam4() override { return 0; }
    int32_t GetParam5() override { return 0; }
    int16_t GetParam2() override { return 0; }
    int32_t GetParam3() override { return 0; }
    // The item of a board is itself the vector of its logic screens, so it can be passed on whole
    // as the next list's items.
    ILogicScreenDataInterface* GetLogicScreenList() override { return new FakeScreens(Current()); }
    IPhysicsScreenValidPixelInterface* GetValidPixelList() override { return nullptr; }
    uint16_t GetWordCount() override { return 0; }
    uint16_t* GetWords() override { return nullptr; }
};

class FakeScreenData final : public IPhysicsScreenDataInterface {
public:
    // Both arguments are held by reference: the map and the counter must outlive the reader. Files
    // added to the map after construction are still found by Load.
    explicit FakeScreenData(const std::map<std::wstring, FakeDriverFile>& files, int& releases)
        : m_files(files), m_releases(releases)
    {
    }
    int GetStatus() override { return 0; }
    int Release() override
    {
        // The counter lives outside the object, so the test can read it after the deletion; the
        // member must be used before delete.
        ++m_releases;
        delete this;
        return 0;
    }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Load(const wchar_t* path) override
    {
        const auto found = m_files.find(path);
        // The path has to equal a map key exactly, with no change of case or separators. An
        // unknown path answers -1 and keeps whatever an earlier Load stored.
        if (found == m_files.end())
            return -1;
        m_loaded = found->second;
        return 0;
    }
    int Save(const wchar_t*) override { return 0; }
    int32_t GetMajorVersion() override { return 0; }
    int32_t GetMinorVersion() override { return 0; }
    int32_t GetBuildVersion() override { return 0; }
    const wchar_t* GetName() override { return L""; }
    int32_t GetParam1() override { return 0; }
    int32_t GetParam2() override { return 0; }
    const char* GetTrailer() override { return ""; }
    const wchar_t* GetMCBName() override { return L""; }
    int16_t GetMCBParam1() override { return 0; }
    int16_t GetMCBParam2() override { return 0; }
    int32_t GetMCBParam3() override { return 0; }
    int16_t GetMCBParam4() override { return 0; }
    uint16_t GetMCBSocketCount() override { return 0; }
    IMCBSocketDataInterface* GetMCBSocketData() override { return nullptr; }
    IBoxDesignDataListInterface* GetBoxDesignDataList() override { return nullptr; }
    // Before a successful Load this is a list without boards, not null. Since it copies the data,
    // a later Load does not alter lists already handed out.
    ILineboradDataInterface* GetLineboardData() override { return new FakeBoards(m_loaded); }

private:
    // Private so that the reader cannot be placed on the stack or deleted from outside; Release is
    // the way to end it.
    ~FakeScreenData() = default;
    const std::map<std::wstring, FakeDriverFile>& m_files;
    int& m_releases;
    FakeDriverFile m_loaded;
};

