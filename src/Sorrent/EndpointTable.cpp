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

bool CEndpointTable::IsOpen(int endpoint) const
{
    return endpoint >= 0 && endpoint < kEndpointCount && m_open.test(static_cast<size_t>(endpoint));
}

bool CEndpointTable::EnsureOpen(int endpoint)
{
    if (endpoint < 0 || endpoint >= kEndpointCount || !m_transport)
        return false;
    if (IsOpen(endpoint))
        return true;
    if (!m_connection)
        m_connection = m_transport->Open(m_path);
    if (!m_connection || !m_connection->HasPipe(endpoint))
        return false;
    m_open.set(static_cast<size_t>(endpoint));
    return true;
}

platform::UsbTransferResult CEndpointTable::Write(int endpoint, const uint8_t* data, int count, int timeoutMs)
{
    if (!IsOpen(endpoint))
        return {};
    return m_connection->Write(endpoint, data, count, timeoutMs);
}

platform::UsbTransferResult CEndpointTable::Read(int endpoint, uint8_t* data, int count, int timeoutMs)
{
    if (!IsOpen(endpoint))
        return {};
    return m_connection->Read(endpoint, data, count, timeoutMs);
}

void CEndpointTable::CloseAll()
{
    m_open.reset();
    m_connection.reset();
}
