"""The installer's payload as make_setup_payload packs it, with the options the
setup_payload target gives it: over a small stage holding a program with its debug
information and the folders a run leaves behind, the program is packed stripped as
the Debian package strips it (the staged file keeps its debug information), the
folders a run left are not packed, and the tool prints the payload's size beside the
size it takes installed and beside the package's. The payload target is built after
everything it packs."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

TOOL = os.environ["MAKE_SETUP_PAYLOAD"]
OPTIONS = os.environ["PAYLOAD_OPTIONS"].split("|")
PROGRAM = os.environ["UNSTRIPPED_PROGRAM"]  # a program of the build, with its debug information
READELF = shutil.which("readelf")


def sections(path):
    out = subprocess.run([READELF, "-S", "-W", path], check=True, capture_output=True, text=True).stdout
    return {part for line in out.splitlines() for part in line.split() if part.startswith(".")}


class Payload(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="payload_test.")
        self.stage = os.path.join(self.scratch, "stage")
        for folder in ["player/temp/pages", "player/Modules/Annodel", "controller/TempResource",
                       "controller/userdata", "design", "setup/Brastel", "setup/UnInstall", "licence"]:
            os.makedirs(os.path.join(self.stage, folder))
        self.files = {
            "player/Startup": PROGRAM,
            "player/Modules/Annodel/notes.txt": b"module notes\n",
            "player/temp/pages/page1.bmp": b"BM a page a run drew",
            "player/temp/left.txt": b"left by a run",
            "controller/TempResource/picture.png": b"\x89PNG left by an editor",
            "controller/userdata/DeviceAssDriverSetting.xml": b"<Devices/>",
            "setup/Brastel/Brastel": b"#!/bin/sh\n",
            "setup/UnInstall/UnInstall": b"#!/bin/sh\n",
            "licence/Licence_en-us.txt": b"licence",
        }
        for name, content in self.files.items():
            path = os.path.join(self.stage, name)
            if content == PROGRAM:
                shutil.copy2(PROGRAM, path)
            else:
                with open(path, "wb") as f:
                    f.write(content)
        self.icons = os.path.join(self.scratch, "icons")
        os.makedirs(os.path.join(self.icons, "hicolor"))
        with open(os.path.join(self.icons, "hicolor", "index.theme"), "w") as f:
            f.write("[Icon Theme]\n")
        self.packages = os.path.join(self.scratch, "packages")
        os.makedirs(self.packages)

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def pack(self):
        archive = os.path.join(self.scratch, "payload.zip")
        options = [self.packages if o == "@PACKAGES@" else o for o in OPTIONS]
        run = subprocess.run([TOOL, archive, self.stage, self.icons] + options, capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return archive, run.stdout

    def test_the_programs_are_stripped_and_what_a_run_left_is_not_packed(self):
        staged_sections = sections(os.path.join(self.stage, "player/Startup"))
        self.assertIn(".debug_info", staged_sections, "the test needs a program with its debug information")
        archive, printed = self.pack()
        with zipfile.ZipFile(archive) as z:
            names = set(z.namelist())
            self.assertFalse([n for n in names if "/temp/" in n or n.endswith("/temp/") or "TempResource" in n],
                             sorted(names))
            for kept in ["player/Startup", "player/Modules/Annodel/notes.txt",
                         "controller/userdata/DeviceAssDriverSetting.xml", "Brastel/Brastel",
                         "UnInstall/UnInstall", "licence/Licence_en-us.txt", "icons/hicolor/index.theme"]:
                self.assertIn(kept, names)
            self.assertEqual(z.testzip(), None)
            unpacked = os.path.join(self.scratch, "unpacked")
            z.extract("player/Startup", unpacked)
            info = z.getinfo("player/Startup")
            self.assertEqual((info.external_attr >> 16) & 0o777, os.stat(PROGRAM).st_mode & 0o777)
        program = os.path.join(unpacked, "player/Startup")
        packed_sections = sections(program)
        self.assertNotIn(".debug_info", packed_sections)
        self.assertNotIn(".symtab", packed_sections)
        self.assertIn(".text", packed_sections)
        self.assertLess(os.path.getsize(program), os.path.getsize(PROGRAM))
        self.assertIn(".debug_info", sections(os.path.join(self.stage, "player/Startup")),
                      "the staged program keeps its debug information")
        self.assertFalse(os.path.exists(archive + ".stripped"), "the stripped copies are removed")
        # Its size beside its installed size, and no package to compare with here.
        lines = printed.splitlines()
        self.assertRegex(lines[0], r"^payload\.zip: \d+\.\d MB, \d+\.\d MB installed \(programs stripped\)$")
        self.assertIn("no Debian package in " + self.packages, lines[1])

    def test_the_package_beside_it_is_named_with_its_sizes(self):
        control = os.path.join(self.scratch, "deb", "DEBIAN")
        os.makedirs(control)
        with open(os.path.join(control, "control"), "w") as f:
            f.write("Package: ledsuite\nVersion: 1.0\nArchitecture: all\nMaintainer: m <m@example.org>\n"
                    "Installed-Size: 51200\nDescription: the suite\n a test package\n")
        deb = os.path.join(self.packages, "ledsuite_1.0_all.deb")
        subprocess.run(["dpkg-deb", "--root-owner-group", "-b", os.path.dirname(control), deb], check=True,
                       capture_output=True)
        _, printed = self.pack()
        size = os.path.getsize(deb) / 1048576
        self.assertIn(f"ledsuite_1.0_all.deb: {size:.1f} MB, 50.0 MB installed", printed.splitlines()[1])


@unittest.skipUnless(os.environ.get("NINJA"), "the build's dependencies are read from Ninja's graph")
class PayloadBuild(unittest.TestCase):
    """The payload and the controller's plug-in are built after what they ship: the
    simulated screen's driver file and its association (written by a build step),
    the demo solution, the design tool's parts and every program."""

    def inputs(self, target):
        run = subprocess.run([os.environ["NINJA"], "-C", os.environ["BUILD_DIR"], "-t", "inputs", target],
                             capture_output=True, text=True, check=True)
        return set(run.stdout.split())

    def test_what_the_payload_and_the_controller_ship_is_built_before_them(self):
        controller_files = "tests/staged/controller_stage_files"
        self.assertTrue(controller_files in self.inputs("Halvern"), "the controller's plug-in is built without its files")
        payload = self.inputs("setup_payload")
        for needed in (controller_files, "src/Dunmoray/demo_solution", "src/Tesmara/socket_library",
                       "src/tools/SampleParts/sample_parts", "data/stage_data", "src/host/Startup",
                       "src/host/Dravenholt", "src/host/Pellick", "src/Halvern/plugin/Halvern.so"):
            self.assertTrue(needed in payload, f"the payload is not built after {needed}")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
