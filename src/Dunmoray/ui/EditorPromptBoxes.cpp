/*
 * Turns the editor's questions into Qt dialogs and the operator's answers into plain results.
 * Every dialog is built for one call and shown through m_run, and its texts are looked up by key
 * through m_text at that moment. An answer that is not a clear choice counts as a refusal:
 * SaveChoice::Cancel, an empty path or false.
 */
#include "Dunmoray/ui/EditorPromptBoxes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

bool IsFolder(const std::wstring& folder)
{
    return !folder.empty() && QFileInfo(QString::fromStdWString(folder)).isDir();
}

}  // namespace

EditorPromptBoxes::EditorPromptBoxes(QWidget* parent, TextSource text, FolderSource solutionsFolder)
    : m_parent(parent), m_text(std::move(text)), m_solutionsFolder(std::move(solutionsFolder)),
      m_run([](QDialog& dialog) { return dialog.exec(); })
{
}

QString EditorPromptBoxes::DialogFilter(const std::wstring& text)
{
    // "Solution (.slw)|*.slw||" splits into "Solution (.slw)" and "*.slw", the empty fields at the
    // end being dropped, and gives "Solution (.slw) (*.slw)".
    const QStringList parts = QString::fromStdWString(text).split(u'|', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return QStringLiteral("*.slw");
    return parts[0] + QStringLiteral(" (") + parts[1] + u')';
}

void EditorPromptBoxes::SetRunner(Runner run)
{
    // An empty runner restores the modal exec, so m_run can be called without a check.
    m_run = run ? std::move(run) : Runner([](QDialog& dialog) { return dialog.exec(); });
}

QString EditorPromptBoxes::Title() const { return QString::fromStdWString(m_text(L"IDS_LAYOUT_PROMPT_TITLE")); }

SaveChoice EditorPromptBoxes::AskSaveChanges()
{
    QMessageBox box(QMessageBox::Question, Title(), QString::fromStdWString(m_text(L"IDS_LAYOUT_PROMPT_INFO2")),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    const int answer = m_run(box);
    if (answer == QMessageBox::Yes)
        return SaveChoice::Save;
    // Closing the box with Escape or by its frame counts as Cancel, so it neither saves nor
    // discards.
    return answer == QMessageBox::No ? SaveChoice::Discard : SaveChoice::Cancel;
}

std::wstring EditorPromptBoxes::ChooseSolutionFile(bool open, const std::wstring& folder)
{
    // The folder given, if it exists, else the solutions folder, if there is a source for it. That
    // one is tested in turn below, and without an existing folder Qt picks the start.
    const std::wstring start = IsFolder(folder) ? folder : m_solutionsFolder ? m_solutionsFolder() : std::wstring();
    QFileDialog dialog(m_parent,
                       QString::fromStdWString(m_text(open ? L"IDS_LAYOUT_FILTYER_SLW_OPEN" : L"IDS_LAYOUT_FILTYER_SLW_SAVE")),
                       IsFolder(start) ? QString::fromStdWString(start) : QString(),
                       DialogFilter(m_text(L"IDS_LAYOUT_FILTYER_SLW")));
    // Qt's own dialog: it adds the default suffix before it asks about replacing a
    // file, which a desktop's dialog need not do.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("slw"));
    }
    if (m_run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString chosen = QDir::cleanPath(dialog.selectedFiles().constFirst());
    // A name typed as "show.v2" has a dot, so Qt adds no suffix and it becomes "show.v2.slw" here;
    // "A.SLW" stays as it is.
    if (!open && !chosen.endsWith(QStringLiteral(".slw"), Qt::CaseInsensitive)) {
        // The dialog asked, if at all, about the name without the extension.
        chosen += QStringLiteral(".slw");
        // A No here gives up the whole choice: the caller gets an empty path, as after a cancelled
        // dialog.
        if (QFileInfo::exists(chosen) && !AskReplaceFile(chosen.toStdWString()))
            return {};
    }
    return chosen.toStdWString();
}

bool EditorPromptBoxes::AskReplaceFile(const std::wstring& path)
{
    QMessageBox box(QMessageBox::Question, Title(),
                    QString::fromStdWString(m_text(L"IDS_LAYOUT_PROMPT_REPLACE") + L'\n' + path),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    // Enter alone keeps the existing file.
    box.setDefaultButton(QMessageBox::No);
    return m_run(box) == QMessageBox::Yes;
}

void EditorPromptBoxes::ShowNameRefused(const std::wstring& name)
{
    Warn(m_text(L"IDS_LAYOUT_PROMPT_BADNAME") + L'\n' + name);
}

void EditorPromptBoxes::Warn(const std::wstring& text, const std::wstring& detail)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        const QString told = QString::fromStdWString(detail.empty() ? text : text + L'\n' + detail);
        // The "%s" keeps a percent sign in a path from being read as a format.
        std::fprintf(stderr, "%s\n", told.toLocal8Bit().constData());
    }
    QMessageBox box(QMessageBox::Warning, Title(), QString::fromStdWString(text), QMessageBox::Ok, m_parent);
    m_run(box);
}

void EditorPromptBoxes::ShowParseFailed(const std::wstring& path, const std::string& reason)
{
    // Path and reason go as detail, which reaches standard error alone; the box shows the general
    // message.
    Warn(m_text(L"IDS_LAYOUT_PROMPT_ERRINFO"), path + L'\n' + QString::fromStdString(reason).toStdWString());
}

void EditorPromptBoxes::ShowCannotOpen(const std::wstring& path)
{
    Warn(m_text(L"IDS_LAYOUT_PROMPT_OPENFAIL") + L'\n' + path);
}

void EditorPromptBoxes::ShowSaveFailed(const std::wstring& path, const std::string& reason)
{
    Warn(m_text(L"IDS_LAYOUT_PROMPT_SAVEFAIL") + L'\n' + path + L'\n' + QString::fromStdString(reason).toStdWString());
}
