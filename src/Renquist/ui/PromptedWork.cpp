/*
 * Runs the work on a worker thread while a modal prompt keeps the event loop going, and gathers
 * the reported texts for the caller.
 */
#include "Renquist/ui/PromptedWork.h"

#include "common/widgets/CPromptMessageDlg.h"

#include <QMetaObject>

#include <chrono>
#include <thread>

namespace renquist {

std::vector<std::wstring> PromptedWork::Run(QWidget* owner, const Work& work, double pauseScale)
{
    CPromptMessageDlg prompt(owner);
    std::vector<std::wstring> shown;  // written by the worker only, read after it ended
    std::thread worker;
    const Report report = [&](const std::wstring& text, int ms) {
        shown.push_back(text);
        prompt.SetMessageText(QString::fromStdWString(text));
        // 500 ms at scale 0.5 waits 250 ms.
        const auto pause = std::chrono::milliseconds(static_cast<long long>(ms * pauseScale));
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause);
    };
    prompt.SetStartOnOpen([&] {
        worker = std::thread([&] {
            work(report);
            // Queued, so the dialog is closed on its own thread.
            QMetaObject::invokeMethod(&prompt, &QDialog::accept, Qt::QueuedConnection);
        });
    });
    prompt.exec();
    // The worker uses these locals by reference, so it must end before they go.
    if (worker.joinable())
        worker.join();
    return shown;
}

}  // namespace renquist
