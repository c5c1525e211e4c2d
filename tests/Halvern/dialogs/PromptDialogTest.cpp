// The progress prompt: the worker's texts reach the panel as drawn pixels, the
// worker's close ends the modal run, a second run on the same object works, and a
// prompt without a worker waits for its user.

#include "common/widgets/CPromptMessageDlg.h"
#include "common/QuibUseThread.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class PromptOwner {
public:
    void Work()
    {
        prompt.SetTextColour(CPromptMessageDlg::kGold);
        prompt.SetMessage(L"开始设置...", true);
        prompt.Pause(std::chrono::milliseconds(20));
        prompt.SetMessage(text, true);
        prompt.Pause(std::chrono::milliseconds(1000));
        result = 0;
        prompt.Close();
    }

    int Run()
    {
        result = -1;
        CQuibUseThread<PromptOwner> worker(this, &PromptOwner::Work);
        prompt.AttachWorker(&worker);
        const int code = prompt.RunModal();
        worker.Stop();
        return code;
    }

    CPromptMessageDlg prompt{nullptr, CPromptMessageDlg::ControllerLook()};
    std::wstring text = L"成功";
    std::atomic<int> result{-1};
};

int GoldPixels(const QImage& picture, int top, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 10; x < 290; ++x)
            if (const QColor c = picture.pixelColor(x, y); c.red() > 120 && c.blue() < 70)
                ++count;
    return count;
}

}  // namespace

TEST(PromptDialog, WorkerTextsDrawnAndCloseEndsTheRun)
{
    PromptOwner owner;
    std::vector<int> pauses;
    owner.prompt.SetPauseForTest([&](std::chrono::milliseconds d) { pauses.push_back(static_cast<int>(d.count())); });
    EXPECT_EQ(owner.Run(), QDialog::Rejected);
    EXPECT_EQ(owner.result, 0);
    EXPECT_FALSE(owner.prompt.IsWindowOpen());
    EXPECT_EQ(pauses, (std::vector<int>{20, 1000}));
    EXPECT_EQ(owner.prompt.size(), QSize(300, 150));
    QApplication::processEvents();  // the last queued text
    const QImage& picture = owner.prompt.Picture();
    EXPECT_EQ(picture.size(), QSize(300, 150));
    EXPECT_EQ(picture.pixelColor(150, 20), QColor(80, 66, 82)) << "background";
    EXPECT_EQ(picture.pixelColor(2, 60), QColor(0x80, 0x80, 0x80)) << "frame, outside the text area";
    EXPECT_GT(GoldPixels(picture, 70, 90), 0) << "the text from (10, 70)";
    EXPECT_EQ(GoldPixels(picture, 10, 68), 0);
    EXPECT_EQ(owner.prompt.Message(), L"成功");

    // The same object once more, with a text of two lines.
    owner.text = L"first\nsecond";
    EXPECT_EQ(owner.Run(), QDialog::Rejected);
    QApplication::processEvents();
    EXPECT_EQ(owner.prompt.Runs(), 2);
    EXPECT_GT(GoldPixels(owner.prompt.Picture(), 86, 110), 0) << "the second line below the origin";
}

TEST(PromptDialog, StoredTextDrawnOnlyWhenAsked)
{
    CPromptMessageDlg prompt{nullptr, CPromptMessageDlg::ControllerLook()};
    bool sawStored = false;
    bool sawDrawn = false;
    QTimer::singleShot(0, [&] {
        prompt.SetMessage(L"waiting", false);
        QApplication::processEvents();
        sawStored = prompt.Message() == L"waiting" && GoldPixels(prompt.Picture(), 70, 90) == 0;
        prompt.SetMessage("now");
        sawDrawn = GoldPixels(prompt.Picture(), 70, 90) > 0;
        ASSERT_TRUE(prompt.IsWindowOpen()) << "no worker: the prompt waits for its user";
        prompt.reject();
    });
    prompt.RunModal();
    EXPECT_TRUE(sawStored);
    EXPECT_TRUE(sawDrawn);
    EXPECT_EQ(prompt.Message(), L"now");
}

TEST(PromptDialog, CloseMeantForAnEndedRunLeavesTheNextOneOpen)
{
    CPromptMessageDlg prompt{nullptr, CPromptMessageDlg::ControllerLook()};
    QTimer::singleShot(0, [&] {
        prompt.Close();
        prompt.reject();  // the user closed it before the worker's close arrived
    });
    prompt.RunModal();
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        stillOpen = prompt.IsWindowOpen();
        prompt.reject();
    });
    prompt.RunModal();
    EXPECT_TRUE(stillOpen);
}
