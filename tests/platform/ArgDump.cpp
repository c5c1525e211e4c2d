// Writes its working folder and every argument after the first, each followed by a
// zero byte, into the file named by the first argument. Exits with 3 when it is
// given no file name, with 4 when the file cannot be written.

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 3;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out)
        return 4;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof(cwd)))
        cwd[0] = '\0';
    std::fputs(cwd, out);
    std::fputc('\0', out);
    for (int i = 2; i < argc; ++i) {
        std::fputs(argv[i], out);
        std::fputc('\0', out);
    }
    return std::fclose(out) == 0 ? 0 : 4;
}
