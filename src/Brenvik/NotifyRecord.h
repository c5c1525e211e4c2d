#pragma once
// One notification waiting in the bus: an addressed one, a broadcast or the
// delivery of a subscription.

#include "platform/Types.h"

#include <cstddef>
#include <string>

// What a record is.
constexpr int NOTIFY_MODE_ADDRESSED = 0;     // Post: to the plug-in named by target
constexpr int NOTIFY_MODE_BROADCAST = 1;     // to every plug-in the filter lets pass
constexpr int NOTIFY_MODE_SUBSCRIPTION = 2;  // a standing subscription, delivered by Publish

// Which plug-ins a broadcast reaches.
constexpr int NOTIFY_FILTER_ALL = 0;
constexpr int NOTIFY_FILTER_UI = 1;       // user-interface plug-ins only
constexpr int NOTIFY_FILTER_SERVICE = 2;  // service plug-ins only

// A target is a GUID text of 36 characters; the record keeps at most 127 of them
// (the size of the record's text field less its terminator).
constexpr std::size_t NOTIFY_TARGET_MAX = 127;

struct tagNotifyRecord {
    std::string target;  // receiver's GUID text, empty for broadcasts
    int msg = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    int mode = NOTIFY_MODE_ADDRESSED;
    int filter = NOTIFY_FILTER_ALL;  // used with NOTIFY_MODE_BROADCAST
};

// True when filter lets a plug-in of this GetKind pass.
bool NotifyFilterPasses(int filter, int pluginKind);
