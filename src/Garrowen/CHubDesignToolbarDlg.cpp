#include "Garrowen/CHubDesignToolbarDlg.h"

#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QAbstractButton>
#include <QWidget>

namespace garrowen {
namespace {

QString ModuleFolder(QString folder)
{
    return folder.isEmpty() ? QString::fromStdWString(GetModuleFolder(L"Garrowen")) : folder;
}

// The hub's ids (0x5400 and up) are passed on as they are; the first owner's group is served.
constexpr ImageButtonToolbar::Config kHubToolbar{.commandBase = 0, .firstX = 5, .layoutCurrentGroup = false};

}  // namespace

CHubDesignToolbarDlg::CHubDesignToolbarDlg(QString moduleFolder)
    : ImageButtonToolbar(ModuleFolder(std::move(moduleFolder)), kHubToolbar)
{
    hide();
}

CHubDesignToolbarDlg::~CHubDesignToolbarDlg() = default;

bool CHubDesignToolbarDlg::RegisterToolbarOwner(QWidget* owner, CommandHandler handler)
{
    const bool known = HasButtonGroup(owner);
    AddButtonGroup(owner, std::move(handler));
    // An owner that goes away takes its buttons and commands with it.
    if (!known)
        connect(owner, &QObject::destroyed, this, [this, owner] { RemoveButtonGroup(owner); });
    return true;
}

bool CHubDesignToolbarDlg::AddToolbarButton(const QString& tooltip, int command, const QString& imageFile)
{
    return AddButton(command, imageFile, tooltip, true, true);
}

int CHubDesignToolbarDlg::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!parentWidget)
        return -1;
    const bool fresh = !m_created;
    if (fresh) {
        setParent(parentWidget);
        m_created = true;
    }
    if (fresh || isHidden()) {
        setGeometry(x, y, cx, cy);
        CreateButtons();
        // The hub's buttons carry their command as their control id too.
        for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            button->setProperty(kControlIdProperty, button->property("commandId"));
        show();
    }
    return 0;
}

int CHubDesignToolbarDlg::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (m_created) {
        setGeometry(x, y, cx, cy);
        Layout();
        if (repaint)
            update();
    }
    return 0;
}

int CHubDesignToolbarDlg::Hide()
{
    if (m_created)
        hide();
    return 0;
}

bool CHubDesignToolbarDlg::IsVisible() { return m_created && !isHidden(); }

}  // namespace garrowen
