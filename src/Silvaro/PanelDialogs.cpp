/*
 * Runs modal Qt dialogs for the panel and turns their outcome into the optional or boolean answers
 * its rows act on. The choosers convert between the stored forms (COLORREF, LOGFONTW, wide
 * strings) and Qt's types, and give nullopt on Cancel. OpenEditor casts the object to the
 * interface an editor needs and runs that editor; the single-line text editor gets the colour and
 * font choosers back as callbacks.
 */
#include "Silvaro/PanelDialogs.h"

#include "common/gui/ColorRef.h"
#include "common/gui/LogFontToQFont.h"
#include "common/editors/ClockDialogs.h"
#include "common/editors/EditTextDlg.h"
#include "common/editors/InsertPlayerTimeDlg.h"
#include "common/editors/LineTXTEditDlg.h"
#include "common/editors/MusicListDlg.h"
#include "common/editors/TimingSettingDlg.h"
#include "common/property/ICalTimeProperty.h"
#include "common/property/IDateTimeProperty.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IProgramProperty.h"
#include "common/property/ITextProperty.h"
#include "common/widgets/FileDialogFilter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

namespace silvaro {

std::optional<COLORREF> PanelDialogs::ChooseColour(COLORREF initial)
{
    const QColor chosen = QColorDialog::getColor(ColorRefToQColor(initial), m_parent);
    // Qt reports Cancel as an invalid colour; converting it would store a colour nobody picked.
    if (!chosen.isValid())
        return std::nullopt;
    return QColorToColorRef(chosen);
}

std::optional<LOGFONTW> PanelDialogs::ChooseFont(const LOGFONTW& initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, LogFontToQFont(&initial), m_parent);
    // On Cancel getFont still returns a font, the initial one, so only the flag tells a refusal
    // from a choice.
    if (!ok)
        return std::nullopt;
    return QFontToLogFont(chosen, initial);
}

QString PanelDialogs::QtFilter(const std::wstring& filter)
{
    return FileDialogFilter(filter);
}

std::optional<std::wstring> PanelDialogs::ChooseFile(const std::wstring& filter)
{
    const QString path = QFileDialog::getOpenFileName(m_parent, QString(), QString(), QtFilter(filter));
    // Cancel gives an empty path, which must not reach the rows as a file name.
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdWString();
}

bool PanelDialogs::OpenEditor(EditorKind kind, IProperty* object)
{
    const editors::TextLookup texts = editors::ModuleTexts(L"Silvaro");
    // Null for a null object or another kind; the programme cases test it before dereferencing, so
    // they answer false without opening a dialog.
    auto* program = dynamic_cast<IProgramProperty*>(object);
    switch (kind) {
    // The programme's dialogs store their edits on OK only.
    case EditorKind::TimingSchedule:
        return program && editors::CTimingSetting(*program, texts, m_parent).exec() == QDialog::Accepted;
    case EditorKind::InsertSchedule:
        return program && editors::CInsertPlayerTimeDlg(*program, texts, m_parent).exec() == QDialog::Accepted;
    case EditorKind::BackgroundMusic:
        return program &&
               editors::CMusicListDlg(*program, texts, nullptr, nullptr, m_parent).exec() == QDialog::Accepted;
    case EditorKind::TimeDifference:
        if (auto* clock = dynamic_cast<IDateTimeProperty*>(object))
            return editors::CTimedifferentSetting(*clock, texts, m_parent).exec() == QDialog::Accepted;
        return false;
    case EditorKind::ArriveTime:
        if (auto* countdown = dynamic_cast<ICalTimeProperty*>(object))
            return editors::CSetArriveTimeDlg(*countdown, texts, m_parent).exec() == QDialog::Accepted;
        return false;
    case EditorKind::RichText:
        if (auto* text = dynamic_cast<ITextProperty*>(object)) {
            // The dialog stores the path of the file it wrote into the item itself.
            editors::CEditTextDlg(*text, texts, m_parent).exec();
            // True whatever button closed the dialog, because its exit code does not tell whether
            // the item changed.
            return true;
        }
        return false;
    case EditorKind::LineText:
        if (auto* line = dynamic_cast<ILineTXTProperty*>(object)) {
            editors::CLineTXTEditDlg dialog(*line, texts, m_parent);
            // Both callbacks capture this object; the dialog is local and modal, so they are gone
            // before the call returns.
            dialog.SetFontChooser([this](const LOGFONTW& initial) { return ChooseFont(initial); });
            dialog.SetColourChooser([this](COLORREF initial) { return ChooseColour(initial); });
            dialog.exec();
            return true;
        }
        return false;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

}  // namespace silvaro
