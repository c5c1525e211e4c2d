"""The Debian package of the suite: built by CPack into a scratch folder, unpacked
with dpkg-deb, its file list and maintainer scripts checked, and the unpacked player
started headless from the unpacked tree."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CPACK = os.environ["CPACK"]
CONFIG = os.environ["CPACK_CONFIG"]
PREFIX = "opt/ledsuite"


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="ledsuite-package-")
        out = os.path.join(cls.scratch, "out")
        run = subprocess.run([CPACK, "-G", "DEB", "--config", CONFIG, "-B", out],
                             capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            raise AssertionError("cpack failed:\n" + run.stdout + run.stderr)
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        if len(debs) != 1:
            raise AssertionError(f"expected one package, found {debs}")
        cls.deb = os.path.join(out, debs[0])
        cls.tree = os.path.join(cls.scratch, "tree")
        cls.control = os.path.join(cls.scratch, "control")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.tree], check=True)
        subprocess.run(["dpkg-deb", "-e", cls.deb, cls.control], check=True)
        shutil.rmtree(os.path.join(out, "_CPack_Packages"), ignore_errors=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def listing(self):
        files = set()
        for folder, _, names in os.walk(self.tree):
            for n in names:
                files.add(os.path.relpath(os.path.join(folder, n), self.tree))
        return files

    def test_file_list(self):
        files = self.listing()
        expected = {
            f"{PREFIX}/player/Startup", f"{PREFIX}/player/Container", f"{PREFIX}/player/Ostrelle.so",
            f"{PREFIX}/player/Mouleconfig/modules.xml", f"{PREFIX}/player/runinfo.ini",
            f"{PREFIX}/controller/Dravenholt", f"{PREFIX}/controller/Halvern.so",
            f"{PREFIX}/controller/runinfo.ini",
            f"{PREFIX}/design/Pellick", f"{PREFIX}/design/runinfo.ini",
            "usr/share/applications/ledsuite-player.desktop",
            "usr/share/applications/ledsuite-controller.desktop",
            "usr/share/applications/ledsuite-design.desktop",
            "usr/share/icons/hicolor/scalable/apps/ledsuite-player.svg",
            "usr/share/icons/hicolor/scalable/apps/ledsuite-controller.svg",
            "usr/share/icons/hicolor/scalable/apps/ledsuite-design.svg",
            "lib/udev/rules.d/99-ledcard.rules",
        }
        self.assertEqual(expected - files, set(), "missing from the package")
        outside = {f for f in files if not f.startswith((PREFIX + "/", "usr/share/", "lib/udev/rules.d/"))}
        self.assertEqual(outside, set(), "files outside the suite's places")
        self.assertFalse(any(f.startswith(PREFIX + "/setup/") or "/temp/" in f for f in files))
        for program in ("player/Startup", "player/Container", "controller/Dravenholt", "design/Pellick"):
            self.assertTrue(os.access(os.path.join(self.tree, PREFIX, program), os.X_OK), program)
        for app, program, icon in (("player", "player/Startup", "ledsuite-player"),
                                   ("controller", "controller/Dravenholt", "ledsuite-controller"),
                                   ("design", "design/Pellick", "ledsuite-design")):
            with open(os.path.join(self.tree, f"usr/share/applications/ledsuite-{app}.desktop")) as f:
                entry = f.read().splitlines()
            self.assertIn(f"Exec=/{PREFIX}/{program}", entry)
            self.assertIn(f"Icon={icon}", entry)
        with open(os.path.join(self.tree, "lib/udev/rules.d/99-ledcard.rules")) as f:
            rule = f.read()
        self.assertIn('ATTRS{idVendor}=="0471"', rule)
        self.assertNotIn("0666", rule)

    def test_control_and_maintainer_scripts(self):
        with open(os.path.join(self.control, "control")) as f:
            control = f.read()
        self.assertIn("Package: ledsuite", control)
        self.assertRegex(control, r"Depends: .*libqt6widgets6")
        for script, needle in (("postinst", "udevadm control --reload-rules"),
                               ("postrm", "rm -f /etc/udev/rules.d/99-ledcard.rules")):
            path = os.path.join(self.control, script)
            self.assertTrue(os.access(path, os.X_OK), script)
            with open(path) as f:
                text = f.read()
            self.assertTrue(text.startswith("#!/bin/sh"), script)
            self.assertIn(needle, text, script)
            subprocess.run(["sh", "-n", path], check=True)
        with open(os.path.join(self.control, "postrm")) as f:
            postrm = f.read()
        self.assertIn("remove|purge)", postrm)
        self.assertIn("udevadm control --reload-rules", postrm)

    def end_programs_of_the_tree(self):
        """Ends the programs this test started from the unpacked tree (the controller
        manager that the player may have started), found by their executable."""
        tree = os.path.realpath(self.tree) + os.sep
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                exe = os.readlink(f"/proc/{pid}/exe")
            except OSError:
                continue
            if exe.startswith(tree):
                try:
                    os.kill(int(pid), 15)
                except OSError:
                    pass

    def test_unpacked_player_starts_headless(self):
        player = os.path.join(self.tree, PREFIX, "player")
        picture = os.path.join(self.scratch, "player.png")
        report = os.path.join(self.scratch, "widgets.txt")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        log_path = os.path.join(self.scratch, "player.log")
        try:
            with open(log_path, "w") as log:
                # Output to a file: a controller manager the player starts outlives it.
                run = subprocess.run([os.path.join(player, "Startup"),
                                      "--solution", os.path.join(player, "Demo", "Demo.slw"), "--screenshot", picture,
                                      "--screenshot-delay", "500", "--widget-report", report],
                                     cwd=self.scratch, env=env, stdout=log, stderr=subprocess.STDOUT, timeout=120)
        finally:
            self.end_programs_of_the_tree()
        with open(log_path) as log:
            self.assertEqual(run.returncode, 0, log.read())
        with open(picture, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        # The demo solution played from the unpacked tree: its screen window was saved.
        self.assertTrue(os.path.getsize(os.path.join(self.scratch, "player1.png")) > 0)
        with open(report, encoding="utf-8") as f:
            self.assertTrue(f.read().strip(), "the main window shows no widgets")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + ["-v"])
