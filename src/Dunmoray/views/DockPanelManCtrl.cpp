/*
 * Builds a dock area from the panels that user-interface plug-ins offer and keeps one in front
 * under a painted title band. Create gathers the panels into m_panels and gives each a tab whose
 * data holds the panel pointer, so the current tab decides what CurrentPanel, BandText and
 * Relayout work on. Tab clicks reach OnTabSelected through currentChanged, while code that changes
 * the tab itself sets m_selecting first to keep that handler quiet. ShowPanel works on the panels'
 * own shown flags and queues a Relayout.
 */
#include "Dunmoray/views/DockPanelManCtrl.h"

#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

#include <cmath>

namespace dunmoray {

namespace {

QIcon TabIcon(const wchar_t* path)
{
    if (!path)
        return {};
    QImage image(QString::fromWCharArray(path));
    if (image.isNull())
        return {};
    // The loop below needs one 32-bit QRgb per pixel, so the format is fixed first. The mask
    // ignores alpha: 0xFF000000 becomes 0, while 0xFF010101 stays.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0)
                line[x] = 0;  // black is transparent
    }
    return QIcon(QPixmap::fromImage(image.scaled(16, 16)));
}

}  // namespace

CDockPanelManCtrl::CDockPanelManCtrl() : m_font(QStringLiteral("MS Shell Dlg"))
{
    m_font.setPixelSize(11);
    setProperty(kControlIdProperty, kControlId);
}

CDockPanelManCtrl::~CDockPanelManCtrl()
{
    // Qt would drop this connection only in the QObject base destructor; until then a focus change
    // during destruction would still run the lambda on members already gone.
    QObject::disconnect(m_focusWatch);
    m_panels.clear();  // the panels are their plug-ins'
}

HWND CDockPanelManCtrl::Handle() { return platform::ToHandle(this); }

bool CDockPanelManCtrl::Create(QWidget* parent, const QRect& rect)
{
    setParent(parent);
    setGeometry(rect);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        OnActivityChanged(now && (now == this || isAncestorOf(now)));
    });
    m_tabs = new QTabBar(this);
    m_tabs->setProperty(kControlIdProperty, kTabStripId);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setIconSize(QSize(16, 16));
    m_tabs->setGeometry(0, 0, 0, 0);
    m_tabs->hide();
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_selecting)
            OnTabSelected(index);
    });

    CollectPanels();
    // Tabs are added in m_panels order and not moved later, so a panel's index is also its tab
    // index; ActivatePropertyPanel relies on this.
    for (IDockBarCtrlBase* panel : m_panels) {
        const QIcon icon = TabIcon(panel->GetIconPath());
        panel->Create(Handle(), 0, 0, 0, 0);
        panel->Hide();
        const wchar_t* title = panel->GetTitle();
        // QTabBar makes the first added tab current and emits currentChanged at once, before
        // setTabData has stored the panel, so the handler must be held off.
        m_selecting = true;
        const int index = m_tabs->addTab(icon, title ? QString::fromWCharArray(title) : QString());
        m_tabs->setTabData(index, QVariant::fromValue(static_cast<void*>(panel)));
        m_selecting = false;
    }
    if (!m_panels.empty()) {
        m_selecting = true;
        m_tabs->setCurrentIndex(0);
        m_selecting = false;
        m_panels.front()->Create(Handle(), 0, 0, 0, 0);
        m_tabs->show();
    }
    show();
    return true;
}

void CDockPanelManCtrl::CollectPanels()
{
    IPluginHost* host = GetPluginHost();
    if (!host)
        return;
    void* out = nullptr;
    if (!host->QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out) || !out)
        return;
    auto* plugins = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
    for (IBasePlugins* plugin = plugins->First(); plugin; plugin = plugins->Next()) {
        if (plugin->GetKind() != PLUGIN_KIND_UI)
            continue;
        void* bar = nullptr;
        if (!plugin->QueryInterface(IID_DOCK_BAR, &bar) || !bar)
            continue;
        auto* panel = static_cast<IDockBarCtrlBase*>(static_cast<IBaseInterface*>(bar));
        if (panel->IsDockable())
            m_panels.push_back(panel);
    }
    // Only the recordset is released; the panel pointers stay in m_panels and must remain valid
    // while this control uses them.
    plugins->Release();
}

IDockBarCtrlBase* CDockPanelManCtrl::CurrentPanel() const
{
    if (!m_tabs || m_tabs->currentIndex() < 0)
        return nullptr;
    return static_cast<IDockBarCtrlBase*>(m_tabs->tabData(m_tabs->currentIndex()).value<void*>());
}

// Counts flags, not what is visible: with two flagged panels the result is 2 although one is
// hidden behind the other's tab.
int CDockPanelManCtrl::CountShownPanels() const
{
    int shown = 0;
    for (IDockBarCtrlBase* panel : m_panels)
        if (panel->GetFlag())
            ++shown;
    return shown;
}

bool CDockPanelManCtrl::IsPanelShown(int panelId) const
{
    for (IDockBarCtrlBase* panel : m_panels)
        if (panel->GetPanelId() == panelId)
            return panel->GetFlag();
    return false;
}

// Hides the other panels first, then sizes the chosen one between band and strip: in an area 300
// high it gets y 20 and height 260. Index -1 hides them all.
void CDockPanelManCtrl::OnTabSelected(int index)
{
    auto* selected = index >= 0 ? static_cast<IDockBarCtrlBase*>(m_tabs->tabData(index).value<void*>()) : nullptr;
    for (IDockBarCtrlBase* panel : m_panels)
        if (panel != selected)
            panel->Hide();
    if (selected)
        selected->Create(Handle(), 0, kBand, width(), height() - 2 * kBand);
    update(0, 0, width(), kBand);
}

// Does nothing when the panel is already in front, so a caller that needs a new size must set it
// itself. OnTabSelected runs directly; the guard stops setCurrentIndex from running it again.
void CDockPanelManCtrl::SelectPanelTab(IDockBarCtrlBase* panel)
{
    if (!m_tabs || m_tabs->count() == 0 || CurrentPanel() == panel)
        return;
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->tabData(i).value<void*>() != panel)
            continue;
        OnTabSelected(i);
        m_selecting = true;
        m_tabs->setCurrentIndex(i);
        m_selecting = false;
        m_tabs->update();
        return;
    }
}

// The queued call runs once control returns to the event loop, after the caller has finished with
// flags and tabs. Qt drops it if this control is destroyed first.
void CDockPanelManCtrl::PostSize()
{
    ++m_postedSizes;
    QMetaObject::invokeMethod(this, [this] { Relayout(); }, Qt::QueuedConnection);
}

int CDockPanelManCtrl::ShowPanel(int panelId, bool show)
{
    IDockBarCtrlBase* found = nullptr;
    for (IDockBarCtrlBase* panel : m_panels)
        if (panel->GetPanelId() == panelId) {
            found = panel;
            break;
        }
    if (show && found && !found->GetFlag()) {
        // Taken before SetFlag, which would raise the count. In an area 300 high the first panel
        // gets 280, having no strip below it, and a further one gets 260.
        const bool noneShown = CountShownPanels() == 0;
        SelectPanelTab(found);
        found->SetFlag(true);
        found->Create(Handle(), 0, kBand, width(), height() - (noneShown ? kBand : 2 * kBand));
        if (!noneShown && m_tabs)
            m_tabs->show();
        PostSize();
    } else if (!show && found) {
        if (found->GetFlag()) {
            found->Hide();
            found->SetFlag(false);
        }
        // A single panel needs no strip. SelectPanelTab leaves room for one, or does nothing if
        // the panel is already in front, so Create follows with the full height below the band.
        if (CountShownPanels() == 1) {
            for (IDockBarCtrlBase* panel : m_panels)
                if (panel->GetFlag()) {
                    SelectPanelTab(panel);
                    if (m_tabs)
                        m_tabs->hide();
                    panel->Create(Handle(), 0, kBand, width(), height() - kBand);
                    PostSize();
                    break;
                }
        }
    }
    return CountShownPanels();
}

void CDockPanelManCtrl::ActivatePropertyPanel()
{
    for (size_t i = 0; i < m_panels.size(); ++i)
        if (m_panels[i]->GetPanelId() == DOCK_PANEL_PROPERTIES) {
            // OnTabSelected is called by hand so that the panel is laid out even if its tab was
            // already current, when currentChanged would not fire.
            m_selecting = true;
            m_tabs->setCurrentIndex(static_cast<int>(i));
            m_selecting = false;
            OnTabSelected(static_cast<int>(i));
            return;
        }
}

void CDockPanelManCtrl::OnPanelTitleChanged(IDockBarCtrlBase* panel)
{
    if (panel && panel == CurrentPanel())
        update(0, 0, width(), kBand);
}

void CDockPanelManCtrl::OnActivityChanged(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update(0, 0, width(), kBand);
}

void CDockPanelManCtrl::Relayout()
{
    if (!m_tabs)
        return;
    const int reserve = CountShownPanels() > 1 ? kBand : 0;
    if (IDockBarCtrlBase* panel = CurrentPanel()) {
        panel->Move(0, kBand, width(), height() - reserve - kBand, true);
        update(0, 0, width(), kBand);
    }
    if (reserve == kBand)
        m_tabs->setGeometry(0, height() - kBand, width(), kBand);
}

void CDockPanelManCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void CDockPanelManCtrl::mousePressEvent(QMouseEvent* event)
{
    if (m_tabs)
        m_tabs->setFocus();
    QWidget::mousePressEvent(event);
}

// Lengthens the prefix one character at a time and keeps the result strictly below width. At 10
// pixels per character, "Explorer" (80) in 60 leaves 30 beside the dots: "Ex" (20) fits, "Exp"
// (30) does not, giving "Ex...".
std::wstring CDockPanelManCtrl::ShortenTitle(const std::wstring& text, int width,
                                             const std::function<int(const std::wstring&)>& measure)
{
    if (measure(text) < width)
        return text;
    const int ellipsis = measure(L"...");
    if (ellipsis >= width)
        return L"...";
    for (size_t length = 1; length + 1 <= text.size(); ++length) {
        if (measure(text.substr(0, length)) >= width - ellipsis)
            return text.substr(0, length - 1) + L"...";
    }
    return text + L"...";
}

std::wstring CDockPanelManCtrl::BandText() const
{
    IDockBarCtrlBase* panel = CurrentPanel();
    const wchar_t* title = panel ? panel->GetTitle() : nullptr;
    if (!title)
        return {};
    const QFontMetrics metrics(m_font);
    return ShortenTitle(std::wstring(title).substr(0, 259), width(), [&metrics](const std::wstring& t) {
        return static_cast<int>(std::lround(metrics.horizontalAdvance(QString::fromStdWString(t))));
    });
}

// Both band fills start as the same grey, so the text colour is what tells active from inactive.
QColor CDockPanelManCtrl::BandTextColor() const { return m_active ? QColor(0x44, 0x33, 0x44) : QColor(Qt::black); }

void CDockPanelManCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(0, 0, width(), kBand, m_active ? m_activeColor : m_inactiveColor);
    const std::wstring text = BandText();
    if (text.empty())
        return;
    p.setFont(m_font);
    p.setPen(BandTextColor());
    p.drawText(QRect(0, 3, width(), kBand - 3), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               QString::fromStdWString(text));
}

}  // namespace dunmoray
