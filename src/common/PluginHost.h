#pragma once
// The module-wide host pointer. SetHost of the plug-in object stores it here (last
// call wins) and the support helpers read it. It is null until SetHost ran.
//
// The support library is linked into every plug-in module with hidden visibility,
// so each module has its own copy of this pointer.

class IPluginHost;

IPluginHost* GetPluginHost();
void SetPluginHost(IPluginHost* host);
