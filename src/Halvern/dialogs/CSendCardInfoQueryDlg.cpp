#include "Halvern/dialogs/CSendCardInfoQueryDlg.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/IControllerPanel.h"
#include "Halvern/files/ControllerIdText.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "common/SupportHelpers.h"

#include <QPushButton>
#include <QResizeEvent>

#include <cstdio>

using dialog_text::Text;
using dialog_text::Wide;
using namespace std::chrono_literals;

namespace {

std::wstring Format(const char* format, int a, int b)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

PropertyGridItem ReadOnly(int id, const wchar_t* key, std::wstring value, std::wstring description = {})
{
    PropertyGridItem item;
    item.id = id;
    item.label = Wide(key);
    item.description = description.empty() ? item.label : std::move(description);
    item.value = std::move(value);
    item.enabled = false;
    return item;
}

}  // namespace

CSendCardInfoQueryDlg::CSendCardInfoQueryDlg(QWidget* parent)
    : QDialog(parent),
      m_grid(new PropertyGridWidget(m_items, this)),
      m_query(new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_QUERY"), this)),
      m_exit(new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_EXIT"), this))
{
    setWindowTitle(Text(L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_TITLE"));
    setSizeGripEnabled(true);
    m_grid->setProperty(kControlIdProperty, 1);
    m_query->setProperty(kControlIdProperty, 1);
    m_exit->setProperty(kControlIdProperty, 2);
    m_grid->setStyleSheet(QStringLiteral("background: rgb(200,200,200);"));
    connect(m_query, &QPushButton::clicked, this, &CSendCardInfoQueryDlg::Query);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 400);
}

CSendCardInfoQueryDlg::~CSendCardInfoQueryDlg()
{
    if (m_worker)
        m_worker->Stop();
}

int CSendCardInfoQueryDlg::RunModal()
{
    Query();
    return exec();
}

std::wstring CSendCardInfoQueryDlg::ReceiverList(const std::vector<SenderSettingsRecord::ReceiverCard>& cards)
{
    std::wstring list;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i > 0 && i % 5 == 0)
            list += L"\n";
        char entry[64];
        std::snprintf(entry, sizeof(entry), "--[%3d][%4d,%4d]--", cards[i].index, cards[i].x, cards[i].y);
        list += std::wstring(entry, entry + std::char_traits<char>::length(entry));
    }
    return list;
}

PropertyGridGroup CSendCardInfoQueryDlg::RecordGroup(const SenderSettingsRecord& record, int& nextId)
{
    PropertyGridGroup group;
    group.label = Wide(L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_SENDERINFO");
    char rate[32];
    std::snprintf(rate, sizeof(rate), "%.2f", record.refreshRate / 100.0);
    group.items = {
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_DEVICEID", ControllerIdDisplayText(record.deviceId)),
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_GMAP0", record.gammaText[0]),
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_GMAP1", record.gammaText[1]),
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_LUMP0", record.brightnessText[0]),
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_LUMP1", record.brightnessText[1]),
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_OFFSETP0", std::to_wstring(record.receivers[0].size()),
                 ReceiverList(record.receivers[0])),
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_OFFSETP1", std::to_wstring(record.receivers[1].size()),
                 ReceiverList(record.receivers[1])),
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_SCREENOFFSET",
                 Format("%d,%d", record.screenOffset[0], record.screenOffset[1])),
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_FRAME",
                 std::wstring(rate, rate + std::char_traits<char>::length(rate))),
        ReadOnly(nextId++, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_RESOLUTION", Format("%d,%d", record.width, record.height)),
    };
    return group;
}

void CSendCardInfoQueryDlg::Query()
{
    if (!m_panel)
        return;
    // A fresh list for each query, alive on this stack while the prompt runs.
    std::vector<SenderSettingsRecord> records;
    if (m_worker)
        m_worker->Stop();
    m_worker = std::make_unique<CQuibUseThread<CSendCardInfoQueryDlg, std::vector<SenderSettingsRecord>*>>(
        this, &CSendCardInfoQueryDlg::QueryWork, &records);
    if (!m_prompt) {
        m_prompt = std::make_unique<CPromptMessageDlg>(this, CPromptMessageDlg::ControllerLook());
        if (m_pause)
            m_prompt->SetPauseForTest(m_pause);
    }
    m_prompt->AttachWorker(m_worker.get());
    m_prompt->RunModal();
    m_prompt->AttachWorker(nullptr);
    m_worker->Stop();
    for (const SenderSettingsRecord& record : records)
        m_items.Groups().push_back(RecordGroup(record, m_nextId));
    m_grid->Refresh();
}

void CSendCardInfoQueryDlg::QueryWork(std::vector<SenderSettingsRecord>* records)
{
    if (m_prompt->IsWindowOpen()) {
        m_prompt->SetTextColour(CPromptMessageDlg::kGold);
        m_prompt->SetMessage(Wide(L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_ING"), true);
    }
    m_prompt->Pause(10ms);
    if (m_panel)
        m_panel->QuerySenderSettingsAll(*records);
    if (m_prompt->IsWindowOpen())
        m_prompt->Close();
}

void CSendCardInfoQueryDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    m_grid->setGeometry(0, 0, w, std::max(0, h - 40));
    const QSize button = m_exit->sizeHint();
    m_exit->setGeometry(w - 5 - button.width(), h - 8 - button.height(), button.width(), button.height());
    m_query->setGeometry(w - 2 * button.width() - 7, h - 8 - button.height(), button.width(), button.height());
}
