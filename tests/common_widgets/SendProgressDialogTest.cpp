// The send progress dialog with a real worker thread, as the user meets it: Cancel
// and Escape ask the work to stop and say so, the box settings page's dialog leaves
// a worker stuck in a read behind 5 s after Cancel (on an injected clock), the
// chart's waits for it, the bar never moves back; and the program's waiting box,
// which Escape, Enter and Space do not close while its work runs.

#include "common/widgets/CPromptMessageDlg.h"
#include "common/widgets/SendProgressDialog.h"
#include "support/LanguageFileTexts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

using cardsend::SendProgressDialog;
using namespace std::chrono_literals;

namespace {

// A worker stuck in a read until the test lets it go; it then stops, as the send
// workers do, when it was asked to.
class StuckWorker {
public:
    void Work(SendProgressDialog& progress)
    {
        progress.ShowMessage(L"waiting for the controller manager");
        std::unique_lock<std::mutex> lock(m_mutex);
        m_released.wait(lock, [this] { return m_free; });
        m_sawCancel = progress.CancelRequested();
        progress.Finish();
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_free = true;
        m_released.notify_all();
    }
    bool SawCancel()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sawCancel;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_free = false;
    bool m_sawCancel = false;
};

// Steps carried out in turn from the dialog's own event loop, each once its
// condition holds. When they have not all come within 10 s the test fails and
// `rescue` ends the run, so that a fault never hangs the test.
class Script {
public:
    explicit Script(std::function<void()> rescue) : m_rescue(std::move(rescue)) {}
    void Then(std::function<bool()> when, std::function<void()> act) { m_steps.push_back({std::move(when), std::move(act)}); }
    void Start()
    {
        const auto started = std::chrono::steady_clock::now();
        QObject::connect(&m_timer, &QTimer::timeout, [this, started] {
            if (!m_steps.empty() && m_steps.front().when()) {
                auto act = std::move(m_steps.front().act);
                m_steps.pop_front();
                act();
            } else if (!m_steps.empty() && std::chrono::steady_clock::now() - started > 10s) {
                ADD_FAILURE() << m_steps.size() << " steps never came";
                m_steps.clear();
                m_rescue();
            }
        });
        m_timer.start(2);
    }
    bool Done() const { return m_steps.empty(); }

private:
    struct Step {
        std::function<bool()> when;
        std::function<void()> act;
    };
    std::deque<Step> m_steps;
    std::function<void()> m_rescue;
    QTimer m_timer;
};

std::wstring Language(const wchar_t* key)
{
    const std::wstring k = key;
    return k == L"IDS_BOX_SETTING_SCCM_CANCEL" ? L"取消" : k == L"IDS_BOX_SETTING_CANCELING" ? L"正在取消" : L"";
}

struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    SendProgressDialog::Clock Function()
    {
        return [this] { return now; };
    }
};

TEST(SendProgressDialogTest, CancelAsksTheWorkToStopAndTheBoxPageLeavesAStuckWorkerBehindAfterFiveSeconds)
{
    FakeClock clock;
    SendProgressDialog dialog(nullptr, {.text = Language, .forcedStop = SendProgressDialog::kForcedStop,
                                        .clock = clock.Function()});
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("取消")) << "the box designer's text";
    StuckWorker worker;
    Script script([&] {
        worker.Release();
        dialog.EndRun();
    });
    const auto waiting = [&] { return dialog.isVisible() && dialog.Text()->text() == "waiting for the controller manager"; };
    script.Then(waiting, [&] { QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton); });
    script.Then([] { return true; }, [&] {
        EXPECT_TRUE(dialog.isVisible()) << "the dialog waits for the work";
        EXPECT_TRUE(dialog.CancelRequested());
        EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("正在取消"));
        clock.now += 4900ms;
        dialog.Step();
        EXPECT_TRUE(dialog.isVisible()) << "4.9 s after Cancel";
        clock.now += 200ms;
        dialog.Step();
    });
    script.Start();
    const bool ended = dialog.Run([&] { worker.Work(dialog); });
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(ended) << "the worker was left behind";
    EXPECT_FALSE(dialog.isVisible());
    // The worker ends by itself once its read returns, and has heard the Cancel.
    worker.Release();
    dialog.WaitForEarlierWork();
    EXPECT_TRUE(worker.SawCancel());
}

TEST(SendProgressDialogTest, TheChartsDialogWaitsForItsWorkerAndEscapeIsCancel)
{
    FakeClock clock;
    SendProgressDialog dialog(nullptr, {.text = Language, .forcedStop = {}, .clock = clock.Function()});
    StuckWorker worker;
    Script script([&] {
        worker.Release();
        dialog.EndRun();
    });
    script.Then([&] { return dialog.isVisible() && !dialog.Text()->text().isEmpty(); },
                [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    script.Then([] { return true; }, [&] {
        EXPECT_TRUE(dialog.isVisible()) << "Escape does not close it while the work runs";
        EXPECT_TRUE(dialog.CancelRequested()) << "Escape is Cancel";
        EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("正在取消"));
        clock.now += 60s;
        dialog.Step();
        EXPECT_TRUE(dialog.isVisible()) << "a minute after Cancel it still waits";
        dialog.close();
        EXPECT_TRUE(dialog.isVisible()) << "the window's close is Cancel too";
        worker.Release();
    });
    script.Start();
    EXPECT_TRUE(dialog.Run([&] { worker.Work(dialog); })) << "the work ended with the dialog";
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(worker.SawCancel());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SendProgressDialogTest, TheBarCreepsOnByItselfAndNeverMovesBack)
{
    SendProgressDialog dialog(nullptr, {.text = Language, .forcedStop = {}, .clock = {}});
    std::vector<int> shown;
    QObject::connect(dialog.Bar(), &QProgressBar::valueChanged, [&](int value) { shown.push_back(value); });
    StuckWorker worker;
    Script script([&] {
        worker.Release();
        dialog.EndRun();
    });
    const auto bar = [&] { return dialog.Bar()->value(); };
    script.Then([&] { return dialog.isVisible(); }, [&] {
        for (const int position : {60, 40, 150, 70})
            dialog.SetPosition(position);
    });
    script.Then([&] { return bar() >= 70; }, [&] {
        const int before = bar();
        dialog.Step();
        EXPECT_EQ(bar(), before + 1) << "a step of the dialog's own";
        dialog.SetPosition(100);
    });
    script.Then([&] { return bar() == 100; }, [&] {
        dialog.Step();
        EXPECT_EQ(bar(), 100) << "no step past the end";
        worker.Release();
    });
    script.Start();
    EXPECT_TRUE(dialog.Run([&] { worker.Work(dialog); }));
    EXPECT_TRUE(script.Done());
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the bar moved back";
    EXPECT_EQ(shown.back(), 100);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 40), 0);
}

TEST(SendProgressDialogTest, AWorkerThatEndsWithoutClosingTheDialogClosesItAllTheSame)
{
    SendProgressDialog dialog(nullptr, {.text = Language, .forcedStop = SendProgressDialog::kForcedStop, .clock = {}});
    EXPECT_TRUE(dialog.Run([&] { dialog.ShowMessage(L"nothing to send"); }));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Lines(), std::vector<std::wstring>{L"nothing to send"});
}

TEST(PromptMessageDialogTest, EscapeEnterAndSpaceDoNotCloseTheWaitingBox)
{
    QWidget owner;
    CPromptMessageDlg prompt(&owner);
    bool stillOpen = true;
    prompt.SetStartOnOpen([&] {
        QTimer::singleShot(0, &prompt, [&] {
            for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
                QTest::keyClick(&prompt, key);
            stillOpen = prompt.isVisible();
            prompt.accept();  // the work ended: its owner closes it
        });
    });
    prompt.exec();
    EXPECT_TRUE(stillOpen);
}

}  // namespace

// The dialog is a window of its own: without a title the window manager names it
// after the program ("Container"). Its title is the box designer's text of the
// active language, as its Cancel is.
TEST(SendProgressDialogTest, TitleIsItsOwnInTheActiveLanguage)
{
    for (const char* language : {"zh-cn", "zh-tw", "en-us"}) {
        SCOPED_TRACE(language);
        const auto texts = testsupport::ReadLanguageFileTexts(std::string(LEDSUITE_SOURCE_DIR) +
                                                              "/data/design/Modules/Caltrin/Caltrin_" + language + ".lang");
        const auto title = texts.find(L"IDS_BOX_SETTING_SEND_TITLE");
        ASSERT_NE(title, texts.end()) << "the title is in every shipped language";
        SendProgressDialog dialog(nullptr, SendProgressDialog::Options{
                                               .text = [&texts](const wchar_t* key) {
                                                   const auto found = texts.find(key);
                                                   return found == texts.end() ? std::wstring() : found->second;
                                               },
                                               .forcedStop = {},
                                               .clock = {}});
        EXPECT_EQ(dialog.windowTitle().toStdWString(), title->second);
        EXPECT_FALSE(dialog.windowTitle().trimmed().isEmpty());
        EXPECT_NE(dialog.windowTitle(), QStringLiteral("Container"));
        EXPECT_EQ(dialog.CancelButton()->text().toStdWString(), texts.at(L"IDS_BOX_SETTING_SCCM_CANCEL"));
    }
}
