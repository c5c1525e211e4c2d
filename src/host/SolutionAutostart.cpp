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
    return static_cast<Interface*>(static_cast<IBaseInterface*>(out));
}

}  // namespace

SolutionAutostart::SolutionAutostart(IPluginHost* host, QString path, QObject* parent)
    : QObject(parent), m_host(host), m_path(std::move(path))
{
    connect(&m_timer, &QTimer::timeout, this, &SolutionAutostart::Try);
    m_timer.start(200);
}

void SolutionAutostart::Try()
{
    auto* editor = Query<ILayoutControlInterface>(m_host, CLSID_LAYOUT_CONTROL, IID_LAYOUT_CONTROL);
    const bool ready = editor && editor->IsEditorReady();
    if (!ready) {
        if (editor)
            editor->Release();
        if (--m_triesLeft <= 0) {
            m_timer.stop();
            std::fprintf(stderr, "Container: the editor did not come up, %s not opened\n", m_path.toLocal8Bit().constData());
            emit finished(false);
        }
        return;
    }
    m_timer.stop();
    const int opened = editor->OpenSolutionFile(m_path.toStdWString().c_str());
    if (opened == 0) {
        // The frame brings the editor's view forward as for a dropped solution.
        if (auto* notify = Query<INotifyService>(m_host, CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE)) {
            if (const char* frame = m_host->GetMainPluginClsid())
                notify->Send(frame, ostrelle::NTF_SOLUTION_OPENED, 0, 0);
            notify->Release();
        }
        editor->Play();
    }
    std::fprintf(stderr, "Container: %s %s\n", opened == 0 ? "playing" : "could not open", m_path.toLocal8Bit().constData());
    editor->Release();
    emit finished(opened == 0);
}

}  // namespace host
