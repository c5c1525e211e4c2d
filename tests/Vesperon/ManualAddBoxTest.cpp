// The box addition dialog: the box library's files found below its folder, boxes
// chosen, removed and refused, and OK only with a box chosen.
#include "Vesperon/ui/CManualAddBoxDlg.h"

#include "support/ScriptedPrompts.h"
#include "platform/AtomicFile.h"
#include "support/DesignFiles/BdtBuilder.h"
#include "support/FixtureHelpers.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <filesystem>

using namespace vesperon;
namespace fs = std::filesystem;

namespace {

class ManualAddBoxTest : public ::testing::Test {
protected:
    fs::path folder = fixture::MakeTemporaryFolder("vesperon-boxlib");
    fs::path library = folder / "BoxLib";
    // The dialogs get this object passed in and use it for their messages and file choices; as a
    // member of the fixture it outlives the dialogs the tests create.
    testsupport::ScriptedPrompts prompts;

    void SetUp() override
    {
        const std::string box = designfiles::BuildBdt(designfiles::SampleBdt()).bytes;
        fs::create_directories(library / "sub");
        fs::create_directories(library / ".hidden-folder");
        // Of these a.BDT, b.bdt and sub/e.BDT are to be listed. The others have another extension
        // or none, or are hidden themselves or in a hidden folder.
        for (const char* name : {"a.BDT", "b.bdt", "c.BMP", "d.BDTX", ".hidden.BDT", "BDT", "sub/e.BDT",
                                 ".hidden-folder/f.BDT"})
            ASSERT_TRUE(platform::WriteFileAtomically(library / name, box));
        // Cut to 100 bytes, so the name puts it in the list but adding it fails when its contents
        // are read.
        ASSERT_TRUE(platform::WriteFileAtomically(library / "broken.BDT", box.substr(0, 100)));
        // A link back to the library itself: a search that followed it would go round in circles
        // and find the same files again.
        fs::create_directory_symlink(library, library / "loop");
    }
    void TearDown() override { fs::remove_all(folder); }
    QString Library() const { return QString::fromStdString(library.string()); }
};

QStringList Texts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

}  // namespace

TEST_F(ManualAddBoxTest, LibraryListsTheBoxFilesBelowItsFolder)
{
    CManualAddBoxDlg dialog(prompts, QStringList{Library()});
    EXPECT_EQ(Texts(dialog.Library()),
              (QStringList{QStringLiteral("a.BDT"), QStringLiteral("b.bdt"), QStringLiteral("broken.BDT"),
                           QStringLiteral("e.BDT")}));
    // The first row is current from the start, so AddCurrent works without a choice by the user.
    EXPECT_EQ(dialog.Library().currentRow(), 0);

    CManualAddBoxDlg none(prompts, QStringList{QString::fromStdString((folder / "missing").string())});
    EXPECT_EQ(none.Library().count(), 0);
}

TEST_F(ManualAddBoxTest, ChosenBoxesAreReadOnePerChoice)
{
    CManualAddBoxDlg dialog(prompts, QStringList{Library()});
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "nothing chosen: the dialog stays";

    ASSERT_TRUE(dialog.AddCurrent());
    ASSERT_TRUE(dialog.AddCurrent());
    EXPECT_EQ(dialog.Boxes().size(), 2u) << "the same file twice";
    // Row 2 is broken.BDT in the order checked above.
    dialog.Library().setCurrentRow(2);
    EXPECT_FALSE(dialog.AddCurrent());
    ASSERT_EQ(prompts.told.size(), 1);
    EXPECT_TRUE(prompts.told.front().startsWith(QStringLiteral("箱体数据错误.")));
    EXPECT_EQ(dialog.Boxes().size(), 2u);

    // A file from elsewhere, chosen with Browse.
    const fs::path other = folder / "other.BDT";
    designfiles::BdtFile wide = designfiles::SampleBdt();
    // A width that tells this box from the sample ones; it comes back as lParam9.
    wide.socket.pictureWidth = 321;
    ASSERT_TRUE(platform::WriteFileAtomically(other, designfiles::BuildBdt(wide).bytes));
    prompts.paths = {QString::fromStdString(other.string())};
    dialog.Browse();
    // Adds the file browsed for, although the broken one is still the row last picked in the
    // library.
    ASSERT_TRUE(dialog.AddCurrent());
    EXPECT_EQ(dialog.Boxes().back().lParam9, 321);
    EXPECT_EQ(Texts(dialog.Chosen()),
              (QStringList{QStringLiteral("a.BDT"), QStringLiteral("a.BDT"), QStringLiteral("other.BDT")}));

    dialog.Chosen().setCurrentRow(0);
    // The boxes and the names in the chosen list run in step, so removing row 0 has to drop the
    // first box too and leave a.BDT and other.BDT.
    dialog.RemoveCurrent();
    EXPECT_EQ(dialog.Boxes().size(), 2u);
    EXPECT_EQ(dialog.Boxes().back().lParam9, 321) << "only the removed entry goes";
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
