// Launcher of this program folder's application: starts its host with our command line,
// or sets the password of one of its settings gates.
#include "host/Launcher.h"

int main(int argc, char** argv) { return host::RunContainerOfThisFolder(argc, argv, host::kPlayerGates, true); }
