/*
 * Pairs a window property with a local endpoint reader: Set puts both up, Remove takes both down.
 */
#include "Ostrelle/window/WindowMark.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/SupportHelpers.h"

#include <QVariant>
#include <QWidget>

namespace ostrelle {

namespace {
constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};
}  // namespace

CWindowMark::CWindowMark(QWidget& window)
    : m_window(window),
      m_reader([](const platform::LocalMessage& message, const platform::PeerCredentials& peer) {
          WriteTraceA(kTrace, "message %u from process %d has no receiver in the player", message.code,
                      static_cast<int>(peer.pid));
      })
{
}

CWindowMark::~CWindowMark() = default;

void CWindowMark::Set()
{
    m_window.setProperty(kMainWindowMark, 1);
    std::string error;
    // A failed open is only traced: the property stays set, so a window can be marked while its
    // endpoint is closed.
    if (!m_reader.Open(platform::kPlayerEndpoint, &error))
        WriteTraceA(kTrace, "the player's endpoint is not available: %s", error.c_str());
}

void CWindowMark::Remove()
{
    // Setting an invalid QVariant removes a dynamic property in Qt.
    m_window.setProperty(kMainWindowMark, QVariant());
    m_reader.Close();
}

}  // namespace ostrelle
