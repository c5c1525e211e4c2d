#pragma once
// Moved to common: the controller plug-in listens to the device manager too.
#include "common/usb/IMultiDeviceMgrInterface.h"
