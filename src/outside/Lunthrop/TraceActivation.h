#pragma once
// Whether the trace stand-in writes what it is handed: when the environment
// variable LUNTHROP_TRACE is "1", or when the module registry of the program folder
// (Mouleconfig/modules.xml) lists the trace plug-in as active.

#include <string>

namespace lunthrop {

// LUNTHROP_TRACE=1, or the registry below programFolder (ending with '/') has the
// trace plug-in's module with <Active>1</Active>.
bool IsTraceActive(const std::string& programFolder);

}  // namespace lunthrop
