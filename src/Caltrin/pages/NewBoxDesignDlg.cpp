/*
 * Collects the parameters of a new box: Refill loads the choices from the configuration folder
 * into the combo boxes, the user picks, and TryAccept passes the entries to NewBoxSettings::Check.
 * A passed check leaves the parameters in m_result and sets m_resultFlag to 0, the state in which
 * GetResult hands them out. The refresh rates depend on the frame rate, so FrameChanged rebuilds
 * that list when another rate is picked. Each show event runs Refill again, which puts the combo
 * boxes back to their first entries and withdraws an earlier result.
 */
#include "Caltrin/pages/NewBoxDesignDlg.h"

#include "common/SupportHelpers.h"
#include "Caltrin/model/BoardFiles.h"
#include "common/design/DesignLibrary.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace caltrin {
namespace {

QString Q(const wchar_t* text) { return QString::fromWCharArray(text); }
QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

NewBoxDesignDlg::NewBoxDesignDlg(QWidget* parent, std::wstring folder) : QDialog(parent), m_folder(std::move(folder))
{
    setWindowTitle(Q(L"箱体参数设置"));
    auto* basic = new QGroupBox(Q(L"基本参数"));
    auto* basicForm = new QFormLayout(basic);
    m_name = new QLineEdit;
    m_board = new QComboBox;
    m_lock = new QComboBox;
    m_hubPath = new QLineEdit;
    // The path is not typed; it comes from ChooseHubFile, which reads the file before showing its
    // name.
    m_hubPath->setReadOnly(true);
    auto* browse = new QPushButton(Q(L"浏览..."));
    auto* hubRow = new QHBoxLayout;
    hubRow->addWidget(m_hubPath);
    hubRow->addWidget(browse);
    basicForm->addRow(Q(L"规格型号:"), m_name);
    basicForm->addRow(Q(L"分控板型号:"), m_board);
    basicForm->addRow(Q(L"箱体锁:"), m_lock);
    basicForm->addRow(Q(L"HUB驱动文件:"), hubRow);
    auto* display = new QGroupBox(Q(L"显示参数"));
    auto* displayForm = new QFormLayout(display);
    m_frame = new QComboBox;
    m_grey = new QComboBox;
    m_refresh = new QComboBox;
    m_shift = new QComboBox;
    displayForm->addRow(Q(L"帧频:"), m_frame);
    displayForm->addRow(Q(L"输出灰度级:"), m_grey);
    displayForm->addRow(Q(L"刷新频率:"), m_refresh);
    displayForm->addRow(Q(L"输出移位频率:"), m_shift);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Q(L"确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Q(L"取消"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basic);
    layout->addWidget(display);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString start = QString::fromStdString(HubBrowseFolder().string());
        ChooseHubFile(QFileDialog::getOpenFileName(this, QString(), start, Q(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_NEW_HUB_FILTER", L"HUB定义 (*.HDR)"))).toStdWString());
    });
    connect(m_frame, &QComboBox::currentIndexChanged, this, [this](int index) { FrameChanged(index); });
    Refill();
}

// Filling before the base class handles the event lets the dialog appear with current choices. The
// name and the hub file are not reset.
void NewBoxDesignDlg::showEvent(QShowEvent* event)
{
    Refill();
    QDialog::showEvent(event);
}

void NewBoxDesignDlg::Refill()
{
    m_resultFlag = -1;
    // The file name is appended directly, so m_folder has to end with a path separator.
    m_choices = NewBoxSettings::ReadDisplayChoices(m_folder + L"Config.xml");
    NewBoxSettings::ReadBoards(BoardFiles::CatalogueIn(m_folder), m_boards);
    // Holds back the frame combo's signals until the method returns. Otherwise clearing and
    // refilling it would run FrameChanged in the middle of the rebuild, while the refresh list is
    // being filled here.
    const QSignalBlocker block(m_frame);
    m_lock->clear();
    m_lock->addItem(Q(L"开"));
    m_lock->addItem(Q(L"关"));
    m_frame->clear();
    for (const auto& [text, rate] : m_choices.frameRates)
        m_frame->addItem(Q(text), rate);
    m_refresh->clear();
    if (!m_choices.frameRates.empty()) {
        m_frameRate = m_choices.frameRates.front().second;
        // Indexing the map adds an empty list for a rate that has none, which simply leaves the
        // refresh combo empty.
        for (const std::wstring& text : m_choices.refreshRates[m_frameRate])
            m_refresh->addItem(Q(text), Q(text).toInt());
    }
    m_grey->clear();
    // The number is stored beside the text, and TryAccept reads that number; a text that is not a
    // whole number is stored as 0.
    for (const std::wstring& text : m_choices.greyLevels)
        m_grey->addItem(Q(text), Q(text).toInt());
    m_shift->clear();
    for (const auto& [text, val] : m_choices.shifts)
        m_shift->addItem(Q(text), Q(val));
    m_board->clear();
    for (const BoardRecord& b : m_boards)
        m_board->addItem(Q(b.name));
    // An empty list gets index -1, which TryAccept turns into -1 or an empty text for the check.
    for (QComboBox* combo : {m_lock, m_frame, m_refresh, m_grey, m_shift, m_board})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void NewBoxDesignDlg::FrameChanged(int index)
{
    if (index < 0)
        return;
    const auto rate = static_cast<uint16_t>(m_frame->itemData(index).toInt());
    // Picking the same rate again keeps the refresh rate the user has already chosen.
    if (rate == m_frameRate)
        return;
    m_frameRate = rate;
    if (auto it = m_choices.refreshRates.find(rate); it != m_choices.refreshRates.end()) {
        m_refresh->clear();
        for (const std::wstring& text : it->second)
            m_refresh->addItem(Q(text), Q(text).toInt());
    }
    m_refresh->setCurrentIndex(m_refresh->count() > 0 ? 0 : -1);
}

// Picks where browsing starts: the folder of the first .HDR file found in the box library, else
// the first library folder that exists, else an empty path.
std::filesystem::path NewBoxDesignDlg::HubBrowseFolder()
{
    const std::vector<std::filesystem::path> hubs = designlib::ListFiles(designlib::Library::Boxes, ".HDR");
    if (!hubs.empty())
        return hubs.front().parent_path();
    // With an error code, is_directory reports a missing or unreadable folder as false instead of
    // throwing.
    std::error_code error;
    for (const std::filesystem::path& folder : designlib::Folders(designlib::Library::Boxes))
        if (std::filesystem::is_directory(folder, error))
            return folder;
    return {};
}

void NewBoxDesignDlg::ChooseHubFile(const std::wstring& path)
{
    m_hubs.clear();
    if (path.empty())
        return;
    // Reads into a local list, so the records, the path and the shown text are set together, and
    // only when ReadHubFile returns 0.
    std::vector<HubRecord> hubs;
    if (BoardFiles::ReadHubFile(path, hubs) != 0)
        return;
    m_hubs = std::move(hubs);
    m_hubFile = path;
    m_hubPath->setText(Q(path));
}

// Gathers the entries and lets the check decide. On a message the dialog stays open with its
// entries, and m_resultFlag is left as it was.
bool NewBoxDesignDlg::TryAccept()
{
    NewBoxEntries e;
    e.name = m_name->text().toStdWString();
    e.hubs = m_hubs;
    // The combo supplies just the board's name, so the check is given m_boards as well.
    e.boardName = m_board->currentIndex() >= 0 ? m_board->currentText().toStdWString() : std::wstring();
    e.lockIndex = m_lock->currentIndex();
    e.frameRate = m_frame->currentIndex() >= 0 ? m_frame->currentData().toInt() : -1;
    e.greyLevel = m_grey->currentIndex() >= 0 ? m_grey->currentData().toInt() : -1;
    e.refreshRate = m_refresh->currentIndex() >= 0 ? m_refresh->currentData().toInt() : -1;
    e.shiftVal = m_shift->currentIndex() >= 0 ? m_shift->currentData().toString().toStdWString() : std::wstring();
    const std::wstring message = NewBoxSettings::Check(e, m_boards, m_result);
    if (!message.empty()) {
        m_prompts->Tell(this, QString::fromStdWString(message));
        return false;
    }
    // The path was not among the entries filled above, so it is added to the result after the
    // check.
    m_result.hubFile = m_hubFile;
    m_resultFlag = 0;
    QDialog::accept();
    return true;
}

bool NewBoxDesignDlg::GetResult(NewBoxParameters& out) const
{
    // Before a successful TryAccept, or after a later Refill, `out` is left untouched.
    if (m_resultFlag != 0)
        return false;
    out = m_result;
    return true;
}

}  // namespace caltrin
