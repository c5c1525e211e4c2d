/*
 * Presents the screen setting dialog as a page that a host places by window handle and rectangle.
 * The dialog is built on the first Create and reused afterwards; a default box driver chosen
 * earlier is remembered and applied at that moment.
 */
#include "Vesperon/ui/ChartSettingPage.h"

#include "Vesperon/ui/CScreenSettingDlg.h"
#include "Vesperon/ui/VesperonServices.h"
#include "platform/Folders.h"
#include "platform/WindowHandle.h"

namespace vesperon {

ChartSettingPage::ChartSettingPage() = default;

ChartSettingPage::~ChartSettingPage() { delete m_window.data(); }

const wchar_t* ChartSettingPage::GetTitle()
{
    // Cached in a member because the caller gets a pointer into the string, which must outlive
    // this call.
    if (m_title.empty()) {
        const QString title = LoadLargeScreenText(L"Vesperon", L"IDS_SCREEN_SETTING_SCREENLAYOUT");
        m_title = title.isEmpty() ? L"Screen connection" : title.toStdWString();
    }
    return m_title.c_str();
}

int ChartSettingPage::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!parentWidget)
        return -1;
    if (!m_window) {
        m_window = new CScreenSettingDlg(parentWidget);
        // Box drivers of opened chart files go to a folder of this user's only.
        const std::string temp = platform::PrivateTempFolder();
        if (!temp.empty())
            m_window->SetBoxFolder(QString::fromStdString(temp) + QStringLiteral("charts"));
        // Applies a driver path that arrived before there was a window to take it.
        if (!m_pendingBox.isEmpty())
            m_window->ApplyDefaultBoxDriver(m_pendingBox);
    } else if (m_window->parentWidget() != parentWidget) {
        // Qt hides a widget when its parent changes, so the show() below is needed for a reused
        // window too.
        m_window->setParent(parentWidget);
    }
    Move(x, y, cx, cy, true);
    m_window->show();
    return 0;
}

int ChartSettingPage::Hide()
{
    // Hiding a page that is absent or already hidden returns -1.
    if (!m_window || m_window->isHidden())
        return -1;
    m_window->hide();
    return 0;
}

void ChartSettingPage::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_window)
        return;
    m_window->setGeometry(x, y, cx, cy);
    if (repaint)
        m_window->update();
}

void ChartSettingPage::ApplyDefaultBoxDriver(const QString& path)
{
    // Stored even when the window exists, so a window created later starts with the latest path.
    m_pendingBox = path;
    if (m_window)
        m_window->ApplyDefaultBoxDriver(path);
}

}  // namespace vesperon
