#pragma once
// The harnesses' one way to report a broken invariant: a trap, which libFuzzer and
// the plain corpus programs both take as a crash of the input being read.

namespace fuzzcorpus {

inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace fuzzcorpus
