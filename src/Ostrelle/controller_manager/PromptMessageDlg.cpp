#include "Ostrelle/controller_manager/PromptMessageDlg.h"

namespace ostrelle {

CPromptMessageDlg::CPromptMessageDlg(QWidget* parent, Hold hold)
    : ::CPromptMessageDlg(parent, PlayerLook()),
      m_hold(hold ? std::move(hold) : [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); })
{
    SetTextColour(kPromptTextColour);
    SetStartOnOpen([this] {
        if (m_work)
            m_worker = std::thread([this] { m_work(*this); });
    });
}

CPromptMessageDlg::~CPromptMessageDlg()
{
    if (m_worker.joinable())
        m_worker.join();
}

int CPromptMessageDlg::exec()
{
    if (m_worker.joinable())
        m_worker.join();
    const int result = ::CPromptMessageDlg::exec();
    if (m_worker.joinable())
        m_worker.join();
    return result;
}

void CPromptMessageDlg::ShowPromptText(const std::wstring& text, int holdMs, uint32_t colour)
{
    SetTextColour(colour);
    SetMessage(text, true);
    if (holdMs > 0)
        m_hold(std::chrono::milliseconds(holdMs));
}

void CPromptMessageDlg::ClosePrompt() { Close(); }

}  // namespace ostrelle
