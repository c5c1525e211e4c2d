// The shared property grid: its row model (ids found in sub-rows, unique options,
// typed values, the checks of an edit before the owner hears of it, an owner that
// rebuilds the rows from inside its own callback) and its Qt view (editing through
// the in-place editors, buttons delivered after the click, refusals shown).

#include "common/gui/LogFontToQFont.h"
#include "common/widgets/PropertyGridModel.h"
#include "common/widgets/PropertyGridView.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace propgrid;

// A grid of one group: a number row (1), a list-only option row (2), a typed option
// row (4), a disabled number row (8), a button row (16) and a number row of 0 to
// 65535 (32).
struct SampleGrid {
    SampleGrid()
    {
        auto group = PropertyRow::Group(L"Play");
        group->AddSubRow(PropertyRow::Number(L"Count", 5, 1));
        auto mode = PropertyRow::Text(L"Mode", L"Order", 2, false);
        for (const wchar_t* option : {L"Order", L"Loop", L"Order", L"Timing"})
            mode->AddOption(option);
        group->AddSubRow(std::move(mode));
        auto effect = PropertyRow::Text(L"Exit effect", L"random", 4, true);
        effect->AddOption(L"random");
        group->AddSubRow(std::move(effect));
        auto off = PropertyRow::Number(L"Speed", 100, 8);
        off->Enable(false);
        group->AddSubRow(std::move(off));
        group->AddSubRow(PropertyRow::Button(L"Edit", L"", 16));
        auto time = PropertyRow::Number(L"Stay time", 50, 32);
        time->SetRange(0, 65535);
        group->AddSubRow(std::move(time));
        model.AddGroup(std::move(group));
        model.onEdited = [this](PropertyRow& row) { edited.push_back(row.Id()); };
    }

    PropertyRow& Row(uint32_t id)
    {
        PropertyRow* row = model.FindById(id);
        EXPECT_NE(row, nullptr) << "row " << id;
        return *row;
    }

    PropertyGridModel model;
    std::vector<uint32_t> edited;
};

class GridFixture : public ::testing::Test, public SampleGrid {};

TEST_F(GridFixture, RowsAreFoundByIdInsideGroupsAndOptionsAreOfferedOnce)
{
    EXPECT_EQ(model.FindById(0), nullptr) << "groups and display rows carry id 0 and are never found";
    EXPECT_EQ(model.FindById(64), nullptr);
    EXPECT_EQ(Row(4).Label(), L"Exit effect");
    EXPECT_EQ(Row(4).Parent(), model.Groups().front().get());
    EXPECT_EQ(Row(2).Options(), (std::vector<std::wstring>{L"Order", L"Loop", L"Timing"}));
    // Values keep their types: a value of another type is ignored.
    Row(1).SetValue(std::wstring(L"7"));
    EXPECT_EQ(Row(1).NumberValue(), 5);
    LOGFONTW font{};
    font.lfHeight = -13;
    SetFaceName(font, L"Arial");
    auto fontRow = PropertyRow::Font(L"Font", font, 64);
    EXPECT_EQ(fontRow->FontValue(), font);
    EXPECT_EQ(fontRow->DisplayText(), L"Arial, 10");
    EXPECT_EQ(PropertyRow::Colour(L"Colour", 0xFF0000FF, 32)->DisplayText(), L"255, 0, 0")
        << "the byte above blue carries no colour";
}

TEST_F(GridFixture, AnEditIsCheckedBeforeTheOwnerHearsOfIt)
{
    struct Case {
        const char* name;
        uint32_t row;
        std::wstring typed;
        bool accepted;
        std::wstring shownAfter;
        std::wstring reason;  // empty when accepted
    };
    const GridMessages messages;
    const Case cases[] = {
        {"a whole number", 1, L" -12 ", true, L"-12", L""},
        {"text in a number row", 1, L"12abc", false, L"5", messages.notANumber},
        {"an empty number", 1, L"", false, L"5", messages.notANumber},
        {"a lone sign", 1, L"-", false, L"5", messages.notANumber},
        {"beyond 32 bits", 1, L"2147483648", false, L"5", messages.outOfRange},
        {"far beyond 64 bits", 1, L"99999999999999999999999", false, L"5", messages.outOfRange},
        {"the smallest 32-bit number", 1, L"-2147483648", true, L"-2147483648", L""},
        {"an offered option", 2, L"Loop", true, L"Loop", L""},
        {"an option of another case", 2, L"loop", false, L"Order", messages.notAnOption},
        {"any text where typing is allowed", 4, L"sideways", true, L"sideways", L""},
        {"a disabled row", 8, L"50", false, L"100", messages.disabled},
        {"the top of a row's range", 32, L"65535", true, L"65535", L""},
        {"the bottom of a row's range", 32, L"0", true, L"0", L""},
        {"above a row's range", 32, L"65536", false, L"50", L"Only 0 to 65535 can be stored"},
        {"below a row's range", 32, L"-1", false, L"50", L"Only 0 to 65535 can be stored"},
    };
    for (const Case& c : cases) {
        SampleGrid fresh;
        PropertyRow& row = fresh.Row(c.row);
        EXPECT_EQ(fresh.model.CommitText(row, c.typed), c.accepted) << c.name;
        EXPECT_EQ(row.DisplayText(), c.shownAfter) << c.name;
        EXPECT_EQ(row.Refusal(), c.reason) << c.name;
        EXPECT_EQ(fresh.edited, c.accepted ? std::vector<uint32_t>{c.row} : std::vector<uint32_t>{}) << c.name;
    }
}

TEST_F(GridFixture, TheOwnerMayRebuildTheRowsFromInsideItsCallback)
{
    int rebuilds = 0;
    model.onEdited = [&](PropertyRow& row) {
        model.RemoveAll();
        auto group = PropertyRow::Group(L"New");
        group->AddSubRow(PropertyRow::Number(L"Count", 1, 1));
        model.AddGroup(std::move(group));
        ++rebuilds;
        // The edited row has left the grid but is still the row it was: the grid and
        // the owner may read it until the callback returns.
        EXPECT_FALSE(model.Contains(&row));
        EXPECT_EQ(row.Label(), L"Mode");
        EXPECT_EQ(row.TextValue(), L"Loop");
    };
    PropertyRow& mode = Row(2);
    EXPECT_TRUE(model.CommitText(mode, L"Loop"));
    EXPECT_EQ(rebuilds, 1);
    ASSERT_EQ(model.Groups().size(), 1u);
    EXPECT_EQ(model.Groups().front()->Label(), L"New");
    // The stale row is refused, not used.
    PropertyRow* stale = &mode;
    EXPECT_FALSE(model.Contains(stale));
}

// The view over the same rows, with an editor opened the way a user opens it.
class GridViewFixture : public GridFixture {
protected:
    GridViewFixture() : view(model)
    {
        view.resize(300, 400);
        view.show();
        view.Flush();
    }

    // Opens the value cell of the row, types `text` and presses Enter.
    void Type(uint32_t id, const QString& text)
    {
        QTreeWidgetItem* item = view.ItemOf(id);
        ASSERT_NE(item, nullptr) << "row " << id;
        view.Tree()->setCurrentItem(item, 1);
        view.Tree()->editItem(item, 1);
        QWidget* editor = view.Tree()->findChild<QLineEdit*>();
        if (auto* combo = view.Tree()->findChild<QComboBox*>()) {
            editor = combo;
            if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(combo->findText(text));
        } else {
            ASSERT_NE(editor, nullptr) << "no in-place editor for row " << id;
            static_cast<QLineEdit*>(editor)->setText(text);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
        // The closed editor goes now, so that the next edit finds only its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString Shown(uint32_t id) { return view.ItemOf(id) ? view.ItemOf(id)->text(1) : QString(); }

    PropertyGridView view;
};

TEST_F(GridViewFixture, TypedTextReachesTheRowsAndARefusalIsShownInTheRow)
{
    EXPECT_EQ(Shown(1), QStringLiteral("5"));
    Type(1, QStringLiteral("42"));
    EXPECT_EQ(Row(1).NumberValue(), 42);
    EXPECT_EQ(Shown(1), QStringLiteral("42"));
    Type(2, QStringLiteral("Timing"));
    EXPECT_EQ(Row(2).TextValue(), L"Timing");
    EXPECT_EQ(edited, (std::vector<uint32_t>{1, 2}));

    Type(1, QStringLiteral("forty"));
    EXPECT_EQ(Row(1).NumberValue(), 42) << "nothing changed";
    EXPECT_EQ(Shown(1), QStringLiteral("42"));
    EXPECT_EQ(view.ItemOf(1)->foreground(1).color(), QColor(Qt::red));
    EXPECT_EQ(view.ItemOf(1)->toolTip(1).toStdWString(), GridMessages().notANumber);
    EXPECT_TRUE(view.Description()->text().contains(QString::fromStdWString(GridMessages().notANumber)));
    EXPECT_EQ(edited.size(), 2u) << "the owner heard nothing of the refused edit";

    EXPECT_EQ(view.Tree()->itemDelegate()->createEditor(view.Tree(), {}, view.Tree()->indexFromItem(view.ItemOf(8), 1)),
              nullptr)
        << "a disabled row opens no editor";
}

TEST_F(GridViewFixture, AnOwnerThatRebuildsWhileTheEditorIsOpenLosesNothing)
{
    model.onEdited = [&](PropertyRow&) {
        model.RemoveAll();
        auto group = PropertyRow::Group(L"Rebuilt");
        group->AddSubRow(PropertyRow::Number(L"Count", 99, 1));
        model.AddGroup(std::move(group));
    };
    Type(2, QStringLiteral("Loop"));
    view.Flush();
    ASSERT_EQ(view.Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(view.Tree()->topLevelItem(0)->text(0), QStringLiteral("Rebuilt"));
    EXPECT_EQ(Shown(1), QStringLiteral("99"));
    EXPECT_EQ(view.ItemOf(2), nullptr);
}

TEST_F(GridViewFixture, AButtonPressReachesTheOwnerAfterTheClick)
{
    std::vector<uint32_t> pressed;
    model.onButton = [&](PropertyRow& row) { pressed.push_back(row.Id()); };
    auto* button = qobject_cast<QToolButton*>(view.ButtonOf(16));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(view.ButtonOf(1), nullptr) << "a number row has no button";
    button->click();
    EXPECT_TRUE(pressed.empty()) << "delivered after the click has been handled";
    QApplication::processEvents();
    EXPECT_EQ(pressed, (std::vector<uint32_t>{16}));

    // A press queued before the rows were replaced does not reach a row of the new set.
    button->click();
    model.RemoveAll();
    QApplication::processEvents();
    EXPECT_EQ(pressed.size(), 1u);
}

// The font row's chooser hands back a Qt font: the record it makes keeps what the user
// did not change and takes what the user changed.
TEST(FontRecordTest, AQtFontBecomesAFontRecordAgain)
{
    LOGFONTW stored{};
    stored.lfHeight = -13;  // 9 pixels as points: not exactly invertible
    stored.lfWeight = 400;
    stored.lfCharSet = 134;
    SetFaceName(stored, L"Microsoft Sans Serif");
    EXPECT_EQ(QFontToLogFont(LogFontToQFont(&stored), stored), stored) << "an unchanged font keeps its record";

    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPixelSize(18);
    chosen.setBold(true);
    chosen.setItalic(true);
    const LOGFONTW made = QFontToLogFont(chosen, stored);
    EXPECT_EQ(GetFaceName(made), L"DejaVu Sans");
    EXPECT_EQ(made.lfHeight, -24);
    EXPECT_EQ(made.lfWeight, 700);
    EXPECT_EQ(made.lfItalic, 1);
    EXPECT_EQ(made.lfCharSet, 134) << "what a Qt font does not say is kept";
    EXPECT_EQ(LogFontToQFont(&made).pixelSize(), 18) << "and it reads back as the chosen size";
}

}  // namespace
