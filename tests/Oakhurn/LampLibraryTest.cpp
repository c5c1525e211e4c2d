// The lamp library as the lamp editor changes it, read back by the lamp library
// service, and the editor as the user works it.
#include "Nimrelle/LampLibraryLoader.h"
#include "Oakhurn/COakhurnImpl.h"
#include "Oakhurn/LampLibrary.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"
#include "platform/WindowHandle.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

using namespace oakhurn;
namespace fs = std::filesystem;
using Result = LampLibrary::AddResult;

TEST(LampValues, LengthsInTenthsOfAMillimetre)
{
    // A length is typed in millimetres, cut to whole tenths and accepted from 1 to 640. So 0.05
    // gives 0 and is refused, 64.05 is cut to 640 and passes, and 64.1 gives 641, one too many.
    const struct {
        const wchar_t* typed;
        std::optional<int32_t> tenths;
    } table[] = {
        {L"0.05", std::nullopt}, {L"0.1", 1},  {L"64", 640},      {L"64.05", 640}, {L"64.1", std::nullopt},
        {L"2.5", 25},            {L"1.2", 12}, {L"", std::nullopt}, {L"abc", std::nullopt}, {L"-3", std::nullopt},
        {L"000000002.5", 20},  // only the first nine characters count: 2 mm
    };
    for (const auto& row : table)
        EXPECT_EQ(LampLibrary::ParseLength(row.typed), row.tenths) << std::string(row.typed, row.typed + wcslen(row.typed));
}

TEST(LampValues, PictureNamesStayInTheLibraryFolder)
{
    // Length, width and comment go in before the last dot, so a.b.png keeps a.b as its stem; a
    // name without a dot simply ends with them.
    EXPECT_EQ(LampLibrary::MakeFileName(L"led.bmp", 25, 12, L"RED"), L"led_25_12_RED.bmp");
    EXPECT_EQ(LampLibrary::MakeFileName(L"led", 25, 12, L"RED"), L"led_25_12_RED");
    EXPECT_EQ(LampLibrary::MakeFileName(L"a.b.png", 1, 2, L"x"), L"a.b_1_2_x.png");
    // The third name is what the comment ../../x would make of led.bmp, so the check has to look
    // at the finished name. Both kinds of slash count as separators, and the empty name and a line
    // break are refused as well, while spaces and & are allowed.
    const std::pair<const wchar_t*, bool> names[] = {
        {L"led_25_12_RED.bmp", true}, {L"R&D lamp.bmp", true}, {L"led_1_1_../../x.bmp", false},
        {L"a/b.bmp", false},          {L"a\\b.bmp", false},    {L"..", false},
        {L"", false},                 {L"a\nb", false},
    };
    for (const auto& [name, safe] : names)
        EXPECT_EQ(LampLibrary::IsSafeFileName(name), safe);
}

// Each test gets a folder of its own: the library file at the root, its pictures in Lightlibrary,
// and the pictures a user would pick in the folder named in. The library starts with one lamp
// whose picture exists, so the counts in the tests start from 1.
class LampFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        root = fs::temp_directory_path() / ("oakhurn-test-" + std::to_string(random()));
        // The folders come first, since neither a file stream nor QImage::save creates a missing
        // one.
        fs::create_directories(root / "Lightlibrary");
        fs::create_directories(root / "in");
        // Binary mode keeps the \r\n line ends as written. The unnamed stream closes at the end of
        // the statement, so the file is complete before a test opens it.
        std::ofstream(Library(), std::ios::binary)
            << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<main>\r\n  <light>\r\n"
               "    <FileName>Quadrate_Red_125_250_H_rect_25_12_RED.bmp</FileName>\r\n    <XLen>25</XLen>\r\n"
               "    <YLen>12</YLen>\r\n    <RGBType>0</RGBType>\r\n    <AttachComment>RED</AttachComment>\r\n"
               "    <ControlAttribute>0</ControlAttribute>\r\n  </light>\r\n</main>\r\n";
        Picture("Quadrate_Red_125_250_H_rect_25_12_RED.bmp", 8, 4, Qt::red, root / "Lightlibrary");
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(root, error);
    }
    fs::path Library() const { return root / "lightlibconfig.xml"; }
    std::wstring Pictures() const { return (root / "Lightlibrary").wstring() + L"/"; }
    // An empty folder stands for the folder of the user's pictures. A failed save is reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    fs::path Picture(const std::string& name, int w, int h, QColor colour, fs::path folder = {}) const
    {
        const fs::path path = (folder.empty() ? root / "in" : folder) / name;
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
        return path;
    }
    std::string Text(const fs::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The lengths become 25 and 12 tenths, so led.bmp is stored as led_25_12_RED.bmp unless the
    // test passes another comment.
    NewLamp Lamp(const fs::path& picture, std::wstring comment = L"RED") const
    {
        return NewLamp{picture.wstring(), L"2.5", L"1.2", 1, 1, std::move(comment)};
    }
    fs::path root;
};

// One class writes the library and another reads it, so both must agree on the format. The XML
// characters in the comment have to be escaped in the file, come back unescaped, and stand
// unchanged in the name of the picture.
TEST_F(LampFixture, AddedLampIsReadBackByTheLampServiceWithItsPicture)
{
    LampLibrary library(Library().wstring(), root / "Lightlibrary");
    ASSERT_TRUE(library.Load());
    const fs::path led = Picture("led.bmp", 4, 4, Qt::green);
    ASSERT_EQ(library.AddLamp(Lamp(led, L"R&D <1>")), Result::Added);
    EXPECT_EQ(library.AddLamp(Lamp(led, L"R&D <1>")), Result::Duplicate);

    const auto lamps = nimrelle::LampLibraryLoader::Load(Library().wstring());
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_EQ(lamps[1].fileName, L"led_25_12_R&D <1>.bmp");
    EXPECT_EQ(lamps[1].xLen, 25);
    EXPECT_EQ(lamps[1].yLen, 12);
    EXPECT_EQ(lamps[1].rgbType, 1);
    EXPECT_EQ(lamps[1].controlAttribute, 1);
    EXPECT_EQ(lamps[1].comment, L"R&D <1>");
    EXPECT_EQ(Text(root / "Lightlibrary" / "led_25_12_R&D <1>.bmp"), Text(led)) << "the picture is copied";

    const std::string xml = Text(Library());
    EXPECT_NE(xml.find("R&amp;D &lt;1&gt;"), std::string::npos) << xml;
    // Added lines must end like the ones already there; a mix of \n and \r\n would show here.
    for (size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '\n') {
            ASSERT_EQ(xml[i - 1], '\r') << "line ending at " << i;
        }
    }

    ASSERT_TRUE(library.DeleteLamp(L"led_25_12_R&D <1>.bmp"));
    EXPECT_FALSE(fs::exists(root / "Lightlibrary" / "led_25_12_R&D <1>.bmp")) << "its picture goes too";
    EXPECT_EQ(nimrelle::LampLibraryLoader::Load(Library().wstring()).size(), 1u);
    EXPECT_FALSE(library.DeleteLamp(L"led_25_12_R&D <1>.bmp"));
}

TEST_F(LampFixture, RefusedLampsLeaveLibraryAndFoldersAlone)
{
    LampLibrary library(Library().wstring(), root / "Lightlibrary");
    ASSERT_TRUE(library.Load());
    const std::string before = Text(Library());
    const fs::path led = Picture("led.bmp", 4, 4, Qt::green);
    // Zero bytes after the image data do not keep a BMP from loading, so this 4 x 4 picture breaks
    // the file size limit alone: 36865 is one byte over. The next one is filled up to exactly
    // 36864 bytes.
    fs::path big = root / "in" / "big.bmp";
    {
        std::string bytes = Text(Picture("big.bmp", 4, 4, Qt::blue));
        bytes.resize(36865, '\0');
        std::ofstream(big, std::ios::binary) << bytes;
    }
    fs::path limit = root / "in" / "limit.bmp";
    {
        std::string bytes = Text(Picture("limit.bmp", 4, 4, Qt::blue));
        bytes.resize(36864, '\0');
        std::ofstream(limit, std::ios::binary) << bytes;
    }
    std::ofstream(root / "in" / "text.bmp") << "not a picture";

    NewLamp shortLamp = Lamp(led);
    shortLamp.length = L"0.05";
    NewLamp longLamp = Lamp(led);
    longLamp.width = L"64.1";
    const struct {
        const char* name;
        NewLamp lamp;
        Result result;
    } cases[] = {
        {"length 0.05 mm", shortLamp, Result::BadLength},
        {"width 64.1 mm", longLamp, Result::BadWidth},
        {"no comment", Lamp(led, L""), Result::NoComment},
        {"no picture chosen", NewLamp{L"", L"2.5", L"1.2", 0, 0, L"x"}, Result::NoPicture},
        {"missing picture", Lamp(root / "in" / "missing.bmp"), Result::NoPicture},
        {"65 x 64 pixels", Lamp(Picture("wide.bmp", 65, 64, Qt::red)), Result::PictureTooLarge},
        {"36865 bytes", Lamp(big), Result::PictureTooLarge},
        {"no picture at all", Lamp(root / "in" / "text.bmp"), Result::NoPicture},
        {"comment leaving the folder", Lamp(led, L"../../escape"), Result::BadName},
        {"comment with a separator", Lamp(led, L"a/b"), Result::BadName},
    };
    for (const auto& c : cases)
        EXPECT_EQ(library.AddLamp(c.lamp), c.result) << c.name;
    // A refusal must come before anything is written: the library file stays the same byte for
    // byte, and the picture folder still holds its one file.
    EXPECT_EQ(Text(Library()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Lightlibrary"), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(root / "escape.bmp"));

    // These two come last because they do change the library. Both sit exactly on a limit, and
    // their different picture names keep the second from being a duplicate of the first.
    EXPECT_EQ(library.AddLamp(Lamp(Picture("square.bmp", 64, 64, Qt::red))), Result::Added) << "64 x 64 is taken";
    EXPECT_EQ(library.AddLamp(Lamp(limit)), Result::Added) << "36864 bytes are taken";
}

TEST_F(LampFixture, DeletingALampNamedOutsideTheFolderRemovesNoOtherFile)
{
    const fs::path victim = root / "victim.bmp";
    std::ofstream(victim) << "keep me";
    std::string xml = Text(Library());
    // 41 is the length of the picture name being replaced. Seen from Lightlibrary, the new name
    // leads to victim.bmp in the root, a file that does exist.
    xml.replace(xml.find("Quadrate_Red_125_250_H_rect_25_12_RED.bmp"), 41, "../victim.bmp");
    std::ofstream(Library(), std::ios::binary) << xml;

    LampLibrary library(Library().wstring(), root / "Lightlibrary");
    ASSERT_TRUE(library.Load());
    // Such a name yields an empty path instead of one outside the folder. The record can still be
    // deleted, and the call reports true although no file was removed, so the entry does not stay
    // in the library for good.
    EXPECT_TRUE(library.PicturePath(L"../victim.bmp").empty());
    EXPECT_TRUE(library.DeleteLamp(L"../victim.bmp"));
    EXPECT_TRUE(fs::exists(victim));
    EXPECT_TRUE(nimrelle::LampLibraryLoader::Load(Library().wstring()).empty());
}

TEST_F(LampFixture, EditorShowsTheSelectedLampAndItsPicture)
{
    auto* plugin = new COakhurnImpl(Library().wstring(), Pictures());
    QWidget frame;
    frame.resize(800, 600);
    ASSERT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 0, 800, 600), 1);
    frame.show();
    CLightManDlg* editor = plugin->Panel()->Editor();
    ASSERT_EQ(editor->List()->topLevelItemCount(), 1);
    EXPECT_EQ(editor->List()->headerItem()->text(0), QStringLiteral("灯表"));
    // Making the item current is enough to fill the fields. The lengths are turned back from
    // tenths, 25 into 2.5, and the stored RGBType 0 selects the entry for red.
    editor->List()->setCurrentItem(editor->List()->topLevelItem(0));
    EXPECT_EQ(editor->Edit(5001)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(editor->Edit(5002)->text(), QStringLiteral("1.2"));
    EXPECT_EQ(editor->Combo(5003)->currentText(), QStringLiteral("红"));
    EXPECT_EQ(editor->Edit(5004)->text(), QStringLiteral("RED"));

    // The 8 x 4 red picture stands in the middle of the 64 x 64 preview.
    const QImage shown = editor->grab().toImage();
    const QPoint preview = editor->PreviewRect().topLeft();
    // Centred, the picture starts at x = (64 - 8) / 2 = 28 and y = (64 - 4) / 2 = 30, and its last
    // row is 33. So (27, 30) lies just left of it and (28, 34) just below. The mask drops the
    // alpha byte.
    EXPECT_EQ(shown.pixel(preview + QPoint(28, 30)) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(shown.pixel(preview + QPoint(27, 30)) & 0xFFFFFF, 0xFF0000u) << "left of the picture";
    EXPECT_NE(shown.pixel(preview + QPoint(28, 34)) & 0xFFFFFF, 0xFF0000u) << "below the picture";

    // The fields still show the selected lamp, so they are typed anew before 5007 adds the next
    // one. 3 mm gives 30 tenths, and the new lamp is listed after the old.
    editor->Edit(5001)->setText(QStringLiteral("3"));
    editor->Edit(5002)->setText(QStringLiteral("3"));
    editor->Edit(5004)->setText(QStringLiteral("GREEN"));
    editor->Combo(5003)->setCurrentIndex(1);
    editor->Edit(5006)->setText(QString::fromStdString(Picture("g.bmp", 4, 4, Qt::green).string()));
    editor->Button(5007)->click();
    ASSERT_EQ(editor->List()->topLevelItemCount(), 2);
    EXPECT_EQ(editor->List()->topLevelItem(1)->text(0), QStringLiteral("g_30_30_GREEN.bmp"));

    // 5008 deletes the current item, so the old lamp has to be selected first; its picture goes
    // with it.
    editor->List()->setCurrentItem(editor->List()->topLevelItem(0));
    editor->Button(5008)->click();
    EXPECT_EQ(editor->List()->topLevelItemCount(), 1);
    EXPECT_FALSE(fs::exists(root / "Lightlibrary" / "Quadrate_Red_125_250_H_rect_25_12_RED.bmp"));
    plugin->Release();
}

TEST(ShippedLampLibrary, HoldsTheThreeLampsWithPicturesTheEditorAccepts)
{
    // This test reads the shipped data in place, so it must not add or delete a lamp. The records
    // are compared by position, which makes the order red, green, blue part of what is checked.
    const fs::path design = fs::path(SHIPPED_DATA_DIR) / "design";
    LampLibrary library((design / "Modules" / "Oakhurn" / "lightlibconfig.xml").wstring(), design / "Lightlibrary");
    ASSERT_TRUE(library.Load());
    ASSERT_EQ(library.Records().size(), 3u);
    const std::pair<const wchar_t*, int> expected[] = {{L"Quadrate_Red_125_250_H_rect_25_12_RED.bmp", 0},
                                                       {L"Quadrate_Green_125_250_H_rect_25_12_GREEN.bmp", 1},
                                                       {L"Quadrate_Blue_125_250_H_rect_25_12_BLUE.bmp", 2}};
    for (size_t i = 0; i < 3; ++i) {
        const LampRecord& lamp = library.Records()[i];
        EXPECT_EQ(lamp.fileName, expected[i].first);
        EXPECT_EQ(lamp.rgbType, expected[i].second);
        EXPECT_EQ(lamp.xLen, 25);
        EXPECT_EQ(lamp.yLen, 12);
        EXPECT_TRUE(LampLibrary::IsAcceptablePicture(library.PicturePath(lamp.fileName))) << i;
    }
    const QImage red(QString::fromStdString(library.PicturePath(expected[0].first).string()));
    EXPECT_EQ(red.pixel(12, 6) & 0xFFFFFF, 0xFF0000u);
}

// Without a library of its own the editor shows the user's lamp library over the
// shipped one: an added lamp and its picture go to the user's copy, a deleted
// shipped lamp leaves the user's copy and keeps its shipped picture, and the
// shipped files stay as they were.
TEST_F(LampFixture, ChangesOfTheInstalledLibraryGoToTheUsersCopy)
{
    // The fixture's files are copied into the layout of an installed program, where the library
    // and the pictures lie in separate folders.
    const fs::path program = root / "program";
    fs::create_directories(program / "Modules" / "Oakhurn");
    fs::copy_file(Library(), program / "Modules" / "Oakhurn" / "lightlibconfig.xml");
    fs::copy(root / "Lightlibrary", program / "Lightlibrary");
    const std::string shipped = Text(Library());
    // Both folders are set before the editor is made, because its constructor without arguments
    // has to find the library by itself.
    platform::SetProgramFolderOverride(program.string() + "/");
    platform::SetUserFolderOverride((root / "user").string());
    const fs::path user = root / "user" / "data";
    std::vector<std::wstring> names;
    {
        auto* plugin = new COakhurnImpl();
        QWidget frame;
        ASSERT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 0, 800, 600), 1);
        CLightManDlg* editor = plugin->Panel()->Editor();
        ASSERT_EQ(editor->List()->topLevelItemCount(), 1) << "the shipped lamp";
        EXPECT_EQ(editor->Lamps().PicturePath(L"Quadrate_Red_125_250_H_rect_25_12_RED.bmp"),
                  program / "Lightlibrary" / "Quadrate_Red_125_250_H_rect_25_12_RED.bmp");
        editor->Edit(5001)->setText(QStringLiteral("3"));
        editor->Edit(5002)->setText(QStringLiteral("3"));
        editor->Edit(5004)->setText(QStringLiteral("GREEN"));
        editor->Edit(5006)->setText(QString::fromStdString(Picture("g.bmp", 4, 4, Qt::green).string()));
        editor->Button(5007)->click();
        ASSERT_EQ(editor->List()->topLevelItemCount(), 2);
        editor->List()->setCurrentItem(editor->List()->topLevelItem(0));
        editor->Button(5008)->click();
        plugin->Release();
    }
    // The names are gathered while both overrides still hold, as DefaultPath() depends on them.
    // The checks further down use paths built from root and no longer need them.
    for (const auto& lamp : nimrelle::LampLibraryLoader::Load(nimrelle::LampLibraryLoader::DefaultPath()))
        names.push_back(lamp.fileName);
    platform::SetUserFolderOverride("");
    platform::SetProgramFolderOverride("");
    EXPECT_EQ(names, std::vector<std::wstring>{L"g_30_30_GREEN.bmp"}) << "the lamp service reads the user's copy";
    EXPECT_TRUE(fs::exists(user / "Lightlibrary" / "g_30_30_GREEN.bmp"));
    EXPECT_FALSE(fs::exists(program / "Lightlibrary" / "g_30_30_GREEN.bmp"));
    EXPECT_TRUE(fs::exists(program / "Lightlibrary" / "Quadrate_Red_125_250_H_rect_25_12_RED.bmp"));
    EXPECT_EQ(Text(program / "Modules" / "Oakhurn" / "lightlibconfig.xml"), shipped);
}
