// The box grid's gamma and brightness commands walked from the controller manager's
// own window over the simulated sending card (type 1, the sample screen: two boxes
// behind port 0, one behind port 1): the operator selects cells of the command's
// column and chooses the command from the grid's menu; the popup writes the cards
// of the selected cells and only those, the gamma popup opens only for cards of one
// version, and each card takes, and the grid shows, the codes of its own gamma
// type list (the third box's card is of version 2, the others of version 1).

#include "ControllerProgram.h"

#include "Halvern/dialogs/CGAMAddjustCtrl.h"
#include "Halvern/dialogs/CLUMAddjustCtrl.h"
#include "Halvern/models/BoxGridLayout.h"
#include "platform/LedCardFirmware.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A's gamma value 2.2 is code 67 in list 1 and 3 in list 2; 2.5 is 70 and 6.
constexpr uint8_t kList1A22 = 67;
constexpr uint8_t kList2A22 = 3;
constexpr uint32_t kList1A25 = 0x464646u;
constexpr uint32_t kList2A25 = 0x060606u;

class PictureQualityTargetsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.Ready()) << "the card's tab shows its screen"; }

    // The cards as they come, before the program first meets them (it keeps a card
    // on the gamma it stored at first sight): their versions, and their gamma in
    // their own list's codes.
    static void CardsAsTheyCome(const std::vector<sim::SimulatedReceiverCard*>& boxes)
    {
        const uint8_t versions[3] = {1, 1, 2};
        const uint8_t codes[3] = {kList1A22, kList1A22, kList2A22};
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->SetInfoByte(ledcard::kInfoFirmwareVersion + 1, versions[i]);
            for (int c = 1; c <= 3; ++c)
                boxes[i]->SetInfoByte(c, codes[i]);
        }
    }

    QTableView& Grid() { return *program.Screen().findChild<QTableView*>(QStringLiteral("MCBViewGridCtrl")); }
    QString Cell(int row, int column) { return Grid().model()->index(row, column - 1).data().toString(); }
    QPoint At(int row, int column)
    {
        const QModelIndex index = Grid().model()->index(row, column - 1);
        Grid().scrollTo(index);
        return Grid().visualRect(index).center();
    }
    // A click on the first cell and a shift-click on the last, as a user selects a
    // run of cells of one column; then a right click on the last and the menu entry.
    void SelectAndChoose(int firstRow, int lastRow, int column, const QString& entry)
    {
        useraction::Click(*Grid().viewport(), QPointF(At(firstRow, column)), Qt::LeftButton);
        const QPointF last(At(lastRow, column));
        const QPointF global = Grid().viewport()->mapToGlobal(last);
        QMouseEvent press(QEvent::MouseButtonPress, last, global, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(Grid().viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, last, global, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(Grid().viewport(), &release);
        useraction::ChooseInNextMenu({entry});
        useraction::RightClickCell(Grid(), lastRow, column);
    }
    // The gamma popup opened by the next command: A 2.5 for all three colours (they
    // follow red), applied, the read-back check declined, closed.
    void ApplyA25WhenTheGammaPopupOpens(bool& opened)
    {
        useraction::WhenModalIs<CGAMAddjustCtrl>([&](CGAMAddjustCtrl& popup) {
            opened = true;
            popup.ValueBox(0)->setCurrentIndex(popup.ValueBox(0)->findText(QStringLiteral("2.5")));
            useraction::WhenModalIs<QMessageBox>([](QMessageBox& question) { useraction::ClickButton(question, "No"); });
            useraction::ClickButton(popup, QStringLiteral("Ok"));
            useraction::ClickButton(popup, QStringLiteral("Cancel"));
        });
    }
    // Waits until detection has met every box's card and the grid shows its gamma.
    bool GridShowsGamma(const QString& text)
    {
        return EventuallyTrue([&] {
            for (int row = 0; row < 3; ++row)
                if (Cell(row, boxgrid::kColumnGamma) != text)
                    return false;
            return true;
        });
    }
    // The three codes of the card's gamma register.
    uint32_t Gamma(int box)
    {
        return program.Boxes()[static_cast<size_t>(box)]->Register32(ledcard::kRegisterPage) & 0xFFFFFFu;
    }
    uint32_t Brightness(int box)
    {
        return program.Boxes()[static_cast<size_t>(box)]->Register32(ledcard::kRegisterBrightness);
    }

    ControllerProgram program{"en-us", 1, {}, &CardsAsTheyCome};
};

}  // namespace

TEST_F(PictureQualityTargetsTest, EachCardsCodesAreReadThroughItsOwnList)
{
    ASSERT_TRUE(GridShowsGamma(QStringLiteral("A2.2,A2.2,A2.2")))
        << "codes 67 of list 1 and 3 of list 2 are both A 2.2; the third row reads "
        << Cell(2, boxgrid::kColumnGamma).toStdString();
    // What the user sees: the three gamma cells are drawn alike, and with text.
    const QImage picture = Grid().viewport()->grab().toImage();
    const QRect first = Grid().visualRect(Grid().model()->index(0, boxgrid::kColumnGamma - 1));
    const QRect third = Grid().visualRect(Grid().model()->index(2, boxgrid::kColumnGamma - 1));
    ASSERT_EQ(first.size(), third.size());
    const QImage firstCell = picture.copy(first.adjusted(1, 1, -1, -1));
    EXPECT_EQ(firstCell, picture.copy(third.adjusted(1, 1, -1, -1))) << "the version 2 card's cell reads as the others";
    int dark = 0;
    for (int y = 0; y < firstCell.height(); ++y)
        for (int x = 0; x < firstCell.width(); ++x)
            dark += qGray(firstCell.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 10) << "the cell shows its text";
}

TEST_F(PictureQualityTargetsTest, GammaOfCardsOfTwoVersionsIsRefusedAndOfOneVersionWritesOnlyThem)
{
    ASSERT_TRUE(GridShowsGamma(QStringLiteral("A2.2,A2.2,A2.2")));
    const QString command = QStringLiteral("Adjust GMA");

    // The second and third boxes: versions 1 and 2.
    QString text, title;
    useraction::WhenModalIs<QMessageBox>([&](QMessageBox& box) {
        text = box.text();
        title = box.windowTitle();
        useraction::ClickButton(box, QStringLiteral("OK"));
    });
    // A popup that opened all the same is noted and closed, during this step only.
    auto refusing = std::make_shared<bool>(true);
    auto openedAnyway = std::make_shared<bool>(false);
    useraction::WhenModalIs(
        [refusing](QWidget* modal) -> QWidget* { return *refusing ? qobject_cast<CGAMAddjustCtrl*>(modal) : nullptr; },
        [openedAnyway](QWidget& popup) {
            *openedAnyway = true;
            static_cast<CGAMAddjustCtrl&>(popup).reject();
        });
    SelectAndChoose(1, 2, boxgrid::kColumnGamma, command);
    *refusing = false;
    EXPECT_EQ(text, QStringLiteral("Edition inconsistent"));
    EXPECT_EQ(title, QStringLiteral("Prompt"));
    EXPECT_FALSE(*openedAnyway) << "the popup does not open";
    EXPECT_EQ(Gamma(1), 0x434343u);
    EXPECT_EQ(Gamma(2), 0x030303u);

    // The first two boxes, both of version 1: only they take A 2.5.
    bool opened = false;
    ApplyA25WhenTheGammaPopupOpens(opened);
    SelectAndChoose(0, 1, boxgrid::kColumnGamma, command);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Gamma(0), kList1A25);
    EXPECT_EQ(Gamma(1), kList1A25);
    EXPECT_EQ(Gamma(2), 0x030303u) << "the third box was not selected";

    // The third alone: A 2.5 in its own list's code.
    opened = false;
    ApplyA25WhenTheGammaPopupOpens(opened);
    SelectAndChoose(2, 2, boxgrid::kColumnGamma, command);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Gamma(2), kList2A25) << "list 2's code for A 2.5";
    EXPECT_EQ(Gamma(0), kList1A25);
    EXPECT_TRUE(GridShowsGamma(QStringLiteral("A2.5,A2.5,A2.5")));
}

TEST_F(PictureQualityTargetsTest, BrightnessOfTheSelectedCardsOnly)
{
    ASSERT_TRUE(GridShowsGamma(QStringLiteral("A2.2,A2.2,A2.2")));
    const uint32_t untouched = Brightness(0);
    bool opened = false;
    useraction::WhenModalIs<CLUMAddjustCtrl>([&](CLUMAddjustCtrl& popup) {
        opened = true;
        popup.Slider(0)->setValue(64);  // synchronised: the three colours follow
        popup.ApplyButton()->click();
        useraction::ClickButton(popup, QStringLiteral("Cancel"));
    });
    SelectAndChoose(1, 2, boxgrid::kColumnBrightness, QStringLiteral("Adjust brightness"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(Brightness(1), 0xFF404040u) << "64, 64, 64 in the second box's card";
    EXPECT_EQ(Brightness(2), 0xFF404040u) << "and the third's";
    EXPECT_EQ(Brightness(0), untouched) << "the first box was not selected";
}
