/*
 * Carries out the closing questions and steps on the main window and the frame core: prompt
 * answers become a SaveAnswer or a bool, and most steps are passed straight to the object that
 * does the work. The only state kept here is the flag that stops the controller manager from being
 * told twice. Exceptions from the closing broadcast end in this code, so they do not cut the
 * sequence short.
 */
#include "Ostrelle/closing/FrameClosingSteps.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/input/KeyboardHook.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/SupportHelpers.h"

#include <exception>

namespace ostrelle {

namespace {
constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};
}  // namespace

ILayoutControlInterface* CFrameClosingSteps::AcquireEditor() { return m_frame.AcquireEditor(); }

SaveAnswer CFrameClosingSteps::AskSaveChanges()
{
    switch (m_frame.Ask(L"IDS_OSTREL_ISSAVECHANGED", PromptButtons::YesNoCancel, PromptIcon::Question)) {
    case PromptAnswer::Yes:
        return SaveAnswer::Yes;
    case PromptAnswer::No:
        return SaveAnswer::No;
    // An answer other than Yes or No counts as Cancel, so a prompt that was merely dismissed is
    // not taken as consent to drop the changes.
    default:
        return SaveAnswer::Cancel;
    }
}

bool CFrameClosingSteps::AskExit()
{
    return m_frame.Ask(L"IDS_OSTREL_ISEXIT", PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes;
}

bool CFrameClosingSteps::IsManagerBusy() { return m_core.ManagerBusy(); }

void CFrameClosingSteps::ShowManagerBusy()
{
    m_frame.Ask(L"IDS_OSTREL_BEFOREEXITCLOSEMANAGER", PromptButtons::Ok, PromptIcon::Exclamation);
}

void CFrameClosingSteps::StopPlaying() { m_frame.StopPlayingAndTimers(); }

void CFrameClosingSteps::TellControllerManager()
{
    if (m_toldControllerManager)
        return;
    // Set before the manager is looked up: a call that finds no manager uses up the one telling
    // too, and later calls return at once.
    m_toldControllerManager = true;
    if (IControllerManager* manager = m_core.ControllerManager())
        manager->TellPlayerClosing();
}

void CFrameClosingSteps::UnregisterHotKeys()
{
    if (KeyboardHook::Instance().IsRegistered(&m_frame))
        KeyboardHook::Instance().Unregister(&m_frame);
}

void CFrameClosingSteps::BroadcastClosing()
{
    // Every plug-in's receiver runs inside this call: whatever one throws is traced
    // here and the closing goes on with its remaining steps.
    try {
        if (INotifyService* bus = GetNotifyService())
            bus->BroadcastAll(NTF_APP_CLOSING, 0, 0, 0);
    } catch (const std::exception& failure) {
        WriteTraceA(kTrace, "the closing broadcast failed: %s", failure.what());
    } catch (...) {
        WriteTraceA(kTrace, "the closing broadcast failed with an exception of unknown type");
    }
}

void CFrameClosingSteps::RemoveWindowMark() { m_frame.WindowMark().Remove(); }

void CFrameClosingSteps::TraceExitException() { WriteTraceA(kTrace, "Exit Exception!!!"); }

}  // namespace ostrelle
