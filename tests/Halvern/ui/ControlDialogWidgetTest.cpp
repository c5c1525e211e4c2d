// The management dialog's window over the simulated card: queued view updates,
// the grid placement and the context-menu commands on a grid selection, the Ctrl
// shortcuts.

#include "ControlDialogFixture.h"

#include "Halvern/models/BoxGridLayout.h"
#include "Halvern/ui/BoxGridPictures.h"
#include "Halvern/ui/BoxGridSeamModel.h"
#include "Halvern/ui/MCBPhysicsScreenManControlDlg.h"
#include "Ketteril/MultilingualImpl.h"
#include "common/IMultilingualInterface.h"
#include "common/PluginHost.h"
#include "platform/Folders.h"
#include "platform/LedCardFirmware.h"
#include "support/InProcessHost.h"

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>

#include <thread>

using namespace boxgrid;

namespace {

// A grid model for the tests: one row per box with the cell data of the box on
// every cell, the box name in column 1 and a number text in column 8.
class TableGrid final : public IBoxGridModel {
public:
    QAbstractItemModel* ItemModel() override { return &model; }
    // Clearing drops the rows along with the headers, so a change of column set leaves the grid
    // empty until ShowBoxes runs. The keys become the header texts untranslated, which lets a test
    // compare them as IDS_ strings.
    void SetColumns(const std::vector<const wchar_t*>& keys) override
    {
        model.clear();
        model.setColumnCount(static_cast<int>(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            model.setHeaderData(static_cast<int>(i), Qt::Horizontal, QString::fromWCharArray(keys[i]));
    }
    // Appends one row per box in connection order and removes nothing first, so a fresh listing
    // relies on SetColumns having emptied the model. The row order matters: the tests pick boxes
    // by row number.
    void ShowBoxes(ControlDialogModel& dialog) override
    {
        for (auto& [port, box] : dialog.BoxesInConnectionOrder()) {
            QList<QStandardItem*> row;
            for (int c = 0; c < model.columnCount(); ++c) {
                auto* item = new QStandardItem;
                // Packs the box's address into one number: bit 16 for a port other than 0, the
                // receiver index below it. Box 1 on port 0 gives 0x00001, box 0 on port 1 gives
                // 0x10000. Every cell of the row carries it, so a selection in any column leads
                // back to the box.
                item->setData(static_cast<uint>((port != 0 ? 0x10000u : 0u) | box->receiverIndex), Qt::UserRole);
                row.push_back(item);
            }
            // The column constants count from 1 and the item list from 0, hence the subtraction
            // here and for the box number.
            row[kColumnBoxName - 1]->setText(QString::fromStdWString(box->name));
            if (model.columnCount() >= kColumnBoxNumber)
                row[kColumnBoxNumber - 1]->setText(QStringLiteral("NO-%1").arg(box->receiverIndex));
            // The model takes ownership of the items, so nothing here deletes them; the next
            // clear() does.
            model.appendRow(row);
        }
    }
    // Returns what ShowBoxes packed into the cell. An index outside the model reads as 0, the same
    // value as box 0 on port 0, so callers must pass zero-based positions that exist.
    uint32_t CellData(int row, int column) const override
    {
        return model.index(row, column).data(Qt::UserRole).toUInt();
    }
    QStandardItemModel model;
};

// Stands in for the box operations and turns each call into one line of text, so a test can
// compare the whole effect of a command with a string. The r parameters are two lists of receiver
// indexes, subscripted by port.
class RecordedCommands final : public IBoxGridCommands {
public:
    void AdjustGamma(const std::vector<uint16_t> r[2]) override { Record("gamma", r); }
    void AdjustBrightness(const std::vector<uint16_t> r[2]) override { Record("brightness", r); }
    void EditBoxNumber(const std::wstring& titlePrefix, const std::wstring& number) override
    {
        calls.push_back("box number " + QString::fromStdWString(titlePrefix + L" " + number).toStdString());
    }
    void ColourCorrection() override { calls.push_back("colour"); }
    void UserGammaTable() override { calls.push_back("user gamma"); }
    void WriteReceiverSdramData() override { calls.push_back("sdram"); }
    // The mode goes into the text as a decimal number, so a mode of 0x20 is recorded as "break
    // 32".
    void SetBreakLineMode(uint8_t mode, const std::vector<uint16_t> r[2]) override
    {
        Record("break " + std::to_string(mode), r);
    }
    // Writes port:index pairs, port 0 first. With r[0] = {0, 1} and r[1] = {0} the text is "gamma
    // [ 0:0 0:1 1:0 ]". Two empty lists still record "gamma [ ]", which keeps a call without boxes
    // distinct from no call at all. Both array elements are read, so r must point to two lists.
    void Record(const std::string& name, const std::vector<uint16_t> r[2])
    {
        std::string text = name + " [";
        for (int port = 0; port < 2; ++port) {
            for (uint16_t index : r[port])
                text += " " + std::to_string(port) + ":" + std::to_string(index);
        }
        calls.push_back(text + " ]");
    }
    std::vector<std::string> calls;
};

}  // namespace

// Runs the dialog with TableGrid and RecordedCommands in place of the real grid and box
// operations. The dialog receives plain pointers to both, so they are declared before it and
// outlive it.
class ControlDialogWidgetTest : public ControlDialogFixture {
protected:
    void SetUp() override
    {
        ControlDialogFixture::SetUp();
        Start(0, false);
        // The box-number editor's title starts with the box model's type code.
        std::ofstream(folder / "BoxDeviceTypeInfo.xml")
            << "<DeviceTypeInfo><Item><Name>BoxB</Name><Type>011113</Type></Item></DeviceTypeInfo>";
        // The stream that wrote the XML was a temporary, closed at the end of its statement, so
        // the file is complete before the dialog is created.
        ControlDialogServices services = Services();
        services.view = nullptr;  // the dialog is the view
        dialog = std::make_unique<MCBPhysicsScreenManControlDlg>(std::move(ownedCore), std::move(services), &grid,
                                                                 &commands);
        // The dialog now holds the core, which was moved into it, and the tests reach it through
        // this borrowed pointer. It must not be used after TearDown has destroyed the dialog.
        model = &dialog->Model();
        Attach(0);
        // Connected before show(), so a pane request made while the window first appears would be
        // recorded too.
        QObject::connect(dialog.get(), &MCBPhysicsScreenManControlDlg::propertyPaneRequested,
                         [this](int show) { panes.push_back(show); });
        QObject::connect(dialog.get(), &MCBPhysicsScreenManControlDlg::tabStripToggleRequested, [this] { ++tabToggles; });
        dialog->show();
    }

    void TearDown() override
    {
        // The dialog goes first, while the grid, the commands and the fixture's own objects it was
        // given still exist.
        dialog.reset();
        ControlDialogFixture::TearDown();
    }

    // Brings the dialog to the state the command tests start from: driver loaded, queued view
    // updates delivered and the boxes' link state set to 1. The pane request of the start (5) is
    // dropped last, so the tests count just their own requests.
    void LoadDriver()
    {
        ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
        QApplication::processEvents();
        for (auto& [port, box] : model->BoxesInConnectionOrder())
            box->status.linkState = 1;
        panes.clear();
    }

    // Selects grid rows minRow..maxRow of one grid column.
    void Select(int minRow, int maxRow, int column, int lastColumn = -1)
    {
        QItemSelectionModel* selection = dialog->Grid()->selectionModel();
        selection->clearSelection();
        // Rows and columns are given from 1 and converted to model indexes here. Select(2, 3,
        // kColumnBpv) covers model rows 1 and 2. The indexes come from the grid's own model, which
        // has to be the one the view shows.
        const QModelIndex top = grid.model.index(minRow - 1, column - 1);
        // A negative lastColumn means a single column; otherwise the selection is the rectangle
        // from column to lastColumn.
        const QModelIndex bottom = grid.model.index(maxRow - 1, (lastColumn < 0 ? column : lastColumn) - 1);
        selection->select(QItemSelection(top, bottom), QItemSelectionModel::Select);
    }

    TableGrid grid;
    RecordedCommands commands;
    std::unique_ptr<MCBPhysicsScreenManControlDlg> dialog;
    std::vector<int> panes;
    int tabToggles = 0;
};

TEST_F(ControlDialogWidgetTest, UpdatesArriveQueuedOnTheWindowThread)
{
    // The call returns its result at once, but the view changes it causes wait in the event queue.
    // That is why the grid is checked on both sides of processEvents().
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    EXPECT_FALSE(dialog->Grid()->isVisible()) << "nothing is shown before the window's own thread runs";
    QApplication::processEvents();
    EXPECT_TRUE(dialog->Grid()->isVisible());
    EXPECT_EQ(grid.model.columnCount(), 30);
    EXPECT_EQ(grid.model.rowCount(), 3);
    EXPECT_EQ(dialog->Grid()->geometry(), dialog->rect()) << "the grid covers the window";
    EXPECT_EQ(dialog->findChild<QLineEdit*>()->text().toStdWString(), driverPath.wstring());
    EXPECT_FALSE(dialog->findChild<QLineEdit*>()->isVisible()) << "the prompt controls are hidden";
    EXPECT_EQ(panes, (std::vector<int>{5}));

    // Makes the next start fail. The result is known immediately, while the return to the prompt
    // controls again needs the event queue to run.
    startup.fail = true;
    ASSERT_FALSE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    QApplication::processEvents();
    EXPECT_FALSE(dialog->Grid()->isVisible()) << "a failed start shows the prompt controls again";
    EXPECT_TRUE(dialog->findChild<QLineEdit*>()->isVisible());
}

TEST_F(ControlDialogWidgetTest, NoDriverColumnSet)
{
    model->SetManageWithoutDriver(true);
    ASSERT_TRUE(model->StartRunMode());
    QApplication::processEvents();
    EXPECT_EQ(grid.model.columnCount(), 12);
    // TableGrid stores the column keys as they are, so the expected header is the key and not a
    // translated text.
    EXPECT_EQ(grid.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("IDS_MCBMAN_SYSTEM_GMAVALUE"));
}

TEST_F(ControlDialogWidgetTest, ContextMenuCommands)
{
    LoadDriver();
    // The table separates three outcomes. A command can be handled and reach the box operations,
    // even with empty lists ("gamma [ ]"). It can be handled without calling them, as for the
    // correction data. Or it can be refused, with handled false and no call.
    struct Row {
        const char* name;
        int minRow, maxRow, column, lastColumn;
        uint32_t command;
        bool handled;
        std::string call;  // what reached the box operations; empty: nothing
    } rows[] = {
        {"gamma on its column", 1, 3, kColumnGamma, -1, kAdjustGamma, true, "gamma [ 0:0 0:1 1:0 ]"},
        {"gamma off its column", 1, 3, kColumnBrightness, -1, kAdjustGamma, true, "gamma [ ]"},
        {"brightness on its column", 2, 3, kColumnBrightness, -1, kAdjustBrightness, true, "brightness [ 0:1 1:0 ]"},
        {"brightness off its column", 1, 1, 2, -1, kAdjustBrightness, true, "brightness [ ]"},
        {"brightness over two columns", 1, 2, kColumnGamma, kColumnBrightness, kAdjustBrightness, true,
         "brightness [ ]"},
        {"broken display, last image", 1, 2, kColumnBreakLine, -1, kBreakLineMode2, true, "break 32 [ 0:0 0:1 ]"},
        {"broken display off its column", 1, 2, kColumnBpv, -1, kBreakLineMode0, false, ""},
        {"box number", 2, 2, kColumnBoxNumber, -1, kBoxNumber, true, "box number 011113 NO-1"},
        {"box number of two cells", 1, 2, kColumnBoxNumber, -1, kBoxNumber, false, ""},
        {"correction data (the dialog's own)", 3, 3, kColumnBoxNumber, -1, kUpdateVerifyData, true, ""},
        {"correction data off its column", 3, 3, kColumnBpv, -1, kUpdateVerifyData, false, ""},
        {"colour correction", 1, 1, 1, -1, kColourCorrect, true, "colour"},
        {"receiver SDRAM data", 1, 1, 1, -1, kReceiverSdramData, true, "sdram"},
        {"by-pixel over two columns", 1, 2, kColumnBpv - 1, kColumnBpv, kPointVerifyOn, false, ""},
    };
    for (const Row& row : rows) {
        // All rows share one recorder, so it is emptied first; otherwise a call from the previous
        // row would be compared with this one.
        commands.calls.clear();
        Select(row.minRow, row.maxRow, row.column, row.lastColumn);
        EXPECT_EQ(dialog->RunCommand(row.command), row.handled) << row.name;
        // An empty text stands for no call. It needs its own branch because a list holding one
        // empty string is not an empty list.
        if (row.call.empty())
            EXPECT_TRUE(commands.calls.empty()) << row.name;
        else
            EXPECT_EQ(commands.calls, std::vector<std::string>{row.call}) << row.name;
    }

    // By-pixel correction goes to the cards of the selected rows.
    Select(2, 3, kColumnBpv);
    // Grid row 2 is card 1 on port 0 and row 3 is card 0 on port 1. Card 0 on port 0 belongs to
    // row 1 and must still read 0, which also shows that the refused two-column attempt in the
    // table wrote nothing to it.
    ASSERT_TRUE(dialog->RunCommand(kPointVerifyOn));
    EXPECT_EQ(card->Port(0).Card(1)->Register32(ledcard::kRegisterBpv), 0x8000000Au);
    EXPECT_EQ(card->Port(1).Card(0)->Register32(ledcard::kRegisterBpv), 0x8000000Au);
    EXPECT_EQ(card->Port(0).Card(0)->Register32(ledcard::kRegisterBpv), 0u);

    // Window commands.
    ASSERT_TRUE(dialog->RunCommand(kPropertyWindow));
    ASSERT_TRUE(dialog->RunCommand(kPropertyWindow));
    EXPECT_EQ(panes, (std::vector<int>{0, 5})) << "the first use hides the pane";
    ASSERT_TRUE(dialog->RunCommand(kTabStrip));
    EXPECT_EQ(tabToggles, 1);
    // The width is taken before the long text goes in, so the later comparison measures what the
    // expand command adds.
    const int before = dialog->Grid()->columnWidth(0);
    grid.model.item(0, 0)->setText(QString(60, QLatin1Char('W')));
    ASSERT_TRUE(dialog->RunCommand(kExpandAll));
    EXPECT_GT(dialog->Grid()->columnWidth(0), before);
}

TEST_F(ControlDialogWidgetTest, CtrlShortcutsPostTheirCommandAndPassTheKeyOn)
{
    LoadDriver();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
    // sendEvent delivers the key before it returns, and Qt offers a key the grid does not accept
    // to its parent widget as well. One press can therefore be seen at two levels, which is why
    // the test insists on exactly one command.
    QApplication::sendEvent(dialog->Grid(), &press);
    EXPECT_FALSE(press.isAccepted()) << "the key reached the grid, which left it to its window";
    EXPECT_TRUE(panes.empty()) << "the command is posted, not run inside the key handling";
    QApplication::processEvents();
    EXPECT_EQ(panes, (std::vector<int>{0})) << "one command for one key press";

    // P without Ctrl and Ctrl with another key must both leave the pane alone, so the count stays
    // at the one request made above.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    QApplication::sendEvent(dialog->Grid(), &plain);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    QApplication::sendEvent(dialog->Grid(), &other);
    QApplication::processEvents();
    EXPECT_EQ(panes.size(), 1u);

    QKeyEvent tab(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
    QApplication::sendEvent(dialog->Grid(), &tab);
    QApplication::processEvents();
    EXPECT_EQ(tabToggles, 1);
}

TEST_F(ControlDialogWidgetTest, PromptControlsStayCentred)
{
    QPushButton* run = nullptr;
    // Finds the run button by excluding the one labelled "...", so the test does not depend on its
    // caption.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() != QStringLiteral("..."))
            run = button;
    ASSERT_NE(run, nullptr);
    const QRect start = run->geometry();
    const QSize size = dialog->size();
    // Half of the added size becomes the offset: 200 wider and 100 higher moves the button by 100
    // and 50.
    dialog->resize(size.width() + 200, size.height() + 100);
    EXPECT_EQ(run->geometry(), start.translated(100, 50));
    // Below the starting size the controls keep the position of the last resize, so the offset of
    // 100 and 50 remains and they do not return to where they started.
    dialog->resize(size.width() - 100, size.height() - 50);
    EXPECT_EQ(run->geometry(), start.translated(100, 50)) << "smaller than at the start: the controls stay";
}

TEST_F(ControlDialogWidgetTest, WorkOnAnotherThreadIsShownOnTheWindowThread)
{
    std::vector<QThread*> threads;
    // A lambda connected without a context object runs directly in the thread that emits the
    // signal. The recorded thread is therefore the one the dialog emitted from.
    QObject::connect(dialog.get(), &MCBPhysicsScreenManControlDlg::systemStatusChanged,
                     [&threads](int) { threads.push_back(QThread::currentThread()); });
    bool switched = false;
    std::thread worker([&] { switched = model->SetDriverFileName(driverPath.wstring(), true, 0); });
    // After the join, switched and threads can be read without a race. An empty list at this point
    // shows that the worker emitted nothing itself and its updates are still queued.
    worker.join();
    ASSERT_TRUE(switched);
    EXPECT_TRUE(threads.empty());
    QApplication::processEvents();
    ASSERT_FALSE(threads.empty());
    for (QThread* thread : threads)
        EXPECT_EQ(thread, dialog->thread());
    EXPECT_TRUE(dialog->Grid()->isVisible());
}

namespace {

// The language service of a program folder, served as the language plug-in serves it.
class LanguagePlugin final : public IBasePlugins {
public:
    explicit LanguagePlugin(std::wstring programFolder) : m_service(std::move(programFolder)) {}
    int GetStatus() override { return 0; }
    // Releases nothing, because the fixture owns the plug-in through a unique_ptr.
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_MULTILINGUAL; }
    // Hands out a pointer into this object, valid as long as the plug-in lives. The cast to the
    // interface type comes before the conversion to void*, so the caller gets the address of that
    // base. For another iid, out is left untouched.
    bool QueryInterface(int iid, void** out) override
    {
        if (iid != IID_MULTILINGUAL)
            return false;
        *out = static_cast<IMultilingualInterface*>(&m_service);
        return true;
    }
    void SetHost(IPluginHost*) override {}

private:
    CMultilingualImpl m_service;
};

// A 16 x 16 picture of one colour, as the grid's picture files are read.
void WritePicture(const std::filesystem::path& file, QColor colour)
{
    // BMP stores these pixels without loss, so a colour read back from the grid can be compared
    // for equality.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "BMP")) << file;
}

}  // namespace

// The real box grid of the dialog, in the program folder's language and with the
// status pictures of its module folder, over two ports of simulated cards.
class BoxGridPicturesTest : public ControlDialogFixture {
protected:
    void SetUp() override
    {
        ControlDialogFixture::SetUp();
        const std::filesystem::path module = folder / "Modules" / "Halvern";
        std::filesystem::create_directories(module);
        std::filesystem::copy_file(std::filesystem::path(HALVERN_DATA_DIR) / "Modules/Halvern/Halvern_en-us.lang",
                                   module / "Halvern_en-us.lang");
        // The active language has the same suffix as the copied file, Halvern_en-us.lang.
        std::ofstream(folder / "runinfo.ini") << "[language]\nactive=_en-us\n";
        for (int i = 0; i < BoxGridPictures::kCount; ++i)
            WritePicture(module / BoxGridPictures::FileName(i).toStdString(), kColours[i]);
        // From here the order counts: the folder is set and filled before the language service is
        // created on it, and the service is registered with the host before the dialog is built.
        platform::SetProgramFolderOverride(folder.string() + "/");
        language = std::make_unique<LanguagePlugin>(folder.wstring() + L"/");
        host.Register(language.get());
        SetPluginHost(&host);

        Start(0, false);
        ControlDialogServices services = Services();
        services.view = nullptr;
        // No box operations are passed, since the tests of this fixture run no commands.
        dialog = std::make_unique<MCBPhysicsScreenManControlDlg>(std::move(ownedCore), std::move(services), &grid,
                                                                 nullptr);
        model = &dialog->Model();
        Attach(0);
        dialog->resize(1200, 400);
        dialog->show();
    }
    void TearDown() override
    {
        dialog.reset();
        // The global host pointer is withdrawn after the dialog is gone and before the host member
        // itself is destroyed.
        SetPluginHost(nullptr);
        platform::SetProgramFolderOverride("");
        ControlDialogFixture::TearDown();
    }

    // The colour at the centre of a cell as the grid shows it.
    QColor CellCentre(int row, int column)
    {
        // Row and column count from 0 here, unlike in Select. visualRect() gives viewport
        // coordinates, so the viewport is grabbed and not the whole view with its headers. The
        // cell has to be scrolled into sight, otherwise its centre lies outside the image.
        QTableView* view = dialog->Grid();
        const QImage shown = view->viewport()->grab().toImage();
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return shown.pixelColor(cell.center());
    }

    // Indexed by picture number, as SetUp writes the files. The colours all differ, so one pixel
    // tells which picture a cell shows.
    static constexpr QColor kColours[BoxGridPictures::kCount] = {
        QColor(255, 0, 0), QColor(0, 200, 0), QColor(0, 0, 255),   QColor(0, 255, 255),
        QColor(255, 0, 255), QColor(255, 200, 0), QColor(90, 60, 30), QColor(30, 60, 90)};

    InProcessHost host;
    std::unique_ptr<LanguagePlugin> language;
    BoxGridSeamModel grid;
    std::unique_ptr<MCBPhysicsScreenManControlDlg> dialog;
};

TEST_F(BoxGridPicturesTest, HeadersShowTheirTextsAndStatusColumnsTheirPictures)
{
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    QApplication::processEvents();
    QTableView* view = dialog->Grid();
    ASSERT_TRUE(view->isVisible());
    ASSERT_EQ(view->model()->rowCount(), 3) << "two boxes behind port 0, one behind port 1";
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Box name"));
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Connect"));
    EXPECT_EQ(view->model()->headerData(29, Qt::Horizontal).toString(), QStringLiteral("Temperature sensor 1"));
    // A header that still begins with IDS_ is a key that found no text in the language file.
    for (int column = 0; column < view->model()->columnCount(); ++column)
        EXPECT_FALSE(view->model()->headerData(column, Qt::Horizontal).toString().startsWith(QStringLiteral("IDS_")))
            << "column " << column + 1;

    // A new row: not connected (picture 0), box data not sent (2) and not saved (5).
    view->resizeColumnsToContents();
    view->resizeRowsToContents();
    // Lets the new column widths and row heights take effect before cells are located and grabbed.
    QApplication::processEvents();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(CellCentre(row, 2), kColours[0]) << "row " << row + 1 << ": connection";
        EXPECT_EQ(CellCentre(row, 3), kColours[2]) << "row " << row + 1 << ": box data sent";
        EXPECT_EQ(CellCentre(row, 4), kColours[5]) << "row " << row + 1 << ": box data saved";
    }
    EXPECT_NE(CellCentre(0, 0), kColours[0]) << "a text column shows no picture";

    // Detection finds the box behind port 1 connected and its box data sent: the
    // grid's next refresh shows it.
    {
        // The record is changed under the device lock, and the block releases it before the
        // refresh.
        std::lock_guard<std::recursive_mutex> lock(model->Core().DeviceLock());
        // Group 1 is port 1 and its first box is the third row, index 2 in the checks below.
        LogicScreenBoxRecord& box = model->Core().LogicScreenGroups()[1].screens[0]->boxes.front();
        box.link.connected = 1;
        box.link.boxDataSendStatus = 1;
    }
    EXPECT_EQ(CellCentre(2, 2), kColours[0]) << "shown at the next refresh, not before";
    dialog->RefreshGrid();
    QApplication::processEvents();
    // Each status set to 1 moves its cell to the next picture: connection from 0 to 1, box data
    // sent from 2 to 3.
    EXPECT_EQ(CellCentre(2, 2), kColours[1]) << "connected";
    EXPECT_EQ(CellCentre(2, 3), kColours[3]) << "box data sent";
    EXPECT_EQ(CellCentre(0, 2), kColours[0]) << "the other rows stay as they were";
    EXPECT_EQ(grid.Model().rowCount(), 3) << "a refresh updates the rows, it does not list them again";
}

TEST_F(BoxGridPicturesTest, WithoutADriverEachCardColumnSitsUnderItsHeader)
{
    // Values a user can tell apart: the second card of port 0 at half brightness,
    // with its own dew forecast and its own second temperature.
    sim::SimulatedReceiverCard& marked = *card->Port(0).Card(1);
    marked.SetInfoByte(static_cast<int>(ledcard::kRegisterBrightness - ledcard::kRegisterPage) + 1, 64);
    // The first and the last byte of the environment block get different values, so a column
    // shifted against its header would show the wrong number.
    marked.SetInfoByte(ledcard::kInfoEnvironment, 7);
    marked.SetInfoByte(ledcard::kInfoEnvironment + ledcard::kInfoEnvironmentCount - 1, 41);
    model->SetManageWithoutDriver(true);
    ASSERT_TRUE(model->StartRunMode());
    QApplication::processEvents();
    {
        // The scan runs under the device lock; the view updates it queues are delivered after the
        // block has released it.
        std::lock_guard<std::recursive_mutex> lock(model->Core().DeviceLock());
        model->ScanReceiverCards();
    }
    QApplication::processEvents();

    QTableView* view = dialog->Grid();
    ASSERT_TRUE(view->isVisible());
    QAbstractItemModel* shown = view->model();
    ASSERT_EQ(shown->columnCount(), 12) << "as many columns as the column set has headers";
    ASSERT_EQ(shown->rowCount(), 5) << "three cards behind port 0, two behind port 1";
    // Looks a column up by its displayed header and returns the first match, or -1, which the loop
    // below rejects before using it as an index.
    const auto column = [shown](const char* header) {
        for (int c = 0; c < shown->columnCount(); ++c)
            if (shown->headerData(c, Qt::Horizontal).toString() == QLatin1String(header))
                return c;
        return -1;
    };
    const auto text = [shown](int row, int c) { return shown->index(row, c).data().toString().toStdString(); };
    struct Row {
        const char* header;
        int row;
        std::string shows;
    };
    // Rows count from 0, so row 1 is the marked card and row 4 the second card of port 1. The
    // brightness byte 64 is displayed as 50%, and the unmarked neighbour stays at 0%, so the
    // values belong to one row.
    const Row rows[] = {
        {"Brightness value", 1, "50%,0%,0%"},
        {"Brightness value", 0, "0%,0%,0%"},
        {"Access point", 0, "P0"},
        {"Access point", 4, "P1"},
        {"Dew prediction", 1, "7"},
        {"Temperature sensor 1", 1, "41"},
        {"Temperature sensor 1", 2, "0"},
    };
    for (const Row& r : rows) {
        const int c = column(r.header);
        ASSERT_GE(c, 0) << r.header;
        EXPECT_EQ(text(r.row, c), r.shows) << r.header << ", row " << r.row + 1;
    }
    EXPECT_EQ(column("GAM value"), 0);
    EXPECT_EQ(column("Temperature sensor 1"), 11) << "the last header over the last column";
}
