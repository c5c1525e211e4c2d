/*
 * Makes the settings service on demand and destroys it with the plug-in object on release.
 */
#include "Jasmor/JasmorImpl.h"

int CJasmorImpl::Release()
{
    m_config.reset();
    delete this;
    return 0;
}

bool CJasmorImpl::QueryInterface(int iid, void** out)
{
    return AnswerQuery(iid, out,
                       ServeInterface<IConfigFilebase>(IID_CONFIG_FILE, [this] { return EnsureObject(m_config); }));
}
