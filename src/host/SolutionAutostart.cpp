/*
 * A 200 ms timer drives two stages, and m_opened picks the current one: Open tries to load the
 * solution and get it playing, then WaitForPlay polls until the editor reports playback. Both
 * count down m_triesLeft, which Open refills between the stages. Interfaces are fetched anew on
 * each tick and released before the tick ends, so none is held across ticks. Every ending stops
 * the timer before it emits finished, which keeps that signal to one emission.
 */
#include "host/SolutionAutostart.h"

#include "common/ILayoutControlInterface.h"
#include "common/INotifyService.h"
#include "common/OstrelleIds.h"
#include "common/PluginInterfaces.h"

#include <cstdio>

namespace host {

namespace {

template <typename Interface>
Interface* Query(IPluginHost* host, const char* clsid, int iid)
{
    void* out = nullptr;
    if (!host || !host->QueryPlugin(clsid, iid, &out) || !out)
        return nullptr;
    // Casting by way of IBaseInterface lets the compiler apply any offset between base and
    // derived; a direct cast from void would apply none.
    return static_cast<Interface*>(static_cast<IBaseInterface*>(out));
}

}  // namespace

SolutionAutostart::SolutionAutostart(IPluginHost* host, QString path, QObject* parent)
    : QObject(parent), m_host(host), m_path(std::move(path))
{
    // The first Try comes from the event loop, so the creator still has time to connect to
    // finished.
    connect(&m_timer, &QTimer::timeout, this, &SolutionAutostart::Try);
    m_timer.start(200);
}

void SolutionAutostart::Try()
{
    if (m_opened)
        WaitForPlay();
    else
        Open();
}

void SolutionAutostart::Open()
{
    auto* editor = Query<ILayoutControlInterface>(m_host, CLSID_LAYOUT_CONTROL, IID_LAYOUT_CONTROL);
    const bool ready = editor && editor->IsEditorReady();
    if (!ready) {
        // An editor that exists but is not ready still carries a reference from Query, which has
        // to be given back.
        if (editor)
            editor->Release();
        if (--m_triesLeft <= 0) {
            m_timer.stop();
            std::fprintf(stderr, "Container: the editor did not come up, %s not opened\n", m_path.toLocal8Bit().constData());
            emit finished(false);
        }
        return;
    }
    const int opened = editor->OpenSolutionFile(m_path.toStdWString().c_str());
    if (opened != 0) {
        m_timer.stop();
        std::fprintf(stderr, "Container: could not open %s\n", m_path.toLocal8Bit().constData());
        editor->Release();
        emit finished(false);
        return;
    }
    // The frame brings the editor's view forward as for a dropped solution, and plays
    // it with its own Play command; without a frame the editor plays it itself.
    auto* notify = Query<INotifyService>(m_host, CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE);
    // m_host needs no check here: Query returns null for a null host, so a ready editor proves it
    // is set.
    const char* frame = m_host->GetMainPluginClsid();
    if (notify && frame && *frame) {
        notify->Send(frame, ostrelle::NTF_SOLUTION_OPENED, 0, 0);
        notify->Send(frame, ostrelle::NTF_PLAYER_RUN, 0, 0);
    } else {
        editor->Play();
    }
    if (notify)
        notify->Release();
    editor->Release();
    m_opened = true;
    m_triesLeft = 100;
    // This immediate look uses up one of the 100 tries, leaving 99 for the timer.
    WaitForPlay();
}

void SolutionAutostart::WaitForPlay()
{
    auto* editor = Query<ILayoutControlInterface>(m_host, CLSID_LAYOUT_CONTROL, IID_LAYOUT_CONTROL);
    const bool playing = editor && editor->IsPlaying();
    if (editor)
        editor->Release();
    // Playback is tested first, so an editor found playing on the last try still counts as
    // success.
    if (!playing && --m_triesLeft > 0)
        return;
    m_timer.stop();
    std::fprintf(stderr, "Container: %s %s\n", playing ? "playing" : "could not play", m_path.toLocal8Bit().constData());
    emit finished(playing);
}

}  // namespace host
