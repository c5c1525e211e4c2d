// Reads an object after deleting it: the address sanitizer must stop here.
#include <cstdio>

int main()
{
    volatile int* value = new int(7);
    delete value;
    std::printf("read %d\n", *value);
    return 0;
}
