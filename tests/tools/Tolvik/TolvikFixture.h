#pragma once
// A program folder of the test-pattern tool in a temporary folder: the shipped
// Run.ini and language files, which a test may change.

#include "../../support/FixtureHelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <filesystem>
#include <fstream>

namespace tolvik_test {

inline std::filesystem::path MakeProgramFolder()
{
    const std::filesystem::path folder = fixture::MakeTemporaryFolder("tolvik");
    std::filesystem::copy(TOLVIK_DATA, folder, std::filesystem::copy_options::recursive);
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Key(QWidget* widget, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

inline void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons(Qt::NoButton),
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Types `text` into the edit as the user would, replacing what it holds.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    Key(edit, Qt::Key_Backspace);
    for (const QChar c : text)
        Key(edit, c == u'-' ? Qt::Key_Minus : Qt::Key_0 + (c.unicode() - u'0'), QString(c));
}

}  // namespace tolvik_test
