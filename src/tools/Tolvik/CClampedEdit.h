#pragma once
// A page's number edit with its spin buttons: a typed value is corrected at once (0
// becomes 1, anything else outside 1 to the maximum becomes the maximum) and written
// back; a text that is no number brings the framework's message and the previous
// value stays (an empty edit or a lone sign, on the way to a number, brings none).

#include <QWidget>

#include <functional>

class QLineEdit;

class CClampedEdit : public QWidget {
    Q_OBJECT
public:
    CClampedEdit(int maximum, int start, std::function<void(const QString&)> message, QWidget* parent);

    int Value() const { return m_value; }
    QLineEdit* Edit() const { return m_edit; }

    // The spin buttons: one step up or down, kept within 1 to the maximum.
    void StepBy(int steps);

private:
    void OnEdited(const QString& text);

    QLineEdit* m_edit = nullptr;
    int m_maximum;
    int m_value;
    std::function<void(const QString&)> m_message;
};
