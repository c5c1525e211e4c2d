#pragma once
// The box number editor: one box's 12-digit number in a small popup with a caption
// of its own. Only digits can be typed (or pasted); Update is enabled at exactly
// 12 of them. The write goes through the owner; a number another box of the
// screen already has, or a failed write, is named in the caption and leaves the
// editor open with the text as it was; a successful write closes it. Editing the
// text or pressing the mouse clears the named reason.

#include "common/chrome/CaptionFrameDialog.h"

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

class CBoxSerialNumberCtrl : public CaptionFrameDialog {
    Q_OBJECT
public:
    static constexpr int kDigits = 12;
    // 0 written, 255 the number is another box's, anything else a failure.
    using Write = std::function<uint16_t(const std::wstring& number)>;

    explicit CBoxSerialNumberCtrl(QWidget* parent = nullptr);

    void SetWrite(Write write) { m_write = std::move(write); }
    // The caption is the prefix followed by "Box No."; runs the editor modally.
    int EditBoxNumber(const std::wstring& presentNumber, const std::wstring& prefix);
    void Update();

    QLineEdit* NumberBox() const { return m_number; }
    QPushButton* UpdateButton() const { return m_update; }
    // The reason painted in the caption (empty: none).
    QString Prompt() const { return m_prompt; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void PaintCaptionExtras(QPainter& painter) override;

private:
    void ShowPrompt(const wchar_t* key);
    void ClearPrompt();

    QLineEdit* m_number = nullptr;
    QPushButton* m_update = nullptr;
    Write m_write;
    std::wstring m_present;
    QString m_prompt;
};
