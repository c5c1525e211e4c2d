/*
 * Hosts the five pages under a tab bar and connects them to the shared full-screen window and the
 * language object in the context. Page builds a page when its tab is first shown and keeps it, so
 * its settings survive tab changes. A language choice runs from LanguageMenu through
 * ChooseLanguage to ApplyAllTexts, which renews the dialog's own texts and those of the pages
 * built so far. The dialog also answers the window's request to close.
 */
#include "tools/Tolvik/CTolvikDlg.h"

#include "tools/Tolvik/CAdujustGrayDlg.h"
#include "tools/Tolvik/CColorShowDlg.h"
#include "tools/Tolvik/CFullScreenWnd.h"
#include "tools/Tolvik/CLanguageClass.h"
#include "tools/Tolvik/CLightnessDlg.h"
#include "tools/Tolvik/CPositionDlg.h"
#include "tools/Tolvik/CScanDlg.h"

#include "common/identity/ProgramIcon.h"
#include "common/identity/ToolAboutBox.h"

#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The order must match the cases in Page and the numbers of the IDS_MAIN_ITEM keys.
const char* const kTabTexts[5] = {"灰度", "Gamma", "亮条", "查看位置", "扫描"};

}  // namespace

CTolvikDlg::CTolvikDlg(TolvikContext context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_context(std::move(context))
{
    setWindowTitle(QStringLiteral("Tolvikcheck1.0"));
    setWindowIcon(identity::ProgramIcon(identity::Program::Tolvik));
    resize(440, 300);
    m_tabs = new QTabBar(this);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setExpanding(true);
    for (const char* text : kTabTexts)
        m_tabs->addTab(QString::fromUtf8(text));
    m_pageArea = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    m_language = new QPushButton(QString::fromUtf8("語言"), this);
    m_language->setFlat(true);
    m_about = new QPushButton(QString::fromUtf8("关于 Tolvik(&A)..."), this);
    m_about->setFlat(true);
    m_quit = new QPushButton(QString::fromUtf8("退出"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_language);
    buttons->addWidget(m_about);
    buttons->addStretch();
    buttons->addWidget(m_quit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_pageArea, 1);
    layout->addLayout(buttons);

    connect(m_tabs, &QTabBar::currentChanged, this, &CTolvikDlg::OnTabChanged);
    connect(m_quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_about, &QPushButton::clicked, this, &CTolvikDlg::ShowAbout);
    connect(m_language, &QPushButton::clicked, this, [this] {
        if (QMenu* menu = LanguageMenu()) {
            // Opens upwards from the button: a menu 60 pixels high starts 60 pixels above the
            // button's top edge.
            const QAction* chosen = menu->exec(m_language->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
            // exec returns null when the menu is dismissed without a choice.
            if (chosen)
                ChooseLanguage(chosen->data().toInt());
        }
    });
    connect(&m_context.fullScreen, &CFullScreenWnd::closeRequested, this, [this] {
        if (m_context.fullScreen.HasWindow())
            m_context.fullScreen.Destroy();
    });
    m_context.fullScreen.SetLanguage(&m_context.language);
    // The tabs were added before currentChanged was connected, so the first page has to be shown
    // explicitly.
    OnTabChanged(0);
    ApplyAllTexts(false);
}

CTolvikDlg::~CTolvikDlg()
{
    // The window holds a plain pointer to the language object, so it is cleared before the dialog
    // goes away.
    m_context.fullScreen.SetLanguage(nullptr);
    if (m_context.fullScreen.HasWindow())
        m_context.fullScreen.Destroy();
}

CTolvikPage* CTolvikDlg::Page(int index)
{
    // A reference to the slot, so the assignments below store the new page. The slot is read
    // before the switch, so the index must already be valid; OnTabChanged lets through only 0 to
    // 4.
    CTolvikPage*& page = m_pages[size_t(index)];
    if (page)
        return page;
    switch (index) {
    case 0: page = new CAdujustGrayDlg(m_context, m_pageArea); break;
    case 1: page = new CColorShowDlg(m_context, m_pageArea); break;
    case 2: page = new CLightnessDlg(m_context, m_pageArea); break;
    case 3: page = new CPositionDlg(m_context, m_pageArea); break;
    default: page = new CScanDlg(m_context, m_pageArea); break;
    }
    m_pageArea->layout()->addWidget(page);
    return page;
}

void CTolvikDlg::SelectTab(int index) { m_tabs->setCurrentIndex(index); }

void CTolvikDlg::OnTabChanged(int index)
{
    // QTabBar reports -1 when no tab is current.
    if (index < 0 || index >= 5)
        return;
    for (CTolvikPage* page : m_pages)
        if (page)
            page->hide();
    Page(index)->show();
}

QMenu* CTolvikDlg::LanguageMenu()
{
    std::map<std::wstring, QString> names;
    if (!m_context.language.GetLanguageNames(names))
        return nullptr;
    // The menu is rebuilt on every call so that names and check mark are current; a menu returned
    // earlier is invalid from here on. When no language has a name, the function has already
    // returned null and the old menu stays.
    delete m_menu;
    m_menu = new QMenu(this);
    int position = 0;
    for (const auto& [suffix, name] : names) {
        QAction* action = m_menu->addAction(name);
        // The number follows the map's suffix order, the same order in which SelectLanguage
        // counts.
        action->setData(position++);
        action->setCheckable(true);
        action->setChecked(suffix == m_context.language.CurrentLanguage());
    }
    return m_menu;
}

void CTolvikDlg::ChooseLanguage(int position)
{
    if (m_context.language.SelectLanguage(position)) {
        if (m_context.languageChosen)
            m_context.languageChosen(m_context.language.CurrentLanguage());
        // Queued, so the controls change only after the click handler that ran the menu has
        // finished. Qt drops the call if the dialog is destroyed first.
        QMetaObject::invokeMethod(this, [this] { ApplyAllTexts(true); }, Qt::QueuedConnection);
    }
}

// A text missing in the new language leaves the control as it is, so it may still show the
// previous language. The constructor passes false to leave the pages out; a language change passes
// true.
void CTolvikDlg::ApplyAllTexts(bool pages)
{
    CLanguageClass& language = m_context.language;
    if (const auto text = language.GetText(QStringLiteral("IDS_MAIN_LANGUAGE")))
        m_language->setText(*text);
    if (const auto text = language.GetText(QStringLiteral("IDS_MAIN_BTN_CANCEL")))
        m_quit->setText(*text);
    if (const auto text = language.GetText(QStringLiteral("IDS_MAIN_ABOUT")))
        m_about->setText(*text);
    for (int i = 0; i < m_tabs->count(); ++i)
        if (const auto text = language.GetText(QStringLiteral("IDS_MAIN_ITEM%1").arg(i + 1)))
            m_tabs->setTabText(i, *text);
    if (pages)
        for (CTolvikPage* page : m_pages)
            if (page)
                page->ApplyTexts();
}

void CTolvikDlg::ShowAbout()
{
    identity::ToolAboutBox box(QString::fromUtf8("关于 Tolvik"), QString::fromUtf8("Tolvik，1.0 版"), windowIcon(), this);
    box.exec();
}
