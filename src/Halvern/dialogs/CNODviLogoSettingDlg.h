#pragma once
// The picture a sending card shows while its DVI input has no signal: exactly
// 32 x 32 pixels, previewed here, kept byte for byte as the controller's logo file
// and written into the card by a worker behind the progress prompt.

#include "common/widgets/CPromptMessageDlg.h"
#include "common/QuibUseThread.h"

#include <QDialog>
#include <QImage>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class ISenderCardControl;
class QLabel;

class CNODviLogoSettingDlg : public QDialog {
    Q_OBJECT
public:
    using MessageFunction = std::function<void(const QString& text)>;
    using ChooseFunction = std::function<QString()>;  // empty text: cancelled

    // programFolder ends with '/'.
    explicit CNODviLogoSettingDlg(std::string programFolder, QWidget* parent = nullptr);
    ~CNODviLogoSettingDlg() override;

    // Set by the page before each run; may be null.
    void SetControl(ISenderCardControl* control) { m_control = control; }
    // Runs the dialog modally (the preview is taken when it opens).
    int RunModal();

    void OnBrowse();
    void OnOK();

    void SetChooseFunctionForTest(ChooseFunction choose) { m_choose = std::move(choose); }
    void SetMessageFunctionForTest(MessageFunction show) { m_showMessage = std::move(show); }
    void SetPauseForTest(CPromptMessageDlg::PauseFunction pause) { m_pause = std::move(pause); }

    const QImage& Preview() const { return m_preview; }
    const std::string& PictureBytes() const { return m_bytes; }
    int Result() const { return m_result.load(); }
    // Where the preview is centred.
    QRect PreviewPlace() const;
    CPromptMessageDlg* Prompt() const { return m_prompt.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadPreview();
    void WriteLogo();
    void Say(const wchar_t* text);

    std::string m_programFolder;
    ISenderCardControl* m_control = nullptr;
    QImage m_preview;
    std::string m_bytes;
    std::atomic<int> m_result{-1};
    std::unique_ptr<CQuibUseThread<CNODviLogoSettingDlg>> m_worker;
    std::unique_ptr<CPromptMessageDlg> m_prompt;
    QWidget* m_place;
    ChooseFunction m_choose;
    MessageFunction m_showMessage;
    CPromptMessageDlg::PauseFunction m_pause;
};
