// The screen and programme-window pages: name, position and size, background, border
// and the lock that keeps the position and size.

#include "Ebbrel/QuickControlIds.h"
#include "Ebbrel/QuickPages.h"
#include "Ebbrel/QuickRules.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <array>

namespace ebbrel {

namespace {

std::vector<std::wstring> LineStyles() { return {LineStyleText(0), LineStyleText(1), LineStyleText(2)}; }

// The ids and keys that differ between the two pages.
struct AreaIds {
    // Control ids in the order of the initialisers below, which fill the struct by position, so a
    // new field needs its place in both tables. lockMask is the number announced when the lock
    // changes.
    int name, left, top, width, height, borderWidth, borderColour, lineStyle, lock, lockMask;
    const wchar_t *leftKey, *topKey, *widthKey, *heightKey, *bkKey, *borderWidthKey, *borderColourKey, *lineKey,
        *lockKey;
};

const AreaIds kScreenIds{quickid::kName,
                         quickid::kScreenLeft,
                         quickid::kScreenTop,
                         quickid::kScreenWidth,
                         quickid::kScreenHeight,
                         quickid::kScreenBorderWidth,
                         quickid::kScreenBorderColour,
                         quickid::kScreenLineStyle,
                         quickid::kScreenLock,
                         2048,
                         L"IDS_DLG_SCREEN_LEFT",
                         L"IDS_DLG_SCREEN_TOP",
                         L"IDS_DLG_SCREEN_WIDTH",
                         L"IDS_DLG_SCREEN_HEIGHT",
                         L"IDS_DLG_SCREEN_BKCOLOR",
                         L"IDS_DLG_SCREEN_BORDERLINEWIDTH",
                         L"IDS_DLG_SCREEN_BORDERLINECOLOR",
                         L"IDS_DLG_SCREEN_BORDERLINESTYLE",
                         L"IDS_DLG_SCREEN_LOCKPOSITON"};
// The window page's two border captions sit where their texts fit the controls.
const AreaIds kWindowIds{quickid::kWindowName,
                         quickid::kWindowLeft,
                         quickid::kWindowTop,
                         quickid::kWindowWidth,
                         quickid::kWindowHeight,
                         quickid::kWindowBorderWidth,
                         quickid::kWindowBorderColour,
                         quickid::kWindowLineStyle,
                         quickid::kWindowLock,
                         4096,
                         L"IDS_DLG_SUBWND_LEFT",
                         L"IDS_DLG_SUBWND_TOP",
                         L"IDS_DLG_SUBWND_WIDTH",
                         L"IDS_DLG_SUBWND_HEIGHT",
                         L"IDS_DLG_SUBWND_BKCOLOR",
                         L"IDS_DLG_SUBWND_BORDERLINEWIDTH",
                         L"IDS_DLG_SUBWND_BORDERLINESTYLE",
                         L"IDS_DLG_SUBWND_BORDERLINECOLOR",
                         L"IDS_DLG_SUBWND_LOCKOSITON"};

// One page for both kinds of area: the Area interface decides at compile time about image rows and
// number limits, and the ids table supplies controls and captions. The row functions work on the
// object through m_area, so it must outlive the page.
template <typename Area>
class AreaPage final : public QuickPage {
public:
    AreaPage(IProperty* object, const QuickContext& context, const AreaIds& ids)
        : QuickPage(object, context), m_area(dynamic_cast<Area*>(object)), m_ids(ids)
    {
        // An object of another kind leaves a page without rows; returning here also keeps
        // EnablePositions away from m_edits, which is still all null.
        if (!m_area) {
            Forget();
            return;
        }
        constexpr bool screen = std::is_same_v<Area, IScreenProperty>;
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(ids.name);
        // The masks 1, 2, 4 and 8 give each edge a bit of its own; the other properties go on from
        // 16, so a combined number can still tell them apart.
        m_edits[0] = AddNumber(Position(WindowEdge::Left, ids.left, ids.leftKey, 1, screen));
        m_edits[1] = AddNumber(Position(WindowEdge::Top, ids.top, ids.topKey, 2, screen));
        m_edits[2] = AddNumber(Position(WindowEdge::Width, ids.width, ids.widthKey, 4, screen));
        m_edits[3] = AddNumber(Position(WindowEdge::Height, ids.height, ids.heightKey, 8, screen));
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        AddColour(quickid::kBackgroundColour, ids.bkKey, [a = m_area] { return a->GetBackgroundColor(); },
                  [a = m_area](int c) { a->SetBackgroundColor(c); }, 16);
        // A compile-time branch: for the programme window the call is never instantiated, so its
        // interface needs no image methods.
        if constexpr (screen)
            AddImageRows();
        NumberRow border;
        border.id = ids.borderWidth;
        border.label = ids.borderWidthKey;
        border.get = [a = m_area] { return a->GetBorderWidth(); };
        border.set = [a = m_area](int w) { a->SetBorderWidth(w); };
        border.mask = 256;
        AddNumber(border);
        AddColour(ids.borderColour, ids.borderColourKey, [a = m_area] { return a->GetBorderColor(); },
                  [a = m_area](int c) { a->SetBorderColor(c); }, 512);
        AddList(ids.lineStyle, ids.lineKey, LineStyles(), m_area->GetBorderStyle(), [this](int position) {
            // The list position is turned into a style by way of its text. A text without a style
            // gives a negative number and leaves the object alone, but 1024 is announced in either
            // case.
            const int style = LineStyleOf(LineStyleText(position));
            if (style >= 0)
                m_area->SetBorderStyle(style);
            Announce(1024);
        });
        auto* lock = AddCheck(ids.lock, ids.lockKey, m_area->IsLocked(), [this](bool on) {
            // The object takes the lock and the edits follow before the change is announced, so a
            // listener finds both up to date.
            m_area->SetLocked(on);
            EnablePositions(!on);
            Announce(m_ids.lockMask);
        });
        (void)lock;
        // Brings the edits in line with the lock the object already has when the page is built.
        EnablePositions(!m_area->IsLocked());
    }

private:
    // Builds the row for one edge: the switch binds the getter and setter, the lines after it
    // choose the limits. For a screen, left runs from INT_MIN and width from 1; for a window,
    // width starts at 1 too, and each edge also gets a FitsScreen check.
    NumberRow Position(WindowEdge edge, int id, const wchar_t* key, int mask, bool screen)
    {
        NumberRow row;
        row.id = id;
        row.label = key;
        row.mask = mask;
        Area* a = m_area;
        switch (edge) {
        case WindowEdge::Left:
            row.get = [a] { return a->GetXPos(); };
            row.set = [a](int v) { a->SetXPos(v); };
            break;
        case WindowEdge::Top:
            row.get = [a] { return a->GetYPos(); };
            row.set = [a](int v) { a->SetYPos(v); };
            break;
        case WindowEdge::Width:
            row.get = [a] { return a->GetWidth(); };
            row.set = [a](int v) { a->SetWidth(v); };
            break;
        case WindowEdge::Height:
            row.get = [a] { return a->GetHeight(); };
            row.set = [a](int v) { a->SetHeight(v); };
            break;
        }
        const bool position = edge == WindowEdge::Left || edge == WindowEdge::Top;
        if (screen) {
            // Screens lie anywhere on the desktop; their sizes are at least one pixel.
            row.leadingInt = position;
            row.min = position ? INT_MIN : 1;
            // Sizes ask for the old value after a refused entry; positions of a screen do not.
            row.putBackOnRefusal = !position;
        } else {
            row.putBackOnRefusal = true;
            // The rectangle is read from the object at each check, so a new value is judged
            // against the other three values as they stand then, not as they were when the page
            // was built.
            row.fits = [this, edge](int64_t value) {
                const WindowRect rect{m_area->GetXPos(), m_area->GetYPos(), m_area->GetWidth(), m_area->GetHeight()};
                return FitsScreen(rect, edge, value, Context().screenWidth, Context().screenHeight);
            };
            if (!position)
                row.min = 1;
        }
        return row;
    }

    void AddImageRows()
    {
        if constexpr (std::is_same_v<Area, IScreenProperty>) {
            AddCheck(16145, L"IDS_DLG_SCREEN_BKIMAGE", m_area->GetEnableImage(), [this](bool on) {
                m_area->SetEnableImage(on);
                Announce(32);
            });
            AddList(quickid::kImageStyle, L"IDS_DLG_SCREEN_IMAGESTYLE",
                    {Text(L"IDS_IMAGE_CENTER"), Text(L"IDS_IMAGE_TILE"), Text(L"IDS_IMAGE_EXTENT")},
                    m_area->GetImageStyle(), [this](int position) {
                        m_area->SetImageStyle(position);
                        Announce(64);
                    });
            // A null image name becomes an empty string, as a std::wstring cannot be built from a
            // null pointer.
            AddFile(
                16033, 16038, L"IDS_DLG_SCREEN_BKIMAGE", L"IDS_PROPERTY_FILTER_PIC",
                [a = m_area] { return std::wstring(a->GetImageName() ? a->GetImageName() : L""); },
                [a = m_area](const std::wstring& path) { a->SetImageName(path.c_str()); }, 128, true);
        }
    }

    // Needs all four edits in place, so the constructor calls it only after adding them; the name,
    // colours and border are not touched by the lock here.
    void EnablePositions(bool enabled)
    {
        for (QLineEdit* edit : m_edits)
            edit->setEnabled(enabled);
    }

    Area* m_area;
    // A copy, since the lock's callback reads lockMask long after the constructor has returned.
    AreaIds m_ids;
    std::array<QLineEdit*, 4> m_edits{};
};

}  // namespace

std::unique_ptr<QuickPage> MakeScreenPage(IProperty* object, const QuickContext& context)
{
    // The interface and the table have to match: IScreenProperty also switches on the image rows
    // and the screen limits.
    return std::make_unique<AreaPage<IScreenProperty>>(object, context, kScreenIds);
}

std::unique_ptr<QuickPage> MakeProgramWndPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<AreaPage<IProgramWndProperty>>(object, context, kWindowIds);
}

}  // namespace ebbrel
