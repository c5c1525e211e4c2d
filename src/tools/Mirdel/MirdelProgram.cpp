/*
 * Installs Qt's texts before the window is built, then centres the window and runs it modally.
 */
#include "tools/Mirdel/MirdelProgram.h"

#include <QGuiApplication>
#include <QScreen>

MirdelProgram::MirdelProgram()
{
    m_qtTexts.Install(kLanguage);
    m_window = std::make_unique<CMirdelDlg>();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
}

void MirdelProgram::Run() { m_window->exec(); }
