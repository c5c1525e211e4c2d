#pragma once
// The language plug-in's object: a user-interface plug-in without a window of its
// own. It serves its one language service for IID_MULTILINGUAL and its language
// page for IID_SETTING_BASE, each made on the first query and kept until Release.
// From its initialisation to its release Qt's own texts (dialog buttons, file
// dialogs) are in the active language too.

#include "Ketteril/LanguageDlg.h"
#include "Ketteril/MultilingualImpl.h"
#include "Ketteril/QtTranslations.h"
#include "common/PluginBase.h"

#include <memory>

class CKetterilImpl final : public PluginBase<IBaseUIPlugin> {
public:
    CKetterilImpl() = default;

    // Deletes the page (and its window), then the service, which may write the
    // run-info files, then the plug-in object.
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override;
    const char* GetClsid() override { return CLSID_MULTILINGUAL; }
    bool QueryInterface(int iid, void** out) override;

    int RunModal() override { return 0; }
    int Create(HWND, int, int, int, int) override { return 0; }
    void Move(int, int, int, int, bool) override {}
    int Hide() override { return 0; }
    void Destroy() override {}

private:
    ~CKetterilImpl() = default;

    std::unique_ptr<CLanguageDlg> m_page;
    std::unique_ptr<CMultilingualImpl> m_service;
    ketteril::QtTranslations m_qtTranslations;
};
