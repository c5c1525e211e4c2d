// The physical-screen property panel without its window: how the management
// dialog fills it, the counts per port and screen, the choices that make the box
// grid list other boxes, and the dialog items.

#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "support/LanguageFileTexts.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using Model = PhysicsScreenPropertyModel;

// The texts of the shipped language file of `suffix` ("en-us", ...); a missing key
// stands as itself, as it would on screen.
PhysicsScreenPropertyTexts ShippedTexts(const char* suffix)
{
    // For "en-us" this gives Modules/Halvern/Halvern_en-us.lang below the data directory.
    const std::filesystem::path file =
        std::filesystem::path(HALVERN_DATA_DIR) / "Modules" / "Halvern" / (std::string("Halvern_") + suffix + ".lang");
    // The returned function holds the map through a shared pointer, so copies of it use one map
    // that lives as long as the last copy.
    auto texts = std::make_shared<std::map<std::wstring, std::wstring>>(testsupport::ReadLanguageFileTexts(file.string()));
    return [texts](const wchar_t* key) {
        const auto found = texts->find(key);
        return found == texts->end() ? std::wstring(key) : found->second;
    };
}

// Records what the panel asks of its surroundings, so the tests can check calls without any dialog
// opening.
class RecordedPartner final : public IPhysicsScreenPropertyPartner {
public:
    bool ShowBoxesInGrid(int screenNumber, int port) override
    {
        // Stored as port first, the reverse of the parameter order. A recorded {0, 2} is therefore
        // screen 2 on port 0.
        shown.emplace_back(port, screenNumber);
        return true;
    }
    bool AdjustBrightness(std::wstring& text) override
    {
        ++brightness;
        // The text is set in either case; applyBrightness only decides whether the adjustment is
        // reported as accepted.
        text = L"50%,60%,70%";
        return applyBrightness;
    }
    void AdjustGamma() override { ++gamma; }
    void AdjustOffsets() override { ++offsets; }
    // An empty path means the operator cancelled the file choice.
    std::wstring ChooseBoxNumberFile() override { return file; }
    void ImportBoxSerialNumbers(bool main, const std::wstring& path) override { imports.emplace_back(main, path); }

    std::vector<std::pair<int, int>> shown;  // port, screen
    int brightness = 0, gamma = 0, offsets = 0;
    bool applyBrightness = true;
    std::wstring file;
    std::vector<std::pair<bool, std::wstring>> imports;
};

class PhysicsScreenPropertyTest : public ::testing::Test {
protected:
    // Port 0: screens 1 (3 boxes, 12 modules) and 2 (2, 8); port 1: screen 1 (4, 16).
    void FillLoadedScreen()
    {
        model.ClearPortBoxItems();
        // The module count comes before the box count: 12 modules in 3 boxes. The flag shows up as
        // M or S in the screen's text, so this one reads P0_M_Front_1.
        model.AddPortBoxItem(0, true, 1, 12, 3, L"Front");
        model.AddPortBoxItem(0, true, 2, 8, 2, L"Side");
        model.AddPortBoxItem(1, false, 1, 16, 4, L"Back");
        // A value of 1 gives the panel with a screen. The tests that pass 0 get it without one,
        // with the screen items hidden and the offsets disabled.
        model.ResetPortBoxItems(1);
        model.SetScreenCount(3);
    }
    // The result of Find is used unchecked, here and in ItemOf, so the id must belong to an item
    // of the model.
    std::wstring Value(int id) const { return model.Items().Find(id)->value; }
    const PropertyGridItem& ItemOf(int id) const { return *model.Items().Find(id); }

    // Declared before the model, which is given its address. Members are built in this order and
    // destroyed in reverse, so the partner outlives the model.
    RecordedPartner partner;
    Model model{&partner, ShippedTexts("en-us")};
};

}  // namespace

// Every group, label, description and choice is a text of the program's language:
// none is a key without its text, and the Chinese programs show Chinese lines.
TEST(PhysicsScreenPropertyTextsTest, EveryLineIsInTheProgramsLanguage)
{
    // A few lines per language are compared word for word; the loops below check the remaining
    // labels and descriptions only for leftover keys and empty descriptions.
    const struct {
        const char* language;
        const wchar_t* group;
        const wchar_t* boxCount;
        const wchar_t* allBoxes;
        const wchar_t* brightness;
    } rows[] = {
        {"en-us", L"large-screen information", L"Number of box", L"All access point box", L"Brightness adjustment"},
        {"zh-cn", L"大屏信息", L"箱体数量", L"所有网口箱体", L"亮度调节"},
        {"zh-tw", L"大屏資訊", L"箱體數量", L"所有網口箱體", L"亮度調節"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        RecordedPartner partner;
        const Model model(&partner, ShippedTexts(row.language));
        const auto& groups = model.Items().Groups();
        // Fatal, because groups[0] is read on the next line.
        ASSERT_EQ(groups.size(), 3u);
        EXPECT_EQ(groups[0].label, row.group);
        EXPECT_EQ(model.Items().Find(Model::kBoxCount)->label, row.boxCount);
        EXPECT_EQ(model.Items().Find(Model::kPortChoice)->options.front(), row.allBoxes);
        EXPECT_EQ(model.Items().Find(Model::kBrightness)->label, row.brightness);
        for (const PropertyGridGroup& group : groups) {
            // With start position 0, rfind can match only at the very beginning, so npos means the
            // label does not start with IDS_. A key without a text comes back as itself from
            // ShippedTexts and is caught here.
            EXPECT_EQ(group.label.rfind(L"IDS_", 0), std::wstring::npos) << "a key without its text";
            for (const PropertyGridItem& item : group.items) {
                EXPECT_EQ(item.label.rfind(L"IDS_", 0), std::wstring::npos) << item.id;
                // Checked separately, because an empty description would pass the prefix check
                // below.
                EXPECT_FALSE(item.description.empty()) << item.id;
                EXPECT_EQ(item.description.rfind(L"IDS_", 0), std::wstring::npos) << item.id;
            }
        }
    }
}

TEST_F(PhysicsScreenPropertyTest, FilledAfterADriverLoad)
{
    // The outer bytes 0x99 and 0x77 are not shown. The others are written without padding as 1,
    // 2A, 0, FF, B and C0, which joined give 12A0FFBC0; a zero byte still yields one digit.
    const uint8_t id[8] = {0x99, 0x01, 0x2A, 0x00, 0xFF, 0x0B, 0xC0, 0x77};
    model.SetScreenName(L"Stage");
    model.SetDeviceId(id);
    // The rate is given in hundredths: 5994 is shown as 59.94, and GetVgaParameters returns it as
    // 59.
    model.SetRefreshRate(5994);
    model.SetResolution(1920, 1080);
    FillLoadedScreen();
    // The row offset 5 is the third argument, between the two ports' values, but comes last in the
    // displayed text.
    model.SetOffsets(10, 20, 5, -3, 7);
    EXPECT_EQ(Value(Model::kScreenName), L"Stage");
    EXPECT_EQ(Value(Model::kDeviceId), L"12A0FFBC0") << "bytes 1-6 without leading zeros";
    EXPECT_EQ(Value(Model::kRefresh), L"59.94");
    EXPECT_EQ(Value(Model::kResolution), L"1920*1080");
    // 3 + 2 + 4 boxes over both ports; the modules below add up as 12 + 8 + 16 = 36.
    EXPECT_EQ(Value(Model::kBoxCount), L"9");
    EXPECT_EQ(Value(Model::kModuleCount), L"36");
    EXPECT_EQ(Value(Model::kScreenCount), L"3");
    EXPECT_EQ(Value(Model::kOffset), L"10,20,-3,7,5") << "P0 X, P0 Y, P1 X, P1 Y, row";
    EXPECT_EQ(ItemOf(Model::kPortChoice).options,
              (std::vector<std::wstring>{L"All access point box", L"P0 connection box", L"P1 connection box"}));
    ASSERT_EQ(model.Groups().size(), 2u);
    ASSERT_EQ(model.Groups()[0].screens.size(), 2u);
    EXPECT_EQ(model.Groups()[0].screens[0].text, L"P0_M_Front_1");
    EXPECT_EQ(model.Groups()[1].screens[0].text, L"P1_S_Back_1");
    int rate = 0, width = 0, height = 0;
    model.GetVgaParameters(rate, width, height);
    EXPECT_EQ(rate, 59) << "truncated";
    EXPECT_EQ(width, 1920);
    EXPECT_TRUE(ItemOf(Model::kOffset).enabled);
    EXPECT_TRUE(ItemOf(Model::kScreenCount).shown);
}

TEST_F(PhysicsScreenPropertyTest, ASecondItemOfAKnownScreenOnlyAddsToTheTotals)
{
    model.ClearPortBoxItems();
    model.AddPortBoxItem(0, true, 1, 12, 3, L"Front");
    // Same port and screen number as the line before, so no second screen entry appears. The
    // port's totals grow to 3 + 1 = 4 boxes and 12 + 4 = 16 modules.
    model.AddPortBoxItem(0, true, 1, 4, 1, L"Front");
    ASSERT_EQ(model.Groups().size(), 1u);
    EXPECT_EQ(model.Groups()[0].screens.size(), 1u);
    EXPECT_EQ(model.Groups()[0].boxes, 4);
    EXPECT_EQ(model.Groups()[0].modules, 16);
}

TEST_F(PhysicsScreenPropertyTest, WithoutAScreenTheBoxCountFollowsLater)
{
    model.ClearPortBoxItems();
    // Without a screen the offsets are disabled and the screen name is hidden, while the device id
    // stays visible.
    model.ResetPortBoxItems(0);
    EXPECT_FALSE(ItemOf(Model::kOffset).enabled);
    EXPECT_FALSE(ItemOf(Model::kScreenName).shown);
    EXPECT_TRUE(ItemOf(Model::kDeviceId).shown);
    ASSERT_EQ(model.Groups().size(), 2u) << "two empty port groups";
    // The count is only kept for now. The item shows 5 once ShowDeferredBoxCount is called.
    model.SetBoxCount(5);
    EXPECT_TRUE(model.BoxCountDeferred());
    EXPECT_NE(Value(Model::kBoxCount), L"5");
    model.ShowDeferredBoxCount();
    EXPECT_EQ(Value(Model::kBoxCount), L"5");
    // The counts of a choice are not shown without a screen, but the grid still lists.
    model.OnPropertyChanged(Model::kPortChoice, L"P0 connection box");
    // -1 in place of a screen number asks for the boxes of all screens on the port.
    EXPECT_EQ(partner.shown.back(), (std::pair<int, int>{0, -1}));
}

TEST_F(PhysicsScreenPropertyTest, ChoosingPortAndScreenListsTheirBoxes)
{
    FillLoadedScreen();
    // The steps build on one another, so their order matters: a screen can be picked only after
    // its port, and turning the screen display off falls back to the whole port chosen earlier.
    struct Step {
        int id;
        std::wstring value;
        std::pair<int, int> listed;  // port, screen
        const wchar_t* boxes;
    } steps[] = {
        {Model::kPortChoice, L"P0 connection box", {0, -1}, L"5"},
        {Model::kScreenShow, L"1", {0, -1}, L"5"},  // no screen chosen yet: nothing listed anew
        {Model::kScreenChoice, L"P0_M_Side_2", {0, 2}, L"2"},
        {Model::kScreenShow, L"0", {0, -1}, L"5"},
        {Model::kPortChoice, L"P1 connection box", {1, -1}, L"4"},
        {Model::kPortChoice, L"All access point box", {-1, -1}, L"9"},
    };
    for (const Step& step : steps) {
        model.OnPropertyChanged(step.id, step.value);
        // Calling back() on an empty vector is undefined, so this stops the test first.
        ASSERT_FALSE(partner.shown.empty());
        // Looks at the last request only. A step that lists nothing anew therefore expects the
        // previous step's pair again.
        EXPECT_EQ(partner.shown.back(), step.listed) << step.id;
        // The count follows the choice: 3 + 2 = 5 for port 0, 2 for its screen Side, 4 for port 1,
        // and 9 for everything.
        EXPECT_EQ(Value(Model::kBoxCount), step.boxes) << step.id;
    }
    // Turning the screen display on offers the screens of the chosen port.
    model.OnPropertyChanged(Model::kPortChoice, L"P0 connection box");
    EXPECT_TRUE(ItemOf(Model::kScreenShow).enabled);
    model.OnPropertyChanged(Model::kScreenShow, L"1");
    EXPECT_TRUE(ItemOf(Model::kScreenChoice).enabled);
    EXPECT_EQ(ItemOf(Model::kScreenChoice).options, (std::vector<std::wstring>{L"P0_M_Front_1", L"P0_M_Side_2"}));
    // Remembered because back() alone could not tell an ignored choice from a repeated request.
    const size_t listed = partner.shown.size();
    model.OnPropertyChanged(Model::kPortChoice, L"no such port");
    EXPECT_EQ(partner.shown.size(), listed) << "an unknown choice does nothing";
}

TEST_F(PhysicsScreenPropertyTest, DialogItemsActOnlyWhenTheirButtonWasPressed)
{
    FillLoadedScreen();
    model.OnPropertyChanged(Model::kBrightness, L"");
    EXPECT_EQ(partner.brightness, 0);
    // Set by hand, as no grid widget is involved here. Without the flag the same change notice
    // leaves the partner alone.
    model.Items().Find(Model::kBrightness)->clicked = true;
    model.OnPropertyChanged(Model::kBrightness, L"");
    EXPECT_EQ(partner.brightness, 1);
    // The text the partner filled in becomes the item's value, since it reported the adjustment as
    // accepted.
    EXPECT_EQ(Value(Model::kBrightness), L"50%,60%,70%");
    // Clearing the flag keeps a later change notice from opening the dialog a second time.
    EXPECT_FALSE(ItemOf(Model::kBrightness).clicked) << "the click is used up";

    model.Items().Find(Model::kOffset)->clicked = true;
    model.OnPropertyChanged(Model::kOffset, L"");
    EXPECT_EQ(partner.offsets, 1);

    partner.file.clear();
    model.Items().Find(Model::kP0BoxFile)->clicked = true;
    model.OnPropertyChanged(Model::kP0BoxFile, L"");
    EXPECT_TRUE(partner.imports.empty()) << "cancelled";
    partner.file = L"/lists/p1.SNL";
    model.Items().Find(Model::kP1BoxFile)->clicked = true;
    model.OnPropertyChanged(Model::kP1BoxFile, L"");
    ASSERT_EQ(partner.imports.size(), 1u);
    EXPECT_FALSE(partner.imports[0].first) << "port 1 is the secondary list";
    EXPECT_EQ(Value(Model::kP1BoxFile), L"/lists/p1.SNL");

    model.ResetPortBoxItems(0);
    model.Items().Find(Model::kOffset)->clicked = true;
    model.OnPropertyChanged(Model::kOffset, L"");
    // Still the one call from before the reset: a set click flag does not get past the lack of a
    // screen.
    EXPECT_EQ(partner.offsets, 1) << "no offsets without a screen";
}

// The grid widget over the panel's items: what it shows and what a change in it does.
#include "Halvern/ui/PropertyGridWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QToolButton>
#include <QTreeWidget>

// Follows an edit all the way round: editor, change handler, model, partner, and back into the
// grid's rows.
TEST_F(PhysicsScreenPropertyTest, TheGridWidgetShowsAndReportsChanges)
{
    FillLoadedScreen();
    // The grid works on the model's own items, so the model has to outlive it. Here it does, being
    // a member of the fixture.
    PropertyGridWidget grid(model.Items());
    grid.SetChangeHandler([this](int id, const std::wstring& value) { model.OnPropertyChanged(id, value); });
    EXPECT_EQ(grid.Tree()->topLevelItemCount(), 3);
    ASSERT_NE(grid.Row(Model::kBoxCount), nullptr);
    EXPECT_EQ(grid.Row(Model::kBoxCount)->text(1), QStringLiteral("9"));
    EXPECT_TRUE(grid.Row(Model::kScreenName)->isDisabled());

    auto* ports = qobject_cast<QComboBox*>(grid.Editor(Model::kPortChoice));
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(ports->count(), 3);
    // Picks the entry with this text, which must match an option exactly. The handler runs within
    // this call, so the partner's list can be checked before any events are processed.
    ports->setCurrentText(QStringLiteral("P1 connection box"));
    EXPECT_EQ(partner.shown.back(), (std::pair<int, int>{1, -1}));
    // The rows are refreshed through a posted event, and no event loop runs here. Without this
    // call the box count would still read 9.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(grid.Row(Model::kBoxCount)->text(1), QStringLiteral("4")) << "refreshed after the change";
    auto* show = qobject_cast<QCheckBox*>(grid.Editor(Model::kScreenShow));
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->isEnabled());

    QWidget* brightness = grid.Editor(Model::kBrightness);
    ASSERT_NE(brightness, nullptr);
    // Found by its object name, so renaming the button in the widget makes this lookup return
    // null.
    auto* button = brightness->findChild<QToolButton*>(QStringLiteral("dialogButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(partner.brightness, 1);

    model.ResetPortBoxItems(0);
    // The model was changed directly rather than through an editor, so the grid is told to reread
    // it.
    grid.Refresh();
    EXPECT_TRUE(grid.Row(Model::kScreenName)->isHidden());
}

// Every name stands in full in the name column, whatever the window's width, and
// the widget asks for room for its values beside them.
TEST_F(PhysicsScreenPropertyTest, TheNameColumnShowsEveryLabelInFull)
{
    FillLoadedScreen();
    PropertyGridWidget grid(model.Items());
    // Deliberately narrow, so that long labels would be cut if the name column merely shared out
    // the window's width.
    grid.resize(210, 400);
    grid.show();
    // Lets the shown widget finish its layout before row positions and column widths are measured.
    QCoreApplication::processEvents();
    QTreeWidget* tree = grid.Tree();
    const QFontMetrics metrics(tree->font());
    int shown = 0;
    for (int id : {Model::kScreenName, Model::kDeviceId, Model::kBoxCount, Model::kModuleCount, Model::kPortChoice,
                   Model::kBrightness, Model::kP0BoxFile, Model::kResolution, Model::kRefresh}) {
        QTreeWidgetItem* row = grid.Row(id);
        ASSERT_NE(row, nullptr) << id;
        if (row->isHidden())
            continue;
        ++shown;
        // The text starts where the row's indentation ends and keeps a margin of 3 on each side.
        const int start = tree->visualItemRect(row).left();
        // The 6 is the margin of 3 on both sides. A label 100 wide that starts at 20 needs a
        // column of at least 126.
        EXPECT_LE(start + 6 + metrics.horizontalAdvance(row->text(0)), tree->columnWidth(0))
            << row->text(0).toStdString() << " is cut";
    }
    // Hidden rows are skipped above, so this keeps the test from passing with hardly anything
    // measured. At most one of the nine may be hidden.
    EXPECT_GE(shown, 8);
    EXPECT_GE(grid.sizeHint().width(), tree->columnWidth(0) + PropertyGridWidget::kValueWidth);
}
