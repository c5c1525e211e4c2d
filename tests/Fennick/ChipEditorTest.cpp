// The chip editor as the user works it, hosted through the plug-in in a plain
// window.
#include "ChipFixture.h"
#include "Fennick/CFennickImpl.h"
#include "Wovent/ChipLibraryLoader.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"
#include "platform/WindowHandle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace fennick;

// Each test gets its own library file, host window and plug-in, and drives the editor through its
// widgets, found by number. In these tests button 4011 adds a chip, 4012 deletes the selected one
// and 4013 applies the edits to it. Combos 4018, 4016 and 4019 hold the polarity of a driver chip;
// 4017, 4003 and 4004 that of a scan chip.
class ChipEditor : public ChipFixture {
protected:
    void SetUp() override
    {
        // The base must run first: Path() is built from the folder it creates, and the plug-in is
        // given that file.
        ChipFixture::SetUp();
        plugin = new CFennickImpl(Path());
        frame.resize(900, 700);
        // A failed assertion here leaves editor null. GoogleTest then skips the test body but
        // still runs TearDown, so the plug-in is released either way.
        ASSERT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 0, 900, 700), 1);
        editor = plugin->Panel()->Editor();
    }
    void TearDown() override
    {
        // The plug-in goes while the host window is still alive and before the base removes the
        // library's folder. Neither plugin nor editor may be used afterwards.
        plugin->Release();
        ChipFixture::TearDown();
    }
    void SelectRow(const QString& name)
    {
        const auto found = editor->List()->findItems(name, Qt::MatchExactly, 0);
        // The assertion leaves only this helper, not the calling test, which would go on with the
        // former selection.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        editor->List()->setCurrentItem(found.front());
    }
    QString Row(const QString& name, int column)
    {
        const auto found = editor->List()->findItems(name, Qt::MatchExactly, 0);
        return found.isEmpty() ? QStringLiteral("<none>") : found.front()->text(column);
    }

    QWidget frame;
    CFennickImpl* plugin = nullptr;
    CChipManDlg* editor = nullptr;
};

TEST_F(ChipEditor, ShowsTheLibraryInTheHostWindow)
{
    // Starting from a non-null value makes the next check meaningful: a refused interface must
    // also clear the output pointer.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(IID_NOTIFY_SINK, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(plugin->Panel()->parentWidget(), &frame);
    // The file holds three items, but the one with an empty name gets no row.
    EXPECT_EQ(editor->List()->topLevelItemCount(), 2);
    EXPECT_EQ(editor->List()->topLevelItem(0)->text(0), QStringLiteral("A&B")) << "sorted by name";
    EXPECT_EQ(Row(QStringLiteral("A&B"), 1), QStringLiteral("B"));
    EXPECT_EQ(Row(QStringLiteral("MBI5024"), 2), QStringLiteral("驱动芯片"));
    // No test code has selected a row yet, so there is no chip for the button to change.
    EXPECT_FALSE(editor->Button(4013)->isEnabled());
    EXPECT_EQ(plugin->Hide(), 1);
    // isHidden() reports the widget's own state. The frame is never shown, so isVisible() would be
    // false even without the call to Hide().
    EXPECT_TRUE(plugin->Panel()->isHidden());
}

TEST_F(ChipEditor, AddScanChipSetItsPolarityAndSelectIt)
{
    editor->Library()->setCurrentIndex(1);  // 扫描芯片库
    EXPECT_FALSE(editor->Combo(4017)->isHidden());
    EXPECT_TRUE(editor->Combo(4018)->isHidden());
    editor->NameEdit()->setText(QStringLiteral("74HC595"));
    editor->Button(4011)->click();
    EXPECT_EQ(Row(QStringLiteral("74HC595"), 2), QStringLiteral("扫描芯片"));
    // The type column stays blank for a scan chip; only driver chips show A or B.
    EXPECT_EQ(Row(QStringLiteral("74HC595"), 1), QString());

    SelectRow(QStringLiteral("74HC595"));
    // Combo 4017 gives bit 0 and combo 4003 bit 4, so both at index 1 store 1 + 16 = 17. The order
    // matters, since 4003 is locked until 4017 is at 1.
    editor->Combo(4017)->setCurrentIndex(1);
    EXPECT_TRUE(editor->Combo(4003)->isEnabled()) << "高 unlocks the two others";
    editor->Combo(4003)->setCurrentIndex(1);
    editor->Button(4013)->click();
    EXPECT_EQ(editor->Chips().Find(L"74HC595")->polarity, 17);

    SelectRow(QStringLiteral("MBI5024"));
    EXPECT_EQ(editor->Library()->currentIndex(), 0);
    EXPECT_EQ(editor->Combo(4018)->currentIndex(), 1) << "polarity 6: bit 1";
    EXPECT_EQ(editor->Combo(4016)->currentIndex(), 1) << "bit 2";
    EXPECT_EQ(editor->Combo(4019)->currentIndex(), 0) << "bit 3";

    // Leaving the chip and coming back makes the editor fill the combos from the stored 17 instead
    // of showing what was last clicked.
    SelectRow(QStringLiteral("74HC595"));
    EXPECT_EQ(editor->Library()->currentIndex(), 1) << "the library follows the chip";
    EXPECT_FALSE(editor->Combo(4017)->isHidden());
    EXPECT_EQ(editor->Combo(4017)->currentIndex(), 1);
    EXPECT_EQ(editor->Combo(4003)->currentIndex(), 1);
    EXPECT_EQ(editor->Combo(4004)->currentIndex(), 0);
    // This change is not applied with button 4013, so the file read below must still hold 17.
    editor->Combo(4017)->setCurrentIndex(0);
    EXPECT_EQ(editor->Combo(4003)->currentIndex(), 0) << "低 forces the others low";
    EXPECT_FALSE(editor->Combo(4003)->isEnabled());
    EXPECT_FALSE(editor->Combo(4004)->isEnabled());

    bool found = false;
    for (const auto& chip : wovent::ChipLibraryLoader::Load(Path()))
        found = found || (chip.name == L"74HC595" && chip.kind == 1 && chip.polarity == 17);
    EXPECT_TRUE(found) << "the chip service reads the scan chip as the editor shows it";
}

TEST_F(ChipEditor, RenameAndDelete)
{
    SelectRow(QStringLiteral("MBI5024"));
    // The refusal has to leave the old row in place, and the chip stays selected for the accepted
    // rename that follows.
    editor->NameEdit()->setText(QStringLiteral("A&B"));
    editor->Button(4013)->click();
    EXPECT_EQ(Row(QStringLiteral("MBI5024"), 0), QStringLiteral("MBI5024")) << "the other chip's name is refused";

    editor->NameEdit()->setText(QStringLiteral("MBI5030"));
    // Polarity 6 has bits 1 and 2 set; combo 4019 adds bit 3, giving 6 + 8 = 14.
    editor->Combo(4019)->setCurrentIndex(1);
    editor->Button(4013)->click();
    EXPECT_EQ(Row(QStringLiteral("MBI5030"), 1), QStringLiteral("A"));
    EXPECT_EQ(editor->Chips().Find(L"MBI5030")->polarity, 14);

    SelectRow(QStringLiteral("A&B"));
    editor->Button(4012)->click();
    EXPECT_EQ(editor->List()->topLevelItemCount(), 1);
    // The item without a name is still in the file, so a count of one shows that the service skips
    // it as the editor does.
    EXPECT_EQ(wovent::ChipLibraryLoader::Load(Path()).size(), 1u);
}

// Without a library of its own the editor shows the user's chip library, the shipped
// one until the user has changed it: a change goes to the user's copy, which then
// holds the shipped chips too, and leaves the shipped file as it was (the program
// folder may be read-only).
TEST_F(ChipFixture, ChangesOfTheInstalledLibraryGoToTheUsersCopy)
{
    const std::filesystem::path program = m_folder / "program";
    std::filesystem::create_directories(program / "Modules" / "Fennick");
    std::filesystem::copy_file(File(), program / "Modules" / "Fennick" / "ChipLib.xml");
    platform::SetProgramFolderOverride(program.string() + "/");
    platform::SetUserFolderOverride((m_folder / "user").string());
    const std::filesystem::path mine = m_folder / "user" / "data" / "Modules" / "Fennick" / "ChipLib.xml";
    const std::string shipped = Read();
    {
        QWidget frame;
        // Built without a path, the plug-in finds its library through the two folder overrides,
        // which therefore have to be set before this line.
        auto* plugin = new CFennickImpl();
        ASSERT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 0, 900, 700), 1);
        CChipManDlg* editor = plugin->Panel()->Editor();
        EXPECT_EQ(editor->List()->topLevelItemCount(), 2) << "the shipped chips";
        editor->NameEdit()->setText(QStringLiteral("MY-CHIP"));
        editor->Button(4011)->click();
        plugin->Release();
    }
    std::vector<std::wstring> names;
    // DefaultPath() is asked while the overrides still hold; after the reset it would no longer
    // lead to the test's folders.
    for (const auto& chip : wovent::ChipLibraryLoader::Load(wovent::ChipLibraryLoader::DefaultPath()))
        names.push_back(chip.name);
    // The overrides outlast the test body, so they are cleared as soon as the names are read. The
    // checks below need only paths held in local variables.
    platform::SetUserFolderOverride("");
    platform::SetProgramFolderOverride("");
    // The service keeps file order, with the new chip last, unlike the editor's list, which is
    // sorted by name.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"MBI5024", L"A&B", L"MY-CHIP"}))
        << "the chip service reads the user's copy";
    EXPECT_TRUE(std::filesystem::exists(mine));
    std::ifstream in(program / "Modules" / "Fennick" / "ChipLib.xml", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), shipped);
}
