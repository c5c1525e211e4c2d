/*
 * Provides the rows from which the quick-setting pages are built and ties them to the edited
 * object. A user's change takes one path: the handler tests Live(), checks the input, calls the
 * setter and then Announce with the row's mask. Text fields store at each keystroke; there is no
 * apply step. Forget() cuts the object off, so a handler that opened a chooser tests m_object
 * again afterwards. A value put back into a connected field goes in under a FillScope and a signal
 * blocker, or it would return as user input.
 */
#include "Ebbrel/QuickPage.h"
#include "Ebbrel/QuickControlIds.h"

#include "Ebbrel/QuickRules.h"
#include "common/EffectModeTable.h"
#include "common/IShowProperty.h"
#include "common/PropertyPanelUpdate.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "common/gui/ColorRef.h"
#include "common/property/IProperty.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstring>

namespace ebbrel {

namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

// Zero means no id, and the widget gets no property. A row made of several controls is therefore
// added with 0 and tags its parts itself.
void Tag(QWidget* widget, int id)
{
    if (id)
        widget->setProperty(kControlIdProperty, id);
}

// The `colour` property repeats the shown colour as `#rrggbb`, so it can be read without parsing
// the style sheet. A COLORREF keeps red in its lowest byte: 0x000000FF gives `#ff0000`.
void PaintSwatch(QPushButton* button, int colour)
{
    const QColor shown = ColorRefToQColor(static_cast<COLORREF>(colour));
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(shown.name()));
    button->setProperty("colour", shown.name());
}

// The value of a number field when the user began to edit it: read when the field
// takes the focus (and when it is made, for a change that comes without focus).
class EditStart final : public QObject {
public:
    // The edit is the parent and deletes this object with itself. m_value is filled by calling
    // m_current, which works because m_current is declared first and members are initialised in
    // that order.
    EditStart(QLineEdit* edit, std::function<int()> current)
        : QObject(edit), m_current(std::move(current)), m_value(m_current())
    {
        edit->installEventFilter(this);
    }
    int Value() const { return m_value; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_value = m_current();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<int()> m_current;
    int m_value;
};

// Runs `left` when the edit loses the focus: the field is put back to the value in
// force where it holds none.
class LeaveHook final : public QObject {
public:
    LeaveHook(QLineEdit* edit, std::function<void()> left) : QObject(edit), m_left(std::move(left))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && m_left)
            m_left();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_left;
};

}  // namespace

std::wstring EbbrelText(const wchar_t* key) { return key ? GetModuleLanguageText(L"Ebbrel", key) : std::wstring(); }

QWidget* FindControl(QWidget* page, int id)
{
    if (!page)
        return nullptr;
    // findChildren searches all levels, so controls nested in a row are found as well. Some ids
    // are used twice, for example 16174 for kBackgroundMusic and kArrivalDate, so the search has
    // to start at one page.
    for (QWidget* child : page->findChildren<QWidget*>())
        if (child->property(kControlIdProperty).toInt() == id)
            return child;
    return nullptr;
}

QuickPage::QuickPage(IProperty* object, const QuickContext& context)
    : m_object(object), m_context(context), m_form(new QFormLayout), m_error(new QLabel)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    m_error->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_error->setWordWrap(true);
    m_error->hide();
    layout->addWidget(m_error);
    layout->addStretch(1);
}

QuickPage::~QuickPage() = default;

// Leaves the widgets in place but without an object. Signals can still come from them, or a dialog
// may be open at this moment, so handlers test Live() or m_object before they use the object.
void QuickPage::Forget()
{
    m_object = nullptr;
    setEnabled(false);
}

std::wstring QuickPage::ErrorText() const { return m_error->isVisible() || !m_error->text().isEmpty() ? m_error->text().toStdWString() : std::wstring(); }

void QuickPage::AddRow(const wchar_t* labelKey, QWidget* field, int id)
{
    Tag(field, id);
    if (labelKey)
        m_form->addRow(Q(Text(labelKey)), field);
    else
        m_form->addRow(field);
}

// `field` must be the widget that AddRow was given. The edit that AddFile returns sits inside such
// a widget, and the form does not know it as a row.
void QuickPage::ShowRow(QWidget* field, bool visible) { m_form->setRowVisible(field, visible); }

void QuickPage::AddSection(const wchar_t* titleKey)
{
    auto* title = new QLabel(Q(Text(titleKey)));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    m_form->addRow(title);
}

// AddNumber takes a false result as a refusal for rows with putBackOnRefusal; the other rows here
// do not look at it.
bool QuickPage::Announce(int mask) { return UpdatePropertyPanel(m_object, mask); }

void QuickPage::ShowError(const wchar_t* key)
{
    m_error->setText(Q(Text(key)));
    m_error->show();
}

void QuickPage::ClearError()
{
    m_error->clear();
    m_error->hide();
}

QLineEdit* QuickPage::AddName(int id)
{
    auto* edit = new QLineEdit(QString::fromWCharArray(m_object ? m_object->GetName() : L""));
    AddRow(L"IDS_DLG_FILE_NAME", edit, id);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!Live())
            return;
        const std::wstring name = text.toStdWString();
        // A copy, since it must outlive SetName below to bring the name back.
        const std::wstring old = m_object->GetName() ? m_object->GetName() : L"";
        // An object without a name would be a blank row: the name stays, and comes
        // back into the field when the user leaves it empty.
        if (name == old || name.empty())
            return;
        m_object->SetName(name.c_str());
        PropertyChangeInfo info;
        info.notification = NOTIFY_PROPERTY_CHANGED;
        info.detail = PROPERTY_ROW_NAME;
        // The object already carries the new name when it is asked, so a nonzero answer has to be
        // undone with `old`. The panel is told only after the name was accepted.
        if (m_object->OnNotify(NOTIFY_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(&info)) != 0) {
            m_object->SetName(old.c_str());
            ShowError(L"IDS_DLG_ERROR_NAME_REFUSED");
            return;
        }
        ClearError();
        Announce(PROPERTY_ROW_NAME);
    });
    // Backspacing through `Hall` stores `Hal`, `Ha` and `H` if the object accepts them; the empty
    // text is not stored, so leaving the field then brings back `H`.
    new LeaveHook(edit, [this, edit] {
        if (!Live() || !edit->text().isEmpty())
            return;
        FillScope fill(*this);
        const QSignalBlocker block(edit);
        edit->setText(QString::fromWCharArray(m_object->GetName() ? m_object->GetName() : L""));
    });
    return edit;
}

// `row` is taken by value and copied into the handlers, so the caller's struct may go out of
// scope. A typed number passes the parse, the range and `fits`, then `set`, Announce and `after`,
// in that order.
QLineEdit* QuickPage::AddNumber(NumberRow row)
{
    auto* edit = new QLineEdit(QString::number(m_object ? row.get() : 0));
    AddRow(row.label, edit, row.id);
    // Every keystroke is stored at once, so a refused number goes back to the value
    // the field held when the user began this edit (when it took the focus), not to
    // the one of the keystroke before: typing 800 where 80 fits must not leave 80.
    auto* start = new EditStart(edit, [this, get = row.get] { return m_object ? get() : 0; });
    connect(edit, &QLineEdit::textChanged, this, [this, edit, row, start](const QString& text) {
        if (!Live())
            return;
        const std::wstring typed = text.toStdWString();
        int64_t value = 0;
        if (row.leadingInt) {
            value = ParseLeadingInt(typed);
        } else {
            const auto parsed = ParseUnsigned(typed);
            if (!parsed) {
                ShowError(L"IDS_DLG_ERROR_NOT_NUMBER");
                return;
            }
            value = *parsed;
        }
        const int old = row.get();
        const auto show = [&](int shown) {
            FillScope fill(*this);
            const QSignalBlocker block(edit);
            edit->setText(QString::number(shown));
        };
        if (value < row.min || value > row.max || (row.fits && !row.fits(value))) {
            const int before = start->Value();
            // With 50 in the field at focus and a limit of 100, typing 800 stores 8 and 80 and
            // refuses 800: `old` is 80, `before` is 50, and 50 is stored, announced and shown.
            if (old != before) {
                row.set(before);
                Announce(row.mask);
                if (row.after)
                    row.after();
            }
            show(row.get());
            ShowError(L"IDS_DLG_ERROR_OUT_OF_RANGE");
            return;
        }
        // Comes before the equality test so that typing the stored value again also removes the
        // message.
        ClearError();
        if (value == old)
            return;
        row.set(static_cast<int>(value));
        // The number has to be stored before it can be announced, so a refusal is undone by
        // setting `old` again; `after` does not run then.
        if (!Announce(row.mask) && row.putBackOnRefusal) {
            row.set(old);
            show(row.get());
            ShowError(L"IDS_DLG_ERROR_REFUSED");
            return;
        }
        if (row.after)
            row.after();
    });
    // A field left empty or without a number shows the value the object kept.
    new LeaveHook(edit, [this, edit, row] {
        if (!Live())
            return;
        const std::wstring typed = edit->text().toStdWString();
        const bool number = row.leadingInt ? !edit->text().trimmed().isEmpty() : ParseUnsigned(typed).has_value();
        if (number)
            return;
        // The refusal below the rows stays: it says why the value came back.
        FillScope fill(*this);
        const QSignalBlocker block(edit);
        edit->setText(QString::number(row.get()));
    });
    return edit;
}

QComboBox* QuickPage::AddList(int id, const wchar_t* labelKey, const std::vector<std::wstring>& texts, int position,
                              std::function<void(int)> chosen)
{
    auto* list = new QComboBox;
    for (const std::wstring& text : texts)
        list->addItem(Q(text));
    // A stored value outside the list selects nothing: with 4 texts, 4 or -1 shows a blank box,
    // not a wrong entry.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
    AddRow(labelKey, list, id);
    // activated comes only from the user, so a setCurrentIndex in code stores nothing.
    connect(list, &QComboBox::activated, this, [this, chosen](int index) {
        if (Live() && index >= 0)
            chosen(index);
    });
    return list;
}

QCheckBox* QuickPage::AddCheck(int id, const wchar_t* captionKey, bool checked, std::function<void(bool)> toggled)
{
    auto* box = new QCheckBox(Q(Text(captionKey)));
    box->setChecked(checked);
    AddRow(nullptr, box, id);
    // clicked, unlike toggled, is not emitted by setChecked, so filling the box from code changes
    // nothing in the object.
    connect(box, &QCheckBox::clicked, this, [this, toggled](bool on) {
        if (Live())
            toggled(on);
    });
    return box;
}

QPushButton* QuickPage::AddColour(int id, const wchar_t* labelKey, IntGet get, IntSet set, int mask)
{
    auto* button = new QPushButton;
    // Otherwise Enter in one of the line edits could press this button when the page stands in a
    // dialog.
    button->setAutoDefault(false);
    button->setMinimumWidth(60);
    PaintSwatch(button, m_object ? get() : 0);
    AddRow(labelKey, button, id);
    connect(button, &QPushButton::clicked, this, [this, button, get, set, mask] {
        if (!Live())
            return;
        const auto picked = Services().ChooseColour(this, static_cast<COLORREF>(get()));
        // The dialog ran its own event loop, in which Forget() may have been called, so m_object
        // is tested again before get() is used.
        if (!m_object || !picked || static_cast<int>(*picked) == get())
            return;
        set(static_cast<int>(*picked));
        PaintSwatch(button, get());
        Announce(mask);
    });
    return button;
}

void QuickPage::ShowColour(QPushButton* button, int colour)
{
    PaintSwatch(button, colour);
}

// `checked` and the argument of `chosen` are positions in `buttons`, not control ids; a `checked`
// outside the list leaves all buttons off. Sharing the parent `row` is what makes the buttons
// exclude each other.
QWidget* QuickPage::AddRadios(const wchar_t* labelKey, const std::vector<std::pair<int, const wchar_t*>>& buttons,
                              int checked, std::function<void(int)> chosen)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* radio = new QRadioButton(Q(Text(buttons[i].second)));
        Tag(radio, buttons[i].first);
        radio->setChecked(static_cast<int>(i) == checked);
        line->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, [this, chosen, i](bool on) {
            if (on && Live())
                chosen(static_cast<int>(i));
        });
    }
    AddRow(labelKey, row, 0);
    return row;
}

QPushButton* QuickPage::AddFont(int id, const wchar_t* captionKey, std::function<const LOGFONTW*()> get,
                                std::function<void(const LOGFONTW&)> set, int mask)
{
    auto* button = new QPushButton(Q(Text(captionKey)));
    button->setAutoDefault(false);
    AddRow(nullptr, button, id);
    connect(button, &QPushButton::clicked, this, [this, get, set, mask] {
        if (!Live())
            return;
        const LOGFONTW* stored = get();
        // Copied before the dialog opens, so nothing depends on `stored` while it runs; without a
        // stored font the dialog starts from an all-zero LOGFONTW.
        const LOGFONTW initial = stored ? *stored : LOGFONTW{};
        const auto chosen = Services().ChooseFont(this, initial);
        if (!m_object || !chosen || std::memcmp(&*chosen, &initial, sizeof initial) == 0)
            return;
        set(*chosen);
        Announce(mask);
    });
    return button;
}

QLineEdit* QuickPage::AddText(int id, const wchar_t* labelKey, std::function<std::wstring()> get,
                              std::function<void(const std::wstring&)> set, int mask)
{
    auto* edit = new QLineEdit(m_object ? Q(get()) : QString());
    AddRow(labelKey, edit, id);
    connect(edit, &QLineEdit::textChanged, this, [this, get, set, mask](const QString& text) {
        if (!Live() || text.toStdWString() == get())
            return;
        set(text.toStdWString());
        Announce(mask);
    });
    return edit;
}

QLineEdit* QuickPage::AddFile(int pathId, int browseId, const wchar_t* labelKey, const wchar_t* filterKey,
                              std::function<std::wstring()> get, std::function<void(const std::wstring&)> set,
                              int mask, bool startAtCurrent)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* path = new QLineEdit(m_object ? Q(get()) : QString());
    // Typing is ruled out, so Browse is the user's one way to change the path and no textChanged
    // handler is needed.
    path->setReadOnly(true);
    Tag(path, pathId);
    auto* browse = new QPushButton(Q(Text(L"IDS_DLG_BTN_BROWSE")));
    browse->setAutoDefault(false);
    Tag(browse, browseId);
    line->addWidget(path, 1);
    line->addWidget(browse);
    AddRow(labelKey, row, 0);
    connect(browse, &QPushButton::clicked, this, [this, path, get, set, mask, filterKey, startAtCurrent] {
        if (!Live())
            return;
        const auto chosen = Services().ChooseFile(this, Text(filterKey), startAtCurrent ? get() : std::wstring());
        if (!m_object || !chosen || *chosen == get())
            return;
        set(*chosen);
        path->setText(Q(get()));
        Announce(mask);
    });
    return path;
}

// One number field serves both modes, and its text is carried over on a switch: 30 plays become 30
// of the time unit. ProgramPage::AddEnd differs, as each mode keeps its own number there.
void QuickPage::AddEndMode(EndModeRow row)
{
    auto* group = new QWidget;
    auto* line = new QHBoxLayout(group);
    line->setContentsMargins(0, 0, 0, 0);
    auto* byTime = new QRadioButton(Q(Text(row.timeKey)));
    auto* byCount = new QRadioButton(Q(Text(row.countKey)));
    auto* number = new QLineEdit;
    auto* unit = new QLabel;
    Tag(byTime, quickid::kEndByTime);
    Tag(byCount, quickid::kEndByCount);
    Tag(number, quickid::kEndNumber);
    Tag(unit, quickid::kEndUnit);
    line->addWidget(byTime);
    line->addWidget(byCount);
    line->addWidget(number);
    line->addWidget(unit);
    AddRow(row.labelKey, group, 0);
    const auto showUnit = [this, unit, row](int mode) {
        unit->setText(Q(Text(mode == 1 ? row.timeUnitKey : row.countUnitKey)));
    };
    // Filled before the signals are connected, so showing the object's values does not write them
    // back.
    if (m_object) {
        const int mode = row.getMode();
        (mode == 1 ? byTime : byCount)->setChecked(true);
        number->setText(QString::number(row.getInfo()));
        showUnit(mode);
    }
    const auto choose = [this, number, row, showUnit](int mode) {
        if (!Live())
            return;
        const auto value = ParseUnsigned(number->text().toStdWString());
        // The mode goes first, so that setInfo runs with the new mode in force; a text that is no
        // number changes the mode alone.
        row.setMode(mode);
        if (value)
            row.setInfo(*value);
        showUnit(mode);
        Announce(row.modeMask);
    };
    connect(byTime, &QRadioButton::toggled, this, [choose](bool on) {
        if (on)
            choose(1);
    });
    connect(byCount, &QRadioButton::toggled, this, [choose](bool on) {
        if (on)
            choose(0);
    });
    connect(number, &QLineEdit::textChanged, this, [this, row](const QString& text) {
        if (!Live())
            return;
        const auto value = ParseUnsigned(text.toStdWString());
        if (!value) {
            ShowError(L"IDS_DLG_ERROR_NOT_NUMBER");
            return;
        }
        ClearError();
        // A mode other than the two leaves the stored number alone.
        const int mode = row.getMode();
        if (mode != 0 && mode != 1)
            return;
        if (*value == row.getInfo())
            return;
        row.setInfo(*value);
        Announce(row.infoMask);
    });
}

// The list works with table positions, the object with effect codes. A code that is not in the
// table shows entry 0, but the object keeps its code until the user picks an entry.
QComboBox* QuickPage::AddEffect(int id, const wchar_t* labelKey, IntGet get, IntSet set, int mask)
{
    std::vector<std::wstring> texts;
    int position = 0;
    const int current = m_object ? get() : 0;
    for (int i = 0; i < kEffectModeCount; ++i) {
        texts.push_back(Text(EffectModeTable[i].key));
        if (EffectModeTable[i].code == current)
            position = i;
    }
    return AddList(id, labelKey, texts, position, [this, set, mask](int index) {
        set(EffectModeTable[index].code);
        Announce(mask);
    });
}

}  // namespace ebbrel
