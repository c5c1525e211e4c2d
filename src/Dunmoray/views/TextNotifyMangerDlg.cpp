/*
 * Edits a text notification and hands it to the editor for display. The constructor loads the
 * saved state and text into members and builds bare controls; InitDialog fills these later, at the
 * first show. Lists, radio buttons and the font button write to the text object or the state at
 * once, while numbers, colours, transparency and the text itself wait in their controls until Play
 * collects them. Play then writes the text file, updates the object, saves the state and restarts
 * the display through the two functions in m_control.
 */
#include "Dunmoray/views/TextNotifyMangerDlg.h"

#include "Dunmoray/views/ColorPicker.h"
#include "common/EffectModeTable.h"
#include "common/SupportHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <climits>

namespace dunmoray {

namespace {

// Every text comes from the editor's own language files, the single-line text
// settings and effect names included (the quick-settings module, whose texts they
// are, ships none yet).
constexpr const wchar_t* kModule = L"Dunmoray";
constexpr int kEndByCount = 0;
constexpr int kEndByTime = 1;

QString Text(const wchar_t* module, const wchar_t* key)
{
    return QString::fromStdWString(GetModuleLanguageText(module, key));
}

template <typename T>
T* Tagged(T* widget, int id)
{
    widget->setProperty(kControlIdProperty, id);
    return widget;
}

QSpinBox* NumberEdit(QWidget* parent, int id, int minimum, int maximum)
{
    auto* edit = Tagged(new QSpinBox(parent), id);
    // A QSpinBox starts with the range 0 to 99 and clamps to it, so the range must be set before
    // any value.
    edit->setRange(minimum, maximum);
    return edit;
}

QFont FontOf(const LOGFONTW& font)
{
    QFont qfont(QString::fromUtf16(font.lfFaceName));
    // LOGFONT heights may be negative or positive; the size is taken either way, so -24 and 24
    // both give 24 pixels. Zero becomes 1, as Qt refuses a pixel size of zero.
    qfont.setPixelSize(std::max(1, font.lfHeight < 0 ? -font.lfHeight : font.lfHeight));
    qfont.setBold(font.lfWeight >= 700);
    qfont.setItalic(font.lfItalic != 0);
    qfont.setUnderline(font.lfUnderline != 0);
    qfont.setStrikeOut(font.lfStrikeOut != 0);
    return qfont;
}

// Starts from the former font passed by value, so fields that are not set here, such as the
// character set, keep their values. The height is stored negative, which FontOf turns back: 24
// pixels become -24 and then 24 again.
LOGFONTW LogFontOf(const QFont& qfont, LOGFONTW font)
{
    // QFont reports -1 pixels when its size was set in points; the line height of the font then
    // stands in.
    const int pixels = qfont.pixelSize() > 0 ? qfont.pixelSize() : QFontMetrics(qfont).height();
    font.lfHeight = -pixels;
    font.lfWeight = qfont.bold() ? 700 : 400;
    font.lfItalic = qfont.italic() ? 1 : 0;
    font.lfUnderline = qfont.underline() ? 1 : 0;
    font.lfStrikeOut = qfont.strikeOut() ? 1 : 0;
    // One place is kept for the closing zero, so at most 31 characters are copied. Clearing the
    // array first removes the tail of a longer former name.
    const std::u16string face = qfont.family().left(LF_FACESIZE - 1).toStdU16String();
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

}  // namespace

ScreenNotifyControl ScreenNotifyControl::ThroughEditor()
{
    ScreenNotifyControl control;
    control.stop = [](int index) {
        ILayoutControlInterface* editor = GetLayoutControlInterface();
        if (!editor)
            return false;
        const bool done = editor->StopScreenNotify(index);
        editor->Release();
        return done;
    };
    control.show = [](int index, IProperty* text) {
        ILayoutControlInterface* editor = GetLayoutControlInterface();
        if (!editor)
            return false;
        const bool done = editor->ShowScreenNotify(index, text);
        editor->Release();
        return done;
    };
    return control;
}

std::filesystem::path CTextNotifyMangerDlg::ResourceFolder()
{
    // The trailing slash makes parent_path remove just the empty last part, so the result is the
    // TempResource folder itself and not the folder above it.
    return platform::PathFromWide(GetUserFilePath(L"TempResource/")).parent_path();
}

CTextNotifyMangerDlg::CTextNotifyMangerDlg(QWidget* parent, ScreenNotifyControl control, MessageBox message)
    : QDialog(parent), m_control(std::move(control)), m_message(std::move(message))
{
    if (!m_message)
        m_message = [this](const std::wstring& text) {
            QMessageBox::warning(this, windowTitle(), QString::fromStdWString(text));
        };
    // Load comes first because the text's path and the values below are read from the object it
    // fills.
    NotifyManagerFile::Load(StateFile(), m_state, m_text);
    std::string bytes;
    if (const wchar_t* path = m_text.GetFilePath(); path && *path && platform::ReadWholeFile(platform::PathFromWide(path), bytes)) {
        // Read as a text-mode file: CR LF ends a line, so writing it back adds no CR.
        std::string lines;
        // A CR goes only when an LF follows directly; a lone CR, also one at the very end, stays
        // in the text.
        for (size_t i = 0; i < bytes.size(); ++i)
            if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
                lines += bytes[i];
        m_notifyText = AnsiToWide(lines.c_str());
    }
    m_speedValue = m_text.GetSpeed();
    int endValue = m_endValue;
    m_endValue = *m_text.GetEndInfo(&endValue);
    m_inTime = m_text.GetInTime();
    m_stayTime = m_text.GetStayTime();
    m_transparent = m_text.GetBkTransparent();
    BuildControls();
}

CTextNotifyMangerDlg::~CTextNotifyMangerDlg() = default;

QSpinBox* CTextNotifyMangerDlg::MarginEdit(int which) const
{
    return which >= 0 && which < 3 ? m_margins[which] : nullptr;
}

void CTextNotifyMangerDlg::BuildControls()
{
    auto* grid = new QGridLayout(this);
    auto label = [this](int id) { return Tagged(new QLabel(this), id); };
    m_bkColor = new CColorPicker(this, 16042);
    m_bkColor->setProperty(kControlIdProperty, 16042);
    m_fontColor = new CColorPicker(this, 16047);
    m_fontColor->setProperty(kControlIdProperty, 16047);
    m_screens = Tagged(new QComboBox(this), 16174);
    m_margins[0] = NumberEdit(this, 11017, INT_MIN, INT_MAX);
    m_margins[1] = NumberEdit(this, 11018, INT_MIN, INT_MAX);
    m_margins[2] = NumberEdit(this, 11019, INT_MIN, INT_MAX);
    m_playMode = Tagged(new QComboBox(this), 16173);
    m_speed = NumberEdit(this, 16067, 1, INT_MAX);
    m_end = NumberEdit(this, 16034, 0, INT_MAX);
    m_effects = Tagged(new QComboBox(this), 16015);
    m_inTimeEdit = NumberEdit(this, 16051, 0, 65535);
    m_stayTimeEdit = NumberEdit(this, 16031, 0, 65535);
    m_transparentBox = Tagged(new QCheckBox(this), 16043);
    m_textEdit = Tagged(new QPlainTextEdit(this), 21046);
    m_byTime = Tagged(new QRadioButton(this), 16039);
    m_byCount = Tagged(new QRadioButton(this), 16040);
    m_unit = label(16050);
    auto* fontButton = Tagged(new QPushButton(this), 16069);
    auto* play = Tagged(new QPushButton(this), 11020);
    auto* stop = Tagged(new QPushButton(this), 11021);
    auto* exit = Tagged(new QPushButton(this), 2);

    int row = 0;
    grid->addWidget(label(16062), row++, 0, 1, 4);
    grid->addWidget(m_textEdit, row++, 0, 1, 4);
    grid->addWidget(label(16200), row, 0);
    grid->addWidget(m_screens, row++, 1, 1, 3);
    grid->addWidget(label(16202), row, 0);
    grid->addWidget(m_margins[0], row, 1);
    grid->addWidget(label(16203), row, 2);
    grid->addWidget(m_margins[1], row++, 3);
    grid->addWidget(label(16204), row, 0);
    grid->addWidget(m_margins[2], row++, 1);
    grid->addWidget(label(16201), row, 0);
    grid->addWidget(m_playMode, row, 1);
    grid->addWidget(label(16212), row, 2);
    grid->addWidget(m_speed, row++, 3);
    grid->addWidget(label(16199), row, 0);
    grid->addWidget(m_byTime, row, 1);
    grid->addWidget(m_byCount, row, 2);
    grid->addWidget(m_end, row, 3);
    grid->addWidget(m_unit, row++, 4);
    grid->addWidget(label(16052), row, 0);
    grid->addWidget(m_effects, row++, 1, 1, 3);
    grid->addWidget(label(16053), row, 0);
    grid->addWidget(m_inTimeEdit, row, 1);
    grid->addWidget(label(16055), row, 2);
    grid->addWidget(label(16054), row, 3);
    grid->addWidget(m_stayTimeEdit, row, 4);
    grid->addWidget(label(16056), row++, 5);
    grid->addWidget(m_transparentBox, row, 0);
    grid->addWidget(label(16060), row, 1);
    grid->addWidget(m_bkColor, row, 2);
    grid->addWidget(label(16061), row, 3);
    grid->addWidget(m_fontColor, row, 4);
    grid->addWidget(fontButton, row++, 5);
    grid->addWidget(play, row, 3);
    grid->addWidget(stop, row, 4);
    grid->addWidget(exit, row, 5);

    // The group is exclusive: checking one button clears the other, so SetEndMode need only check
    // the chosen one.
    auto* endGroup = new QButtonGroup(this);
    endGroup->addButton(m_byTime);
    endGroup->addButton(m_byCount);
    // QComboBox::activated comes from the user's choice alone, not from setCurrentIndex, so
    // filling the lists in InitDialog does not run these handlers.
    connect(m_playMode, &QComboBox::activated, this, [this](int index) { ApplyPlayMode(index); });
    connect(m_byTime, &QRadioButton::clicked, this, [this] { SetEndMode(true); });
    connect(m_byCount, &QRadioButton::clicked, this, [this] { SetEndMode(false); });
    connect(m_effects, &QComboBox::activated, this,
            [this](int index) { m_text.SetInEffect(static_cast<int16_t>(index)); });
    // Entry 0 stands for all screens and becomes -1; entry 1 becomes screen 0.
    connect(m_screens, &QComboBox::activated, this, [this](int index) { m_state.screenIndex = index - 1; });
    connect(fontButton, &QPushButton::clicked, this, [this] { ChooseFont(); });
    connect(play, &QPushButton::clicked, this, [this] { Play(); });
    connect(stop, &QPushButton::clicked, this, [this] { Stop(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

void CTextNotifyMangerDlg::showEvent(QShowEvent* event)
{
    // Filling again at a later show would overwrite what the user has typed since.
    if (!m_initialised)
        InitDialog();
    QDialog::showEvent(event);
}

void CTextNotifyMangerDlg::InitDialog()
{
    // Set here and not in showEvent, so that a direct call before the window opens also counts as
    // the one filling.
    m_initialised = true;
    setWindowTitle(Text(kModule, L"IDS_NOTIFYMAN_TITILE"));
    const std::pair<int, const wchar_t*> texts[] = {
        {16200, L"IDS_NOTIFYMAN_SCREENNUMBER"}, {16202, L"IDS_NOTIFYMAN_LEFTMARGIN"},
        {16203, L"IDS_NOTIFYMAN_RIGHTMARGIN"},  {16204, L"IDS_NOTIFYMAN_BOTTOMMARGIN"},
        {11020, L"IDS_NOTIFYMAN_PLAY"},         {11021, L"IDS_NOTIFYMAN_STOP"},
        {2, L"IDS_NOTIFYMAN_EXIT"},
        {16062, L"IDS_DLG_VIEW_VARIABLE"},         {16201, L"IDS_DLG_LINETXT_PLAY_STYLE"},
        {16212, L"IDS_DLG_LINETXT_LEFTWARD_SPEED"}, {16199, L"IDS_DLG_LINETXT_END_MODE"},
        {16039, L"IDS_DLG_LINETXT_END_TIME"},      {16040, L"IDS_DLG_TEXT_END_TIMES"},
        {16052, L"IDS_DLG_LINETXT_IN_EFFECT"},     {16053, L"IDS_DLG_LINETXT_EFFECT_TIMES"},
        {16054, L"IDS_DLG_LINETXT_STAY_TIMES"},    {16055, L"IDS_DLG_LINETXT_EFFECT_UNIT"},
        {16056, L"IDS_DLG_LINETXT_EFFECT_UNIT"},   {16043, L"IDS_DLG_LINETXT_TRANSPARENT"},
        {16060, L"IDS_DLG_LINETXT_BKCOLOR"},       {16061, L"IDS_DLG_LINETXT_FONT"},
        {16069, L"IDS_DLG_LINETXT_FONT"},
    };
    // Widgets without the tag read as id 0, which the table does not hold. The unit label, 16050,
    // is absent from the table because SetEndMode chooses its text.
    for (const auto& [id, key] : texts)
        for (QWidget* child : findChildren<QWidget*>())
            if (child->property(kControlIdProperty).toInt() == id && !qobject_cast<CColorPicker*>(child))
                child->setProperty("text", Text(kModule, key));

    m_bkColor->ApplyColor(static_cast<COLORREF>(m_text.GetBkColor()));
    m_fontColor->ApplyColor(static_cast<COLORREF>(m_text.GetTextColor()));

    m_screens->clear();
    m_screens->addItem(Text(kModule, L"IDS_LAYOUT_SCREENNAME_ALL"));
    const QString format = Text(kModule, L"IDS_LAYOUT_FORMAT_SCREENNUM");
    // With two screens the list holds the entry for all, then 1 and 2. The replacement works on a
    // copy, so format keeps its %d for the next round.
    for (int n = 1; n <= m_screenCount; ++n)
        m_screens->addItem(QString(format).replace(QStringLiteral("%d"), QString::number(n)));
    // A saved screen may be gone by now: with two screens the valid numbers are -1, 0 and 1, and a
    // saved 2 falls back to all screens.
    if (m_state.screenIndex >= m_screenCount || m_state.screenIndex < -1)
        m_state.screenIndex = -1;
    m_screens->setCurrentIndex(m_state.screenIndex + 1);

    m_playMode->clear();
    m_playMode->addItem(Text(kModule, L"IDS_DLG_LINETXT_ALLLEFTWARD"));
    m_playMode->addItem(Text(kModule, L"IDS_DLG_LINETXT_COMMAND"));
    m_playMode->setCurrentIndex(m_text.GetPlayStyle() == 0 ? 0 : 1);

    m_effects->clear();
    for (const EffectModeEntry& entry : EffectModeTable)
        m_effects->addItem(Text(kModule, entry.key));
    // List position and effect number are the same here, as the handler in BuildControls stores
    // the index unchanged; the list must keep the table's order.
    m_effects->setCurrentIndex(m_text.GetInEffect());

    // Called by hand because selections made in code trigger no handlers; both calls also bring
    // the dependent controls in line.
    SetEndMode(m_text.GetEndMode() == kEndByTime);
    ApplyPlayMode(m_playMode->currentIndex());

    m_margins[0]->setValue(m_state.leftMargin);
    m_margins[1]->setValue(m_state.rightMargin);
    m_margins[2]->setValue(m_state.bottomMargin);
    m_speed->setValue(m_speedValue);
    m_end->setValue(m_endValue);
    m_inTimeEdit->setValue(m_inTime);
    m_stayTimeEdit->setValue(m_stayTime);
    m_transparentBox->setChecked(m_transparent);
    m_textEdit->setPlainText(QString::fromStdWString(m_notifyText));
}

// Scrolling uses the speed, while the other mode uses the effect with its two times, so the
// controls that do not apply are disabled. Disabled edits keep their values, and Play still passes
// them on.
void CTextNotifyMangerDlg::ApplyPlayMode(int index)
{
    const bool scrolling = index == 0;
    m_text.SetPlayStyle(scrolling ? 0 : 1);
    m_speed->setEnabled(scrolling);
    m_effects->setEnabled(!scrolling);
    m_inTimeEdit->setEnabled(!scrolling);
    m_stayTimeEdit->setEnabled(!scrolling);
}

void CTextNotifyMangerDlg::SetEndMode(bool byTime)
{
    m_text.SetEndMode(byTime ? kEndByTime : kEndByCount);
    (byTime ? m_byTime : m_byCount)->setChecked(true);
    m_unit->setText(Text(kModule, byTime ? L"IDS_DLG_LINETXT_PLAY_TIME" : L"IDS_DLG_LINETXT_PLAY_COUNT"));
}

void CTextNotifyMangerDlg::ChooseFont()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, FontOf(*m_text.GetFont()), this);
    // Cancelling leaves the font alone. An accepted font goes straight into the text object and is
    // used at the next Play.
    if (ok) {
        const LOGFONTW font = LogFontOf(chosen, *m_text.GetFont());
        m_text.SetFont(&font);
    }
}

// Gathers what has no handler of its own, in preparation for Play. The two colours are missing
// here because Play asks the pickers directly.
void CTextNotifyMangerDlg::TakeControls()
{
    m_state.leftMargin = m_margins[0]->value();
    m_state.rightMargin = m_margins[1]->value();
    m_state.bottomMargin = m_margins[2]->value();
    m_speedValue = m_speed->value();
    m_endValue = m_end->value();
    m_inTime = m_inTimeEdit->value();
    m_stayTime = m_stayTimeEdit->value();
    m_transparent = m_transparentBox->isChecked();
    m_notifyText = m_textEdit->toPlainText().toStdWString();
}

bool CTextNotifyMangerDlg::WriteTextFile()
{
    // The text becomes the file of the notification's text item, so it is written as
    // every text file the text service reads: bytes in the system code page, CR LF
    // line ends (the text pages decode both).
    std::string bytes;
    for (const char c : WideToAnsi(m_notifyText.c_str())) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    std::string error;
    const std::wstring folder = platform::WideFromPath(ResourceFolder());
    // The folder is made first, and a failure there skips the write and leaves error empty, so the
    // message then has no second line.
    if (!CreateDirectoryTree(folder.c_str()) || !platform::WriteFileAtomically(TextFile(), bytes, &error)) {
        std::wstring text = GetModuleLanguageText(kModule, L"IDS_DLG_LINETXT_ERROR");
        if (!error.empty())
            text += L"\n" + QString::fromStdString(error).toStdWString();
        m_message(text);
        return false;
    }
    return true;
}

void CTextNotifyMangerDlg::Play()
{
    TakeControls();
    // Without a written text file nothing else happens: the text object, the state file and a
    // running display stay as they were.
    if (!WriteTextFile())
        return;
    m_text.SetFilePath(platform::WideFromPath(TextFile()).c_str());
    m_text.SetSpeed(m_speedValue);
    m_text.SetEndInfo(m_endValue);
    m_text.SetInTime(static_cast<int16_t>(m_inTime));
    m_text.SetStayTime(static_cast<int16_t>(m_stayTime));
    m_text.SetBkColor(static_cast<int>(m_bkColor->GetColor()));
    m_text.SetTextColor(static_cast<int>(m_fontColor->GetColor()));
    m_text.SetBkTransparent(m_transparent);

    m_placement.left = m_state.leftMargin;
    m_placement.right = m_state.rightMargin;
    m_placement.bottom = m_state.bottomMargin;
    // Measured on a fixed sample with Latin and Chinese characters, so the height follows the font
    // and not the text entered.
    m_placement.height = QFontMetrics(FontOf(*m_text.GetFont())).boundingRect(QStringLiteral("Text测试")).height();
    m_text.SetOwner(&m_placement);

    int major = 1, minor = 0, build = 1;
    // A failed read may have changed some of the numbers, so all three go back to 1.0.1.
    if (!ReadRunInfoVersion(&major, &minor, &build)) {
        major = 1;
        minor = 0;
        build = 1;
    }
    NotifyManagerFile::Save(StateFile(), SolutionFileVersion{major, minor, build}, m_state, m_text);

    // The former notification for the same screen choice is stopped before the new one is shown;
    // the results of both calls are not used.
    if (m_control.stop)
        m_control.stop(m_state.screenIndex);
    if (m_control.show)
        m_control.show(m_state.screenIndex, &m_text);
}

void CTextNotifyMangerDlg::Stop()
{
    if (m_control.stop)
        m_control.stop(m_state.screenIndex);
}

}  // namespace dunmoray
