/*
 * Hosts the grid view in a dockable Qt widget and forwards show, refresh and selection calls to
 * PanelCore, which owns the rows. The core exists from construction, so an object can be shown
 * before there is a window. The first creation call with a parent attaches the widget and builds
 * the view; until then Hide and Move do nothing.
 */
#include "Silvaro/PropertyPanel.h"

#include "Silvaro/PanelDialogs.h"
#include "common/SupportHelpers.h"
#include "common/design/SharedDesignFiles.h"
#include "common/widgets/PropertyGridView.h"
#include "platform/WidePath.h"
#include "platform/WindowHandle.h"

#include <QResizeEvent>

#include <filesystem>

namespace silvaro {

CPropertyPanel::CPropertyPanel(IPanelServices* services)
{
    if (!services) {
        // Made before the core, which keeps a reference to it. Services passed in by the caller
        // must outlive the panel.
        m_ownServices = std::make_unique<PanelDialogs>(this);
        services = m_ownServices.get();
    }
    m_core = std::make_unique<PanelCore>(*services);
    setProperty("controlId", kControlId);
    hide();
}

// Qt deletes child widgets in the base destructor, after the members and thus the grid are gone,
// so the view cannot be left to it.
CPropertyPanel::~CPropertyPanel()
{
    delete m_view;  // before the rows it shows
    m_view = nullptr;
}

int CPropertyPanel::OnNotify(int, WPARAM, LPARAM) { return 0; }

const wchar_t* CPropertyPanel::GetIconPath()
{
    const std::filesystem::path icon = designshare::ReadPath(designshare::SharedFile::PropertyPanelIcon, "Silvaro");
    // Kept in a member because the caller gets a bare pointer, valid until the next call.
    m_iconPath = platform::WideFromPath(icon);
    return !icon.empty() && std::filesystem::exists(icon) ? m_iconPath.c_str() : nullptr;
}

const wchar_t* CPropertyPanel::GetTitle()
{
    m_title = PanelCore::Text(L"IDS_PROPERTY_NAME");
    return m_title.c_str();
}

int CPropertyPanel::InitContent()
{
    // Ignores a call before creation and a repeated one, so there is one view at most.
    if (!m_created || m_view)
        return 0;
    m_view = new propgrid::PropertyGridView(m_core->Grid(), this);
    m_view->setProperty("controlId", kGridId);
    m_view->SetColours(0xEBEBEB, 0x555555, 0xFFFFFF);
    m_view->setGeometry(rect());
    m_view->show();
    return 0;
}

int CPropertyPanel::CreateWindow(QWidget* parent, int x, int y, int cx, int cy, bool focus)
{
    if (!m_created) {
        if (!parent)
            return -1;
        setParent(parent);
        // Must precede InitContent, which does nothing while this is false.
        m_created = true;
        InitContent();
    } else if (parent && parent != parentWidget()) {
        setParent(parent);
    }
    setGeometry(x, y, cx, cy);
    // Needed after a change of parent too, since setParent hides the widget.
    show();
    if (focus && m_view)
        m_view->setFocus();
    return 0;
}

int CPropertyPanel::Create(HWND parent, int x, int y, int cx, int cy)
{
    return CreateWindow(platform::ToWidget(parent), x, y, cx, cy, true);
}

int CPropertyPanel::Hide()
{
    if (m_created)
        hide();
    return 0;
}

void CPropertyPanel::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_created)
        return;
    setGeometry(x, y, cx, cy);
    if (repaint)
        update();
}

// Only records the flag and answers the old one; visibility is untouched.
bool CPropertyPanel::SetFlag(bool shown)
{
    const bool previous = m_shown;
    m_shown = shown;
    return previous;
}

bool CPropertyPanel::ShowProperty(IProperty* object, int mask) { return m_core->ShowProperty(object, mask); }

void CPropertyPanel::SetCurrent(IProperty* object) { m_core->SetCurrent(object); }

bool CPropertyPanel::UpdateProperty(IProperty* object, int mask) { return m_core->UpdateProperty(object, mask); }

void CPropertyPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before the view exists.
    if (m_view)
        m_view->setGeometry(rect());
}

}  // namespace silvaro
