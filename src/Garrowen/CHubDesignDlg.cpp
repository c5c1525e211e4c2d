/*
 * Runs one hub document from creation or opening through pin edits to saving and closing. The
 * board holds the data, the images hold its drawing, and m_origin is the board point shown at the
 * panel's top left, shared by painting, hit testing and the scroll bars. Replacing a document
 * first offers to keep changes, then clears the old board, fills the new one, centres it and lays
 * out the bars, in that order. m_state decides whether there are unsaved changes, while m_open
 * tells whether there is a board to work on.
 */
#include "Garrowen/CHubDesignDlg.h"

#include <algorithm>

#include "Garrowen/CHubDesignToolbarDlg.h"
#include "Garrowen/GarrowenIds.h"
#include "Garrowen/HubGeneration.h"
#include "common/SupportHelpers.h"
#include "common/design/SharedDesignFiles.h"
#include "platform/CodePage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <filesystem>

namespace garrowen {
namespace {

std::filesystem::path ToPath(const std::wstring& path) { return std::filesystem::path(platform::WideToUtf8(path)); }

std::wstring FileNameOf(const std::wstring& path)
{
    // Both separators count, so "hubs/new\a.HDR" gives "a.HDR"; a path without one is returned
    // whole.
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

CHubDesignDlg::CHubDesignDlg(CHubDesignToolbarDlg* toolbar, std::unique_ptr<HubPrompts> prompts, QString imageFolder)
    : m_prompts(prompts ? std::move(prompts) : std::make_unique<DialogHubPrompts>()),
      m_images(imageFolder.isEmpty()
                   ? QString::fromStdString(designshare::ReadPath(designshare::SharedFile::PinPictures, "Garrowen").string())
                   : std::move(imageFolder)),
      m_vbar(new QScrollBar(Qt::Vertical, this)),
      m_hbar(new QScrollBar(Qt::Horizontal, this))
{
    m_vbar->setProperty(kControlIdProperty, 1001);
    m_hbar->setProperty(kControlIdProperty, 1002);
    m_vbar->hide();
    m_hbar->hide();
    // The bars drive the view through m_origin; LayoutScrollBars blocks these signals while it
    // sets the bars itself.
    connect(m_vbar, &QScrollBar::valueChanged, this, [this](int value) {
        m_origin.setY(value);
        update();
    });
    connect(m_hbar, &QScrollBar::valueChanged, this, [this](int value) {
        m_origin.setX(value);
        update();
    });
    m_commands.Register(kCmdShowAddressWindow, L"显示地址选择窗口", "HUBAddressBkImage.png",
                        [this] { ShowAddressWindow(); });
    // Deleting is assigning kNoAddress to the selected pin; the cells are refreshed only when that
    // worked and the window exists.
    m_commands.Register(kCmdClearAddress, L"删除地址", "ToolbarDel.png", [this] {
        if (AssignStrAddress(HubPin::kNoAddress) == 0 && m_addressWindow)
            m_addressWindow->RefreshAddressCells();
    });
    m_commands.SetGuard([this] { return m_open && !m_board.Empty(); });
    if (toolbar) {
        toolbar->RegisterToolbarOwner(this, [this](int command) { return OnCommand(command); });
        for (const CommandTable::Command& command : m_commands.Commands())
            toolbar->AddToolbarButton(QString::fromWCharArray(command.text), command.id,
                                      QString::fromLatin1(command.image));
    }
}

CHubDesignDlg::~CHubDesignDlg() = default;

// The pointer refers to m_title and holds until the next call rebuilds it. A modified "a.HDR"
// gives "a.HDR* - HUB设计"; with no document only the designer's name is left.
const wchar_t* CHubDesignDlg::GetTitle()
{
    if (m_name.empty()) {
        m_title = kDesignerName;
    } else {
        m_title = m_name;
        if (IsModified())
            m_title += L"*";
        m_title += L" - ";
        m_title += kDesignerName;
    }
    return m_title.c_str();
}

// True lets the caller replace the document. A complete design may go on after either answer; an
// incomplete one cannot be saved, so the question becomes whether to give it up, and No stops the
// caller.
bool CHubDesignDlg::OfferToKeepChanges()
{
    if (!IsModified())
        return true;
    if (IsDesignComplete()) {
        if (m_prompts->AskYesNo(this, QStringLiteral("是否保存当前编辑的HUB设计 ?")))
            Save();
        return true;
    }
    return m_prompts->AskYesNo(this, QStringLiteral("是否放弃当前编辑的HUB设计 ?"));
}

int CHubDesignDlg::OfferToClose()
{
    // Yes saves (an incomplete hub is told why it cannot be and stays), No gives the
    // work up; either way the panel then holds no document. Cancel keeps it.
    if (IsModified()) {
        // Save also fails when the user cancels the file choice, so that keeps the document open
        // as Cancel does.
        const auto answer = m_prompts->AskYesNoCancel(this, QStringLiteral("是否保存当前编辑的HUB设计 ?"));
        if (answer == DesignDocumentPanel::Answer::Cancel ||
            (answer == DesignDocumentPanel::Answer::Yes && Save() != 0))
            return DESIGN_CLOSE_KEPT;
    }
    ClearBoard();
    DestroyAddressWindow();
    // Cleared before LayoutScrollBars, which hides both bars only when it sees no open board.
    m_open = false;
    m_state = kNoDocument;
    m_path.clear();
    m_name.clear();
    LayoutScrollBars();
    // Sent last, so that a frame asking for the title now gets the one without a document.
    NotifyChanged();
    return 0;
}

void CHubDesignDlg::ClearBoard()
{
    // Read before the images are cleared, since afterwards there would be no telling whether a
    // repaint is needed.
    const bool hadBoard = m_images.HasBoard();
    m_board.Clear();
    m_images.Clear();
    m_origin = QPoint();
    if (hadBoard)
        update();
}

void CHubDesignDlg::DestroyAddressWindow()
{
    // The QPointer turns null by itself on deletion; the follower must be told separately, or it
    // would keep the old window.
    delete m_addressWindow.data();
    m_addressFollows.Set(nullptr);
}

void CHubDesignDlg::CentreView(bool always)
{
    const int sockets = static_cast<int>(m_board.Sockets().size());
    m_origin.setX((sockets * HubGeometry::kSocketWidth + 1984 - width()) / 2);
    // In a panel 700 high, a grid of 400 gives 600 - (700 - 400 - 36) / 2 = 468. With `always`
    // false, a grid as tall as the panel or taller leaves the vertical origin as it was, which
    // after ClearBoard is 0.
    const int largest = m_board.LargestGridHeight();
    if (always || largest < height())
        m_origin.setY(600 - (height() - largest - 36) / 2);
}

int CHubDesignDlg::New()
{
    // The sockets are chosen before the offer about unsaved work, so cancelling the choice leaves
    // the current document alone without a question.
    const auto chosen = m_prompts->ChooseSockets(this, GetPluginHost());
    if (!chosen)
        return -1;
    if (!OfferToKeepChanges())
        return -1;
    // Must follow the offer, because a save made there sets m_path; left in place, the new hub's
    // first save would go to the old file.
    m_path.clear();
    ClearBoard();
    DestroyAddressWindow();
    m_open = false;
    m_state = kNew;
    std::vector<std::vector<HubPin>> pins;
    for (const SocketChoice& choice : *chosen)
        pins.push_back(choice.pins);
    // The images are drawn from the board and the centring measures its sockets, so the board has
    // to be filled first.
    m_board.Build(pins);
    m_images.Build(m_board, false);
    m_open = !m_board.Empty();
    CentreView(true);
    LayoutScrollBars();
    update();
    m_name = kUntitled;
    NotifyChanged();
    return 0;
}

int CHubDesignDlg::Open(const wchar_t* path)
{
    // A null path means the user picks the file; backing out returns -1 with nothing changed.
    std::wstring target;
    if (path) {
        target = path;
    } else {
        const QString chosen = m_prompts->ChooseHubFile(this, m_name.empty() ? kUntitled : m_name, false);
        if (chosen.isEmpty())
            return -1;
        target = chosen.toStdWString();
    }
    if (!OfferToKeepChanges())
        return -1;
    // A file that cannot be read is named, and the board shown stays as it was.
    const auto record = design::HubBoardFile::Read(ToPath(target));
    if (!record) {
        m_prompts->Tell(this, QStringLiteral("HUB文件无法读取: ") + QString::fromStdWString(target));
        return -1;
    }
    ClearBoard();
    DestroyAddressWindow();
    m_open = false;
    // Kept as the fallback for the next save, in case the program's own version cannot be read
    // then.
    m_versions = record->versions;
    m_board.Load(*record);
    m_images.Build(m_board, true);
    m_open = !m_board.Empty();
    CentreView(false);
    LayoutScrollBars();
    m_path = target;
    update();
    m_state = kOpened;
    m_name = FileNameOf(target);
    NotifyChanged();
    return 0;
}

std::array<int32_t, 3> CHubDesignDlg::RefreshedVersions()
{
    // Only a result of 1 replaces the stored numbers; otherwise the last known ones are written,
    // from the opened file or 0, 0, 0 at the start.
    int major = 0, minor = 0, build = 0;
    if (ReadRunInfoVersion(&major, &minor, &build) == 1)
        m_versions = {major, minor, build};
    return m_versions;
}

int CHubDesignDlg::WriteDocument(bool askForPath)
{
    if (m_state == kNoDocument)
        return -1;
    // Checked before a file is chosen, so the user is not asked for a name that could not be used.
    if (!IsDesignComplete()) {
        m_prompts->Tell(this, QStringLiteral("HUB定义错误."));
        return -1;
    }
    // SaveAs starts with an empty target and so asks for a file; Save asks only while the document
    // has no path.
    std::wstring target = askForPath ? std::wstring() : m_path;
    if (target.empty()) {
        const QString chosen = m_prompts->ChooseHubFile(this, m_name.empty() ? kUntitled : m_name, true);
        if (chosen.isEmpty())
            return -1;
        target = chosen.toStdWString();
    }
    // Path, name and state change only after the write, so after a failure the document still
    // counts as modified if it was.
    if (!design::HubBoardFile::Write(ToPath(target), m_board.Record(RefreshedVersions())))
        return -1;
    m_path = target;
    m_state = kSaved;
    m_name = FileNameOf(target);
    NotifyChanged();
    DesignDocumentPanel::TellFrameSaved(GetPluginHost(), this, target);
    return 0;
}

int CHubDesignDlg::Save() { return WriteDocument(false); }
int CHubDesignDlg::SaveAs() { return WriteDocument(true); }

void CHubDesignDlg::NotifyChanged()
{
    IPluginHost* host = GetPluginHost();
    INotifyService* notify = GetNotifyService(host);
    // Without a host, a notify service or a main plug-in there is nobody to tell, and the change
    // still stands.
    if (!notify || !host)
        return;
    const char* main = host->GetMainPluginClsid();
    if (main)
        notify->Send(main, DESIGN_NOTIFY_PANEL_CHANGED, 0, 0);
}

int CHubDesignDlg::OnNotify(int msg, WPARAM wparam, LPARAM)
{
    if (msg == DESIGN_NOTIFY_APP_CLOSING)
        return OfferToClose();
    // For this message wparam carries a pointer to the request, which has to stay valid until the
    // call returns.
    if (msg == kNotifyGenerateHub)
        return GenerateHubForModule(reinterpret_cast<const HubGenerationRequest*>(wparam));
    return 0;
}

int CHubDesignDlg::GenerateHubForModule(const HubGenerationRequest* request)
{
    if (!request)
        return -1;
    const std::wstring socketPath = HubGeneration::SocketPath(*request);
    if (socketPath.empty())
        return -1;
    // The pin types come from the socket library rather than from the request; if they cannot be
    // read, nothing is written.
    const auto types = SocketLibrary::ReadPinTypes(GetPluginHost(), socketPath);
    if (!types)
        return -1;
    auto board = HubGeneration::Build(*request, *types);
    if (!board)
        return -1;
    int major = 0, minor = 0, build = 0;
    // m_versions is only read here, unlike in RefreshedVersions, so serving a request does not
    // touch the open document.
    board->versions = ReadRunInfoVersion(&major, &minor, &build) == 1 ? std::array<int32_t, 3>{major, minor, build}
                                                                      : m_versions;
    const std::wstring folder = GetUserFilePath(L"temp/");
    if (folder.empty())
        return -1;
    // The file name is fixed, so the requester has to take the result before asking for another
    // hub.
    return design::HubBoardFile::Write(ToPath(folder + L"zv2HUB.HDR"), *board) ? 0 : -1;
}

int CHubDesignDlg::OnCommand(int command)
{
    // Without a board, and for an id of no command, the click is taken and does nothing.
    m_commands.Run(command);
    return 0;
}

void CHubDesignDlg::ShowAddressWindow()
{
    // The place is worked out only when the window is made; showing it again later leaves it where
    // the user moved it.
    if (!m_addressWindow) {
        m_addressWindow = new CSTRAddressDlg(*this, this);
        m_addressFollows.Set(m_addressWindow);
        // Not over the pins the user picks: below the sockets when the panel has the
        // room, else above them, else at the panel's bottom.
        QRect pins;
        // Grids are in board coordinates; taking off m_origin gives their place in the panel as it
        // is scrolled now.
        for (const HubSocket& socket : m_board.Sockets())
            pins |= socket.Grid().translated(-m_origin);
        const int h = m_addressWindow->frameGeometry().height();
        int top = height() - h;
        // In a panel 700 high with a window of 200, pins ending at 450 put it at 458, since 458 +
        // 200 fits. Pins from 250 to 550 leave no room below, so it goes to 250 - 8 - 200 = 42. If
        // neither fits, it stays at 500.
        if (!pins.isNull() && pins.bottom() + 8 + h <= height())
            top = pins.bottom() + 8;
        else if (!pins.isNull() && pins.top() - 8 - h >= 0)
            top = pins.top() - 8 - h;
        // Lines up with the pins' left edge, moved left as far as needed to stay within the
        // panel's width, but not below 0.
        const int left = std::max(0, std::min(pins.isNull() ? 0 : pins.left(), width() - m_addressWindow->width()));
        m_addressWindow->move(mapToGlobal(QPoint(left, std::max(0, top))));
    }
    if (m_addressWindow->isHidden()) {
        m_addressWindow->show();
        m_addressWindow->raise();
    }
    // Done for a window already open too, so its cells match the addresses now on the board.
    m_addressWindow->RefreshAddressCells();
}

void CHubDesignDlg::SelectPinAt(QPoint point)
{
    if (!m_open)
        return;
    // The click is in panel coordinates and the board in its own, hence the added origin. A click
    // that hits no pin keeps the selection.
    const auto hit = m_board.HitTest(point + m_origin);
    if (!hit)
        return;
    // Select hands back the earlier selection, which MoveMark needs along with the new one to
    // update the image.
    const auto previous = m_board.Select(*hit);
    m_images.MoveMark(m_board, previous, *hit);
    update();
}

int CHubDesignDlg::AssignStrAddress(int address)
{
    // Taken before the assignment, so the label redrawn below is that of the pin that was selected
    // when the call came in.
    const auto selection = m_board.Selection();
    const int result = m_board.AssignStrAddress(address);
    if (result != HubBoard::kDone || !selection)
        return result;
    m_images.UpdateLabel(m_board, *selection, address);
    update();
    // The frame is told only on the step into the modified state; further edits stay quiet until a
    // save or a new document changes the state again.
    if (m_state != kModified) {
        m_state = kModified;
        NotifyChanged();
    }
    return 0;
}

int CHubDesignDlg::LayoutScrollBars()
{
    // A hidden panel is not laid out; showEvent calls this again once it is shown.
    if (isHidden())
        return -1;
    if (!m_open) {
        m_vbar->hide();
        m_hbar->hide();
        return -1;
    }
    const int w = width();
    const int h = height();
    const int sockets = static_cast<int>(m_board.Sockets().size());
    // Whether a bar is seen depends on the pin grids, but its range below on the whole image. An
    // image larger than the panel can therefore have a range with no bar in sight, and m_origin
    // alone places the view.
    m_vbar->setVisible(m_board.LargestGridHeight() >= h);
    m_hbar->setVisible(sockets * HubGeometry::kSocketWidth >= w);

    // Changing a range can move the bar's value, and the connected handler would then overwrite
    // m_origin before it is applied here.
    const QSignalBlocker blockV(m_vbar);
    const QSignalBlocker blockH(m_hbar);
    if (h < HubGeometry::kSocketImageHeight) {
        m_vbar->setEnabled(true);
        m_vbar->setRange(0, HubGeometry::kSocketImageHeight - h);
        m_vbar->setPageStep(h);
        // Stops the view at the image's lower edge: were the image 1200 high and the panel 500, an
        // origin of 900 would become 700.
        if (m_origin.y() + h > HubGeometry::kSocketImageHeight)
            m_origin.setY(HubGeometry::kSocketImageHeight - h);
        m_vbar->setValue(m_origin.y());
    } else {
        m_vbar->setValue(0);
        m_origin.setY(0);
        m_vbar->setEnabled(false);
    }
    const int total = HubGeometry::BoardWidth(sockets);
    if (w < total) {
        m_hbar->setEnabled(true);
        m_hbar->setRange(0, total - w);
        m_hbar->setPageStep(w);
        if (m_origin.x() + w > total)
            m_origin.setX(total - w);
        m_hbar->setValue(m_origin.x());
    } else {
        m_origin.setX(0);
        m_hbar->setEnabled(false);
        m_hbar->setValue(0);
    }
    return 0;
}

void CHubDesignDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(HubGeometry::kBackground));
    // The 16 pixels left out at the right and the bottom are the strips resizeEvent gives to the
    // scroll bars.
    if (m_images.HasBoard())
        painter.drawImage(QPoint(0, 0), m_images.Board(), QRect(m_origin, QSize(width() - 16, height() - 16)));
}

void CHubDesignDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_vbar->setGeometry(width() - 16, 0, 16, height() - 16);
    m_hbar->setGeometry(0, height() - 16, width(), 16);
    const int sockets = static_cast<int>(m_board.Sockets().size());
    // A resize centres the board across again, dropping the user's horizontal scroll position; the
    // vertical one is replaced only when the tallest grid fits.
    m_origin.setX((sockets * HubGeometry::kSocketWidth + 1984 - width()) / 2);
    const int largest = m_board.LargestGridHeight();
    if (largest < height())
        m_origin.setY(636 - (height() - largest) / 2);
    // Has to follow the centring, because it limits the new origin to the image and sets the bars
    // to match.
    LayoutScrollBars();
    update();
}

void CHubDesignDlg::ShowPanel(bool show)
{
    // The address window is hidden before the panel and shown after it, so it is not left on
    // screen alone.
    if (!show && m_addressWindow)
        m_addressWindow->hide();
    setVisible(show);
    if (show && m_addressWindow)
        m_addressWindow->show();
    if (show)
        update();
}

void CHubDesignDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up on a document opened or a size changed while the panel was hidden, when the
    // layout was refused.
    LayoutScrollBars();
    m_addressFollows.PanelShown();
}

void CHubDesignDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_addressFollows.PanelHidden();
}

void CHubDesignDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectPinAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

}  // namespace garrowen
