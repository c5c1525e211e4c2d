/*
 * Looks up a wizard text by its key in two stages: the built-in table gives the English default,
 * and LoadModuleDesignText gets the key together with that default. Both paths end in that call,
 * so a language text can take the place of the table's text. A key that the table lacks serves as
 * its own default, which makes a forgotten entry show up as the raw key. The table is constant, so
 * lookups share no changing state.
 */
#include "Tesmara/ui/wizard/StepTexts.h"

#include "Tesmara/ui/ModuleServices.h"

#include <cwchar>

namespace tesmara {
namespace {

// One row of the table. Both members point at string literals, which live as long as the program,
// so a row owns nothing and the whole table can be constexpr.
struct Fallback {
    // Wide, like the keys that callers pass to StepText. It is compared by content, so upper and
    // lower case must match too.
    const wchar_t* key;
    // Read as UTF-8 by StepText. This matters for the texts with characters outside ASCII, such as
    // the wide comma in the step-two prompt and the marks between 1, 2, 3 and 4 in the step-four
    // prompt: the compiler has to emit these literals as UTF-8, or they come out garbled.
    const char* text;
};

// The English texts of the shipped language file.
constexpr Fallback kFallbacks[] = {
    {L"IDS_MODULE_FIRSETDLG_PROMPT", "Prompt"},
    {L"IDS_MODULE_STEP4DLG_ERROR", "Error"},
    {L"IDS_MODULE_SETTING_TITLE", "Intelligent setting"},
    {L"IDS_MODULE_FIRSETDLG_MODULEPARAMETER", "Module parameters"},
    {L"IDS_MODULE_FIRSETDLG_MODULETYPE", "Module type"},
    {L"IDS_MODULE_FIRSETDLG_SIGLECOLOR", "Single color"},
    {L"IDS_MODULE_FIRSETDLG_FULLCOLOR", "Full color"},
    {L"IDS_MODULE_FIRSETDLG_DOUBLECOLOR", "Double color"},
    {L"IDS_MODULE_FIRSETDLG_VIRTUAL", "Virtual"},
    {L"IDS_MODULE_FIRSETDLG_VIRTUALLAYOUTMODE", "Virtual pixel mode:"},
    {L"IDS_MODULE_FIRSETDLG_XPOINTS", "Horizontal points:"},
    {L"IDS_MODULE_FIRSETDLG_YPOINTS", "Vertical points:"},
    {L"IDS_MODULE_FIRSETDLG_DATALINEGROUPS", "Data line groups:"},
    {L"IDS_MODULE_FIRSETDLG_SCANCHIP", "Scan chip:"},
    {L"IDS_MODULE_FIRSETDLG_VIRTUALPOS", "Virtual point position:"},
    {L"IDS_MODULE_FIRSETDLG_VIRTUALLEN", "Virtual point length:"},
    {L"IDS_MODULE_FIRSETDLG_MODULECELLDESIGON", "Cell design:"},
    {L"IDS_MODULE_FIRSETDLG_CELLNODESIGNED", "Edit(&E)(No design)"},
    {L"IDS_MODULE_FIRSETDLG_CELLDESIGNED", "Edit(&E)(Designed)"},
    {L"IDS_MODULE_FIRSETDLG_NEXT", "&Next"},
    {L"IDS_MODULE_FIRSETDLG_COPYMODE", "Copy mode:"},
    {L"IDS_MODULE_FIRSETDLG_INSERTMODE", "Use row signal D,twice pixel height"},
    {L"IDS_MODULE_FIRSETDLG_COLOR_SWAP", "The same color swap"},
    {L"IDS_MODULE_FIRSETDLG_ONEGROUPCUTMODULE", "Enable Split mode"},
    {L"IDS_MODULE_FIRSETDLG_SPLITMODE", "Split mode:"},
    {L"IDS_MODULE_FIRSETDLG_VIRTUALMODE1", "Real pixel"},
    {L"IDS_MODULE_FIRSETDLG_VIRTUALMODE2", "R1-G-B-R2"},
    {L"IDS_MODULE_FIRSETDLG_VIRTUALMODE3", "R1-B-G-R2"},
    {L"IDS_MODULE_FIRSETDLG_VIRTUALMODE4", "G-R1-B-R2"},
    {L"IDS_MODULE_FIRSETDLG_VIRTUALMODE5", "B-R1-G-R2"},
    {L"IDS_MODULE_FIRSETDLG_COPYMODE1", "Copy left"},
    {L"IDS_MODULE_FIRSETDLG_COPYMODE2", "Copy top"},
    {L"IDS_MODULE_FIRSETDLG_COPYMODE3", "Copy right"},
    {L"IDS_MODULE_FIRSETDLG_COPYMODE4", "Copy bottom"},
    {L"IDS_MODULE_FIRSETDLG_HORZSPLIT", "Horizontal"},
    {L"IDS_MODULE_FIRSETDLG_VERTSPLIT", "Vertical"},
    {L"IDS_MODULE_FIRSETDLG_CHIPLOADFAILED", "Chip Library failed to load !"},
    {L"IDS_MODULE_FIRSETDLG_MODULESIZEERROR", "The module width or height exceeds the maximum (1~256)!"},
    {L"IDS_MODULE_FIRSETDLG_POINTSERROR", "The total number of points must lie within 0~4096!"},
    {L"IDS_MODULE_FIRSETDLG_GROUPSERROR", "Data line numbers of groups in the range 0 to 32"},
    {L"IDS_MODULE_FIRSETDLG_UNSUPPORTHORZSPLIT", "Horizontal split mode not supported"},
    {L"IDS_MODULE_FIRSETDLG_UNSUPPORTVERTSPLIT", "Vertical split mode not supported"},
    {L"IDS_MODULE_FIRSETDLG_CONNFAILED", "Communication failure"},
    {L"IDS_MODULE_FIRSETDLG_LINESERROR", "Module type does not match with the number of line"},
    {L"IDS_MODULE_FIRSETDLG_MSGPLUGINNOLOAD", "Message plugin is not loaded"},
    {L"IDS_MODULE_STEP1DLG_NEXT", "&Next"},
    {L"IDS_MODULE_STEP1DLG_CANCEL", "&Cancel"},
    {L"IDS_MODULE_STEP1DLG_RETRY", "Retry"},
    {L"IDS_MODULE_STEP1DLG_PROMPT", "Switch status 1 and 2 , observation module , Click Next if the module is lighted."},
    {L"IDS_MODULE_STEP1DLG_STATUS1", "status 1 is lighted"},
    {L"IDS_MODULE_STEP1DLG_STATUS2", "status 2 is lighted"},
    {L"IDS_MODULE_STEP1DLG_TITLE", "Intelligent setting--step 1"},
    {L"IDS_MODULE_STEP2DLG_PROMPT", "Switch status 1 and 2 ,Choose a lighter state，Click Next."},
    {L"IDS_MODULE_STEP2DLG_STATUS1", "status 1 lighter"},
    {L"IDS_MODULE_STEP2DLG_STATUS2", "status 2 lighter"},
    {L"IDS_MODULE_STEP2DLG_TITLE", "Intelligent setting--step 2"},
    {L"IDS_MODULE_STEP3DLG_SCANROWS", "Interval the number of rows(contains one row are lighted):"},
    {L"IDS_MODULE_STEP3DLG_SCANROWINFOPROMPT", "Notice:Only one row or all are lighted , interval number is 1 ."},
    {L"IDS_MODULE_STEP3DLG_TITLE", "Intelligent setting--step 3"},
    {L"IDS_MODULE_STEP4DLG_OPERATORPROMPT", "Click 1、2、3、4 ,Select the corresponding color ."},
    {L"IDS_MODULE_STEP4DLG_SHOWSTATUS", "Color:"},
    {L"IDS_MODULE_STEP4DLG_TITLE", "Intelligent setting--step 4"},
    {L"IDS_MODULE_STEP4DLG_REDCOLOR", "Red"},
    {L"IDS_MODULE_STEP4DLG_GREENCOLOR", "Green"},
    {L"IDS_MODULE_STEP4DLG_BLUECOLOR", "Blue"},
    {L"IDS_MODULE_STEP4DLG_BLACKCOLOR", "Black"},
    {L"IDS_MODULE_STEP6DLG_STEP6PROMPT", "Observe the image on the module are correct , if correct click Finish."},
    {L"IDS_MODULE_STEP6DLG_STEP6FINISHED", "&Finish"},
    {L"IDS_MODULE_STEP6DLG_RANGE", "Range"},
    {L"IDS_MODULE_STEP6DLG_TITLE", "Intelligent setting--step 6(Complete)"},
    {L"IDS_MODULE_STEP6DLG_SAVEMHRFILE", "Save the Box component"},
    {L"IDS_MODULE_STEP6DLG_MHRFILTER", "Box component file (.MHR)|*.MHR||"},
    {L"IDS_MODULE_STEP6DLG_SAVEMHRFAILED", "Failure to save the Box component"},
};

}  // namespace

// The key must be a non-null, zero-terminated string, as wcscmp reads both sides to the first
// difference or the end. The text comes back unprocessed: in a button text Qt takes the & as the
// mark of the shortcut letter, N in "&Next", and the file filter with its bars has to go through
// CISStepSix::QtFilter first.
QString StepText(const wchar_t* key)
{
    // A linear search in table order. The first match wins, so a second row with the same key
    // would have no effect, and a new row can go in any position.
    for (const Fallback& f : kFallbacks)
        if (std::wcscmp(f.key, key) == 0)
            return LoadModuleDesignText(key, QString::fromUtf8(f.text));
    // A key L"IDS_NEW" without a row would get "IDS_NEW" as its default.
    return LoadModuleDesignText(key, QString::fromWCharArray(key));
}

}  // namespace tesmara
