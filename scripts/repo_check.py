"""The command line the repository's text checks share: an optional repository root
(default: the folder above the scripts), one problem printed a line, exit 1 when there
is any, 0 when there is none, 2 on bad usage or a folder that is no repository root."""

import os
import sys

SOURCE_SUFFIXES = (".h", ".cpp")


def source_files(folder, suffixes=SOURCE_SUFFIXES):
    """(path, text) of each source below `folder` that ends in one of `suffixes`, in a
    stable order."""
    for parent, folders, files in os.walk(folder):
        folders.sort()
        for file in sorted(files):
            if not file.endswith(suffixes):
                continue
            path = os.path.join(parent, file)
            with open(path, encoding="utf-8", errors="replace") as handle:
                yield path, handle.read()


def run(argv, usage, is_root, check):
    if len(argv) > 2:
        print(usage, file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(__file__), ".."))
    if not is_root(root):
        print(f"not a repository root: {root}", file=sys.stderr)
        return 2
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0
