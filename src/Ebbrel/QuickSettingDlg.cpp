/*
 * Runs the modal dialog that hosts one quick-setting page for one object in a scroll area above a
 * row of buttons. The object and the screen bounds are set first; RunModal then builds the page,
 * runs the event loop and releases the page again. The object is only pointed to, so
 * ForgetProperty has to be called before it goes away. Preview and stop requests leave as messages
 * through the notify service.
 */
#include "Ebbrel/QuickSettingDlg.h"

#include "Ebbrel/QuickPages.h"
#include "common/AnnodelIds.h"
#include "common/INotifyService.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "common/editors/EditorFiles.h"
#include "common/property/IProperty.h"
#include "platform/WidePath.h"

#include "common/widgets/ScreenFit.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace ebbrel {

namespace {

void Send(const char* target, int message, LPARAM lparam)
{
    // The service is fetched and released for every message; without one the message is dropped.
    if (INotifyService* notify = GetNotifyService(GetPluginHost())) {
        notify->Send(target, message, 0, lparam);
        notify->Release();
    }
}

QPushButton* MakeButton(QWidget* parent, int id, const wchar_t* key)
{
    auto* button = new QPushButton(QString::fromStdWString(EbbrelText(key)), parent);
    button->setProperty(kControlIdProperty, id);
    // A button that is neither default nor auto-default ignores Enter, so the key reaches the
    // dialog's keyPressEvent even when a button has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->adjustSize();
    return button;
}

}  // namespace

CQuickSettingDlg::CQuickSettingDlg(IQuickServices* services)
    : m_services(services ? services : &m_ownServices),
      m_systemOpen(MakeButton(this, 3, L"IDS_PROPERTY_SYSOPEN")),
      m_preview(MakeButton(this, 16037, L"IDS_PROPERTY_PREVIEW")),
      m_exit(MakeButton(this, 2, L"IDS_PROPERTY_QUIT")),
      m_scroll(new QScrollArea(this))
{
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->hide();
    setModal(true);
    resize(600, 420);
    m_tempFolder = editors::ResourceFolder();
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_preview, &QPushButton::clicked, this, [this] { Preview(); });
    connect(m_systemOpen, &QPushButton::clicked, this, [this] {
        if (m_page && m_object)
            m_page->SystemOpen();
    });
    // A resize of a hidden widget delivers its resize event only when shown, so the first layout
    // is made here.
    LayButtons();
}

CQuickSettingDlg::~CQuickSettingDlg() { ReleasePage(); }

// Stores the pointer only; an existing page keeps its object until the next Build.
void CQuickSettingDlg::SetProperty(IProperty* object) { m_object = object; }

void CQuickSettingDlg::SetScreenBounds(int width, int height)
{
    m_screenWidth = width > 0 ? width : 0;
    m_screenHeight = height > 0 ? height : 0;
}

bool CQuickSettingDlg::ApplyToPlayer()
{
    if (!isVisible() || !m_page || !m_object || m_object->GetType() != PROPERTY_VIDEO_INPUT)
        return false;
    Preview();
    return true;
}

void CQuickSettingDlg::ForgetProperty(IProperty* object)
{
    if (!object || object != m_object)
        return;
    // Cleared first, so that Preview and system open do nothing from here on. The page is cut off
    // but stays alive until RunModal releases it, and m_kind stays set for reject().
    m_object = nullptr;
    if (m_page)
        m_page->Forget();
    if (isVisible())
        reject();
}

void CQuickSettingDlg::ReleasePage()
{
    if (m_scroll->widget() == m_page.get())
        m_scroll->takeWidget();
    m_page.reset();
    m_kind = -1;
}

void CQuickSettingDlg::Build()
{
    ReleasePage();
    m_systemOpen->show();
    m_preview->show();
    if (m_object) {
        QuickContext context;
        context.services = m_services;
        context.screenWidth = m_screenWidth;
        context.screenHeight = m_screenHeight;
        context.tempFolder = m_tempFolder;
        m_kind = m_object->GetType();
        m_page = MakeQuickPage(m_object, context);
    }
    if (m_page) {
        // The page scrolls in its place when the dialog it makes would not fit the
        // screen (a clock's page is taller than many screens); the buttons stay below.
        const QSize size = m_page->sizeHint().expandedTo(QSize(360, 120));
        // A page that asks for 300 x 90 gets 360 x 120, the least size used here.
        m_page->resize(size);
        m_scroll->setWidget(m_page.get());
        m_page->installEventFilter(this);
        m_scroll->show();
        const QRect area = widgets::UsableArea(*this);
        QSize wanted(size.width(), size.height() + kButtonRowMargin);
        if (!area.isEmpty() && wanted.height() > area.height())
            wanted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // The width was enlarged by a scroll bar's extent when the height will be cut, so that the
        // vertical bar does not cover part of the page. An empty area means no limit is applied.
        resize(area.isEmpty() ? wanted : widgets::FittedSize(wanted, area));
        const wchar_t* title = QuickTitleKey(m_object);
        setWindowTitle(title ? QString::fromStdWString(EbbrelText(title)) : QString());
        m_systemOpen->setEnabled(m_page->CanSystemOpen());
        m_systemOpen->setVisible(m_page->CanSystemOpen());
        m_preview->setVisible(m_page->CanPreview());
    } else {
        // Nothing to set (no object, or a kind without a page): only exit is offered.
        m_scroll->hide();
        m_systemOpen->hide();
        m_preview->hide();
    }
    LayButtons();
}

bool CQuickSettingDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Qt posts LayoutRequest when the page's contents change, such as a row being shown. The call
    // is queued so that the page handles the event first and its size hint is up to date.
    if (watched == m_page.get() && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &CQuickSettingDlg::GrowToPage, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void CQuickSettingDlg::GrowToPage()
{
    // The queued call can arrive after the page was released or replaced.
    if (!m_page || m_scroll->widget() != m_page.get())
        return;
    const int needed = m_page->sizeHint().height() + kButtonRowMargin;
    // The dialog only grows; a page that became shorter leaves the height as it is.
    if (needed <= height())
        return;
    const QRect area = widgets::UsableArea(*this);
    const QSize wanted(width(), needed);
    resize(area.isEmpty() ? wanted : widgets::FittedSize(wanted, area));
}

void CQuickSettingDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayButtons();
}

// One row at the bottom right: exit 10 pixels from the right and 15 above the bottom,
// preview and system open each 5 pixels to the left of the one before; hidden buttons
// keep their places.
void CQuickSettingDlg::LayButtons()
{
    const QRect client = rect();
    m_scroll->setGeometry(0, 0, client.width(), std::max(0, client.height() - kButtonRowMargin));
    const QSize exitSize = m_exit->size();
    // QRect::bottom() is one less than the height here, hence the + 1: in a client 420 high a
    // button 25 high starts at 419 + 1 - 15 - 25 = 380.
    const int top = client.bottom() + 1 - 15 - exitSize.height();
    m_exit->move(client.right() + 1 - 10 - exitSize.width(), top);
    m_preview->setGeometry(m_exit->x() - 5 - m_preview->width(), top, m_preview->width(), exitSize.height());
    m_systemOpen->setGeometry(m_preview->x() - 5 - m_systemOpen->width(), top, m_systemOpen->width(),
                              exitSize.height());
}

int CQuickSettingDlg::RunModal(QWidget* owner)
{
    // Build sets the final size, which the centring over the owner needs.
    Build();
    if (owner) {
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    const int result = exec();
    ReleasePage();
    // Any result other than kResultOk is reported as kResultExit.
    return result == kResultOk ? kResultOk : kResultExit;
}

void CQuickSettingDlg::Preview()
{
    if (m_page && m_object)
        Send(CLSID_MAIN_FRAME, NOTIFY_QUICK_PREVIEW, reinterpret_cast<LPARAM>(m_object));
}

void CQuickSettingDlg::accept() { done(kResultOk); }

void CQuickSettingDlg::reject()
{
    // Tests m_kind instead of the object, because ForgetProperty has already cleared m_object when
    // it calls this. Escape and closing the window also come here through QDialog.
    if (m_kind == PROPERTY_VIDEO_INPUT)
        Send(CLSID_MEDIA_PLAYER, NOTIFY_MEDIA_STOP_PREVIEW, 0);
    done(kResultExit);
}

void CQuickSettingDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter ends the dialog with kResultOk; there is nothing to store, as the page writes each
    // change at once. Other keys go to QDialog, which turns Escape into reject().
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ebbrel
