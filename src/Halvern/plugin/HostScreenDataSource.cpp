/*
 * Requests each screen reader from the given host, else the module-wide one.
 */
#include "Halvern/plugin/HostScreenDataSource.h"

#include "common/SupportHelpers.h"

IPhysicsScreenDataInterface* HostScreenDataSource::CreateScreenData()
{
    return GetPhysicsScreenDataInterface(m_host ? m_host : GetPluginHost());
}
