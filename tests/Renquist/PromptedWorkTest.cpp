// Work under the prompt window: it runs on a worker thread while the user-interface
// thread keeps handling events, its texts are shown in order, and the call returns
// once the prompt has closed.

#include "Renquist/ui/PromptedWork.h"

#include "common/widgets/CPromptMessageDlg.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace renquist;

TEST(PromptedWorkTest, RunsOnAWorkerUnderThePromptAndClosesItAtTheEnd)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    const auto gui = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<bool> guiAnswered{false};
    std::atomic<bool> promptOpen{false};
    QString shownText;
    int goldPixels = 0;
    // The user-interface thread answers the worker's question through a timer of its
    // own, made here, so that no call made on the worker crosses over.
    std::atomic<bool> asked{false};
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (!asked || guiAnswered)
            return;
        const auto* prompt = dynamic_cast<const CPromptMessageDlg*>(QApplication::activeModalWidget());
        promptOpen = prompt && prompt->isVisible();
        if (prompt) {
            shownText = QString::fromStdWString(prompt->Message());
            const QImage& picture = prompt->Picture();
            for (int y = 35; y < 55; ++y)
                for (int x = 10; x < 120; ++x)
                    goldPixels += qRed(picture.pixel(x, y)) > 200 && qBlue(picture.pixel(x, y)) < 120;
        }
        guiAnswered = true;
    });
    answer.start();
    const auto texts = PromptedWork::Run(
        &owner,
        [&](const PromptedWork::Report& report) {
            ranOn = std::this_thread::get_id();
            report(L"正在保存中...", 0);
            // The user-interface thread is not held by the work: it answers, and the
            // prompt stands open meanwhile.
            asked = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!guiAnswered && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            report(L"保存成功.", 2000);  // no wait at a pause scale of 0
        },
        0.0);
    answer.stop();
    EXPECT_NE(ranOn, gui) << "the work ran on a worker";
    EXPECT_TRUE(guiAnswered) << "the user-interface thread kept handling events";
    EXPECT_TRUE(promptOpen) << "under the modal prompt";
    EXPECT_EQ(shownText, "正在保存中...");
    EXPECT_GT(goldPixels, 10) << "the text drawn in gold in the prompt";
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"正在保存中...", L"保存成功."}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the prompt has closed";
}
