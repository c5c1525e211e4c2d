// The tool's windows in its language: Qt's own texts (a message box's buttons, the
// file dialog's labels, an edit field's menu) and its dates are simplified Chinese
// like the tool's own texts, whatever the system's language is, and the file dialogs
// are Qt's own, whose language is set; the program's end gives the locale back.

#include "Korvane/KorvaneProgram.h"

#include <QApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A text as shown, without its mnemonic: "文件名称(&N)：" -> "文件名称："; "&OK" -> "OK".
QString Plain(const QString& text)
{
    return QString(text).remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
}

}  // namespace

TEST(KorvaneLanguageTest, QtsTextsAndDatesAreInTheToolsLanguage)
{
    const QLocale before(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(before);
    {
        korvane::KorvaneProgram program;
        EXPECT_EQ(program.MainWindow().windowTitle(), QString::fromUtf8(korvane::CKorvaneDlg::kTitle));
        EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));

        QMessageBox question(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
        EXPECT_TRUE(Plain(question.button(QMessageBox::Yes)->text()).startsWith(QStringLiteral("是")));
        EXPECT_TRUE(Plain(question.button(QMessageBox::No)->text()).startsWith(QStringLiteral("否")));
        EXPECT_EQ(Plain(question.button(QMessageBox::Ok)->text()), QStringLiteral("确定"));

        EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        QFileDialog files;
        const auto* nameLabel = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        ASSERT_NE(nameLabel, nullptr);
        EXPECT_EQ(Plain(nameLabel->text()), QStringLiteral("文件名称："));

        QDateEdit picker(QDate(2027, 1, 15));
        EXPECT_EQ(picker.text(), QStringLiteral("2027/1/15"));
    }
    EXPECT_EQ(QLocale(), before);
    QMessageBox box(QMessageBox::Information, "", "", QMessageBox::Ok);
    EXPECT_EQ(Plain(box.button(QMessageBox::Ok)->text()), QStringLiteral("OK"));
}
