// The skin's element positions and its customisation file.

#include "Ostrelle/skin/SkinCustomization.h"
#include "Ostrelle/skin/SkinModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace ostrelle;

TEST(SkinModel, ElementsFollowTheWindowSizeByTheirAnchor)
{
    // The width is left at 0 because the tab anchor works out the bar's width from the window
    // width and uses only the bar's left end from here.
    const QRect tabBar(152, 30, 0, 28);
    // W and H are the window size. A right or bottom anchor adds the negative offset to it: 490 -
    // 29 = 461 across, 390 - 40 = 350 down. With the tab anchor a positive x is absolute and a
    // negative one counts from the bar's end: at 800 the bar is 632 wide, and 152 + 632 - 80 + 1 =
    // 705.
    struct Case {
        const char* name;
        Anchor anchor;
        int x, y;
        int W, H;
        QPoint expected;
    } cases[] = {
        {"close button from the right edge", Anchor::TopRight, -29, 4, 490, 390, {461, 4}},
        {"close button at another width", Anchor::TopRight, -29, 4, 1000, 390, {971, 4}},
        {"back button absolute", Anchor::TopLeft, 10, 31, 1000, 700, {10, 31}},
        {"play button from the bottom", Anchor::BottomLeft, 9, -40, 490, 390, {9, 350}},
        {"play button, compact", Anchor::BottomLeft, 9, -40, 490, 95, {9, 55}},
        {"sound button from the bottom right", Anchor::BottomRight, -103, -28, 490, 390, {387, 362}},
        {"first tab absolute", Anchor::Tab, 162, 31, 490, 390, {162, 31}},
        // The bar is 490 - 152 - 16 = 322 wide: 152 + 322 - 80 + 1.
        {"screen tab from the tab bar's end", Anchor::Tab, -80, 31, 490, 390, {395, 31}},
        {"screen tab at width 800", Anchor::Tab, -80, 31, 800, 390, {705, 31}},
    };
    for (const Case& c : cases) {
        SkinButton button;
        button.anchor = c.anchor;
        button.x = c.x;
        button.y = c.y;
        EXPECT_EQ(AnchoredPosition(button, c.W, c.H, tabBar), c.expected) << c.name;
    }
    // The sign picks the edge: 160 is used as it stands, -109 becomes 490 - 109 = 381.
    EXPECT_EQ(SeparatorX(160, 490), 160);
    EXPECT_EQ(SeparatorX(-109, 490), 381);
}

TEST(SkinModel, DecimalValuesReadLikeTheCLibrary)
{
    // Leading white space and one sign are accepted, and reading stops at the first character that
    // is not a digit. Text without digits gives 0, so a caller cannot tell it from a real 0.
    const struct {
        const wchar_t* text;
        long value;
    } cases[] = {{L"115", 115}, {L"  42abc", 42}, {L"-7", -7}, {L"+9", 9}, {L"abc", 0}, {L"", 0}, {L"\t\n12 3", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadSkinDecimal(c.text), c.value) << std::wstring(c.text).size();
}

// Gives each test its own folder and loads small files into a customisation filled with markers,
// so a value the loader left alone can be told from one it wrote.
class SkinFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder name, so tests of this fixture do not overwrite
        // each other's skin.xml.
        m_folder = std::filesystem::temp_directory_path() /
                   ("skin_xml_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Reads a file holding `client` inside the root into a customisation whose
    // values are all set to markers first.
    SkinCustomization Read(const std::string& client, const char* root = "skincustomize")
    {
        const auto path = m_folder / "skin.xml";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is loaded.
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" << root << "><client>" << client
                            << "</client></" << root << ">\n";
        SkinCustomization skin = Markers();
        LoadSkinCustomization(path.wstring(), skin);
        return skin;
    }
    // The values are unlike those the test files produce. A bold of 7, for instance, cannot be
    // mistaken for the 0 or 1 that reading gives.
    static SkinCustomization Markers()
    {
        SkinCustomization skin;
        for (SkinLabel* label : {&skin.label1, &skin.label2}) {
            label->text = L"old text";
            label->font = L"Old Font";
            label->size = 99;
            label->bold = 7;
            label->color1 = QColor(1, 2, 3);
            label->color2 = QColor(4, 5, 6);
            label->drawmode = 2;
        }
        skin.background.color1 = 0x123456;
        return skin;
    }

    std::filesystem::path m_folder;
};

TEST_F(SkinFileTest, TheShippedLayoutIsReadIntoBothLabelsAndTheBackground)
{
    const SkinCustomization skin = Read(
        "<label1><text>Z  V     V</text><font>Arial</font><size>115</size><bold>true</bold>"
        "<color1>10066329</color1><color2>6710886</color2><drawmode>1</drawmode></label1>"
        "<label2><text></text><font>Arial</font><size>105</size><bold>true</bold>"
        "<color1>10066329</color1><color2>6710886</color2><drawmode>1</drawmode></label2>"
        "<background><usecolor>true</usecolor><color1>0</color1><color2>0</color2><drawmode>0</drawmode></background>");
    EXPECT_EQ(skin.label1.text, L"Z  V     V");
    EXPECT_EQ(skin.label1.font, L"Arial");
    // The file holds sizes in tenths: 115 is 11.5.
    EXPECT_FLOAT_EQ(skin.label1.size, 11.5f);
    EXPECT_EQ(skin.label1.bold, 1);
    // 10066329 is 0x999999, three bytes of 153, and 6710886 is 0x666666, three bytes of 102.
    EXPECT_EQ(skin.label1.color1, QColor(153, 153, 153));
    EXPECT_EQ(skin.label1.color2, QColor(102, 102, 102));
    EXPECT_EQ(skin.label1.drawmode, 1);
    // An empty element counts as present and clears the old text, whereas a missing one would keep
    // it.
    EXPECT_EQ(skin.label2.text, L"");
    EXPECT_FLOAT_EQ(skin.label2.size, 10.5f);
    EXPECT_EQ(skin.background.color1, 0u);
}

TEST_F(SkinFileTest, ChildrenAreFoundOnlyInTheOrderTheyAreAskedFor)
{
    // font before text: text is read, the font is skipped and keeps its value.
    const SkinCustomization skin = Read("<label1><font>Courier</font><text>T</text><size>80</size></label1>");
    EXPECT_EQ(skin.label1.text, L"T");
    EXPECT_EQ(skin.label1.font, L"Old Font");
    EXPECT_FLOAT_EQ(skin.label1.size, 8.0f);
    EXPECT_EQ(skin.label1.bold, 7) << "a missing child keeps its value";
}

TEST_F(SkinFileTest, ValueConversions)
{
    // Bold is 1 for "true" in any of the spellings tried and 0 for "yes". A size without digits
    // becomes 0 and does not keep the marker. In colours the lowest byte is red: 255 is red, 65280
    // (0xFF00) green and 16711680 (0xFF0000) blue.
    const struct {
        const char* children;
        int bold;
        float size;
        QColor colour;
    } cases[] = {
        {"<size>105</size><bold>TRUE</bold><color1>255</color1>", 1, 10.5f, QColor(255, 0, 0)},
        {"<size>abc</size><bold>yes</bold><color1>65280</color1>", 0, 0.0f, QColor(0, 255, 0)},
        {"<size>7</size><bold>True</bold><color1>16711680</color1>", 1, 0.7f, QColor(0, 0, 255)},
    };
    for (const auto& c : cases) {
        const SkinCustomization skin = Read(std::string("<label1>") + c.children + "</label1>");
        EXPECT_EQ(skin.label1.bold, c.bold) << c.children;
        EXPECT_FLOAT_EQ(skin.label1.size, c.size) << c.children;
        EXPECT_EQ(skin.label1.color1, c.colour) << c.children;
        // The file's number has no alpha part, so the colour must come out opaque.
        EXPECT_EQ(skin.label1.color1.alpha(), 255) << c.children;
    }
}

TEST_F(SkinFileTest, TextIsTakenAsItStandsAndCutAt259Characters)
{
    // Percent signs must survive, so the text cannot be used as a format string on its way in.
    EXPECT_EQ(Read("<label1><text>%d %s</text></label1>").label1.text, L"%d %s");
    // 300 characters is well past the limit; the rest is dropped and the text is still accepted.
    const std::string longText(300, 'x');
    EXPECT_EQ(Read("<label1><text>" + longText + "</text></label1>").label1.text, std::wstring(259, L'x'));
}

TEST_F(SkinFileTest, SecondLabelWithoutTheFirst)
{
    // A missing first label does not end the reading, and its own values stay as they were.
    const SkinCustomization skin = Read("<label2><text>second</text></label2>");
    EXPECT_EQ(skin.label1.text, L"old text");
    EXPECT_EQ(skin.label2.text, L"second");
}

TEST_F(SkinFileTest, BackgroundColourBeforeItsUseColourIsNotFound)
{
    // The use-colour element is found second and moves the position past color1, so the later
    // search for color1 finds nothing and the marker stays.
    EXPECT_EQ(Read("<background><color1>255</color1><usecolor>true</usecolor></background>").background.color1,
              0x123456u);
    // With no use-colour element the position does not move, and color1 is found even behind
    // color2.
    EXPECT_EQ(Read("<background><color2>1</color2><color1>255</color1></background>").background.color1, 255u);
    EXPECT_EQ(Read("<background><usecolor>1</usecolor><color1>255</color1></background>").background.color1, 255u);
}

TEST_F(SkinFileTest, ABadFileChangesNothing)
{
    const SkinCustomization wrongRoot = Read("<label1><text>T</text></label1>", "other");
    EXPECT_EQ(wrongRoot.label1.text, L"old text");

    const auto path = m_folder / "skin.xml";
    // The first label is complete before the error, yet none of it may be applied: a file that
    // does not parse as a whole leaves the customisation untouched.
    std::ofstream(path) << "<skincustomize><client><label1><text>T</text></label1>";  // not closed
    SkinCustomization malformed = Markers();
    LoadSkinCustomization(path.wstring(), malformed);
    EXPECT_EQ(malformed.label1.text, L"old text");

    SkinCustomization missing = Markers();
    LoadSkinCustomization((m_folder / "none.xml").wstring(), missing);
    EXPECT_EQ(missing.background.color1, 0x123456u);

    // Opening the stream again empties the earlier content, so the file is now well formed with
    // the right root and lacks only the client element.
    std::ofstream(path) << "<skincustomize><other/></skincustomize>";
    SkinCustomization noClient = Markers();
    LoadSkinCustomization(path.wstring(), noClient);
    EXPECT_EQ(noClient.label2.font, L"Old Font");
}
