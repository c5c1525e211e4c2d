#pragma once
// The rich-text editor of a text item: the text with its fonts, sizes, bold, italic,
// underline, colours, alignment and bullets, and the item's background colour. The
// text lives in a file the item names. An RTF file (any letter case of ".rtf") is
// edited in place; any other text (or a new item) is written on closing, after a
// change, into a new uniquely named RTF file in the user's resource folder. Files are
// replaced atomically. A file that cannot be read, is not text, or is RTF the codec
// refuses is reported and nothing changes: the editor keeps its text and the item its
// path.
//
// Child objects (object names): the editor "text"; the actions "bold", "italic",
// "underline", "textColour", "alignLeft", "alignCenter", "alignRight", "bullets",
// "open", "saveAs"; the lists "fontName" (outline fonts, sorted) and "fontSize"; the buttons "bkColour" and
// "preview"; the
// item's effects and times "inEffect", "inTime", "stayTime", "outEnable", "outEffect",
// "outTime", written to the item at once: entry and exit times 1 to 1000, the showing
// time 1 to 65535 (the item keeps 16 bits); a value out of range is not stored and the
// box shows the stored one again when left.
//
// Every change written into the item is told to the property panel at once with the
// row ids of the item's text rows: 1 file, 16 entry effect, 32 entry time, 64 showing
// time, 128 exit effect on, 256 exit effect, 512 exit time, 0x4000 background colour.
//
// Preview (a text that is not empty): the content is written as RTF to the editor's
// private preview file, the item is pointed at it and the main frame asked to preview
// the item. Closing points the item at its own file again and removes the preview file.
//
// Texts asked for: IDS_DLG_TXT_NAME, IDS_DLG_TXT_EDITNAME, IDS_DLG_TXT_BOLD,
// IDS_DLG_TXT_ITALIC, IDS_DLG_TXT_UNDERLINE, IDS_DLG_TXT_COLOR, IDS_DLG_TXT_LEFT,
// IDS_DLG_TXT_CENTER, IDS_DLG_TXT_RIGHT, IDS_DLG_TXT_BULLET, IDS_DLG_TXT_OPEN,
// IDS_DLG_TXT_SAVEAS, IDS_DLG_TXT_BKCOLOR, IDS_DLG_TXT_ERROR_READ,
// IDS_DLG_TXT_ERROR_BINARY, IDS_DLG_TXT_ERROR_RTF, IDS_DLG_TXT_ERROR_WRITE,
// IDS_DLG_TXT_INEFFECT, IDS_DLG_TXT_INEFFECTTIME, IDS_DLG_TXT_STAYTIME,
// IDS_DLG_TXT_ENABLE, IDS_DLG_TXT_OUTEFFECT, IDS_DLG_TXT_OUTEFFECTTIME, IDS_DLG_TXT_BTNPRIVIEW and the texts of
// the effect list.

#include "common/editors/EditorPanelUpdate.h"
#include "common/editors/EditorPreview.h"
#include "common/editors/EditorTexts.h"

#include <QColor>
#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class ITextProperty;
class QAction;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QTextCharFormat;
class QTextEdit;

namespace editors {

class CEditTextDlg final : public QDialog {
public:
    using ColourChooser = std::function<std::optional<QColor>(const QColor& initial)>;
    using FileChooser = std::function<std::wstring()>;

    // `messages` tells the user what went wrong (a message box when null); the item's
    // file is read at once, so its problems go there too.
    CEditTextDlg(ITextProperty& item, TextLookup texts, QWidget* parent = nullptr, MessageSink messages = nullptr);

    void SetMessageSink(MessageSink sink) { m_message = std::move(sink); }
    void SetColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }
    // The open and save-as file dialogs (empty answer: cancelled).
    void SetOpenChooser(FileChooser chooser) { m_chooseOpen = std::move(chooser); }
    void SetSaveChooser(FileChooser chooser) { m_chooseSave = std::move(chooser); }
    // Where new files go (the user's resource folder by default).
    void SetResourceFolder(std::filesystem::path folder) { m_folder = std::move(folder); }
    // Who previews the item (the main frame by default).
    void SetPreviewSender(PreviewSender sender) { m_sendPreview = std::move(sender); }
    // Who hears of each change of the item (the property panel by default).
    void SetPanelUpdate(PanelUpdate update) { m_panel.Set(std::move(update)); }

    // The rows of a text item that the editor changes.
    static constexpr int kFileRow = 1, kInEffectRow = 16, kInTimeRow = 32, kStayTimeRow = 64, kOutEnableRow = 128,
                         kOutEffectRow = 256, kOutTimeRow = 512, kBkColourRow = 0x4000;

    QTextEdit* Editor() const { return m_edit; }
    const std::wstring& FilePath() const { return m_path; }
    // Loads a file into the editor; false (with a message) when it cannot.
    bool LoadFile(const std::wstring& path);
    // Writes the editor's content as RTF to `path`; false (with a message) on failure.
    bool SaveFile(const std::wstring& path);

    // Closing: a changed text is written first; a failed write keeps the dialog open.
    void done(int result) override;

private:
    void Build();
    void StartNewText();
    void BuildEffects(QGridLayout& grid);
    void UpdateTitle();
    void OnCursor();
    void Toggle(QAction* action, const std::function<void(QTextCharFormat&, bool)>& apply);
    void Align(Qt::Alignment alignment);
    void ToggleBullets();
    void ChooseTextColour();
    void ChooseBackground();
    void Open();
    void SaveAs();
    void Preview();
    std::filesystem::path Folder() const;
    void Fail(const wchar_t* key, const std::wstring& path);
    // The item's file path is `path` from now on, and the panel hears of it.
    void PointItemAt(const std::wstring& path);

    ITextProperty& m_item;
    TextLookup m_texts;
    MessageSink m_message;
    ColourChooser m_chooseColour;
    FileChooser m_chooseOpen;
    FileChooser m_chooseSave;
    std::filesystem::path m_folder;
    std::wstring m_path;
    PreviewSender m_sendPreview;
    PanelNotifier m_panel;
    PreviewFile m_preview{"preview_text_", ".rtf"};
    std::wstring m_pathBeforePreview;

    QTextEdit* m_edit = nullptr;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QAction* m_left = nullptr;
    QAction* m_center = nullptr;
    QAction* m_right = nullptr;
    QAction* m_bullets = nullptr;
    QComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    QComboBox* m_outEffect = nullptr;
    QLineEdit* m_outTime = nullptr;
};

}  // namespace editors
