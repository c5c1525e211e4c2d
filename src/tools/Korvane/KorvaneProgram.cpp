/*
 * Installs the Qt translations before building the window that Run shows.
 */
#include "Korvane/KorvaneProgram.h"

namespace korvane {

KorvaneProgram::KorvaneProgram()
{
    m_qtTexts.Install(kLanguage);
    m_window = std::make_unique<CKorvaneDlg>();
}

void KorvaneProgram::Run() { m_window->exec(); }

}  // namespace korvane
