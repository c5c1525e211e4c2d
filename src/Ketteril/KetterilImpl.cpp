#include "Ketteril/KetterilImpl.h"

int CKetterilImpl::Initialize()
{
    // Missing catalogues leave Qt's texts in English; that is no reason to fail.
    m_qtTranslations.Install(EnsureObject(m_service)->CurrentLanguage());
    return 0;
}

int CKetterilImpl::Release()
{
    m_page.reset();
    m_service.reset();
    delete this;
    return 0;
}

bool CKetterilImpl::QueryInterface(int iid, void** out)
{
    return AnswerQuery(
        iid, out,
        ServeInterface<IMultilingualInterface>(IID_MULTILINGUAL, [this] { return EnsureObject(m_service); }),
        ServeInterface<ISettingBase>(IID_SETTING_BASE, [this] { return EnsureObject(m_page); }));
}
