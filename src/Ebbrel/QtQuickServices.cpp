/*
 * Runs the modal dialogs behind the pages' buttons and turns their answers into the pages' own
 * types. Each chooser returns nothing when the user cancels, which lets a page tell cancelling
 * from choosing. The class keeps no state of its own. A dialog blocks the call in its own event
 * loop until it closes, so callers must check that their object is still there afterwards.
 */
#include "Ebbrel/QtQuickServices.h"

#include "common/SupportHelpers.h"
#include "common/editors/EditTextDlg.h"
#include "common/editors/InsertPlayerTimeDlg.h"
#include "common/editors/MusicListDlg.h"
#include "common/editors/TimingSettingDlg.h"
#include "common/property/IProgramProperty.h"
#include "common/property/ITextProperty.h"
#include "common/gui/ColorRef.h"
#include "common/gui/LogFontToQFont.h"
#include "common/widgets/FileDialogFilter.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QUrl>

namespace ebbrel {

std::optional<COLORREF> QtQuickServices::ChooseColour(QWidget* parent, COLORREF initial)
{
    const QColor chosen = QColorDialog::getColor(ColorRefToQColor(initial), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return QColorToColorRef(chosen);
}

std::optional<LOGFONTW> QtQuickServices::ChooseFont(QWidget* parent, const LOGFONTW& initial)
{
    bool ok = false;
    // On cancel Qt returns the initial font, so only `ok` tells whether the user chose.
    const QFont chosen = QFontDialog::getFont(&ok, LogFontToQFont(&initial), parent);
    if (!ok)
        return std::nullopt;
    return QFontToLogFont(chosen, initial);
}

std::optional<std::wstring> QtQuickServices::ChooseFile(QWidget* parent, const std::wstring& filter,
                                                        const std::wstring& initial)
{
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString::fromStdWString(initial),
                                                      FileDialogFilter(filter));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdWString();
}

// The editor dialogs shared with the property panel, with the texts of this
// plug-in's own language files.
bool QtQuickServices::OpenEditor(QWidget* parent, QuickEditor kind, IProperty* object)
{
    const editors::TextLookup texts = editors::ModuleTexts(L"Ebbrel");
    // Rich text is handled first because it needs ITextProperty; the other editors share the
    // programme cast below.
    if (kind == QuickEditor::RichText) {
        auto* text = dynamic_cast<ITextProperty*>(object);
        if (!text)
            return false;
        // The dialog stores the path of the file it wrote into the item itself.
        editors::CEditTextDlg(*text, texts, parent).exec();
        // True means that the dialog was shown, not that the user accepted it: the result of
        // exec() is not used.
        return true;
    }
    auto* program = dynamic_cast<IProgramProperty*>(object);
    // A null object and one of another kind both end here, as dynamic_cast gives null for either.
    if (!program)
        return false;
    switch (kind) {
    case QuickEditor::TimingSchedule:
        editors::CTimingSetting(*program, texts, parent).exec();
        return true;
    case QuickEditor::InsertSchedule:
        editors::CInsertPlayerTimeDlg(*program, texts, parent).exec();
        return true;
    case QuickEditor::BackgroundMusic:
        editors::CMusicListDlg(*program, texts, nullptr, nullptr, parent).exec();
        return true;
    case QuickEditor::RichText:
        break;
    }
    return false;
}

// Only an existing regular file is handed to the desktop, as a file URL (no shell).
bool QtQuickServices::OpenWithDesktop(const std::wstring& path)
{
    const QFileInfo file(QString::fromStdWString(path));
    // isFile() is false for a folder and for a missing file, but true for a link to a regular
    // file.
    if (path.empty() || !file.isFile())
        return false;
    // A relative path is resolved against the working directory before it becomes a URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

}  // namespace ebbrel
