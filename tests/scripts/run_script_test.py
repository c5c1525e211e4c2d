#!/usr/bin/env python3
"""The run command (scripts/run.sh) in a scratch copy of the repository whose build
step does nothing and whose player only prints its arguments: what it says on the
terminal with and without a display, and what it starts."""

import os
import shutil
import subprocess
import tempfile
import unittest

REPOSITORY = os.environ.get("REPOSITORY", os.path.join(os.path.dirname(__file__), "..", ".."))


class RunScriptTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="run-script-")
        os.makedirs(os.path.join(self.root, "scripts"))
        shutil.copy(os.path.join(REPOSITORY, "scripts", "run.sh"), os.path.join(self.root, "scripts"))
        with open(os.path.join(self.root, "scripts", "build.sh"), "w") as build:
            build.write("#!/usr/bin/env bash\nexit 0\n")
        player = os.path.join(self.root, "build", "stage", "player")
        os.makedirs(player)
        self.startup = os.path.join(player, "Startup")
        with open(self.startup, "w") as program:
            program.write('#!/usr/bin/env bash\necho "platform=${QT_QPA_PLATFORM:-} args=$*"\n')
        os.chmod(self.startup, 0o755)

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def run_script(self, args, display=None):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        if display:
            env["DISPLAY"] = display
        return subprocess.run(["bash", os.path.join(self.root, "scripts", "run.sh")] + args, env=env,
                              capture_output=True, text=True, timeout=60)

    def test_without_a_display_it_says_once_where_and_what_it_plays_and_how_to_stop(self):
        done = self.run_script([])
        self.assertEqual(done.returncode, 0, done.stderr)
        demo = os.path.join(self.root, "build", "stage", "player", "Demo", "Demo.slw")
        self.assertIn("platform=offscreen", done.stdout)
        self.assertIn("--solution " + demo, done.stdout)
        self.assertEqual(done.stderr.count("offscreen"), 1, done.stderr)
        self.assertIn(demo, done.stderr)
        self.assertIn("Ctrl+C", done.stderr)
        self.assertIn("--screenshot", done.stderr)

    def test_the_notice_names_the_solution_given_and_a_screenshot_run_ends_by_itself(self):
        done = self.run_script(["--solution", "/tmp/other.slw", "--screenshot", "p.png"])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("/tmp/other.slw", done.stderr)
        self.assertNotIn("Demo.slw", done.stderr + done.stdout)
        self.assertNotIn("Ctrl+C", done.stderr, "it closes by itself after its pictures")
        self.assertEqual(done.stderr.count("offscreen"), 1, done.stderr)

    def test_with_a_display_it_says_nothing(self):
        done = self.run_script([], display=":99")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")
        self.assertIn("platform= ", done.stdout)


if __name__ == "__main__":
    unittest.main()
