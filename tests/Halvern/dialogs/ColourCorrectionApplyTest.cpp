// The pixel colour correction dialog over a controller whose sending card is the
// simulated one, with box types that name their correction image: what its
// progress prompt says at the end is what the correction writer did.

#include "DetectFixture.h"

#include "Halvern/dialogs/CColorCorrectConfigDlg.h"
#include "Halvern/models/PictureQualityOperations.h"

#include <QCheckBox>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

struct ApplyCase {
    const char* name;
    int dropPort;  // -1: no fault; else the sending card loses this port's image
    bool applied;
    const wchar_t* finalText;
};

class ColourCorrectionApplyTest : public DetectFixture, public ::testing::WithParamInterface<ApplyCase> {
protected:
    void SetUp() override
    {
        DetectFixture::SetUp();
        for (sim::SimulatedReceiverCard* c : AllCards())
            c->SetInfoByte(ledcard::kInfoVerifyMode, 0x0A);
    }
};

}  // namespace

TEST_P(ColourCorrectionApplyTest, ThePromptSaysWhatTheWriterDid)
{
    const ApplyCase& c = GetParam();
    if (c.dropPort >= 0)
        card->DropPassedWrites(c.dropPort, ledcard::kVerifyDataAddress);
    PictureQualityParts parts;
    parts.core = core.get();
    parts.state = &state;
    parts.linkContext = context.get();
    PictureQualityOperations control(parts);
    CColorCorrectConfigDlg dialog(&control, nullptr);
    dialog.Task().SetPauseForTest([](std::chrono::milliseconds) {});
    dialog.EnableCheck()->setChecked(true);
    for (int i = 0; i < CColorCorrectConfigDlg::kValues; ++i)
        dialog.ValueBox(i)->setValue(10 + i);
    EXPECT_EQ(dialog.Apply(), c.applied) << c.name;
    EXPECT_EQ(dialog.Task().Prompt().Message(), c.finalText) << c.name;
    // The values reached port 0's cards in both cases: bg, gb, gr, rg in every odd word.
    EXPECT_EQ(Card(0, 1).Sdram().Read(ledcard::kVerifyDataAddress + 4, 4), (Bytes{10, 11, 12, 13})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ColourCorrectionApplyTest,
                         ::testing::Values(ApplyCase{"every card took it", -1, true, L"完成"},
                                           ApplyCase{"port 1's link lost the image", 1, false, L"失败"}),
                         [](const ::testing::TestParamInfo<ApplyCase>& info) {
                             return info.param.dropPort < 0 ? std::string("Written") : std::string("LinkLost");
                         });
