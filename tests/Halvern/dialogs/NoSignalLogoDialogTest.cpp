// The no-signal logo dialog on the simulated card: a 32 x 32 picture is kept byte
// for byte as the controller's logo file and written into the card; other sizes
// and unreadable files are refused; the preview falls back to the default picture.

#include "DialogFixture.h"

#include "Halvern/carddata/NoSignalLogo.h"
#include "Halvern/dialogs/CNODviLogoSettingDlg.h"
#include "platform/AtomicFile.h"
#include "platform/LedCardFirmware.h"

#include <QImage>

#include <fstream>

namespace {

// Runs the logo dialog with no user present: set-up swaps its pauses, message box and file chooser
// for hooks into the fixture. A test puts a picture's path in chosen and calls OnBrowse, which
// either takes the file's bytes or reports a message. OnOK then sends what was taken, and the test
// compares the controller's logo file and the simulated card's memory and flash with the chosen
// picture. Without a successful browse first, OnOK just closes the dialog.
class LogoDialogTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        dialog = std::make_unique<CNODviLogoSettingDlg>(ProgramFolder());
        dialog->SetControl(control.get());
        dialog->SetPauseForTest(RecordPauses());
        dialog->SetMessageFunctionForTest([this](const QString& text) { messages.push_back(text); });
        // The hook reads chosen at the moment it is called, so a test picks the next file by
        // assigning it; an empty string acts as a cancelled choice.
        dialog->SetChooseFunctionForTest([this] { return chosen; });
    }

    QString Picture(const char* name, int width, int height, const char* format, QColor colour = Qt::red)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = QString::fromStdString((programFolder / name).string());
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }

    static std::string Bytes(const QString& path)
    {
        std::string bytes;
        platform::ReadWholeFile(path.toStdString(), bytes);
        return bytes;
    }

    std::unique_ptr<CNODviLogoSettingDlg> dialog;
    QString chosen;
    std::vector<QString> messages;
};

}  // namespace

TEST_F(LogoDialogTest, ChosenPictureKeptUnchangedAndWrittenToTheCard)
{
    struct Case {
        const char* file;
        const char* format;
        QColor colour;
        uint8_t colourByte;  // B << 4 | G << 2 | R of the top two bits
    };
    // Red has only R at 255, whose top two bits are 3, giving 0x03; blue gives 3 << 4 = 0x30.
    const Case cases[] = {{"logo.png", "PNG", Qt::red, 0x03}, {"logo.bmp", "BMP", Qt::blue, 0x30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        chosen = Picture(c.file, 32, 32, c.format, c.colour);
        dialog->OnBrowse();
        ASSERT_TRUE(messages.empty());
        EXPECT_EQ(dialog->PictureBytes(), Bytes(chosen));
        EXPECT_EQ(dialog->Preview().size(), QSize(32, 32));
        // Restarts the counts for each picture, so that one erase is the right number on the
        // second pass too.
        card->Flash().ResetCounters();
        dialog->OnOK();
        // Result() is the dialog's own outcome, 0 after a finished write and -1 after a refused
        // one; result() is the QDialog code set on closing.
        EXPECT_EQ(dialog->Result(), 0);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(Bytes(QString::fromStdString(control->AvLogoFile())), Bytes(chosen))
            << "the logo file holds the chosen file's bytes";
        // One colour byte in every pixel of the logo area, in memory and in flash.
        EXPECT_EQ(card->Memory().Read(0xA70C00, 1024), std::vector<uint8_t>(1024, c.colourByte));
        EXPECT_EQ(card->Flash().Read(0x81C00, 1024), std::vector<uint8_t>(1024, c.colourByte));
        // The 1024 bytes, one per pixel, run from 0x81C00 to 0x81FFF and so share the leading
        // 0x81: one erase covers them.
        EXPECT_EQ(card->Flash().EraseCount(0x81), 1);
    }
    // The list runs on over both passes: 20, 1000, 200 for the PNG, then the same again for the
    // BMP.
    EXPECT_EQ(Pauses(), (std::vector<int>{20, 1000, 200, 20, 1000, 200}));
}

TEST_F(LogoDialogTest, WrongSizeAndUnreadableFilesRefusedKeepingTheChoice)
{
    chosen = Picture("good.png", 32, 32, "PNG");
    dialog->OnBrowse();
    const std::string kept = dialog->PictureBytes();
    struct Case {
        const char* name;
        int width;
        int height;
        const char* message;
    };
    // The first case is wrong only in height and the second only in width, so both dimensions must
    // be checked. Width 0 marks the file written as plain text.
    const Case cases[] = {
        {"short.png", 32, 31, "文件大小必须是32X32像素."},
        {"wide.png", 33, 32, "文件大小必须是32X32像素."},
        {"broken.png", 0, 0, "打开文件失败."},
    };
    for (const Case& c : cases) {
        messages.clear();
        if (c.width == 0) {
            chosen = QString::fromStdString((programFolder / c.name).string());
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before OnBrowse opens it.
            std::ofstream(chosen.toStdString()) << "not a picture";
        } else {
            chosen = Picture(c.name, c.width, c.height, "PNG", Qt::blue);
        }
        dialog->OnBrowse();
        EXPECT_EQ(messages, std::vector<QString>{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(dialog->PictureBytes(), kept) << c.name;
    }
    chosen.clear();
    messages.clear();
    dialog->OnBrowse();
    EXPECT_TRUE(messages.empty()) << "cancelled";
    EXPECT_EQ(dialog->PictureBytes(), kept);
}

TEST_F(LogoDialogTest, RefusedCardWriteKeepsTheDialogOpen)
{
    chosen = Picture("logo.png", 32, 32, "PNG");
    dialog->OnBrowse();
    faults->FailHeaders(ledcard::kServiceWriteMemory, ledcard::kDirectionWrite, 1);
    // -7 is neither Accepted nor Rejected, so finding it unchanged after OnOK shows that no
    // closing code was set.
    dialog->setResult(-7);
    dialog->OnOK();
    EXPECT_EQ(dialog->Result(), -1);
    EXPECT_EQ(dialog->result(), -7) << "not closed";
    EXPECT_EQ(dialog->Prompt()->Message(), L"失败");
    EXPECT_EQ(card->Flash().EraseCount(0x81), 0);
}

TEST_F(LogoDialogTest, NothingChosenClosesWithoutWriting)
{
    const int before = PassedPackets();
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Prompt(), nullptr);
    EXPECT_EQ(PassedPackets(), before);
}

TEST_F(LogoDialogTest, PreviewOfTheLogoFileOrTheDefaultPicture)
{
    struct Case {
        const char* name;
        bool logoFile;
        bool defaultPicture;
        QSize preview;
    };
    // The default picture is 40 x 30 and the logo 32 x 32, so the preview's size alone tells which
    // one was loaded.
    const Case cases[] = {
        {"neither", false, false, QSize(0, 0)},
        {"default only", false, true, QSize(40, 30)},
        {"logo file first", true, true, QSize(32, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(control->AvLogoFile());
        std::filesystem::remove(programFolder / NoSignalLogo::kFallbackPicture);
        if (c.defaultPicture)
            Picture(NoSignalLogo::kFallbackPicture, 40, 30, "PNG");
        if (c.logoFile) {
            QImage logo(32, 32, QImage::Format_RGB32);
            logo.fill(Qt::green);
            ASSERT_TRUE(logo.save(QString::fromStdString(control->AvLogoFile()), "PNG"));
        }
        CNODviLogoSettingDlg fresh(ProgramFolder());
        fresh.SetControl(control.get());
        // Has to be arranged before RunModal, which does not return until the dialog is closed.
        WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        fresh.RunModal();
        EXPECT_EQ(fresh.Preview().size(), c.preview);
        EXPECT_TRUE(fresh.PictureBytes().empty()) << "opening loads no bytes to send";
    }
}
