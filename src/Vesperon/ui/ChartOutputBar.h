#pragma once
// What the connection chart page hands out of the design tool, on a line below its
// buttons (the send button stands in their row): "Send to the card" (the chart's screen to the cards under the progress
// dialog), "Export large-screen driver" with "Load the exported large-screen" (the
// screen as physical-screen driver files, and the controller manager told to load
// the first), and the whole-screen correction data parser the page's hidden keys
// open. Each checks the chart first.

#include "Vesperon/model/ConnectionChart.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QPushButton;
class UserPrompts;

namespace vesperon {

class ScreenSender;
struct ScreenSendJob;

class ChartOutputBar final : public QWidget {
public:
    // `prompts` is the page's, replaced with it.
    ChartOutputBar(ConnectionChart& chart, std::unique_ptr<UserPrompts>& prompts, QWidget* parent);
    ~ChartOutputBar() override;

    void LoadTexts();
    // Runs "Send to the card"; without one the bar makes its own on the first send.
    void SetSender(std::unique_ptr<ScreenSender> sender);

    void OpenCorrectionParser();
    void SendToCard();
    void ExportScreenDriver();

    QPushButton& SendButton() { return *m_send; }
    QPushButton& ExportButton() { return *m_export; }
    QCheckBox& LoadExported() { return *m_loadExported; }

private:
    QString Text(const wchar_t* key, const char* english) const;
    void Tell(const wchar_t* key, const char* english);
    ScreenSender& Sender();
    bool ExportOnce(const ScreenSendJob& job, unsigned extraFlags, bool swapPorts, QString& path);

    ConnectionChart& m_chart;  // the page's, checked before each output
    std::unique_ptr<UserPrompts>& m_prompts;
    QPushButton* m_send = nullptr;
    QPushButton* m_export = nullptr;
    QCheckBox* m_loadExported = nullptr;
    std::unique_ptr<ScreenSender> m_sender;
};

}  // namespace vesperon
