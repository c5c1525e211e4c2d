/*
 * Builds the texts and the pattern window first, then gives the main window references to both
 * through a context; closing the main window runs the end callback.
 */
#include "tools/Tolvik/TolvikProgram.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

TolvikProgram::TolvikProgram(const std::filesystem::path& programFolder, std::function<void()> ended)
    : m_language(programFolder), m_fullScreen(programFolder)
{
    m_qtTexts.Install(m_language.CurrentLanguage());
    // The context refers to members and its last callback captures this, so the program object
    // must stay in place and outlive the dialog.
    TolvikContext context{m_language, m_fullScreen,
                          [] {
                              const QScreen* screen = QGuiApplication::primaryScreen();
                              return screen ? QRect(QPoint(0, 0), screen->size()) : QRect(0, 0, 1920, 1080);
                          },
                          [](const QString& text) { QMessageBox::information(nullptr, QString(), text); },
                          [this](const std::wstring& suffix) { m_qtTexts.Install(suffix); }};
    m_dialog = std::make_unique<CTolvikDlg>(context);
    if (!ended)
        ended = [] { QCoreApplication::quit(); };
    // Queued, so the callback runs from the event loop once the closing code has returned. With
    // qApp as receiver, the application object must exist before this one.
    QObject::connect(m_dialog.get(), &QDialog::finished, qApp, std::move(ended), Qt::QueuedConnection);
}

TolvikProgram::~TolvikProgram()
{
    // The main window first: it closes the pattern window it may have open.
    m_dialog.reset();
}

void TolvikProgram::Show()
{
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
