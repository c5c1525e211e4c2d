// The box number editor writing through the link core to the simulated card, on
// the card's own clock: what the operator types, what the card holds afterwards,
// and the reasons the caption names when the number is refused or not written.

#include "Halvern/carddata/BoxNumberBlock.h"
#include "Halvern/carddata/BoxNumberWriter.h"
#include "Halvern/dialogs/CBoxSerialNumberCtrl.h"
#include "LinkFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Gives the link core one logic screen with three boxes and connects the editor's write function
// to a BoxNumberWriter aimed at the third of them. A test passes its actions to Run, which opens
// the editor and carries them out inside it, and afterwards checks the dialog result, the
// simulated card and the stored box record.
class BoxNumberEditorTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        auto& groups = core->LogicScreenGroups();
        groups.resize(1);
        auto screen = std::make_unique<LogicScreenRecord>();
        for (uint16_t i = 0; i < 3; ++i) {
            LogicScreenBoxRecord box;
            box.receiverIndex = i;
            box.status.linkState = 1;
            // Eleven zeros and one digit make the twelve digits of a full number: 000000000000,
            // 000000000001 and 000000000002.
            box.storedCardData.boxNumberText = L"00000000000" + std::to_wstring(i);
            screen->boxes.push_back(box);
        }
        groups[0].screens.push_back(std::move(screen));
        // The grid's "Box No." cell of the third box of port 0.
        const BoxNumberSelection selection{true, BoxNumberWriter::kBoxNumberColumn, 3, 2};
        // The selection is captured by value because it is local to SetUp, while the editor calls
        // this function later, from the test body.
        editor.SetWrite([this, selection](const std::wstring& number) {
            return BoxNumberWriter(*core).WriteBoxNumber(number, selection, 1);
        });
    }
    // Runs the editor with `act` done inside it.
    int Run(std::function<void()> act)
    {
        // Queued before the editor opens, since EditBoxNumber returns only once the dialog has
        // closed. If the actions leave it open, reject() ends it; otherwise the test would hang.
        // After a successful update it is already closed and keeps its Accepted result.
        QTimer::singleShot(0, [this, act] {
            act();
            if (editor.isVisible())
                editor.reject();
        });
        return editor.EditBoxNumber(L"000000000002", L"TQ-");
    }

    CBoxSerialNumberCtrl editor;
};

}  // namespace

TEST_F(BoxNumberEditorTest, TwelveDigitsWrittenToTheBoxsCardOnly)
{
    bool elevenDisabled = false, twelveEnabled = false, lettersRefused = false;
    std::vector<QString> prompts;
    const int result = Run([&] {
        QLineEdit* box = editor.NumberBox();
        // QValidator::validate takes the text and the position by non-const reference, so both
        // have to be variables.
        QString typed = QStringLiteral("12ab");
        int position = 4;
        lettersRefused = box->validator()->validate(typed, position) == QValidator::Invalid;
        // QLineEdit::setText does not consult the validator, so a text that is one digit short can
        // be put in to test the button.
        box->setText(QStringLiteral("00000000000"));
        elevenDisabled = !editor.UpdateButton()->isEnabled();
        // Twelve digits are enough to enable the button; that the number belongs to another box is
        // found only by Update, which then leaves the editor open.
        box->setText(QStringLiteral("000000000001"));  // the second box's number
        twelveEnabled = editor.UpdateButton()->isEnabled();
        editor.Update();
        prompts.push_back(editor.Prompt());
        box->setText(QStringLiteral("123456789012"));
        prompts.push_back(editor.Prompt());  // cleared by the edit
        editor.Update();
    });
    EXPECT_EQ(editor.CaptionTitle(), QStringLiteral("TQ-IDS_MCBMAN_BOXSN_TITLE")) << "prefix and title text";
    EXPECT_TRUE(lettersRefused) << "digits only";
    EXPECT_TRUE(elevenDisabled);
    EXPECT_TRUE(twelveEnabled);
    EXPECT_EQ(prompts, (std::vector<QString>{"IDS_MCBMAN_BOXSN_PROMPT2", ""})) << "a repeated number, then cleared";
    EXPECT_EQ(result, QDialog::Accepted) << "a successful update closes the editor";
    const std::array<uint8_t, 512> block = BoxNumberBlock::Build(L"123456789012");
    EXPECT_EQ(card->Port(0).Card(2)->Sdram().Read(0x1FF000, 512), Bytes(block.begin(), block.end()));
    EXPECT_EQ(card->Port(0).Card(2)->Flash().Read(0x1FF000, 512), Bytes(block.begin(), block.end()));
    // Card 1 belongs to the box whose number was tried first, so this also shows that the refused
    // attempt wrote nothing there.
    EXPECT_EQ(card->Port(0).Card(1)->SdramWrites(), 0) << "the other boxes' cards are not written";
    EXPECT_EQ(core->LogicScreenGroups()[0].screens[0]->boxes.back().storedCardData.boxNumberText, L"123456789012");
}

TEST_F(BoxNumberEditorTest, AFailedWriteIsNamedAndTheCardKeepsItsNumber)
{
    // Every packet to the receiving cards goes nowhere.
    faults->FailHeaders(ledcard::kServicePassPacket, ledcard::kDirectionWrite, 100000);
    QString shown;
    // The failed update leaves the editor visible, so it is Run's own reject() that closes it and
    // gives the Rejected result.
    const int result = Run([&] {
        editor.NumberBox()->setText(QStringLiteral("999999999999"));
        editor.Update();
        shown = editor.Prompt();
    });
    EXPECT_EQ(shown, QStringLiteral("IDS_MCBMAN_BOXSN_PROMPT1"));
    EXPECT_EQ(result, QDialog::Rejected) << "it stayed open until closed";
    // The stored record follows a successful write only; after a failure it still agrees with the
    // card.
    EXPECT_EQ(core->LogicScreenGroups()[0].screens[0]->boxes.back().storedCardData.boxNumberText, L"000000000002");
    EXPECT_EQ(editor.NumberBox()->text(), QStringLiteral("999999999999")) << "the text stays for a correction";
}
