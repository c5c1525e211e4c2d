#include "host/Launcher.h"

#include "platform/Folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace host {

int RunContainerOfThisFolder(int argc, char** argv)
{
    const std::string container = platform::ProgramFolder() + "Container";
    std::vector<char*> args;
    args.push_back(const_cast<char*>(container.c_str()));
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execv(container.c_str(), args.data());
    std::fprintf(stderr, "%s: cannot start %s: %s\n", argc > 0 ? argv[0] : "launcher", container.c_str(),
                 std::strerror(errno));
    return 1;
}

}  // namespace host
