// The pages of the items with entry and exit effects: picture, text, Office document
// and single-line text. They share the rows below; the bits and keys differ by kind.

#include "Ebbrel/LineTextStore.h"
#include "Ebbrel/QuickControlIds.h"
#include "Ebbrel/QuickPages.h"
#include "common/gui/ColorRef.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/ITextProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ebbrel {

namespace {

// The change-mask bits of one kind's rows (0: the kind has no such row).
struct EffectBits {
    // The four tables below fill these fields by position and all are plain ints, so a field added
    // or moved here silently shifts the later values of each table. The tables must change in the
    // same step.
    int path, endMode, endInfo, inEffect, inTime, stayTime, outEnabled, outEffect, outTime, bkColour, transparent;
};
struct EffectKeys {
    // Filled by position as well. All are string pointers, so two swapped keys still compile and
    // merely show the wrong label.
    const wchar_t *filter, *endTime, *endTimes, *playTime, *playCount, *endLabel, *inEffect, *inTime, *stayTime,
        *outEnable, *outEffect, *outTime, *bkColour, *transparent;
};

// Masks belong to one kind and cannot be lent to another: 4 is endInfo here but endMode in the
// text table.
const EffectBits kPictureBits{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
const EffectBits kTextBits{1, 4, 8, 16, 32, 64, 128, 256, 512, 0x4000, 0x8000};
// The values 0x400 and 0x800 are left out here because AddFontColourRows announces them for the
// two font colour rows.
const EffectBits kOfficeBits{1, 2, 4, 8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x1000};
// LineTextPage passes 2, 0x800, 0x1000 and 0x4000 itself for the play style, font, text colour and
// alignment, so the table does not hold them.
const EffectBits kLineTextBits{1, 8, 4, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x2000, 0x8000};

const EffectKeys kPictureKeys{L"IDS_PROPERTY_FILTER_PIC",        L"IDS_DLG_PICTURE_END_TIME",
                              L"IDS_DLG_PICTURE_END_TIMES",      L"IDS_DLG_PICTURE_PLAY_TIME",
                              L"IDS_DLG_PICTURE_PLAY_COUNT",     L"IDS_DLG_PICTURE_END_MODE",
                              L"IDS_DLG_PICTURE_IN_EFFECT",      L"IDS_DLG_PICTURE_EFFECT_TIMES",
                              L"IDS_DLG_PICTURE_STAY_TIMES",     L"IDS_DLG_PICTURE_OUTEFFECT_ENABLE",
                              L"IDS_DLG_PICTURE_OUT_EFFECT",     L"IDS_DLG_PICTURE_OUT_TIMES",
                              L"IDS_DLG_PICTURE_BKCOLOR",        L"IDS_DLG_PICTURE_BKTRANSPARENT"};
const EffectKeys kTextKeys{L"IDS_DLG_TEXT_RTFFILTER",     L"IDS_DLG_TEXT_END_TIME",        L"IDS_DLG_TEXT_END_TIMES",
                           L"IDS_DLG_TEXT_PLAY_TIME",     L"IDS_DLG_TEXT_PLAY_COUNT",      L"IDS_DLG_TEXT_END_MODE",
                           L"IDS_DLG_TEXT_IN_EFFECT",     L"IDS_DLG_TEXT_EFFECT_TIMES",    L"IDS_DLG_TEXT_STAY_TIMES",
                           L"IDS_DLG_TEXT_OUTEFFECT_ENABLE", L"IDS_DLG_TEXT_OUT_EFFECT",   L"IDS_DLG_TEXT_OUT_TIMES",
                           L"IDS_DLG_TEXT_BKCOLOR",       L"IDS_DLG_TEXT_BKTRANSPARENT"};
const EffectKeys kOfficeKeys{L"IDS_PROPERTY_FILTER_OFFICE",     L"IDS_DLG_OFFICE_END_TIME",
                             L"IDS_DLG_OFFICE_END_TIMES",       L"IDS_DLG_OFFICE_PLAY_TIME",
                             L"IDS_DLG_OFFICE_PLAY_COUNT",      L"IDS_DLG_OFFICE_END_MODE",
                             L"IDS_DLG_OFFICE_IN_EFFECT",       L"IDS_DLG_OFFICE_EFFECT_TIMES",
                             L"IDS_DLG_OFFICE_STAY_TIMES",      L"IDS_DLG_OFFICE_OUTEFFECT_ENABLE",
                             L"IDS_DLG_OFFICE_OUT_EFFECT",      L"IDS_DLG_OFFICE_OUT_TIMES",
                             L"IDS_DLG_OFFICE_BKCOLOR",         L"IDS_DLG_OFFICE_BKTRANSPARENT"};
const EffectKeys kLineTextKeys{L"IDS_PROPERTY_FILTER_TXT",        L"IDS_DLG_LINETXT_END_TIME",
                               L"IDS_DLG_TEXT_END_TIMES",          L"IDS_DLG_LINETXT_PLAY_TIME",
                               L"IDS_DLG_LINETXT_PLAY_COUNT",      L"IDS_DLG_LINETXT_END_MODE",
                               L"IDS_DLG_LINETXT_IN_EFFECT",       L"IDS_DLG_LINETXT_EFFECT_TIMES",
                               L"IDS_DLG_LINETXT_STAY_TIMES",      L"IDS_DLG_LINETXT_OUTEFFECT_ENABLE",
                               L"IDS_DLG_LINETXT_OUT_EFFECT",      L"IDS_DLG_LINETXT_OUT_TIMES",
                               L"IDS_DLG_LINETXT_BKCOLOR",         L"IDS_DLG_LINETXT_TRANSPARENT"};

// Entry, showing and exit times are 16-bit numbers of tenths of a second: a number
// they cannot hold is refused in its edit (it would come back as another one).
constexpr int kMaxTenths = 65535;
// The item takes a signed 16-bit value, so the upper half is stored as negative numbers with the
// same bits: 40000 is kept as -25536, and the getter in AddTime turns it back into 40000.
int16_t Tenths(int value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

// Holds the item as its own interface and offers groups of rows that a derived constructor calls
// in the order they should appear. Those helpers use m_item without a test, so the constructor
// must return first when it is null.
template <typename Item>
class EffectPage : public QuickPage {
public:
    EffectPage(IProperty* object, const QuickContext& context, const EffectBits& bits, const EffectKeys& keys)
        : QuickPage(object, context), m_item(dynamic_cast<Item*>(object)), m_bits(bits), m_keys(keys)
    {
        // The cast gives null for an object of another kind. The page still exists then, but the
        // derived constructors leave it without rows.
        if (!m_item)
            Forget();
    }

    bool CanPreview() const override { return true; }

protected:
    QLineEdit* AddFileRow(bool startAtCurrent)
    {
        // A null path is turned into an empty string, since a std::wstring must not be built from
        // a null pointer. The lambdas hold the item pointer itself, so the item has to outlive
        // their last call.
        return AddFile(
            quickid::kFilePath, quickid::kFileBrowse, L"IDS_DLG_FILE_PATH", m_keys.filter,
            [i = m_item] { return std::wstring(i->GetFilePath() ? i->GetFilePath() : L""); },
            [i = m_item](const std::wstring& path) { i->SetFilePath(path.c_str()); }, m_bits.path, startAtCurrent);
    }

    void AddEndRows()
    {
        EndModeRow end;
        end.getMode = [i = m_item] { return i->GetEndMode(); };
        end.setMode = [i = m_item](int m) { i->SetEndMode(m); };
        // The item answers through an out parameter. Starting from 0 gives the row a defined
        // number even if nothing is written.
        end.getInfo = [i = m_item] {
            int info = 0;
            i->GetEndInfo(&info);
            return info;
        };
        end.setInfo = [i = m_item](int n) { i->SetEndInfo(n); };
        // Mode and number have separate masks, so a change of one can be told apart from a change
        // of the other.
        end.modeMask = m_bits.endMode;
        end.infoMask = m_bits.endInfo;
        end.timeKey = m_keys.endTime;
        end.countKey = m_keys.endTimes;
        end.timeUnitKey = m_keys.playTime;
        end.countUnitKey = m_keys.playCount;
        end.labelKey = m_keys.endLabel;
        AddEndMode(end);
    }

    void AddEffectRows()
    {
        Item* i = m_item;
        // The code is widened through uint16_t so that it reaches the list as a positive number: a
        // stored -1 is looked up as 65535, not as -1. The setter cuts it back to the same 16 bits.
        AddEffect(quickid::kInEffect, m_keys.inEffect, [i] { return static_cast<uint16_t>(i->GetInEffect()); },
                  [i](int code) { i->SetInEffect(static_cast<int16_t>(code)); }, m_bits.inEffect);
        AddTime(quickid::kInTime, m_keys.inTime, [i] { return i->GetInTime(); }, [i](int16_t t) { i->SetInTime(t); },
                m_bits.inTime);
        AddTime(quickid::kStayTime, m_keys.stayTime, [i] { return i->GetStayTime(); }, [i](int16_t t) { i->SetStayTime(t); },
                m_bits.stayTime);
        // This check is added before the two rows it governs, and its handler uses both of them
        // through EnableExit. It must therefore not change state until the exit effect and exit
        // time below have been made.
        auto* exitOn = AddCheck(quickid::kOutEffectOn, m_keys.outEnable, i->GetOutEffectEnabled(), [this](bool on) {
            // A state the item already has is neither stored nor announced again.
            if (on == m_item->GetOutEffectEnabled())
                return;
            m_item->SetOutEffectEnabled(on);
            EnableExit(on);
            Announce(m_bits.outEnabled);
        });
        (void)exitOn;
        m_exitEffect = AddEffect(quickid::kOutEffect, m_keys.outEffect, [i] { return static_cast<uint16_t>(i->GetOutEffect()); },
                                 [i](int code) { i->SetOutEffect(static_cast<int16_t>(code)); }, m_bits.outEffect);
        m_exitTime = AddTime(quickid::kOutTime, m_keys.outTime, [i] { return i->GetOutTime(); },
                             [i](int16_t t) { i->SetOutTime(t); }, m_bits.outTime);
        // Brings the two exit rows in line with the stored flag. It has to come last, as both
        // pointers are still null further up.
        EnableExit(i->GetOutEffectEnabled());
    }

    // Returns the colour button so that a page can repaint it when the background changes by
    // another way than this row, as the text page does after its editor closes.
    QPushButton* AddLookRows()
    {
        Item* i = m_item;
        // DropCachedLook is virtual and runs from the handler, when the page is complete, so it
        // reaches the override of the derived page. Picture, text and single-line items do nothing
        // there.
        QPushButton* colour = AddColour(quickid::kBackgroundColour, m_keys.bkColour, [i] { return i->GetBkColor(); }, [this](int c) {
            m_item->SetBkColor(c);
            DropCachedLook();
        },
                  m_bits.bkColour);
        // Unlike the exit check, this one stores and announces without comparing with the item
        // first.
        AddCheck(quickid::kTransparent, m_keys.transparent, i->GetBkTransparent(), [this](bool on) {
            m_item->SetBkTransparent(on);
            Announce(m_bits.transparent);
        });
        return colour;
    }

    // The Office item keeps pages drawn in its colours; they are drawn again.
    virtual void DropCachedLook() {}

    // Null when the object was not of this kind; SystemOpen can still be called then and has to
    // test it.
    Item* m_item;
    EffectBits m_bits;
    EffectKeys m_keys;

private:
    QLineEdit* AddTime(int id, const wchar_t* key, std::function<int16_t()> get, std::function<void(int16_t)> set,
                       int mask)
    {
        NumberRow row;
        row.id = id;
        row.label = key;
        // Reads the 16 bits as unsigned, the counterpart of Tenths: a stored -1 shows as 65535,
        // and 15 stands for 1.5 seconds.
        row.get = [get] { return static_cast<int>(static_cast<uint16_t>(get())); };
        row.set = [set](int value) { set(Tenths(value)); };
        row.mask = mask;
        // Without this limit Tenths would keep just the low 16 bits: 65536 would be stored as 0
        // and 65546 as 10.
        row.max = kMaxTenths;
        return AddNumber(row);
    }

    // Needs AddEffectRows to have made both rows, as neither pointer is tested. A page without
    // effect rows has no exit check either, so nothing calls this there.
    void EnableExit(bool on)
    {
        m_exitEffect->setEnabled(on);
        m_exitTime->setEnabled(on);
    }

    QComboBox* m_exitEffect = nullptr;
    QLineEdit* m_exitTime = nullptr;
};

// One page for the picture, text and Office items. The parts that belong to a single kind are
// chosen with if constexpr, so calls that exist on one interface alone are not compiled for the
// others.
template <typename Item>
class FileEffectPage final : public EffectPage<Item> {
public:
    FileEffectPage(IProperty* object, const QuickContext& context, const EffectBits& bits, const EffectKeys& keys,
                   bool systemOpen)
        : EffectPage<Item>(object, context, bits, keys), m_systemOpen(systemOpen)
    {
        if (!this->m_item)
            return;
        // The base class depends on the template argument, so its members are found only through
        // this-> or a qualified name; a bare AddSection would not compile here.
        this->AddSection(L"IDS_DLG_BASIC_VARIABLE");
        this->AddName(quickid::kName);
        // Kept because the rich-text editor may move the item to another file, and its handler
        // then writes the new path into this edit.
        m_path = this->AddFileRow(true);
        if constexpr (std::is_same_v<Item, ITextProperty>)
            AddEditContents();
        this->AddSection(L"IDS_DLG_VIEW_VARIABLE");
        this->AddEndRows();
        if constexpr (std::is_same_v<Item, IOfficeProperty>) {
            // A presentation plays its own slides: its page ends below the end mode.
            if (this->m_item->GetDocumentType() == OFFICE_POWERPOINT)
                return;
        }
        this->AddEffectRows();
        // Set after AddEditContents has connected its handler, which is why that handler tests the
        // pointer before using it.
        m_bkColour = this->AddLookRows();
        if constexpr (std::is_same_v<Item, IOfficeProperty>) {
            AddFontColourRows();
            AddDisplayModeRow();
        }
    }

    bool CanSystemOpen() const override { return m_systemOpen; }
    void SystemOpen() override
    {
        // Does nothing without an item or a path; the path goes to the desktop as the item holds
        // it at that moment.
        if (this->m_item && this->m_item->GetFilePath())
            this->Services().OpenWithDesktop(this->m_item->GetFilePath());
    }

private:
    // The rich-text editor on the item's file: it writes the text, and may point the
    // item to another file or give it another background, which the rows then show.
    void AddEditContents()
    {
        auto* edit = new QPushButton(QString::fromStdWString(this->Text(L"IDS_DLG_TEXT_EDITCONTENT")));
        // In a dialog a push button is auto-default, so Enter pressed in a nearby edit could click
        // it and open the editor.
        edit->setAutoDefault(false);
        this->AddRow(nullptr, edit, quickid::kEditContents);
        // With the page as context object, Qt drops the connection when the page is destroyed, so
        // the captured this is not used afterwards.
        QObject::connect(edit, &QPushButton::clicked, this, [this] {
            if (!this->Live())
                return;
            Item* item = this->m_item;
            // Path and colour are noted before the editor opens, to be compared afterwards. The
            // path is a copy of the text, because the editor may replace the string the item
            // holds.
            const std::wstring path = item->GetFilePath() ? item->GetFilePath() : L"";
            const int colour = item->GetBkColor();
            // The order counts: the editor runs first, and Object() is asked after it closes. The
            // item pointer taken above is used again only if the page still has its object; a
            // false answer from the editor ends here with the rows unchanged.
            if (!this->Services().OpenEditor(this, QuickEditor::RichText, item) || !this->Object())
                return;
            const std::wstring now = item->GetFilePath() ? item->GetFilePath() : L"";
            // The edit is refreshed in either case, but the path is announced only if it differs,
            // so saving into the same file sends no path change.
            m_path->setText(QString::fromStdWString(now));
            if (now != path)
                this->Announce(this->m_bits.path);
            if (m_bkColour)
                this->ShowColour(m_bkColour, item->GetBkColor());
            if (item->GetBkColor() != colour)
                this->Announce(this->m_bits.bkColour);
        });
    }

    // The document's own font colour or the one set here; a change drops the pages
    // drawn in the old colours before it is stored.
    void AddFontColourRows()
    {
        if constexpr (std::is_same_v<Item, IOfficeProperty>) {
            IOfficeProperty* office = this->m_item;
            this->AddCheck(16044, L"IDS_DLG_OFFICE_OPBKCOLOR", office->GetUseFontColor(), [this](bool on) {
                DropCachedLook();
                this->m_item->SetUseFontColor(on);
                this->Announce(0x400);
            });
            // The mask goes to AddColour, whereas the check above announces its own bit. Both
            // handlers drop the drawn pages.
            this->AddColour(quickid::kTextColour, L"IDS_DLG_OFFICE_FONTCOLOR", [office] { return office->GetFontColor(); },
                            [this](int colour) {
                                DropCachedLook();
                                this->m_item->SetFontColor(colour);
                            },
                            0x800);
        }
    }

    // How the document's page images fill the window: the list position is the mode
    // (0 centred, 1 tiled, 2 stretched, 3 keeping the ratio). The panel has no row
    // for it, so it is told nothing.
    void AddDisplayModeRow()
    {
        if constexpr (std::is_same_v<Item, IOfficeProperty>) {
            const int mode = this->m_item->GetDisplayMode();
            // The position is stored as the mode without translation, so the four texts must keep
            // their order, and a fifth would need the limit of 3 raised too. A stored mode outside
            // the range, such as 7, is passed as -1 instead of posing as one of the four.
            this->AddList(quickid::kShowStyle, L"IDS_DLG_OFFICE_SHOWSTYLE",
                          {this->Text(L"IDS_DLG_OFFICE_CENTER"), this->Text(L"IDS_DLG_OFFICE_TIE"),
                           this->Text(L"IDS_DLG_OFFICE_STRETCH"), this->Text(L"IDS_DLG_OFFICE_RATIO")},
                          mode >= 0 && mode <= 3 ? mode : -1,
                          [this](int position) { this->m_item->SetDisplayMode(position); });
        }
    }

    void DropCachedLook() override
    {
        // Being virtual, this body is compiled for picture and text items too; the test leaves it
        // empty for them.
        if constexpr (std::is_same_v<Item, IOfficeProperty>)
            this->m_item->OnNotify(NOTIFY_PROPERTY_RENDERING, 0, 0);
    }

    bool m_systemOpen;
    QLineEdit* m_path = nullptr;
    QPushButton* m_bkColour = nullptr;
};

// The single-line text page: the line itself is typed on the page and kept in a text
// file of the page's own (see LineTextStore); the item's file is never overwritten.
class LineTextPage final : public EffectPage<ILineTXTProperty> {
public:
    LineTextPage(IProperty* object, const QuickContext& context)
        : EffectPage<ILineTXTProperty>(object, context, kLineTextBits, kLineTextKeys),
          m_store(context.tempFolder)
    {
        if (!m_item)
            return;
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(quickid::kName);
        // The position is the play style itself, so the order of the two texts is fixed by the
        // stored values.
        AddList(quickid::kStyle, L"IDS_DLG_LINETXT_PLAY_STYLE",
                {Text(L"IDS_DLG_LINETXT_ALLLEFTWARD"), Text(L"IDS_DLG_LINETXT_COMMAND")}, m_item->GetPlayStyle(),
                [this](int position) {
                    if (position == m_item->GetPlayStyle())
                        return;
                    m_item->SetPlayStyle(position);
                    Announce(2);
                });
        // AddFileRow is not used here because its setter stores the path alone. This one also
        // loads the new file into the text box, so it must not run before m_text is made just
        // below.
        m_path = AddFile(
            quickid::kFilePath, quickid::kFileBrowse, L"IDS_DLG_FILE_PATH", m_keys.filter,
            [i = m_item] { return std::wstring(i->GetFilePath() ? i->GetFilePath() : L""); },
            [this](const std::wstring& path) {
                m_item->SetFilePath(path.c_str());
                ShowFileText();
            },
            1, true);
        m_text = new QPlainTextEdit;
        AddRow(L"IDS_DLG_LINETXT_CONTENT", m_text, 21046);
        // The first fill comes before textChanged is connected, so opening the page does not count
        // as typing and writes no file.
        ShowFileText();
        connect(m_text, &QPlainTextEdit::textChanged, this, [this] { OnTextTyped(); });
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        AddEndRows();
        NumberRow speed;
        speed.id = quickid::kSpeed;
        speed.label = L"IDS_DLG_LINETXT_LEFTWARD_SPEED";
        speed.get = [i = m_item] { return i->GetSpeed(); };
        speed.set = [i = m_item](int s) { i->SetSpeed(s); };
        speed.mask = 4;
        AddNumber(speed);
        AddEffectRows();
        // The position is stored as the alignment: top is 0, centre 1 and bottom 2.
        AddList(quickid::kFlushMode, L"IDS_DLG_LINETXT_FLUSH_MODE",
                {Text(L"IDS_DLG_LINETXT_TOP_SHOW"), Text(L"IDS_DLG_LINETXT_CENTER_SHOW"),
                 Text(L"IDS_DLG_LINETXT_BOTTOM_SHOW")},
                m_item->GetAlign(), [this](int position) {
                    m_item->SetAlign(position);
                    Announce(0x4000);
                });
        AddColour(quickid::kTextColour, L"IDS_DLG_LINETXT_TXTCOLOR", [i = m_item] { return i->GetTextColor(); },
                  [i = m_item](int c) { i->SetTextColor(c); }, 0x1000);
        AddFont(quickid::kFont, L"IDS_DLG_LINETXT_FONT", [i = m_item] { return i->GetFont(); },
                [i = m_item](const LOGFONTW& font) { i->SetFont(&font); }, 0x800);
        AddLookRows();
    }

    bool CanPreview() const override { return true; }

private:
    void ShowFileText()
    {
        // Must be open before setPlainText, because that call emits textChanged and so leads to
        // OnTextTyped, which asks Live() before it saves.
        FillScope fill(*this);
        const LineTextStore::Loaded loaded = m_store.Load(m_item->GetFilePath() ? m_item->GetFilePath() : L"");
        m_text->setPlainText(QString::fromStdWString(loaded.text));
        // A file larger than the page takes is shown in part and cannot be edited here.
        m_text->setReadOnly(loaded.cut);
        if (loaded.cut)
            ShowError(L"IDS_DLG_LINETXT_FILE_TOO_LONG");
    }

    // Runs on each change of the text box and saves the whole text, not just the changed part. The
    // item is touched only when the store answers with another path than the one it was given.
    void OnTextTyped()
    {
        if (!Live())
            return;
        const std::wstring path = m_item->GetFilePath() ? m_item->GetFilePath() : L"";
        const auto written = m_store.Save(path, m_text->toPlainText().toStdWString());
        // On failure the item keeps its path and the typed text stays in the box; the next
        // keystroke tries again.
        if (!written) {
            ShowError(L"IDS_DLG_LINETXT_WRITE_FAILED");
            return;
        }
        ClearError();
        // If Save was given one path and answers another, the item moves to the file just written
        // and the path change is announced. Once both are equal, further typing changes the file
        // without any announcement.
        if (*written != path) {
            // Stored directly and not through the setter of the file row, which would load the
            // file again and replace the text being typed.
            m_item->SetFilePath(written->c_str());
            FillScope fill(*this);
            m_path->setText(QString::fromStdWString(*written));
            Announce(1);
        }
    }

    // Made once from the temporary folder of the context and used for each load and save of this
    // page.
    LineTextStore m_store;
    QLineEdit* m_path = nullptr;
    QPlainTextEdit* m_text = nullptr;
};

}  // namespace

std::unique_ptr<QuickPage> MakePicturePage(IProperty* object, const QuickContext& context)
{
    // An object of another kind gives a page without rows, not a null pointer. The last argument
    // is what CanSystemOpen answers.
    return std::make_unique<FileEffectPage<IPictureProperty>>(object, context, kPictureBits, kPictureKeys, true);
}

std::unique_ptr<QuickPage> MakeTextPage(IProperty* object, const QuickContext& context)
{
    // With false here, CanSystemOpen refuses for text items; their page has the edit button
    // instead.
    return std::make_unique<FileEffectPage<ITextProperty>>(object, context, kTextBits, kTextKeys, false);
}

std::unique_ptr<QuickPage> MakeOfficePage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<FileEffectPage<IOfficeProperty>>(object, context, kOfficeBits, kOfficeKeys, true);
}

std::unique_ptr<QuickPage> MakeLineTextPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<LineTextPage>(object, context);
}

}  // namespace ebbrel
