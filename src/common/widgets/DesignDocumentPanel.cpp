/*
 * Carries a panel's single document through its states and tells the frame about them. The
 * questions asked before replacing or closing both depend on IsDocumentOpen, which is read again
 * after a save to learn whether it succeeded. A SaveTo that succeeds must therefore leave the
 * document unmodified, or the default SaveBeforeLeaving stops the caller.
 */
#include "common/widgets/DesignDocumentPanel.h"

#include "common/INotifyService.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"

std::wstring DesignDocumentPanel::ComposeTitle(const std::wstring& name, bool modified, const std::wstring& caption)
{
    if (name.empty())
        return caption;
    return name + (modified ? L"*" : L"") + L" - " + caption;
}

int DesignDocumentPanel::SaveCurrent()
{
    // The result of Save is dropped, so 0 here does not mean the document was written.
    Save();
    return 0;
}

const wchar_t* DesignDocumentPanel::GetTitle()
{
    // Kept in a member because the caller gets a bare pointer; the next call overwrites the text.
    m_title = ComposeTitle(m_name, IsDocumentOpen(), m_texts.caption);
    return m_title.c_str();
}

bool DesignDocumentPanel::SaveBeforeLeaving()
{
    SaveCurrent();
    // A save that was refused, failed or got no path leaves the document modified:
    // it is not given up.
    return !IsDocumentOpen();
}

IPluginHost* DesignDocumentPanel::FrameHost() const { return GetPluginHost(); }

bool DesignDocumentPanel::OfferToKeep()
{
    if (!IsDocumentOpen())
        return true;
    // No lets the caller go on without saving; Yes lets it go on only if the save took place.
    if (IsDesignComplete())
        return !AskYes(m_texts.saveQuestion) || SaveBeforeLeaving();
    return AskYes(m_texts.discardQuestion);
}

int DesignDocumentPanel::OfferToClose()
{
    if (IsDocumentOpen()) {
        const Answer answer = AskYesNoCancel(m_texts.saveQuestion);
        // No skips the save and falls through to the discard below.
        if (answer == Answer::Cancel || (answer == Answer::Yes && !SaveBeforeLeaving()))
            return DESIGN_CLOSE_KEPT;
    }
    // No document first, so that what emptying the pages reports changes nothing.
    SetDocument(NoDocument, L"", L"");
    DiscardDocument();
    TellFrame();
    return 0;
}

void DesignDocumentPanel::MarkChanged()
{
    // Without a document there is nothing to change.
    if (m_state == Changed || m_state == NoDocument)
        return;
    // Set before the frame is told, so a title read in response already shows the star.
    m_state = Changed;
    TellFrame();
}

void DesignDocumentPanel::SetDocument(DocumentState state, std::wstring path, std::wstring name)
{
    m_state = state;
    m_path = std::move(path);
    m_name = std::move(name);
}

void DesignDocumentPanel::TellFrame() const
{
    IPluginHost* host = FrameHost();
    INotifyService* service = host ? GetNotifyService(host) : nullptr;
    if (!service)
        return;
    const char* main = host->GetMainPluginClsid();
    if (main && *main)
        service->Send(main, DESIGN_NOTIFY_PANEL_CHANGED, 0, 0);
    // The service is released on each path that obtained one, even when there is no main plug-in
    // to send to.
    service->Release();
}

void DesignDocumentPanel::TellFrameSaved(const std::wstring& path) { TellFrameSaved(FrameHost(), this, path); }

void DesignDocumentPanel::TellFrameSaved(IPluginHost* host, IDesignUIPlugin* panel, const std::wstring& path)
{
    INotifyService* service = host ? GetNotifyService(host) : nullptr;
    if (!service)
        return;
    // The message carries a pointer into the caller's string, so a receiver that needs the path
    // later has to copy it.
    const char* main = host->GetMainPluginClsid();
    if (main && *main)
        service->Send(main, DESIGN_NOTIFY_DOCUMENT_SAVED, reinterpret_cast<WPARAM>(panel),
                      reinterpret_cast<LPARAM>(path.c_str()));
    service->Release();
}
