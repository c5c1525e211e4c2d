// Launcher of this program folder's application: starts its host with our command line.
#include "host/Launcher.h"

int main(int argc, char** argv) { return host::RunContainerOfThisFolder(argc, argv); }
