#pragma once
// Whether the trace stand-in writes what it is handed: when the environment
// variable LUNTHROP_TRACE is "1", or when the module registry of the program folder
// (Mouleconfig/modules.xml, as the host read it) lists the trace plug-in as active.

class IPluginHost;

namespace lunthrop {

// LUNTHROP_TRACE=1, or the host's registry has the trace plug-in's module with
// <Active>1</Active>.
bool IsTraceActive(IPluginHost* host);

}  // namespace lunthrop
