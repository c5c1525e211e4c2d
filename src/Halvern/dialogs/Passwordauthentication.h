#pragma once
// The password prompt in front of the colour-space configuration: it closes with
// Accepted only when the check takes the entered password; otherwise it says so
// and stays open. The check holds the stored password and the pause after a
// failure; without one every entry is refused.

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

class IPasswordCheck {
public:
    virtual ~IPasswordCheck() = default;
    virtual bool Check(const std::wstring& entered) = 0;
};

class Passwordauthentication : public QDialog {
    Q_OBJECT
public:
    using MessageFunction = std::function<void(const QString& text, const QString& caption)>;

    explicit Passwordauthentication(IPasswordCheck* check, QWidget* parent = nullptr);

    void OnOK();
    void SetMessageFunctionForTest(MessageFunction show) { m_showMessage = std::move(show); }
    QLineEdit* PasswordEdit() const { return m_edit; }
    QPushButton* EnterButton() const { return m_enter; }

private:
    IPasswordCheck* m_check;
    QLineEdit* m_edit;
    QPushButton* m_enter;
    MessageFunction m_showMessage;
};
