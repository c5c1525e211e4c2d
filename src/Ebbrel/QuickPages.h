#pragma once
// The quick-setting pages of every object kind and the one place that picks the page
// and the dialog's title for an object.

#include "Ebbrel/QuickPage.h"

#include <memory>

namespace ebbrel {

std::unique_ptr<QuickPage> MakeScreenPage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeProgramWndPage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeProgramPage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakePicturePage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeTextPage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeOfficePage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeLineTextPage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeFlashPage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeMediaPage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeVideoInputPage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeClockPage(IProperty* object, const QuickContext& context);
std::unique_ptr<QuickPage> MakeCountdownPage(IProperty* object, const QuickContext& context);

// The page of the object's kind; null for the solution and unknown kinds.
std::unique_ptr<QuickPage> MakeQuickPage(IProperty* object, const QuickContext& context);
// The key of the dialog's title for the object's kind; null when there is none (the
// solution, unknown kinds, an Office document of an unknown document kind).
const wchar_t* QuickTitleKey(const IProperty* object);

}  // namespace ebbrel
