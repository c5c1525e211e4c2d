#include "Halvern/plugin/SettingPageHook.h"

namespace {

SettingPageFactory& Factory()
{
    static SettingPageFactory factory;
    return factory;
}

}  // namespace

void SetSettingPageFactory(SettingPageFactory factory) { Factory() = std::move(factory); }

const SettingPageFactory& CurrentSettingPageFactory() { return Factory(); }
