#include "Ebbrel/QtQuickServices.h"

#include "common/SupportHelpers.h"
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

bool QtQuickServices::OpenEditor(QWidget*, QuickEditor, IProperty*)
{
    WriteTraceA(TracePosition{"src/Ebbrel/QtQuickServices", __LINE__, 3}, "%s",
                "the programme's schedule and music dialogs are not part of the quick settings yet");
    return false;
}

// Only an existing regular file is handed to the desktop, as a file URL (no shell).
bool QtQuickServices::OpenWithDesktop(const std::wstring& path)
{
    const QFileInfo file(QString::fromStdWString(path));
    if (path.empty() || !file.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

}  // namespace ebbrel
