/*
 * Creates the dialog on the first query that asks for it and keeps it until Release, so later
 * queries answer with the same one. RunModal shows that dialog but never makes it: without an
 * earlier query it returns the exit result.
 */
#include "Ebbrel/EbbrelImpl.h"

#include "Ebbrel/QuickSettingDlg.h"
#include "common/IQuickSettingInterface.h"

#include <QApplication>

#include <new>

namespace ebbrel {

CEbbrelImpl::CEbbrelImpl() = default;
CEbbrelImpl::~CEbbrelImpl() = default;

int CEbbrelImpl::Release()
{
    // The dialog goes first, while the host is still set.
    m_dialog.reset();
    SetHost(nullptr);
    delete this;
    return 0;
}

const char* CEbbrelImpl::GetClsid() { return CLSID_QUICK_SETTING; }

bool CEbbrelImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    if (iid != IID_QUICK_SETTING)
        return false;
    if (!m_dialog)
        m_dialog.reset(new (std::nothrow) CQuickSettingDlg());
    if (!m_dialog)
        return false;
    *out = static_cast<IBaseInterface*>(static_cast<IQuickSettingInterface*>(m_dialog.get()));
    return true;
}

int CEbbrelImpl::RunModal()
{
    if (!m_dialog)
        return CQuickSettingDlg::kResultExit;
    return m_dialog->RunModal(QApplication::activeWindow());
}

}  // namespace ebbrel
