/*
 * Creates the plug-in object, giving null when memory runs out.
 */
#include "Quillast/QuillastImpl.h"

#include <new>

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) quillast::CQuillastImpl(); }
