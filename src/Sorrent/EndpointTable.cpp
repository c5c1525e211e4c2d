#include "Sorrent/EndpointTable.h"

#include <cstdio>

CEndpointTable::CEndpointTable(std::shared_ptr<platform::IUsbTransport> transport, std::string path)
    : m_transport(std::move(transport)), m_path(std::move(path))
{
}

std::string CEndpointTable::Name(int endpoint)
{
    char name[16];
    std::snprintf(name, sizeof name, "PIPE%02d", endpoint);
    return name;
}

bool CEndpointTable::Open(int endpoint)
{
    if (endpoint < 0 || endpoint >= kEndpointCount || !m_transport)
        return false;
    if (!m_connection)
        m_connection = m_transport->Open(m_path);
    if (!m_connection || !m_connection->HasPipe(endpoint))
        return false;
    m_open.set(static_cast<size_t>(endpoint));
    return true;
}

void CEndpointTable::CloseAll()
{
    m_open.reset();
    m_connection.reset();
}
