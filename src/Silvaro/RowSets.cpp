/*
 * Maps a type code to the functions that build, refresh and apply the rows of that object kind.
 * RowSetOf searches one constant table and returns pointers into it, so callers never free an
 * entry. The table's probes, instantiated from Serves, look at the object itself rather than at
 * its type code.
 */
#include "Silvaro/RowSets.h"

#include "Silvaro/PropertyKinds.h"

namespace silvaro {

namespace {

int OfficeLayout(IProperty* object)
{
    const auto* office = dynamic_cast<IOfficeProperty*>(object);
    // A null object or one of another kind gives -1 instead of a document type.
    return office ? office->GetDocumentType() : -1;
}

template <typename Kind>
bool Serves(IProperty* object)
{
    return dynamic_cast<Kind*>(object) != nullptr;
}

// Initializers are positional and must follow the field order of RowSet. Entries that stop after
// the applier get a null layout from the struct's default.
const RowSet kRowSets[] = {
    {PROPERTY_SOLUTION, "ISolutionProperty", Serves<ISolutionProperty>, ShowSolutionRows, UpdateSolutionRows,
     ApplySolutionRow},
    {PROPERTY_SCREEN, "IScreenProperty", Serves<IScreenProperty>, ShowScreenRows, UpdateScreenRows, ApplyScreenRow},
    {PROPERTY_PROGRAM, "IProgramProperty", Serves<IProgramProperty>, ShowProgramRows, UpdateProgramRows,
     ApplyProgramRow},
    {PROPERTY_PROGRAM_WINDOW, "IProgramWndProperty", Serves<IProgramWndProperty>, ShowProgramWndRows,
     UpdateProgramWndRows, ApplyProgramWndRow},
    {PROPERTY_TEXT, "ITextProperty", Serves<ITextProperty>, ShowTextRows, UpdateTextRows, ApplyTextRow},
    {PROPERTY_FLASH, "IFlashProperty", Serves<IFlashProperty>, ShowFlashRows, UpdateFlashRows, ApplyFlashRow},
    {PROPERTY_OFFICE, "IOfficeProperty", Serves<IOfficeProperty>, ShowOfficeRows, UpdateOfficeRows, ApplyOfficeRow,
     OfficeLayout},
    {PROPERTY_MEDIA, "IMediaProperty", Serves<IMediaProperty>, ShowMediaRows, UpdateMediaRows, ApplyMediaRow},
    {PROPERTY_PICTURE, "IPictureProperty", Serves<IPictureProperty>, ShowPictureRows, UpdatePictureRows,
     ApplyPictureRow},
    {PROPERTY_VIDEO_INPUT, "IVideoInputProperty", Serves<IVideoInputProperty>, ShowVideoInputRows,
     UpdateVideoInputRows, ApplyVideoInputRow},
    {PROPERTY_LINE_TEXT, "ILineTXTProperty", Serves<ILineTXTProperty>, ShowLineTXTRows, nullptr, ApplyLineTXTRow},
    {PROPERTY_DATE_TIME, "IDateTimeProperty", Serves<IDateTimeProperty>, ShowDateTimeRows, UpdateDateTimeRows,
     ApplyDateTimeRow},
    {PROPERTY_CAL_TIME, "ICalTimeProperty", Serves<ICalTimeProperty>, ShowCalTimeRows, UpdateCalTimeRows,
     ApplyCalTimeRow},
};

}  // namespace

const RowSet* RowSetOf(int type)
{
    // By reference, because the returned address must be that of the table entry, not of a loop
    // copy.
    for (const RowSet& set : kRowSets)
        if (set.type == type)
            return &set;
    return nullptr;
}

}  // namespace silvaro
