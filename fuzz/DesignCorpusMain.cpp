// The plain-program form of the design file harnesses.

#include "CorpusRunner.h"

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv); }
