"""No program or plug-in the package or the installer ships holds a path of the
machine that built it: the source and build folders are mapped away when each file is
compiled, also in the debug information the staged files keep (the package's debug
symbols come from them). The trace still names the file a line was written from, by
its place in the source tree."""
import os
import subprocess
import sys
import tempfile
import unittest

STAGE = os.environ["STAGE"]
FOLDERS = [os.fsencode(os.path.realpath(os.environ[name])) for name in ("SOURCE_DIR", "BUILD_DIR")]
OBJCOPY = os.environ["OBJCOPY"]


def elf_files(root):
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            if not os.path.islink(path) and os.path.isfile(path):
                with open(path, "rb") as f:
                    if f.read(4) == b"\x7fELF":
                        yield path


# A sanitizer's build is never shipped, and its instrumentation records the source
# files' own paths (the address sanitizer's globals, the undefined-behaviour checks'
# locations), which no prefix map reaches.
@unittest.skipIf(os.environ.get("LEDSUITE_SANITIZE"), "a sanitizer's build, which is not shipped")
class BuildPaths(unittest.TestCase):
    def test_no_shipped_binary_holds_the_source_or_build_folder(self):
        files = list(elf_files(STAGE))
        self.assertGreater(len(files), 30, "the stage holds the programs")
        holding = []
        for path in files:
            with open(path, "rb") as f:
                data = f.read()
            for folder in FOLDERS:
                if folder + b"/" in data or data.endswith(folder) or folder + b"\0" in data:
                    holding.append(f"{os.path.relpath(path, STAGE)} holds {os.fsdecode(folder)}")
        self.assertEqual(holding, [], f"{len(holding)} of {len(files)} binaries")

    def test_the_trace_names_the_file_by_its_place_in_the_source_tree(self):
        module = os.path.join(STAGE, "controller", "Halvern.so")
        with tempfile.TemporaryDirectory() as scratch:
            data = os.path.join(scratch, "rodata")
            subprocess.run([OBJCOPY, "-O", "binary", "--only-section=.rodata", module, data], check=True)
            with open(data, "rb") as f:
                constants = f.read()
        names = [part for part in constants.split(b"\0") if part.endswith(b"startup/SenderStartup.cpp")]
        self.assertTrue(names, "the trace position of the sending card's start-up")
        for name in names:
            self.assertRegex(os.fsdecode(name), r"^(\.\./|\./)*src/Halvern/startup/SenderStartup\.cpp$")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
