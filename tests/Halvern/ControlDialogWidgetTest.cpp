// The management dialog's window over the simulated card: queued view updates,
// the grid placement and the context-menu commands on a grid selection, the Ctrl
// shortcuts.

#include "ControlDialogFixture.h"

#include "Halvern/BoxGridLayout.h"
#include "Halvern/ui/MCBPhysicsScreenManControlDlg.h"
#include "platform/LedCardFirmware.h"

#include <QApplication>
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
    // Clearing removes rows as well as headers. The column count has to be set before the headers,
    // because QStandardItemModel refuses header data for a column it does not have.
    void SetColumns(const std::vector<const wchar_t*>& keys) override
    {
        model.clear();
        model.setColumnCount(static_cast<int>(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            model.setHeaderData(static_cast<int>(i), Qt::Horizontal, QString::fromWCharArray(keys[i]));
    }
    // Appends rows without removing earlier ones and takes their width from the model, so
    // SetColumns has to run first.
    void ShowBoxes(ControlDialogModel& dialog) override
    {
        for (auto& [port, box] : dialog.BoxesInConnectionOrder()) {
            QList<QStandardItem*> row;
            for (int c = 0; c < model.columnCount(); ++c) {
                auto* item = new QStandardItem;
                // The low 16 bits hold the receiver index and bit 16 marks port 1: receiver 2 on
                // port 0 gives 2, receiver 0 on port 1 gives 0x10000.
                item->setData(static_cast<uint>((port != 0 ? 0x10000u : 0u) | box->receiverIndex), Qt::UserRole);
                row.push_back(item);
            }
            // The column constants count from 1, the row list from 0.
            row[kColumnBoxName - 1]->setText(QString::fromStdWString(box->name));
            // A column set that ends before the number column gets no number text, since the index
            // would lie outside the row.
            if (model.columnCount() >= kColumnBoxNumber)
                row[kColumnBoxNumber - 1]->setText(QStringLiteral("NO-%1").arg(box->receiverIndex));
            model.appendRow(row);
        }
    }
    // Row and column count from 0 here. A cell outside the model yields 0, the same value as
    // receiver 0 on port 0.
    uint32_t CellData(int row, int column) const override
    {
        return model.index(row, column).data(Qt::UserRole).toUInt();
    }
    QStandardItemModel model;
};

// Turns each command into one line of text, so that a test compares the whole list and notices
// extra, missing or reordered calls as well as wrong arguments.
class RecordedCommands final : public IBoxGridCommands {
public:
    void AdjustGamma(const std::vector<uint16_t> r[2]) override { Record("gamma", r); }
    void AdjustBrightness() override { calls.push_back("brightness"); }
    void EditBoxNumber(const std::wstring& titlePrefix, const std::wstring& number) override
    {
        calls.push_back("box number " + QString::fromStdWString(titlePrefix + L" " + number).toStdString());
    }
    void ColourCorrection() override { calls.push_back("colour"); }
    void WriteReceiverSdramData() override { calls.push_back("sdram"); }
    // The mode is written in decimal, so mode 32 on the first two receivers of port 0 reads "break
    // 32 [ 0:0 0:1 ]".
    void SetBreakLineMode(uint8_t mode, const std::vector<uint16_t> r[2]) override
    {
        Record("break " + std::to_string(mode), r);
    }
    // Writes each receiver as port:index, port 0 first. Receivers 0 and 1 on port 0 and receiver 0
    // on port 1 give "gamma [ 0:0 0:1 1:0 ]"; two empty lists give "gamma [ ]".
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

// Runs the fixture with the real dialog as owner of the core and as the model's view. The base
// class pointers core and model stay valid but point into objects the dialog holds, so the dialog
// has to be destroyed before the base class tears down.
class ControlDialogWidgetTest : public ControlDialogFixture {
protected:
    void SetUp() override
    {
        ControlDialogFixture::SetUp();
        // The base set-up has already made a model with the recording view. This second start
        // replaces bus, card and core and leaves the model out, because the dialog makes its own.
        Start(0, false);
        // The box-number editor's title starts with the box model's type code.
        std::ofstream(folder / "BoxDeviceTypeInfo.xml")
            << "<DeviceTypeInfo><Item><Name>BoxB</Name><Type>011113</Type></Item></DeviceTypeInfo>";
        ControlDialogServices services = Services();
        services.view = nullptr;  // the dialog is the view
        // From here ownedCore is empty, while core still points to the same object.
        dialog = std::make_unique<MCBPhysicsScreenManControlDlg>(std::move(ownedCore), std::move(services), &grid,
                                                                 &commands);
        // Attach works through model, so the pointer has to be set before it is called.
        model = &dialog->Model();
        Attach(0);
        QObject::connect(dialog.get(), &MCBPhysicsScreenManControlDlg::propertyPaneRequested,
                         [this](int show) { panes.push_back(show); });
        QObject::connect(dialog.get(), &MCBPhysicsScreenManControlDlg::tabStripToggleRequested, [this] { ++tabToggles; });
        dialog->show();
    }

    void TearDown() override
    {
        // The dialog holds the core, which uses the clock and the test folder, so it goes before
        // the base class removes the folder. The base class then resets pointers that are already
        // empty.
        dialog.reset();
        ControlDialogFixture::TearDown();
    }

    // Loads the driver, lets the queued updates fill the grid and sets the link state of every box
    // by hand. Loading itself requests pane 5, so panes is emptied at the end and then holds only
    // what the test causes.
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
        // The Select flag below adds to the present selection, so the old one is cleared first.
        selection->clearSelection();
        // Rows and columns are given counting from 1 and the model counts from 0: Select(2, 3,
        // kColumnBpv) marks model rows 1 and 2. Without a last column the range is one column
        // wide.
        const QModelIndex top = grid.model.index(minRow - 1, column - 1);
        const QModelIndex bottom = grid.model.index(maxRow - 1, (lastColumn < 0 ? column : lastColumn) - 1);
        selection->select(QItemSelection(top, bottom), QItemSelectionModel::Select);
    }

    TableGrid grid;
    RecordedCommands commands;
    // Declared after grid and commands, which the dialog points to, so it is destroyed before
    // them.
    std::unique_ptr<MCBPhysicsScreenManControlDlg> dialog;
    std::vector<int> panes;
    int tabToggles = 0;
};

TEST_F(ControlDialogWidgetTest, UpdatesArriveQueuedOnTheWindowThread)
{
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    // The model was called on this very thread, so a direct update would already show the grid.
    // Only the event loop delivers it.
    EXPECT_FALSE(dialog->Grid()->isVisible()) << "nothing is shown before the window's own thread runs";
    QApplication::processEvents();
    EXPECT_TRUE(dialog->Grid()->isVisible());
    EXPECT_EQ(grid.model.columnCount(), 30);
    EXPECT_EQ(grid.model.rowCount(), 3);
    EXPECT_EQ(dialog->Grid()->geometry(), dialog->rect()) << "the grid covers the window";
    EXPECT_EQ(dialog->findChild<QLineEdit*>()->text().toStdWString(), driverPath.wstring());
    EXPECT_FALSE(dialog->findChild<QLineEdit*>()->isVisible()) << "the prompt controls are hidden";
    EXPECT_EQ(panes, (std::vector<int>{5}));

    // The start-up now returns 0, so a second load of the same good file fails and the window has
    // to go back from the grid to the prompt.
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
    // TableGrid writes the column keys into the headers untranslated, so the raw key is what can
    // be compared.
    EXPECT_EQ(grid.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("IDS_MCBMAN_SYSTEM_GMAVALUE"));
}

TEST_F(ControlDialogWidgetTest, ContextMenuCommands)
{
    LoadDriver();
    // Being handled and reaching the box operations are checked apart: correction data on its
    // column is handled, yet leaves no call because the dialog does it itself. Rows 1 to 3 of the
    // grid are receivers 0 and 1 on port 0 and receiver 0 on port 1, which explains the receiver
    // lists in the expected texts.
    struct Row {
        const char* name;
        int minRow, maxRow, column, lastColumn;
        uint32_t command;
        bool handled;
        std::string call;  // what reached the box operations; empty: nothing
    } rows[] = {
        {"gamma on its column", 1, 3, kColumnGamma, -1, kAdjustGamma, true, "gamma [ 0:0 0:1 1:0 ]"},
        {"brightness", 1, 1, 2, -1, kAdjustBrightness, true, "brightness"},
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
        // Emptied for each row, so a call made by one command cannot count for the next.
        commands.calls.clear();
        Select(row.minRow, row.maxRow, row.column, row.lastColumn);
        EXPECT_EQ(dialog->RunCommand(row.command), row.handled) << row.name;
        if (row.call.empty())
            EXPECT_TRUE(commands.calls.empty()) << row.name;
        else
            EXPECT_EQ(commands.calls, std::vector<std::string>{row.call}) << row.name;
    }

    // By-pixel correction goes to the cards of the selected rows.
    Select(2, 3, kColumnBpv);
    ASSERT_TRUE(dialog->RunCommand(kPointVerifyOn));
    // Grid row 2 is receiver 1 on port 0 and row 3 is receiver 0 on port 1. Row 1 was not
    // selected, so its card has to keep 0 in the register.
    EXPECT_EQ(card->Port(0).Card(1)->Register32(ledcard::kRegisterBpv), 0x8000000Au);
    EXPECT_EQ(card->Port(1).Card(0)->Register32(ledcard::kRegisterBpv), 0x8000000Au);
    EXPECT_EQ(card->Port(0).Card(0)->Register32(ledcard::kRegisterBpv), 0u);

    // Window commands.
    ASSERT_TRUE(dialog->RunCommand(kPropertyWindow));
    // The command toggles: the first use requests 0, the second brings back 5.
    ASSERT_TRUE(dialog->RunCommand(kPropertyWindow));
    EXPECT_EQ(panes, (std::vector<int>{0, 5})) << "the first use hides the pane";
    ASSERT_TRUE(dialog->RunCommand(kTabStrip));
    EXPECT_EQ(tabToggles, 1);
    const int before = dialog->Grid()->columnWidth(0);
    // Sixty wide letters need more room than the column had, so fitting the columns has to make
    // this one wider.
    grid.model.item(0, 0)->setText(QString(60, QLatin1Char('W')));
    ASSERT_TRUE(dialog->RunCommand(kExpandAll));
    EXPECT_GT(dialog->Grid()->columnWidth(0), before);
}

TEST_F(ControlDialogWidgetTest, CtrlShortcutsPostTheirCommandAndPassTheKeyOn)
{
    LoadDriver();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
    // sendEvent returns only after the key has been handled, so the empty panes list below shows
    // that the command is still waiting in the event queue.
    QApplication::sendEvent(dialog->Grid(), &press);
    EXPECT_FALSE(press.isAccepted()) << "the key reached the grid, which left it to its window";
    EXPECT_TRUE(panes.empty()) << "the command is posted, not run inside the key handling";
    QApplication::processEvents();
    EXPECT_EQ(panes, (std::vector<int>{0})) << "one command for one key press";

    // P without Ctrl and Ctrl with an unassigned key must both leave the list at its one entry.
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
    // The window also has a button labelled "...", so the run button is found by having any other
    // text.
    QPushButton* run = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() != QStringLiteral("..."))
            run = button;
    ASSERT_NE(run, nullptr);
    const QRect start = run->geometry();
    const QSize size = dialog->size();
    dialog->resize(size.width() + 200, size.height() + 100);
    // The controls move by half of the growth: 200 by 100 more pixels shift them by 100 and 50.
    EXPECT_EQ(run->geometry(), start.translated(100, 50));
    dialog->resize(size.width() - 100, size.height() - 50);
    // Following the smaller window would put the button at -50 and -25 from its start. It keeps
    // the place from the last enlargement instead.
    EXPECT_EQ(run->geometry(), start.translated(100, 50)) << "smaller than at the start: the controls stay";
}

TEST_F(ControlDialogWidgetTest, WorkOnAnotherThreadIsShownOnTheWindowThread)
{
    std::vector<QThread*> threads;
    // A lambda connected without a context object runs in the thread that emits the signal, so the
    // recorded thread is the emitting one.
    QObject::connect(dialog.get(), &MCBPhysicsScreenManControlDlg::systemStatusChanged,
                     [&threads](int) { threads.push_back(QThread::currentThread()); });
    bool switched = false;
    std::thread worker([&] { switched = model->SetDriverFileName(driverPath.wstring(), true, 0); });
    // Joining first makes switched safe to read and ensures that the worker has posted its
    // updates, while none has been delivered because this thread has not processed events yet.
    worker.join();
    ASSERT_TRUE(switched);
    EXPECT_TRUE(threads.empty());
    QApplication::processEvents();
    ASSERT_FALSE(threads.empty());
    for (QThread* thread : threads)
        EXPECT_EQ(thread, dialog->thread());
    EXPECT_TRUE(dialog->Grid()->isVisible());
}
