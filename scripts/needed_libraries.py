#!/usr/bin/env python3
"""Fails when one of the given programs loads a library it must not load.

Usage: needed_libraries.py FORBIDDEN_REGEX PROGRAM...
Reads what the dynamic loader would load for each program (ldd, so libraries that
other libraries bring count too) and prints each forbidden one with its program.
"""

import re
import subprocess
import sys


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    forbidden = re.compile(argv[1])
    found = 0
    for program in argv[2:]:
        listing = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
        for line in listing.splitlines():
            library = line.strip().split(" ", 1)[0]
            if forbidden.search(library):
                print(f"{program}: loads {library}")
                found += 1
    if found:
        return 1
    print(f"{len(argv) - 2} program(s) load nothing matching {argv[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
