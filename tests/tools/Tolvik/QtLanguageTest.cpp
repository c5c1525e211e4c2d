// Qt's own texts of the tool's windows (a message box's buttons, the file dialog's
// labels) and its dates in the language in force: the one of Run.ini at start, and
// the one the user chooses from the language menu from then on; the program's end
// gives the locale back.

#include "TolvikFixture.h"

#include "tools/Tolvik/TolvikProgram.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString Plain(const QString& text)
{
    return QString(text).remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
}

QString OkText()
{
    QMessageBox box(QMessageBox::Information, "", "", QMessageBox::Ok);
    return Plain(box.button(QMessageBox::Ok)->text());
}

QString FileNameLabel()
{
    QFileDialog files;
    const auto* label = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    return label ? Plain(label->text()) : QString();
}

}  // namespace

TEST(TolvikQtLanguageTest, QtsTextsFollowTheLanguageInForce)
{
    const QLocale before(QLocale::German, QLocale::Germany);
    QLocale::setDefault(before);
    {
        TolvikProgram program(tolvik_test::MakeProgramFolder(), [] {});
        EXPECT_EQ(QLocale().name(), QStringLiteral("en_US")) << "Run.ini's English";
        EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        EXPECT_EQ(OkText(), QStringLiteral("OK"));

        const struct {
            int position;  // in the language menu
            const char* locale;
            const char* ok;
            const char* fileName;
        } cases[] = {
            {1, "zh_CN", "确定", "文件名称："},
            {2, "zh_TW", "確定", "檔名："},
            {0, "en_US", "OK", "File name:"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.locale);
            program.MainWindow().ChooseLanguage(c.position);
            QCoreApplication::processEvents();
            EXPECT_EQ(QLocale().name(), QString::fromUtf8(c.locale));
            EXPECT_EQ(OkText(), QString::fromUtf8(c.ok));
            EXPECT_EQ(FileNameLabel(), QString::fromUtf8(c.fileName));
        }
    }
    EXPECT_EQ(QLocale(), before);
}
