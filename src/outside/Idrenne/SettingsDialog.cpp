#include "outside/Idrenne/SettingsDialog.h"

#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace idrenne {

namespace {

// Pages tell nobody when their values change: Apply's state is asked for this often.
constexpr int kApplyPollMs = 300;

}  // namespace

QString SettingsDialog::Title()
{
    const std::wstring title = GetModuleLanguageText(L"Idrenne", L"IDS_IDRENNE_SETTINGS");
    return title.empty() ? QStringLiteral("Settings") : QString::fromStdWString(title);
}

SettingsDialog::SettingsDialog(std::vector<ISettingBase*> pages, QWidget* parent)
    : QDialog(parent), m_pages(std::move(pages)), m_created(m_pages.size(), false)
{
    setWindowTitle(Title());
    resize(780, 640);

    m_titles = new QListWidget(this);
    m_titles->setFixedWidth(180);
    for (ISettingBase* page : m_pages) {
        const wchar_t* title = page->GetTitle();
        m_titles->addItem(QString::fromWCharArray(title ? title : L""));
    }

    // A page taller or wider than the dialog scrolls in it rather than being squeezed.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_pageArea = new QWidget;
    m_pageArea->installEventFilter(this);
    scroll->setWidget(m_pageArea);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_applyButton = buttons->button(QDialogButtonBox::Apply);
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, [this] { ApplyPages(); });

    auto* body = new QHBoxLayout;
    body->addWidget(m_titles);
    body->addWidget(scroll, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    connect(m_titles, &QListWidget::currentRowChanged, this, [this](int row) { ShowPage(row); });

    m_applyPoll = new QTimer(this);
    connect(m_applyPoll, &QTimer::timeout, this, [this] { UpdateApplyButton(); });
    m_applyPoll->start(kApplyPollMs);

    if (!m_pages.empty())
        m_titles->setCurrentRow(0);
    UpdateApplyButton();
}

SettingsDialog::~SettingsDialog() { ClosePages(); }

void SettingsDialog::ShowPage(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()) || index == m_current)
        return;
    if (m_current >= 0)
        m_pages[static_cast<size_t>(m_current)]->Hide();
    m_current = index;
    if (m_titles->currentRow() != index)
        m_titles->setCurrentRow(index);
    ISettingBase* page = m_pages[static_cast<size_t>(index)];
    page->Refresh();
    const QRect area = m_pageArea->rect();
    if (page->Create(platform::ToHandle(m_pageArea), 0, 0, area.width(), area.height()) == 0)
        m_created[static_cast<size_t>(index)] = true;
    FitPages();
    UpdateApplyButton();
}

void SettingsDialog::FitPages()
{
    QSize needed = m_pageArea->minimumSize();
    for (const QWidget* child : m_pageArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        needed = needed.expandedTo(child->minimumSizeHint()).expandedTo(child->minimumSize());
    if (needed != m_pageArea->minimumSize())
        m_pageArea->setMinimumSize(needed);
    // At once, not only when the scroll area next lays itself out: the page is moved
    // to the area's new size.
    m_pageArea->resize(m_pageArea->size().expandedTo(needed));
}

void SettingsDialog::MoveCurrentPage()
{
    if (m_current < 0 || !m_created[static_cast<size_t>(m_current)])
        return;
    const QRect area = m_pageArea->rect();
    m_pages[static_cast<size_t>(m_current)]->Move(0, 0, area.width(), area.height(), true);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pageArea && event->type() == QEvent::Resize)
        MoveCurrentPage();
    return QDialog::eventFilter(watched, event);
}

void SettingsDialog::UpdateApplyButton()
{
    bool canApply = false;
    for (size_t i = 0; i < m_pages.size() && !canApply; ++i)
        canApply = m_created[i] && m_pages[i]->CanApply();
    m_applyButton->setEnabled(canApply);
}

bool SettingsDialog::ApplyPages()
{
    int refused = -1;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        // A page that was never shown has nothing the user changed.
        if (m_created[i] && m_pages[i]->CanApply() && m_pages[i]->Apply() != 0 && refused < 0)
            refused = static_cast<int>(i);
    }
    if (refused >= 0)
        ShowPage(refused);
    UpdateApplyButton();
    return refused < 0;
}

void SettingsDialog::accept()
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_created[i] && !m_pages[i]->IsValid()) {
            ShowPage(static_cast<int>(i));
            return;
        }
    }
    // A page that could not store what the user set keeps the dialog open on it
    // (it has told the user why).
    if (!ApplyPages())
        return;
    QDialog::accept();
}

void SettingsDialog::done(int result)
{
    ClosePages();
    QDialog::done(result);
}

void SettingsDialog::ClosePages()
{
    if (m_closed)
        return;
    m_closed = true;
    m_applyPoll->stop();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (!m_created[i])
            continue;
        m_pages[i]->Close();
        m_pages[i]->Hide();
    }
    // The page windows belong to their pages: take them out of the page area before
    // it is destroyed with the dialog.
    for (QWidget* child : m_pageArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
    }
}

}  // namespace idrenne
