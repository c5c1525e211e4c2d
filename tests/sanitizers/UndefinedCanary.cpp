// Overflows a signed integer: the undefined-behaviour sanitizer must stop here.
#include <climits>
#include <cstdio>

int main(int argc, char**)
{
    volatile int value = INT_MAX - 1 + argc;  // INT_MAX, unknown to the optimiser
    std::printf("sum %d\n", value + 1);
    return 0;
}
