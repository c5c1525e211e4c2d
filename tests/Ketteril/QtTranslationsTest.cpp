// Qt's own texts in the active language, with the language plug-in loaded as the
// applications load it: the settings dialog's title and buttons, a message box's
// buttons and the file dialog's labels.

#include "Ketteril/KetterilImpl.h"
#include "Ketteril/QtTranslations.h"
#include "ProgramFolderFixture.h"
#include "common/SupportHelpers.h"
#include "outside/Idrenne/SettingsDialog.h"
#include "support/InProcessHost.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class QtTranslationsTest : public ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CopyShippedKetterilFiles();
        const std::filesystem::path shipped = std::filesystem::path(SHIPPED_DATA_DIR) / "player/Modules/Idrenne";
        std::filesystem::create_directories(Root() / "Modules/Idrenne");
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            std::filesystem::copy_file(entry.path(), Root() / "Modules/Idrenne" / entry.path().filename());
    }
    void TearDown() override
    {
        m_host.ReleaseAll();
        SetPluginHost(nullptr);
        ProgramFolderFixture::TearDown();
    }

    void Start(const std::string& runInfo)
    {
        WriteUserFile("runinfo.ini", runInfo);
        m_host.Load(new CKetterilImpl());
        SetPluginHost(&m_host);
    }

    InProcessHost m_host;
};

// A text as shown, without its mnemonic: "文件名称(&N)：" -> "文件名称："; "&OK" -> "OK".
QString Plain(const QString& text)
{
    return QString(text).remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
}

QString OkText()
{
    QDialogButtonBox box(QDialogButtonBox::Ok);
    return Plain(box.button(QDialogButtonBox::Ok)->text());
}

TEST_F(QtTranslationsTest, DialogsShowQtsTextsAndOurTitlesInTheActiveLanguage)
{
    struct Case {
        const char* runInfo;
        const char* title;
        const char* ok;
        const char* cancel;
        const char* yes;
        const char* no;
        const char* fileName;  // the file dialog's label of the name field
        const char* date;      // 15 January 2027 in a date picker
        const char* january;   // in its calendar
    };
    const Case cases[] = {
        {"", "设置", "确定", "取消", "是", "否", "文件名称：", "2027/1/15", "一月"},  // a first start: simplified Chinese
        {"[language]\r\nactive=_zh-tw\r\n", "設定", "確定", "取消", "是", "否", "檔名：", "2027/1/15", "1月"},
        {"[language]\r\nactive=_en-us\r\n", "Settings", "OK", "Cancel", "Yes", "No", "File name:", "1/15/27",
         "January"},
    };
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Start(c.runInfo);

        idrenne::SettingsDialog settings({});
        EXPECT_EQ(settings.windowTitle(), QString::fromUtf8(c.title));
        const auto* buttons = settings.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(Plain(buttons->button(QDialogButtonBox::Ok)->text()), QString::fromUtf8(c.ok));
        EXPECT_EQ(Plain(buttons->button(QDialogButtonBox::Cancel)->text()), QString::fromUtf8(c.cancel));

        QMessageBox question(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
        EXPECT_TRUE(Plain(question.button(QMessageBox::Yes)->text()).startsWith(QString::fromUtf8(c.yes)));
        EXPECT_TRUE(Plain(question.button(QMessageBox::No)->text()).startsWith(QString::fromUtf8(c.no)));

        // Qt's own file dialog, whose texts are the language's: a desktop's native
        // one would show the desktop's language.
        EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        QFileDialog files;
        const auto* nameLabel = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        ASSERT_NE(nameLabel, nullptr);
        EXPECT_EQ(Plain(nameLabel->text()), QString::fromUtf8(c.fileName));

        QDateEdit picker(QDate(2027, 1, 15));
        picker.setCalendarPopup(true);
        EXPECT_EQ(picker.text(), QString::fromUtf8(c.date));
        EXPECT_EQ(picker.locale().monthName(1), QString::fromUtf8(c.january));

        // Released with the language plug-in, Qt's texts are English again, and the
        // dates those of the locale before.
        m_host.ReleaseAll();
        EXPECT_EQ(OkText(), QStringLiteral("OK"));
        EXPECT_EQ(QLocale(), before);
        EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    }
}

TEST(QtTranslations, LanguageNamesAndMissingCatalogues)
{
    struct Case {
        const wchar_t* suffix;
        const char* name;
    };
    for (const Case& c : {Case{L"_zh-cn", "zh_CN"}, Case{L"_zh-tw", "zh_TW"}, Case{L"_en-us", "en_US"},
                          Case{L"_EN-US", ""}, Case{L"../x", ""}, Case{L"", ""}}) {
        EXPECT_EQ(ketteril::QtTranslations::QtLanguageName(c.suffix), QString::fromUtf8(c.name));
    }
    ketteril::QtTranslations translations;
    EXPECT_FALSE(translations.Install(L"_zh-cn", QStringLiteral("/nonexistent")));
    EXPECT_EQ(OkText(), QStringLiteral("OK"));
}

}  // namespace
