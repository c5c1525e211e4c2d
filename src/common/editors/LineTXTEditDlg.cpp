/*
 * Edits a text file together with the properties of the item that shows it. Property changes go
 * straight into the item and are told to the panel through m_panel, while the text stays in the
 * text box until SaveFile() writes it. m_path is the file the editor works on; the item's own path
 * can differ from it while a preview is shown, and done() brings the two together again. Build()
 * has to run before LoadFile(), which needs the text box.
 */
#include "common/editors/LineTXTEditDlg.h"

#include "common/EffectModeTable.h"
#include "common/editors/EditorFiles.h"
#include "common/editors/LineTextRules.h"
#include "common/gui/ColorRef.h"
#include "common/gui/LogFontToQFont.h"
#include "common/property/ILineTXTProperty.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace editors {

namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

CLineTXTEditDlg::CLineTXTEditDlg(ILineTXTProperty& item, TextLookup texts, QWidget* parent, MessageSink messages)
    : QDialog(parent),
      m_item(item),
      m_texts(std::move(texts)),
      m_message(messages ? std::move(messages) : MessageBoxSink(this)),
      m_sendPreview(MainFramePreview()),
      m_panel(item)
{
    // The choosers are replaceable functions. For the two file choosers an empty string means the
    // user cancelled, which is what Qt's dialogs give then.
    m_chooseOpen = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("TXT (*.txt)")).toStdWString();
    };
    m_chooseSave = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QFileInfo(Q(m_path)).fileName(),
                                            QStringLiteral("TXT (*.txt)"))
            .toStdWString();
    };
    m_chooseFont = [this](const LOGFONTW& initial) -> std::optional<LOGFONTW> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, LogFontToQFont(&initial), this);
        return ok ? std::optional<LOGFONTW>(QFontToLogFont(chosen, initial)) : std::nullopt;
    };
    m_chooseColour = [this](COLORREF initial) -> std::optional<COLORREF> {
        // Qt reports a cancelled colour dialog as an invalid colour.
        const QColor chosen = QColorDialog::getColor(ColorRefToQColor(initial), this);
        return chosen.isValid() ? std::optional<COLORREF>(QColorToColorRef(chosen)) : std::nullopt;
    };
    Build();
    // m_path is set after a successful load and not before. If the stored file cannot be read,
    // m_path stays empty, and text typed afterwards is saved by done() to a new file instead of
    // over the unreadable one.
    const wchar_t* stored = m_item.GetFilePath();
    if (stored && *stored && LoadFile(stored))
        m_path = stored;
    // Filling the box is no edit: without this reset, closing an untouched dialog could write a
    // file.
    m_text->document()->setModified(false);
    UpdateTitle();
}

// Creates the controls row by row with the item's values, and connects the signals at the end, so
// that setting the initial values is not written back to the item as if the user had made a
// change.
void CLineTXTEditDlg::Build()
{
    resize(640, 460);
    auto* grid = new QGridLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setFont(LogFontToQFont(m_item.GetFont()));
    grid->addWidget(m_text, 0, 0, 1, 6);
    // The helpers below capture row by reference, so each ++row moves what they add next to the
    // following grid row.
    int row = 1;
    auto label = [&](const wchar_t* key, int column) {
        grid->addWidget(new QLabel(Q(m_texts(key)), this), row, column);
    };
    auto edit = [&](const char* name, int value, int column) {
        auto* box = new QLineEdit(QString::number(value), this);
        box->setObjectName(QLatin1String(name));
        box->setValidator(new QIntValidator(0, 65535, box));
        grid->addWidget(box, row, column);
        return box;
    };
    auto list = [&](const char* name, int column) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        grid->addWidget(box, row, column);
        return box;
    };
    label(L"IDS_DLG_LINETXT_SPEED", 0);
    m_speed = edit("speed", m_item.GetSpeed(), 1);
    // Replaces the 0 to 65535 range that edit() set, so a negative stored speed is valid in the
    // box. Typing one has no lasting effect, as the handlers further down show.
    m_speed->setValidator(new QIntValidator(-65535, 65535, m_speed));
    label(L"IDS_DLG_LINETXT_ALIGN", 2);
    m_align = list("align", 3);
    for (const wchar_t* key : {L"IDS_DLG_LINETXT_TOP", L"IDS_DLG_LINETXT_CENTER", L"IDS_DLG_LINETXT_BOTTOM"})
        m_align->addItem(Q(m_texts(key)));
    m_align->setCurrentIndex(m_item.GetAlign() >= 0 && m_item.GetAlign() <= 2 ? m_item.GetAlign() : -1);
    m_playMode = list("playMode", 4);
    m_playMode->addItem(Q(m_texts(L"IDS_DLG_LINETXT_ALLLEFTWARD")));
    m_playMode->addItem(Q(m_texts(L"IDS_DLG_LINETXT_COMMAND")));
    // Any style other than 0 is shown as the second entry.
    m_playMode->setCurrentIndex(m_item.GetPlayStyle() == 0 ? 0 : 1);
    ++row;
    label(L"IDS_DLG_LINETXT_INEFFECT", 0);
    m_inEffect = list("inEffect", 1);
    label(L"IDS_DLG_LINETXT_OUTEFFECT", 2);
    m_outEffect = list("outEffect", 3);
    // Both lists follow the order of the table, so a combo index is the effect number stored in
    // the item. Sorting or filtering the entries would change the meaning of stored numbers.
    for (const EffectModeEntry& entry : EffectModeTable) {
        m_inEffect->addItem(Q(m_texts(entry.key)));
        m_outEffect->addItem(Q(m_texts(entry.key)));
    }
    // An effect number past the end of the table is shown as no choice.
    m_inEffect->setCurrentIndex(m_item.GetInEffect() < kEffectModeCount ? m_item.GetInEffect() : -1);
    m_outEffect->setCurrentIndex(m_item.GetOutEffect() < kEffectModeCount ? m_item.GetOutEffect() : -1);
    m_outEnable = new QCheckBox(Q(m_texts(L"IDS_DLG_LINETXT_ENABLE")), this);
    m_outEnable->setObjectName(QStringLiteral("outEnable"));
    m_outEnable->setChecked(m_item.GetOutEffectEnabled());
    grid->addWidget(m_outEnable, row, 4);
    ++row;
    label(L"IDS_DLG_LINETXT_INEFFECTTIME", 0);
    // The item holds the time in a signed 16-bit value. The cast shows a stored -25536 as 40000,
    // which also keeps it inside the validator's range.
    m_inTime = edit("inTime", static_cast<uint16_t>(m_item.GetInTime()), 1);
    label(L"IDS_DLG_LINETXT_STAYTIME", 2);
    m_stayTime = edit("stayTime", static_cast<uint16_t>(m_item.GetStayTime()), 3);
    label(L"IDS_DLG_LINETXT_OUTEFFECTTIME", 4);
    m_outTime = edit("outTime", static_cast<uint16_t>(m_item.GetOutTime()), 5);
    ++row;
    auto* open = new QPushButton(Q(m_texts(L"IDS_DLG_LINETXT_OPEN")), this);
    open->setObjectName(QStringLiteral("open"));
    auto* save = new QPushButton(Q(m_texts(L"IDS_DLG_LINETXT_SAVE")), this);
    save->setObjectName(QStringLiteral("save"));
    auto* font = new QPushButton(Q(m_texts(L"IDS_DLG_LINETXT_FONT")), this);
    font->setObjectName(QStringLiteral("font"));
    font->setAutoDefault(false);
    m_textColour = new QPushButton(Q(m_texts(L"IDS_DLG_LINETXT_COLOR")), this);
    m_textColour->setObjectName(QStringLiteral("textColour"));
    m_textColour->setAutoDefault(false);
    m_bkColour = new QPushButton(Q(m_texts(L"IDS_DLG_LINETXT_BKCOLOR")), this);
    m_bkColour->setObjectName(QStringLiteral("bkColour"));
    m_bkColour->setAutoDefault(false);
    grid->addWidget(font, row, 0);
    grid->addWidget(m_textColour, row, 1);
    grid->addWidget(m_bkColour, row, 2);
    ShowColours();
    auto* preview = new QPushButton(Q(m_texts(L"IDS_DLG_LINETXT_BTNPRIVIEW")), this);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setAutoDefault(false);
    grid->addWidget(preview, row, 3);
    grid->addWidget(open, row, 4);
    grid->addWidget(save, row, 5);
    // Needs the speed, effect and time controls to exist, so it comes after all of them.
    EnableByMode();

    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        // The box holds at most the limit: what is typed or pasted beyond it is cut.
        const std::wstring wide = m_text->toPlainText().toStdWString();
        // The limit counts wchar_t units, as LineTextFromBytes() does, and not the QChars of the
        // text box.
        if (wide.size() <= kLineTextLimit)
            return;
        // Keeps the removal below from running this handler again.
        const QSignalBlocker block(m_text);
        QTextCursor cursor(m_text->document());
        // The cut position is converted back to QChars. Where wchar_t has 32 bits, a character
        // outside the basic plane is one wchar_t but two QChars, so a text of 9000 such characters
        // is cut at position 16384, not 8192.
        cursor.setPosition(static_cast<int>(QString::fromStdWString(wide.substr(0, kLineTextLimit)).size()));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
    connect(m_text->document(), &QTextDocument::modificationChanged, this, [this] { UpdateTitle(); });
    // textEdited reports typing but not setText(). Each valid step is stored: typing 120 over an
    // empty box can store 1, 12 and then 120. Zero, negative and unreadable input leaves the
    // item's speed alone.
    connect(m_speed, &QLineEdit::textEdited, this, [this] {
        bool read = false;
        const int speed = m_speed->text().toInt(&read);
        if (read && speed > 0 && speed != m_item.GetSpeed()) {
            m_item.SetSpeed(speed);
            m_panel.Tell(kSpeedRow);
        }
    });
    // After an entry that was not stored, such as 0 or -5, the box goes back to the speed the item
    // really has.
    connect(m_speed, &QLineEdit::editingFinished, this, [this] { m_speed->setText(QString::number(m_item.GetSpeed())); });
    // activated fires for choices made by the user, not for setCurrentIndex(). Picking the current
    // alignment again still tells the panel.
    connect(m_align, &QComboBox::activated, this, [this](int index) {
        m_item.SetAlign(index);
        m_panel.Tell(kAlignRow);
    });
    connect(m_playMode, &QComboBox::activated, this, [this] { OnPlayMode(); });
    connect(m_inEffect, &QComboBox::activated, this, [this](int index) {
        // activated also fires when the current entry is picked again; that is no change, so the
        // panel is not told.
        if (index == m_item.GetInEffect())
            return;
        m_item.SetInEffect(static_cast<int16_t>(index));
        m_panel.Tell(kInEffectRow);
    });
    connect(m_outEffect, &QComboBox::activated, this, [this](int index) {
        if (index == m_item.GetOutEffect())
            return;
        m_item.SetOutEffect(static_cast<int16_t>(index));
        m_panel.Tell(kOutEffectRow);
    });
    connect(m_outEnable, &QCheckBox::toggled, this, [this](bool on) {
        // Comes before the comparison because the exit effect controls follow the check box
        // itself, whether or not the item changes.
        EnableByMode();
        if (on == m_item.GetOutEffectEnabled())
            return;
        m_item.SetOutEffectEnabled(on);
        m_panel.Tell(kOutEnableRow);
    });
    for (QLineEdit* time : {m_inTime, m_stayTime, m_outTime})
        connect(time, &QLineEdit::textEdited, this, [this] { OnTimes(); });
    connect(preview, &QPushButton::clicked, this, [this] { Preview(); });
    connect(font, &QPushButton::clicked, this, [this] { ChooseFont(); });
    connect(m_textColour, &QPushButton::clicked, this, [this] { ChooseColour(true); });
    connect(m_bkColour, &QPushButton::clicked, this, [this] { ChooseColour(false); });
    // The file is loaded first, and m_path and the item follow after success. A cancelled or
    // failed open therefore leaves the text, m_path and the item as they were.
    connect(open, &QPushButton::clicked, this, [this] {
        const std::wstring path = m_chooseOpen ? m_chooseOpen() : std::wstring();
        if (path.empty() || !LoadFile(path))
            return;
        m_path = path;
        PointItemAt(m_path);
        UpdateTitle();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        std::wstring path = m_chooseSave ? m_chooseSave() : std::wstring();
        if (path.empty())
            return;
        // A name without an extension gets one: "news" becomes "news.txt", while "news.dat" stays
        // as it is.
        if (QFileInfo(Q(path)).suffix().isEmpty())
            path += L".txt";
        if (!SaveFile(path))
            return;
        m_path = path;
        PointItemAt(m_path);
        UpdateTitle();
    });
}

// Depends on m_path alone, so it has to be called again after each change of m_path.
void CLineTXTEditDlg::UpdateTitle()
{
    if (m_path.empty())
        setWindowTitle(Q(m_texts(L"IDS_DLG_LINETXT_NAME")));
    else
        setWindowTitle(QFileInfo(Q(m_path)).fileName() + Q(m_texts(L"IDS_DLG_LINETXT_EDITNAME")));
}

// Style 0 uses the speed; the other styles use the effects and times. The exit effect and its time
// also need the check box ticked. The style is read from the item and not from the combo, so a new
// style has to be stored before this is called.
void CLineTXTEditDlg::EnableByMode()
{
    const bool effects = m_item.GetPlayStyle() != 0;
    m_speed->setEnabled(!effects);
    for (QWidget* w : {static_cast<QWidget*>(m_inEffect), static_cast<QWidget*>(m_inTime),
                       static_cast<QWidget*>(m_stayTime), static_cast<QWidget*>(m_outEnable)})
        w->setEnabled(effects);
    m_outEffect->setEnabled(effects && m_outEnable->isChecked());
    m_outTime->setEnabled(effects && m_outEnable->isChecked());
}

void CLineTXTEditDlg::OnPlayMode()
{
    // Maps the choice to 0 or 1. An item with style 2 is shown as the second entry, and picking
    // that entry again stores 1.
    const int mode = m_playMode->currentIndex() == 0 ? 0 : 1;
    if (mode != m_item.GetPlayStyle()) {
        m_item.SetPlayStyle(mode);
        m_panel.Tell(kPlayModeRow);
    }
    EnableByMode();
}

void CLineTXTEditDlg::PointItemAt(const std::wstring& path)
{
    m_item.SetFilePath(path.c_str());
    m_panel.Tell(kFileRow);
}

// Serves all three time boxes. An edit in one checks them all, and the unchanged ones drop out
// because they equal what is stored.
void CLineTXTEditDlg::OnTimes()
{
    // Stored in 16 bits: compared as such, so 65535 and -1 are the same time.
    auto apply = [this](QLineEdit* box, int16_t stored, int row, auto set) {
        bool read = false;
        const int value = box->text().toInt(&read);
        // The bounds come before the cast, as 65536 would otherwise wrap to 0. A typed 40000 is
        // compared and stored as -25536. Empty text fails to convert and leaves the stored time
        // alone.
        if (read && value >= 0 && value <= 65535 && static_cast<int16_t>(static_cast<uint16_t>(value)) != stored) {
            set(static_cast<int16_t>(static_cast<uint16_t>(value)));
            m_panel.Tell(row);
        }
    };
    apply(m_inTime, m_item.GetInTime(), kInTimeRow, [this](int16_t v) { m_item.SetInTime(v); });
    apply(m_stayTime, m_item.GetStayTime(), kStayTimeRow, [this](int16_t v) { m_item.SetStayTime(v); });
    apply(m_outTime, m_item.GetOutTime(), kOutTimeRow, [this](int16_t v) { m_item.SetOutTime(v); });
}

// Shows the text for the key, a space and the path. LoadFile() also uses it for the notice that a
// text was cut, so a message does not always mean failure.
void CLineTXTEditDlg::Fail(const wchar_t* key, const std::wstring& path)
{
    if (m_message)
        m_message(m_texts(L"IDS_DLG_LINETXT_NAME"), m_texts(key) + L" " + path);
}

// Replaces the text after the file has been both read and decoded; on failure the old text and its
// modified mark remain. A text that was cut still counts as loaded. The callers set m_path, not
// this method.
bool CLineTXTEditDlg::LoadFile(const std::wstring& path)
{
    std::string bytes;
    if (!platform::ReadWholeFile(std::filesystem::path(Q(path).toStdString()), bytes)) {
        Fail(L"IDS_DLG_LINETXT_ERROR_READ", path);
        return false;
    }
    const auto read = LineTextFromBytes(bytes);
    if (!read) {
        Fail(L"IDS_DLG_LINETXT_ERROR_BINARY", path);
        return false;
    }
    {
        // The text is already within the limit, so the trimming handler need not run.
        const QSignalBlocker block(m_text);
        m_text->setPlainText(QString::fromStdWString(read->text));
    }
    // Marks even a cut text as unmodified, so closing without an edit leaves the longer file on
    // disk whole.
    m_text->document()->setModified(false);
    if (read->cut)
        Fail(L"IDS_DLG_LINETXT_CUT", path);
    return true;
}

// Writes the text to any path without touching m_path or the item, which is left to the callers.
// The modified mark is cleared after a successful write only, so after a failure done() still sees
// unsaved text.
bool CLineTXTEditDlg::SaveFile(const std::wstring& path)
{
    const std::string bytes = LineTextFileBytes(m_text->toPlainText().toStdWString());
    if (!platform::WriteFileAtomically(std::filesystem::path(Q(path).toStdString()), bytes)) {
        Fail(L"IDS_DLG_LINETXT_ERROR", path);
        return false;
    }
    m_text->document()->setModified(false);
    return true;
}

void CLineTXTEditDlg::ChooseFont()
{
    if (!m_chooseFont)
        return;
    const LOGFONTW* stored = m_item.GetFont();
    // An item without a font starts the chooser from a zero-filled LOGFONTW.
    const auto chosen = m_chooseFont(stored ? *stored : LOGFONTW{});
    if (!chosen)
        return;
    m_item.SetFont(&*chosen);
    m_text->setFont(LogFontToQFont(&*chosen));
    m_panel.Tell(kFontRow);
}

void CLineTXTEditDlg::ChooseColour(bool text)
{
    if (!m_chooseColour)
        return;
    const COLORREF stored = static_cast<COLORREF>(text ? m_item.GetTextColor() : m_item.GetBkColor());
    const auto chosen = m_chooseColour(stored);
    // Confirming the same colour counts as no change, unlike in ChooseFont(), which stores and
    // reports any confirmed font.
    if (!chosen || *chosen == stored)
        return;
    if (text)
        m_item.SetTextColor(static_cast<int>(*chosen));
    else
        m_item.SetBkColor(static_cast<int>(*chosen));
    ShowColours();
    m_panel.Tell(text ? kTextColourRow : kBkColourRow);
}

void CLineTXTEditDlg::ShowColours()
{
    // Each colour button carries a swatch of the item's colour.
    auto show = [](QPushButton* button, int colour) {
        QPixmap swatch(16, 16);
        swatch.fill(ColorRefToQColor(static_cast<COLORREF>(colour)));
        button->setIcon(QIcon(swatch));
    };
    show(m_textColour, m_item.GetTextColor());
    show(m_bkColour, m_item.GetBkColor());
}

std::filesystem::path CLineTXTEditDlg::Folder() const { return m_folder.empty() ? ResourceFolder() : m_folder; }

// Writes the text as it stands in the box, saved or not. The modified mark stays, so done() still
// has to save the text.
void CLineTXTEditDlg::Preview()
{
    const std::filesystem::path folder = Folder();
    const std::filesystem::path file = m_preview.Write(folder, LineTextFileBytes(m_text->toPlainText().toStdWString()));
    if (file.empty()) {
        Fail(L"IDS_DLG_LINETXT_ERROR", platform::WideFromPath(folder));
        return;
    }
    const wchar_t* stored = m_item.GetFilePath();
    const std::wstring current = stored ? stored : L"";
    // Remembers the item's path unless it is already the preview file. With the item at a.txt, the
    // first preview remembers a.txt; a second one written to the same file finds the item pointing
    // there and keeps a.txt.
    if (current != platform::WideFromPath(file))
        m_pathBeforePreview = current;
    // Set directly and not through PointItemAt(), so the panel is not told of the temporary path.
    m_item.SetFilePath(platform::WideFromPath(file).c_str());
    if (m_sendPreview)
        m_sendPreview(&m_item);
}

// QDialog's accept() and reject() both end here, so changed text is saved however the dialog is
// closed. Returning before QDialog::done() is what keeps the dialog open after a failed write.
void CLineTXTEditDlg::done(int result)
{
    if (m_text->document()->isModified()) {
        std::wstring target = m_path;
        bool made = false;
        if (target.empty()) {
            const std::filesystem::path folder = Folder();
            // Creates the file at once, which reserves its name; SaveFile() then fills it.
            const std::filesystem::path file = CreateUniqueFile(folder, "singlerow_text_", ".txt");
            if (file.empty()) {
                Fail(L"IDS_DLG_LINETXT_ERROR", platform::WideFromPath(folder));
                return;
            }
            target = platform::WideFromPath(file);
            made = true;
        }
        if (!SaveFile(target)) {
            // Removes the file just created here; a file that existed before is left alone.
            if (made)
                std::filesystem::remove(platform::PathFromWide(target));
            return;
        }
        m_path = target;
    }
    // Settles the item's path. If it is the preview file, it goes back to m_path or, with no
    // editor file, to the remembered path. Otherwise it changes if m_path is set and differs, as
    // it does after a new file was made above. With neither, the item is left untouched.
    const wchar_t* stored = m_item.GetFilePath();
    const std::wstring current = stored ? stored : L"";
    if (!m_preview.Path().empty() && current == platform::WideFromPath(m_preview.Path()))
        // Pointed at the preview: back to the editor's file, or the item's own one.
        PointItemAt(m_path.empty() ? m_pathBeforePreview : m_path);
    else if (!m_path.empty() && m_path != current)
        PointItemAt(m_path);
    // Comes after the item has been pointed elsewhere, so that the item does not name a removed
    // file.
    m_preview.Remove();
    QDialog::done(result);
}

}  // namespace editors
