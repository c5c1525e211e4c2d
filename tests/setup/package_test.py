"""The Debian package of the suite, built by CPack into a scratch folder and unpacked
with dpkg-deb as an administrator's install would lay it out: its file list, control
file and maintainer scripts, stripped programs beside their debug symbols package,
lintian's verdict, and the unpacked tree run as a user who is not root, offscreen,
under that user's temporary home: the demo plays with its text page and both
pictures, the controller manager shows the simulated screen's boxes, nothing is
written below the tree, and a user's changed settings survive an upgrade of it."""
import fcntl
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

CPACK = os.environ["CPACK"]
CONFIG = os.environ["CPACK_CONFIG"]
PREFIX = "usr/lib/ledsuite"
RULE = "lib/udev/rules.d/70-ledcard.rules"
# lintian warnings the package keeps on purpose (each listed with its reason in the README).
KEPT_WARNINGS = {"appstream-metadata-missing-modalias-provide"}
# The user the tree is run as: nobody, whose uid owns nothing of the tree.
USER = 65534
IS_ROOT = os.geteuid() == 0
NEEDS_ROOT = "needs root: the tree is unpacked root-owned and run as another user (CI runs as root)"


def file_state(path):
    """A file's bytes and modification time; None when there is none."""
    try:
        with open(path, "rb") as f:
            return f.read(), os.stat(path).st_mtime_ns
    except FileNotFoundError:
        return None


def read_png(path):
    """The width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG without
    interlace, as Qt writes them."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is no PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: a PNG of depth {depth}, colour type {colour}, interlace {interlace}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def near(seen, expected, tolerance=16):
    return all(abs(s - e) <= tolerance for s, e in zip(seen, expected))


def tree_state(folder):
    """Every entry below a folder with its kind, mode, owner, size and change time."""
    state = {}
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(parent, name)
            st = os.lstat(path)
            state[os.path.relpath(path, folder)] = (st.st_mode, st.st_uid, st.st_size, st.st_mtime_ns)
    return state


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Below the system's /tmp, not a temporary folder the caller's TMPDIR may name
        # (a private one, mode 0700), which the user the tree runs as could not enter.
        cls.scratch = tempfile.mkdtemp(prefix="ledsuite-package-", dir="/tmp")
        os.chmod(cls.scratch, 0o755)  # the user the tree runs as must reach it
        out = os.path.join(cls.scratch, "out")
        manifest = os.path.join(os.path.dirname(CONFIG), "install_manifest.txt")
        cls.build_manifest_before = file_state(manifest)
        run = subprocess.run([CPACK, "-G", "DEB", "--config", cls.scratch_config(), "-B", out],
                             capture_output=True, text=True, timeout=600)
        cls.build_manifest_after = file_state(manifest)
        if run.returncode != 0:
            raise AssertionError("cpack failed:\n" + run.stdout + run.stderr)
        cls.cpack_output = run.stdout
        debs = sorted(f for f in os.listdir(out) if f.endswith(".deb"))
        dbgsyms = sorted(f for f in os.listdir(out) if f.endswith(".ddeb"))
        if len(debs) != 1 or len(dbgsyms) != 1:
            raise AssertionError(f"expected one package and its debug symbols, found {debs} {dbgsyms}")
        cls.deb = os.path.join(out, debs[0])
        cls.dbgsym = os.path.join(out, dbgsyms[0])
        cls.tree = os.path.join(cls.scratch, "tree")
        cls.control = os.path.join(cls.scratch, "control")
        cls.unpack()
        subprocess.run(["dpkg-deb", "-e", cls.deb, cls.control], check=True)
        shutil.rmtree(os.path.join(out, "_CPack_Packages"), ignore_errors=True)

    @classmethod
    def scratch_config(cls):
        """CPack's configuration with its install step run from a copy of the build
        folder's install script in the scratch folder: the script writes its list of
        installed files (install_manifest.txt) beside itself, so the build folder is
        left as it was."""
        build = os.path.dirname(CONFIG)
        install = os.path.join(cls.scratch, "install")
        os.makedirs(install)
        with open(os.path.join(build, "cmake_install.cmake"), encoding="utf-8") as f:
            script = f.read()
        written = f'file(WRITE "{build}/${{CMAKE_INSTALL_MANIFEST}}"'
        if written not in script:
            raise AssertionError("the build folder's install script does not write its manifest as expected")
        with open(os.path.join(install, "cmake_install.cmake"), "w", encoding="utf-8") as f:
            f.write(script.replace(written, f'file(WRITE "{install}/${{CMAKE_INSTALL_MANIFEST}}"'))
        config = os.path.join(cls.scratch, "CPackConfig.cmake")
        with open(config, "w", encoding="utf-8") as f:
            f.write(f'include("{CONFIG}")\n'
                    "list(REMOVE_AT CPACK_INSTALL_CMAKE_PROJECTS 0)\n"
                    f'list(INSERT CPACK_INSTALL_CMAKE_PROJECTS 0 "{install}")\n')
        return config

    @classmethod
    def unpack(cls):
        """The package's files laid out afresh at the tree's place, as an install or an
        upgrade leaves them (as root: owned by root)."""
        shutil.rmtree(cls.tree, ignore_errors=True)
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.tree], check=True)
        os.chmod(cls.tree, 0o755)

    @classmethod
    def tearDownClass(cls):
        cls.end_programs_of_the_tree()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def listing(self):
        files = set()
        for folder, _, names in os.walk(self.tree):
            for n in names:
                files.add(os.path.relpath(os.path.join(folder, n), self.tree))
        return files

    def test_the_build_folder_is_left_as_it_was(self):
        self.assertEqual(self.build_manifest_after, self.build_manifest_before,
                         "the build folder's install_manifest.txt (absent, or its bytes and time)")

    def test_file_list(self):
        files = self.listing()
        expected = {
            f"{PREFIX}/player/Startup", f"{PREFIX}/player/Container", f"{PREFIX}/player/Ostrelle.so",
            f"{PREFIX}/player/Mouleconfig/modules.xml", f"{PREFIX}/player/runinfo.ini",
            f"{PREFIX}/player/Demo/Demo.slw", f"{PREFIX}/controller/Dravenholt", f"{PREFIX}/controller/Halvern.so",
            f"{PREFIX}/controller/runinfo.ini", f"{PREFIX}/controller/SimulatedScreen/SimulatedScreen.PDT",
            f"{PREFIX}/design/Pellick", f"{PREFIX}/design/runinfo.ini",
            # each application's main frame, with its texts
            f"{PREFIX}/controller/ControllerFrame.so", f"{PREFIX}/design/AppFrame.so",
            f"{PREFIX}/controller/Modules/ControllerFrame/ControllerFrame_en-us.lang",
            f"{PREFIX}/design/Modules/AppFrame/AppFrame_en-us.lang",
            # the design tool's socket library and sample parts, written at build time
            f"{PREFIX}/design/PinLib/HUB08.mjk", f"{PREFIX}/design/PinLib/HUB12.mjk",
            f"{PREFIX}/design/PinLib/HUB75.mjk", f"{PREFIX}/design/BoxLib/HUB12.HDR",
            f"{PREFIX}/design/ModLib/P10R32x16.MDR", f"{PREFIX}/design/BoxLib/BOX64x16.BDT",
            "usr/share/applications/ledsuite-player.desktop",
            "usr/share/applications/ledsuite-controller.desktop",
            "usr/share/applications/ledsuite-design.desktop",
            "usr/share/doc/ledsuite/copyright", "usr/share/doc/ledsuite/changelog.gz",
            f"{PREFIX}/licence/Licence_zh-cn.txt", f"{PREFIX}/licence/Licence_zh-tw.txt",
            f"{PREFIX}/licence/Licence_en-us.txt",
            RULE,
        }
        self.assertEqual(expected - files, set(), "missing from the package")
        frames = {f for f in files if f.rsplit("/", 1)[-1] in ("AppFrame.so", "ControllerFrame.so")
                  or "/Modules/AppFrame/" in f or "/Modules/ControllerFrame/" in f}
        self.assertEqual({f for f in frames if not f.startswith((f"{PREFIX}/controller/ControllerFrame",
                                                                 f"{PREFIX}/controller/Modules/ControllerFrame/",
                                                                 f"{PREFIX}/design/AppFrame",
                                                                 f"{PREFIX}/design/Modules/AppFrame/"))},
                         set(), "a main frame shipped in a program it does not run in")
        outside = {f for f in files if not f.startswith((PREFIX + "/", "usr/share/", "lib/udev/rules.d/"))}
        self.assertEqual(outside, set(), "files outside the suite's places")
        self.assertEqual({f for f in files if f.startswith("lib/udev/")}, {RULE}, "one rule, ahead of the seat rules")
        self.assertFalse(any(f.startswith(PREFIX + "/setup/") or "/temp/" in f or "/TempResource/" in f
                             for f in files))
        for program in ("player/Startup", "player/Container", "controller/Dravenholt", "design/Pellick"):
            self.assertTrue(os.access(os.path.join(self.tree, PREFIX, program), os.X_OK), program)
        for app, program, icon in (("player", "player/Startup", "ledsuite-player"),
                                   ("controller", "controller/Dravenholt", "ledsuite-controller"),
                                   ("design", "design/Pellick", "ledsuite-design")):
            with open(os.path.join(self.tree, f"usr/share/applications/ledsuite-{app}.desktop")) as f:
                entry = f.read().splitlines()
            self.assertIn(f"Exec=/{PREFIX}/{program}", entry)
            self.assertIn(f"Icon={icon}", entry)
        with open(os.path.join(self.tree, RULE)) as f:
            rule = f.read()
        self.assertIn('ATTRS{idVendor}=="0471"', rule)
        self.assertIn('TAG+="uaccess"', rule)
        self.assertNotIn("0666", rule)
        # No shipped file names the build machine: the demo and the simulated screen's
        # association name their files relative to their folders, the sample module
        # and box their pictures and parts by name alone.
        build_root = os.path.dirname(os.path.dirname(CONFIG))
        for shipped in (f"{PREFIX}/player/Demo/Demo.slw", f"{PREFIX}/controller/userdata/DeviceAssDriverSetting.xml",
                        f"{PREFIX}/design/ModLib/P10R32x16.MDR", f"{PREFIX}/design/BoxLib/BOX64x16.BDT"):
            with open(os.path.join(self.tree, shipped), "rb") as f:
                self.assertNotIn(build_root.encode(), f.read(), shipped)

    def test_each_menu_entry_has_its_icon_at_every_size_in_the_programs_colour(self):
        tiles = {"ledsuite-player": (198, 40, 40), "ledsuite-controller": (21, 101, 192),
                 "ledsuite-design": (46, 125, 50)}
        for app in ("player", "controller", "design"):
            with open(os.path.join(self.tree, f"usr/share/applications/ledsuite-{app}.desktop")) as f:
                icon = next(line[5:] for line in f.read().splitlines() if line.startswith("Icon="))
            for size in (16, 24, 32, 48, 64, 128, 256):
                path = os.path.join(self.tree, f"usr/share/icons/hicolor/{size}x{size}/apps/{icon}.png")
                width, height, rows = read_png(path)
                self.assertEqual((width, height), (size, size), path)
                self.assertTrue(near(rows[size // 10][size // 2], tiles[icon], 6),
                                f"{path}: the tile is {rows[size // 10][size // 2]}")

    def test_the_licence_in_each_language_says_what_the_copyright_file_says(self):
        with open(os.path.join(self.tree, "usr/share/doc/ledsuite/copyright"), encoding="utf-8") as f:
            self.assertIn("License: LicenseRef-ledsuite", f.read())
        for language in ("zh-cn", "zh-tw", "en-us"):
            with open(os.path.join(self.tree, PREFIX, f"licence/Licence_{language}.txt"), encoding="utf-8") as f:
                text = f.read()
            self.assertIn("LicenseRef-ledsuite", text, language)
            self.assertIn("maintainers@ledsuite.example", text, language)

    def test_the_tree_is_not_writable_by_its_users(self):
        for parent, folders, files in os.walk(self.tree):
            for name in folders + files:
                path = os.path.join(parent, name)
                st = os.lstat(path)
                if not stat.S_ISLNK(st.st_mode):
                    self.assertEqual(st.st_mode & 0o022, 0, f"{path} is writable by its group or others")
                if IS_ROOT:
                    self.assertEqual(st.st_uid, 0, path)

    def test_programs_are_stripped_and_their_debug_information_is_in_the_dbgsym_package(self):
        elves = []
        for parent, _, files in os.walk(os.path.join(self.tree, PREFIX)):
            for name in files:
                path = os.path.join(parent, name)
                with open(path, "rb") as f:
                    if f.read(4) == b"\x7fELF":
                        elves.append(path)
        self.assertGreater(len(elves), 40, "the programs and plug-ins")
        for path in elves:
            sections = subprocess.run(["readelf", "--sections", "--wide", path],
                                      capture_output=True, text=True, check=True).stdout
            self.assertNotIn(".debug_info", sections, path)
            self.assertNotIn(".symtab", sections, path)
        debug = subprocess.run(["dpkg-deb", "-c", self.dbgsym], capture_output=True, text=True, check=True).stdout
        self.assertGreaterEqual(debug.count(".debug"), len(elves) // 2, "the debug files, by build id")
        self.assertIn("./usr/lib/debug/.build-id/", debug)
        # Its file list names the files below its root, as dpkg checks them.
        sums = subprocess.run(["dpkg-deb", "--info", self.dbgsym, "md5sums"], capture_output=True, text=True,
                              check=True).stdout.splitlines()
        self.assertGreater(len(sums), 0)
        self.assertEqual([s for s in sums if not s.split("  ", 1)[1].startswith("usr/lib/debug/.build-id/")], [])
        self.assertIn("./usr/share/doc/ledsuite-dbgsym -> ledsuite", debug)
        control = subprocess.run(["dpkg-deb", "-f", self.dbgsym, "Package", "Depends"],
                                 capture_output=True, text=True, check=True).stdout
        self.assertIn("Package: ledsuite-dbgsym", control)
        self.assertRegex(control, r"Depends: ledsuite \(= ")
        # The packaging step prints each package's size beside its installed size.
        self.assertRegex(self.cpack_output, r"ledsuite_[^ ]+\.deb: \d+\.\d MB to download, \d+\.\d MB installed")
        # A sanitizer build's programs carry their checks and are far larger: the
        # shipped size is judged on the plain build only.
        if not os.environ.get("LEDSUITE_SANITIZE"):
            self.assertLess(os.path.getsize(self.deb), 60 * 1024 * 1024, "the package without its debug information")

    def test_control_and_maintainer_scripts(self):
        with open(os.path.join(self.control, "control")) as f:
            control = f.read()
        self.assertIn("Package: ledsuite", control)
        self.assertRegex(control, r"Depends: .*libqt6widgets6")
        self.assertRegex(control, r"Description: .+\n( .+\n){5,}", "a summary and an extended description")
        self.assertNotRegex(control, r"Maintainer: .*@localhost")
        with open(os.path.join(self.control, "postinst")) as f:
            self.assertIn("udevadm control --reload-rules", f.read())
        for script in ("postinst", "postrm"):
            path = os.path.join(self.control, script)
            self.assertTrue(os.access(path, os.X_OK), script)
            with open(path) as f:
                text = f.read()
            self.assertTrue(text.startswith("#!/bin/sh"), script)
            subprocess.run(["sh", "-n", path], check=True)
        with open(os.path.join(self.control, "postrm")) as f:
            postrm = f.read()
        self.assertIn("remove|purge)", postrm)
        self.assertIn("udevadm control --reload-rules", postrm)
        self.check_purge_removes_only_the_set_up_programs_rule(postrm)

    def check_purge_removes_only_the_set_up_programs_rule(self, postrm):
        """postrm run on a folder of its own in place of /etc/udev/rules.d: purging
        removes the rule the set-up program wrote (the shipped rule's bytes) and
        nothing else; removing keeps it."""
        with open(os.path.join(self.tree, RULE), "rb") as f:
            shipped = f.read()
        rules = os.path.join(self.scratch, "postrm", "rules.d")
        script = os.path.join(self.scratch, "postrm", "postrm")
        os.makedirs(rules)
        with open(script, "w") as f:
            f.write(postrm.replace("/etc/udev/rules.d/", rules + "/"))
        other = os.path.join(self.scratch, "postrm", "other.rules")
        with open(other, "wb") as f:
            f.write(shipped)
        env = {"PATH": "/usr/bin:/bin"}
        target = os.path.join(rules, "70-ledcard.rules")
        cases = (
            ("purge", shipped, "file", False),
            ("remove", shipped, "file", True),
            ("purge", shipped + b"# mine\n", "file", True),
            ("purge", shipped.replace(b"0660", b"0664"), "file", True),
            ("purge", None, "link", True),
        )
        for action, content, kind, stays in cases:
            if os.path.lexists(target):
                os.remove(target)
            if kind == "link":
                os.symlink(other, target)
            else:
                with open(target, "wb") as f:
                    f.write(content)
            run = subprocess.run(["sh", script, action], env=env, capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(os.path.lexists(target), stays, f"{action} of a {kind} {'changed ' if stays else ''}rule")
        with open(other, "rb") as f:
            self.assertEqual(f.read(), shipped, "the file behind a link is left alone")

    def test_lintian_reports_no_error(self):
        if shutil.which("lintian") is None:
            self.skipTest("lintian is not installed (scripts/setup.sh installs it)")
        run = subprocess.run(["lintian", "--tag-display-limit", "0", self.deb], capture_output=True, text=True,
                             timeout=300)
        tags = [line for line in (run.stdout + run.stderr).splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual([t for t in tags if t.startswith("E:")], [], "lintian's errors")
        warnings = {t.split()[2] for t in tags if t.startswith("W:")}
        self.assertEqual(warnings - KEPT_WARNINGS, set(), "warnings that the README does not list as kept")

    @classmethod
    def end_programs_of_the_tree(cls):
        """Ends the programs this test started from the unpacked tree (the controller
        manager that the player may have started), found by their executable."""
        tree = os.path.realpath(cls.tree) + os.sep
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

    def user_session(self, name):
        """A fresh home folder (with nothing of the XDG variables set, so the programs
        take their places below it) and a private runtime folder of the user."""
        home = os.path.join(self.scratch, name, "home")
        runtime = os.path.join(self.scratch, name, "runtime")
        for folder in (home, runtime):
            os.makedirs(folder)
            os.chown(folder, USER, USER)
            os.chmod(folder, 0o700)
        os.chmod(os.path.join(self.scratch, name), 0o755)
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "offscreen",
               "LANG": "C.UTF-8"}
        return home, env

    def run_as_user(self, env, arguments, timeout=120, stdin=None):
        """Runs a program of the tree as the user, from the user's home; its output."""
        try:
            run = subprocess.run(["setpriv", f"--reuid={USER}", f"--regid={USER}", "--clear-groups", "--"] + arguments,
                                 cwd=env["HOME"], env=env, input=stdin, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True, timeout=timeout)
        finally:
            self.end_programs_of_the_tree()
        return run

    def screen_after(self, env, delay_ms):
        """The demo's screen window, `delay_ms` after the unpacked player started playing it."""
        player = os.path.join(self.tree, PREFIX, "player")
        picture = os.path.join(env["HOME"], f"player-{delay_ms}.png")
        run = self.run_as_user(env, [os.path.join(player, "Startup"), "--solution",
                                     os.path.join(player, "Demo", "Demo.slw"), "--screenshot", picture,
                                     "--screenshot-delay", str(delay_ms)], timeout=120 + delay_ms // 1000)
        self.assertEqual(run.returncode, 0, run.stdout)
        return read_png(os.path.join(env["HOME"], f"player-{delay_ms}1.png")), run.stdout

    def controller_report(self, env):
        """The widget report of the unpacked controller manager on the simulated card."""
        report = os.path.join(env["HOME"], "controller.txt")
        run = self.run_as_user(env, [os.path.join(self.tree, PREFIX, "controller", "Dravenholt"), "--simulated-card",
                                     "--screenshot", os.path.join(env["HOME"], "controller.png"),
                                     "--widget-report", report])
        self.assertEqual(run.returncode, 0, run.stdout)
        with open(report, encoding="utf-8") as f:
            return f.read(), run.stdout

    def box_name_column(self, language):
        """The box grid's first column title in a language, as the tree ships it."""
        with open(os.path.join(self.tree, PREFIX, f"controller/Modules/Halvern/Halvern{language}.lang"),
                  encoding="utf-8-sig") as f:
            return f.read().split('name="IDS_MCBMAN_SYSTEM_BOXNAME">', 1)[1].split("<", 1)[0]

    @unittest.skipUnless(IS_ROOT, NEEDS_ROOT)
    def test_the_installed_tree_plays_the_demo_and_shows_the_simulated_screen_as_a_user(self):
        self.unpack()
        before = tree_state(self.tree)
        home, env = self.user_session("plays")
        dark_blue = (0x10, 0x30, 0x60)
        moments = (
            (4000, (((760, 310), dark_blue, "text page ground"), ((500, 250), dark_blue, "text page ground"),
                    ((192, 4), (23, 41, 119), "sunrise sky"), ((20, 300), (30, 70, 40), "sunrise meadow"))),
            (10000, (((760, 310), dark_blue, "text page ground"), ((27, 100), (255, 255, 255), "first colour bar"),
                     ((82, 100), (255, 255, 0), "second colour bar"), ((357, 100), (0, 0, 255), "last colour bar"))),
        )
        for delay, samples in moments:
            (width, height, rows), output = self.screen_after(env, delay)
            self.assertEqual((width, height), (768, 384), output)
            for (x, y), colour, what in samples:
                self.assertTrue(near(rows[y][x], colour), f"after {delay} ms, {what} at {x},{y} is {rows[y][x]}\n"
                                + output)

        report, output = self.controller_report(env)
        for box in ("P0-1", "P0-2", "P0-3", "P0-4", "P1-3", "P1-2", "P1-1"):
            self.assertIn(f": {box}\n", report, output)
        self.assertIn("Simulated screen", report)

        self.assertEqual(tree_state(self.tree), before, "something was written below the installed tree")
        # What the programs kept went to the user's own folders.
        for kept in (".config/ledsuite/player/runinfo.ini", ".local/share/ledsuite/player/userdata/UserSetting.xml",
                     ".local/share/ledsuite/controller/userdata/DeviceAssDriverSetting.xml"):
            self.assertTrue(os.path.isfile(os.path.join(home, kept)), kept)
        self.assertTrue(os.listdir(os.path.join(home, ".cache/ledsuite/player/temp")),
                        "the rendered text page lies in the user's cache")

    @unittest.skipUnless(IS_ROOT, NEEDS_ROOT)
    def test_an_upgrade_of_the_installed_tree_keeps_the_users_settings(self):
        self.unpack()
        home, env = self.user_session("upgrade")
        report, output = self.controller_report(env)
        self.assertIn(f"header: {self.box_name_column('_zh-cn')}|", report, "shipped in Chinese\n" + output)
        # The user picks English (as the README says, in their run-info file) and sets
        # the colour-space password.
        run_info = os.path.join(home, ".config/ledsuite/controller/runinfo.ini")
        with open(run_info, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("active=_zh-cn", text)
        with open(run_info, "w", encoding="utf-8") as f:
            f.write(text.replace("active=_zh-cn", "active=_en-us"))
        dravenholt = os.path.join(self.tree, PREFIX, "controller", "Dravenholt")
        set_password = self.run_as_user(env, [dravenholt, "--set-password", "colour-space"], stdin="s3cret pw\n")
        self.assertEqual(set_password.returncode, 0, set_password.stdout)
        password = os.path.join(home, ".config/ledsuite/controller/cst_auth.dat")
        with open(password, "rb") as f:
            hashed = f.read()

        # The upgrade lays the package's files out afresh, with the shipped settings.
        self.unpack()
        report, output = self.controller_report(env)
        self.assertIn(f"header: {self.box_name_column('_en-us')}|", report, "the user's language is kept\n" + output)
        self.assertNotIn(self.box_name_column("_zh-cn"), report)
        with open(password, "rb") as f:
            self.assertEqual(f.read(), hashed, "the user's password is kept")
        self.assertFalse(os.path.exists(os.path.join(self.tree, PREFIX, "controller/cst_auth.dat")))

    def test_unpacked_player_starts_headless(self):
        player = os.path.join(self.tree, PREFIX, "player")
        picture = os.path.join(self.scratch, "player.png")
        report = os.path.join(self.scratch, "widgets.txt")
        home = tempfile.mkdtemp(prefix="home-", dir=self.scratch)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home)
        for variable in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"):
            env.pop(variable, None)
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

    def test_the_package_installs_removes_and_purges_for_real(self):
        """As root with dpkg: the package installed on this machine, its set-up program
        run, then removed and purged, listing what is left after each. Elsewhere, and
        while the machine holds an installation or a rule of its own, the package is
        only unpacked (the other tests) and this says so."""
        why = None
        if not IS_ROOT or shutil.which("dpkg") is None:
            why = "not root with dpkg"
        elif subprocess.run(["dpkg-query", "-W", "-f=${Status}", "ledsuite"], capture_output=True,
                            text=True).stdout.strip() not in ("", "unknown ok not-installed"):
            why = "this machine has the package installed already, which is left alone"
        elif card_rules_of_the_machine():
            why = f"this machine has rules of its own for the card ({card_rules_of_the_machine()}), which are left alone"
        if why:
            print(f"\nthe package is only unpacked, not installed: {why}", file=sys.stderr)
            self.skipTest(why)
        with open(INSTALL_LOCK, "w") as lock:
            # One real install of the package on the machine at a time (other build
            # folders run this test too).
            fcntl.flock(lock, fcntl.LOCK_EX)
            # The folders the set-up program makes for its rule, when the machine has none.
            made = [d for d in ("/etc/udev", os.path.dirname(ADMIN_RULE)) if not os.path.exists(d)]
            try:
                self.install_remove_and_purge()
            finally:
                self.end_programs_below(f"/{PREFIX}/")
                dpkg("--purge", "ledsuite", check=False)
                for folder in reversed(made):
                    if os.path.isdir(folder) and not os.listdir(folder):
                        os.rmdir(folder)

    def install_remove_and_purge(self):
        installed = dpkg("--install", self.deb)
        self.assertEqual(installed.returncode, 0, installed.stdout)
        listed = dpkg("--listfiles", "ledsuite").stdout.splitlines()
        files = [f for f in listed if os.path.isfile(f) and not os.path.islink(f)]
        for expected in (f"/{PREFIX}/player/Startup", f"/{PREFIX}/controller/Dravenholt", "/" + RULE,
                         "/usr/share/applications/ledsuite-player.desktop"):
            self.assertIn(expected, files)
        self.assertEqual(status(), "install ok installed")
        # The package's set-up program writes its rule into /etc.
        drivlane = subprocess.run([f"/{PREFIX}/Drivlane/Drivlane64"], capture_output=True, text=True, timeout=60)
        self.assertEqual(drivlane.returncode, 0, drivlane.stdout + drivlane.stderr)
        with open(ADMIN_RULE, "rb") as f, open("/" + RULE, "rb") as shipped:
            self.assertEqual(f.read(), shipped.read())

        removed = dpkg("--remove", "ledsuite")
        self.assertEqual(removed.returncode, 0, removed.stdout)
        left = [f for f in files if os.path.lexists(f)]
        print(f"\nleft after remove: {[p for p in files + [ADMIN_RULE] if os.path.lexists(p)]}", file=sys.stderr)
        self.assertEqual(left, [], "remove takes every file of the package")
        self.assertTrue(os.path.isfile(ADMIN_RULE), "remove keeps the rule the set-up program wrote")
        self.assertEqual(status(), "deinstall ok config-files")

        purged = dpkg("--purge", "ledsuite")
        self.assertEqual(purged.returncode, 0, purged.stdout)
        folders = sorted({os.path.dirname(f) for f in files})
        left = [p for p in [ADMIN_RULE] + files + [d for d in folders if "ledsuite" in d] if os.path.lexists(p)]
        print(f"left after purge: {left}", file=sys.stderr)
        self.assertEqual(left, [], "purge leaves nothing of the package, nor the rule its set-up program wrote")
        self.assertIn(status(), ("", "unknown ok not-installed"))

    @staticmethod
    def end_programs_below(folder):
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                if os.readlink(f"/proc/{pid}/exe").startswith(folder):
                    os.kill(int(pid), 15)
            except OSError:
                pass


ADMIN_RULE = "/etc/udev/rules.d/70-ledcard.rules"
INSTALL_LOCK = "/tmp/ledsuite-package-install.lock"


def card_rules_of_the_machine():
    """Rule files in /etc/udev/rules.d that name the card (the set-up program would
    replace them)."""
    folder = os.path.dirname(ADMIN_RULE)
    found = []
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        try:
            with open(os.path.join(folder, name), "rb") as f:
                if b"0471" in f.read():
                    found.append(name)
        except OSError:
            found.append(name)
    return found


def dpkg(*arguments, check=True):
    run = subprocess.run(["dpkg"] + list(arguments), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         timeout=300, env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    if check and run.returncode != 0 and "lock" in run.stdout:
        raise AssertionError("dpkg is busy with another package operation:\n" + run.stdout)
    return run


def status():
    return subprocess.run(["dpkg-query", "-W", "-f=${Status}", "ledsuite"], capture_output=True,
                          text=True).stdout.strip()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + ["-v"])
