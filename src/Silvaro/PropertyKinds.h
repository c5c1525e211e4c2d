#pragma once
// The kind interfaces of the solution objects the panel shows.

#include "common/property/IFlashProperty.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IMediaProperty.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/IProgramProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IProperty.h"
#include "common/property/IScreenProperty.h"
#include "common/property/ISolutionProperty.h"
#include "common/property/ITextProperty.h"
#include "common/property/IVideoInputProperty.h"
#include "common/property/IDateTimeProperty.h"
#include "common/property/ICalTimeProperty.h"
