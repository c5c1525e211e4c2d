// The robot on a window of the test's own: a click closes a modal dialog whose
// caller applies the dialog's value once exec() (or a static chooser such as
// QColorDialog::getColor) has returned, and the next step reads the value. The
// robot holds the next step until the closed dialog has left its loop, so the step
// reads what the caller applied, on a loaded machine as on a quiet one.

#include "support/UiRobot.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using stagedtest::UiRobot;

namespace {

// A dialog with a field and OK, as the program's small dialogs are.
class ValueDialog : public QDialog {
public:
    explicit ValueDialog(QWidget* parent) : QDialog(parent), m_edit(new QLineEdit(this)), m_ok(new QPushButton("OK", this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        layout->addWidget(m_ok);
        connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    QLineEdit* Edit() const { return m_edit; }
    QPushButton* Ok() const { return m_ok; }

private:
    QLineEdit* m_edit;
    QPushButton* m_ok;
};

// The window: "Choose" runs a ValueDialog and shows its value after exec();
// "Colour" runs QColorDialog::getColor and shows the colour's name; "Nested" runs
// a ValueDialog whose "Choose" runs a second one and puts its value into the
// first's field; "Then a question" shows the value and at once asks a question.
class Window : public QWidget {
public:
    Window() : m_shown(new QLabel(this)), m_choose(new QPushButton("Choose", this)), m_colour(new QPushButton("Colour", this)),
               m_nested(new QPushButton("Nested", this)), m_question(new QPushButton("Then a question", this))
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* widget : std::vector<QWidget*>{m_shown, m_choose, m_colour, m_nested, m_question})
            layout->addWidget(widget);
        connect(m_choose, &QPushButton::clicked, this, [this] {
            ValueDialog dialog(this);
            if (dialog.exec() == QDialog::Accepted)
                m_shown->setText(dialog.Edit()->text());
        });
        connect(m_colour, &QPushButton::clicked, this, [this] {
            const QColor colour = QColorDialog::getColor(Qt::black, this, "colour", QColorDialog::DontUseNativeDialog);
            if (colour.isValid())
                m_shown->setText(colour.name());
        });
        connect(m_nested, &QPushButton::clicked, this, [this] {
            ValueDialog outer(this);
            auto* inner = new QPushButton("Choose", &outer);
            outer.layout()->addWidget(inner);
            connect(inner, &QPushButton::clicked, &outer, [&outer] {
                ValueDialog dialog(&outer);
                if (dialog.exec() == QDialog::Accepted)
                    outer.Edit()->setText(dialog.Edit()->text());
            });
            if (outer.exec() == QDialog::Accepted)
                m_shown->setText(outer.Edit()->text());
        });
        connect(m_question, &QPushButton::clicked, this, [this] {
            ValueDialog dialog(this);
            if (dialog.exec() == QDialog::Accepted) {
                m_shown->setText(dialog.Edit()->text());
                QMessageBox::question(this, "question", "again?");
            }
        });
    }
    QLabel* Shown() const { return m_shown; }
    QPushButton* ChooseButton() const { return m_choose; }
    QPushButton* ColourButton() const { return m_colour; }
    QPushButton* NestedButton() const { return m_nested; }
    QPushButton* QuestionButton() const { return m_question; }

private:
    QLabel* m_shown;
    QPushButton* m_choose;
    QPushButton* m_colour;
    QPushButton* m_nested;
    QPushButton* m_question;
};

// Rounds of each road: each round gives the robot's poll another chance to fall
// into the pass that closes the dialog.
constexpr int kRounds = 40;

bool NoModal() { return UiRobot::ActiveModal() == nullptr; }

// The rounds in which the step read other than what the caller applied.
std::string Misread(const std::vector<std::string>& read, const std::vector<std::string>& expected)
{
    std::string wrong;
    for (size_t round = 0; round < std::max(read.size(), expected.size()); ++round) {
        const std::string got = round < read.size() ? read[round] : "(nothing)";
        if (round >= expected.size() || got != expected[round])
            wrong += "round " + std::to_string(round) + " read \"" + got + "\"; ";
    }
    return wrong;
}

class UiRobotTest : public ::testing::Test {
protected:
    void SetUp() override { window.show(); }
    // Plays the rounds; each read what its round applied.
    void PlayAndCompare(UiRobot& robot)
    {
        ASSERT_TRUE(robot.Play()) << robot.FailureText();
        EXPECT_EQ(Misread(read, expected), "");
    }
    Window window;
    std::vector<std::string> read;
    std::vector<std::string> expected;
};

TEST_F(UiRobotTest, TheStepAfterADialogsOkReadsWhatItsCallerApplied)
{
    UiRobot robot(std::chrono::seconds(20));
    for (int round = 0; round < kRounds; ++round) {
        const QString value = QString("value %1").arg(round);
        expected.push_back(value.toStdString());
        robot.Then("Choose " + std::to_string(round), NoModal, [this] { UiRobot::Click(window.ChooseButton()); });
        robot.OnModal<ValueDialog>("the dialog " + std::to_string(round), [value](ValueDialog& dialog) {
            dialog.Edit()->setText(value);
            UiRobot::Click(dialog.Ok());
        });
        robot.Then("the value shown " + std::to_string(round), NoModal, [this] { read.push_back(window.Shown()->text().toStdString()); });
    }
    PlayAndCompare(robot);
}

TEST_F(UiRobotTest, TheStepAfterAColourChooserReadsTheColourApplied)
{
    UiRobot robot(std::chrono::seconds(20));
    for (int round = 0; round < kRounds; ++round) {
        const QColor colour(round, 128, 255 - round);
        expected.push_back(colour.name().toStdString());
        robot.Then("Colour " + std::to_string(round), NoModal, [this] { UiRobot::Click(window.ColourButton()); });
        robot.OnModal<QColorDialog>("the colour dialog " + std::to_string(round), [colour](QColorDialog& dialog) {
            dialog.setCurrentColor(colour);
            UiRobot::Later([&dialog] { dialog.accept(); });
        });
        robot.Then("the colour shown " + std::to_string(round), NoModal, [this] { read.push_back(window.Shown()->text().toStdString()); });
    }
    PlayAndCompare(robot);
}

// The inner dialog's caller writes into the outer dialog, which is the active
// modal window again as soon as the inner one hides.
TEST_F(UiRobotTest, TheStepAfterANestedDialogReadsWhatTheOuterDialogGot)
{
    UiRobot robot(std::chrono::seconds(20));
    for (int round = 0; round < kRounds; ++round) {
        const QString value = QString("inner %1").arg(round);
        expected.push_back(value.toStdString());
        robot.Then("Nested " + std::to_string(round), NoModal, [this] { UiRobot::Click(window.NestedButton()); });
        robot.OnModal<ValueDialog>("the outer dialog " + std::to_string(round), [](ValueDialog& outer) {
            UiRobot::Click(outer.findChildren<QPushButton*>().last());
        });
        robot.OnModal<ValueDialog>(
            "the inner dialog " + std::to_string(round),
            [value](ValueDialog& inner) {
                inner.Edit()->setText(value);
                UiRobot::Click(inner.Ok());
            },
            [](ValueDialog& dialog) { return dialog.parentWidget() && dynamic_cast<ValueDialog*>(dialog.parentWidget()); });
        robot.OnModal<ValueDialog>(
            "the outer dialog with the value " + std::to_string(round),
            [this](ValueDialog& outer) {
                read.push_back(outer.Edit()->text().toStdString());
                UiRobot::Click(outer.Ok());
            },
            [this](ValueDialog& dialog) { return dialog.parentWidget() == &window; });
    }
    PlayAndCompare(robot);
}

// A caller that asks its next question at once, after its dialog's exec() returned:
// the robot is not held by the dialog that has gone, and meets the question.
TEST_F(UiRobotTest, AQuestionAskedRightAfterTheDialogIsMetByTheNextStep)
{
    UiRobot robot(std::chrono::seconds(20));
    for (int round = 0; round < kRounds / 4; ++round) {
        const QString value = QString("asked %1").arg(round);
        expected.push_back(value.toStdString());
        robot.Then("Then a question " + std::to_string(round), NoModal, [this] { UiRobot::Click(window.QuestionButton()); });
        robot.OnModal<ValueDialog>("the dialog " + std::to_string(round), [value](ValueDialog& dialog) {
            dialog.Edit()->setText(value);
            UiRobot::Click(dialog.Ok());
        });
        robot.OnModal<QMessageBox>("the question " + std::to_string(round), [this](QMessageBox& box) {
            read.push_back(window.Shown()->text().toStdString());
            UiRobot::Click(box.button(QMessageBox::Yes));
        });
    }
    PlayAndCompare(robot);
}

// A check that nothing happens holds its condition for its settle time: a change
// that comes late fails the play, where a read at once would have passed.
TEST_F(UiRobotTest, HoldsFailsOnALateChangeAndPassesWhenNothingChanges)
{
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "a late change" : "no change");
        window.Shown()->setText("kept");
        UiRobot robot(std::chrono::seconds(20));
        robot.Then("the change, if any", NoModal, [this, late] {
            if (late)
                QTimer::singleShot(300, window.Shown(), [this] { window.Shown()->setText("changed"); });
        });
        robot.Holds("the label kept", [this] { return window.Shown()->text() == "kept"; }, std::chrono::milliseconds(1500));
        EXPECT_EQ(robot.Play(), !late) << robot.FailureText();
        EXPECT_EQ(robot.FailureText().find("no longer holds: the label kept") != std::string::npos, late);
    }
}

}  // namespace
