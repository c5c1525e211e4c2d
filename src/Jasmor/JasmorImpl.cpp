#include "Jasmor/JasmorImpl.h"

int CJasmorImpl::Release()
{
    m_config.reset();
    delete this;
    return 0;
}

bool CJasmorImpl::QueryInterface(int iid, void** out)
{
    if (out)
        *out = nullptr;
    if (iid != IID_CONFIG_FILE)
        return false;
    return ServeObject<IConfigFilebase>(m_config, out);
}
