#pragma once
// Moved to common: the controller plug-in asks for the device manager by these ids.
#include "common/SorrentIds.h"
