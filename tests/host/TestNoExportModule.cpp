// A module without CreatePlugin: the host must name it and skip it.
int TestNoExportModuleValue() { return 1; }
