"""Tests of scripts/layer_check.py on scratch trees laid out in a temporary folder."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.environ.get("LAYER_CHECK", os.path.join(HERE, "..", "..", "scripts", "layer_check.py"))
REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(CHECK)))
COMPILE_COMMANDS = os.environ.get("COMPILE_COMMANDS",
                                  os.path.join(REPOSITORY, "build", "compile_commands.json"))

# A small tree that keeps every rule: platform, common with its widget helpers, two
# plug-ins (one built with add_plugin), an outside stand-in and the host.
CLEAN_TREE = {
    "src/platform/CMakeLists.txt": """\
        add_library(platform STATIC Files.cpp)
        target_link_libraries(platform PUBLIC Qt6::Core Threads::Threads)
        add_library(platform_usb STATIC Usb.cpp)
        target_link_libraries(platform_usb PUBLIC platform PkgConfig::LIBUSB)
        """,
    "src/platform/Files.h": "#pragma once\n#include <string>\n",
    "src/platform/Files.cpp": '#include "platform/Files.h"\n#include <QString>\n',
    "src/platform/Usb.cpp": '#include "platform/Files.h"\n',
    "src/common/CMakeLists.txt": """\
        add_library(common STATIC Helpers.cpp)
        target_link_libraries(common PUBLIC platform ${CMAKE_DL_LIBS})
        add_subdirectory(widgets)
        """,
    "src/common/Helpers.h": '#pragma once\n#include "platform/Files.h"\n',
    "src/common/Helpers.cpp": '#include "common/Helpers.h"\n',
    "src/common/widgets/CMakeLists.txt": """\
        add_library(common_widgets STATIC Texts.cpp)
        target_link_libraries(common_widgets PUBLIC common Qt6::Widgets)
        """,
    "src/common/widgets/Texts.cpp": '#include "common/Helpers.h"\n#include <QWidget>\n',
    "src/Alpha/CMakeLists.txt": """\
        # Alpha links only the layers below it.
        add_plugin(Alpha SOURCES AlphaImpl.cpp LIBS Qt6::Widgets common_widgets)
        """,
    "src/Alpha/AlphaImpl.h": '#pragma once\n#include "common/Helpers.h"\n',
    "src/Alpha/AlphaImpl.cpp": '#include "AlphaImpl.h"\n#include "Alpha/AlphaImpl.h"\n#include <vector>\n',
    "src/Beta/CMakeLists.txt": """\
        add_library(Beta_lib STATIC BetaImpl.cpp)
        target_link_libraries(Beta_lib PUBLIC
          common
          platform)
        """,
    "src/Beta/BetaImpl.cpp": '#include "platform/Files.h"\n#include "common/Helpers.h"\n',
    "src/outside/Gamma/CMakeLists.txt": "add_plugin(Gamma SOURCES Gamma.cpp)\n",
    "src/outside/Gamma/Gamma.cpp": '#include "outside/Gamma/Gamma.h"\n',
    "src/outside/Gamma/Gamma.h": "#pragma once\n",
    "src/host/CMakeLists.txt": """\
        add_library(host_lib STATIC Host.cpp)
        target_link_libraries(host_lib PUBLIC common Qt6::Widgets)
        """,
    "src/host/Host.cpp": '#include "common/Helpers.h"\n#include "Alpha/AlphaImpl.h"\n',
}


def insert_second_line(path, line):
    """Puts line into the file at path as its second line."""
    with open(path, encoding="utf-8") as text:
        lines = text.read().splitlines(keepends=True)
    lines.insert(1, line)
    with open(path, "w", encoding="utf-8") as out:
        out.writelines(lines)


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="layer_check_")
        self.addCleanup(shutil.rmtree, self.root)
        for path, text in CLEAN_TREE.items():
            self.write(path, textwrap.dedent(text))

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def append(self, path, text):
        """Adds text as the last lines of path; returns the line number of its first line."""
        full = os.path.join(self.root, path)
        with open(full, encoding="utf-8") as existing:
            lines = existing.read().count("\n")
        with open(full, "a", encoding="utf-8") as out:
            out.write(text)
        return lines + 1

    def run_check(self, root=None, commands=None):
        extra = ["--compile-commands", commands] if commands else []
        done = subprocess.run([sys.executable, CHECK, root or self.root] + extra,
                              capture_output=True, text=True, timeout=60)
        return done.returncode, done.stdout + done.stderr

    def assert_reported(self, output, location, *parts):
        lines = [line for line in output.splitlines() if line.startswith(location + " ")]
        self.assertTrue(lines, f"nothing reported at {location}:\n{output}")
        for part in parts:
            self.assertIn(part, lines[0], output)

    def test_clean_tree_passes(self):
        code, output = self.run_check()
        self.assertEqual(code, 0, output)
        self.assertIn("keep the layers", output)

    def test_wrong_includes_fail_naming_their_line(self):
        cases = [
            # file, include, what the report says
            ("src/Alpha/AlphaImpl.cpp", '#include "Beta/BetaImpl.h"', "plug-in Alpha includes plug-in Beta"),
            ("src/Alpha/AlphaImpl.h", '#  include <Beta/BetaImpl.h>', "plug-in Alpha includes plug-in Beta"),
            ("src/Alpha/AlphaImpl.cpp", '#include "../Beta/BetaImpl.cpp"', "plug-in Alpha includes plug-in Beta"),
            ("src/Beta/BetaImpl.cpp", '#include "outside/Gamma/Gamma.h"', "plug-in Beta includes plug-in outside/Gamma"),
            ("src/common/Helpers.h", '#include "Alpha/AlphaImpl.h"', "common includes plug-in Alpha"),
            ("src/common/widgets/Texts.cpp", '#include "host/Host.h"', "common includes application host"),
            ("src/platform/Files.h", '#include "common/Helpers.h"', "platform includes common"),
            ("src/platform/Usb.cpp", '#include "Beta/BetaImpl.h"', "platform includes plug-in Beta"),
        ]
        for path, include, message in cases:
            with self.subTest(path=path, include=include):
                self.setUp()
                line = self.append(path, include + "\n")
                code, output = self.run_check()
                self.assertEqual(code, 1, output)
                self.assert_reported(output, f"{path}:{line}:", message, include.strip())
                self.assertIn("1 violation(s)", output)

    def test_includes_that_keep_the_layers_pass(self):
        self.append("src/Alpha/AlphaImpl.cpp", '#include "platform/Files.h"\n// #include "Beta/BetaImpl.h"\n')
        self.append("src/host/Host.cpp", '#include "outside/Gamma/Gamma.h"\n#include "platform/Files.h"\n')
        self.append("src/common/Helpers.cpp", "#include <QString>\n#include <Alpha>\n")
        self.write("tests/support/Fixture.h", "#pragma once\n")
        self.append("src/Beta/BetaImpl.cpp", '#include "../../tests/support/Fixture.h"\n')
        code, output = self.run_check()
        self.assertEqual(code, 0, output)

    def test_wrong_links_fail_naming_their_line(self):
        cases = [
            ("src/Beta/CMakeLists.txt", "target_link_libraries(Beta_lib PRIVATE\n  common\n  Alpha_lib)\n", 2,
             ("plug-in Beta links plug-in Alpha", "Beta_lib links Alpha_lib (defined in src/Alpha/CMakeLists.txt)")),
            ("src/Alpha/CMakeLists.txt", "add_plugin(Delta SOURCES D.cpp\n  LIBS common Beta_lib)\n", 1,
             ("plug-in Alpha links plug-in Beta", "Delta_lib links Beta_lib")),
            ("src/outside/Gamma/CMakeLists.txt", "target_link_libraries(Gamma_lib PUBLIC Alpha)\n", 0,
             ("plug-in outside/Gamma links plug-in Alpha",)),
            ("src/common/CMakeLists.txt", "target_link_libraries(common PUBLIC Beta_lib)\n", 0,
             ("common links plug-in Beta",)),
            ("src/common/widgets/CMakeLists.txt", "target_link_libraries(common_widgets PUBLIC host_lib)\n", 0,
             ("common links application host",)),
            ("src/platform/CMakeLists.txt", "target_link_libraries(platform_usb PUBLIC common)\n", 0,
             ("platform links common",)),
        ]
        for path, text, offset, parts in cases:
            with self.subTest(path=path, text=text):
                self.setUp()
                line = self.append(path, text) + offset
                code, output = self.run_check()
                self.assertEqual(code, 1, output)
                self.assert_reported(output, f"{path}:{line}:", *parts)

    def test_gui_and_usb_libraries_stay_out_of_platform_and_common(self):
        cases = [
            ("src/platform/CMakeLists.txt", "target_link_libraries(platform PUBLIC Qt6::Widgets)\n",
             "platform target platform links Qt6::Widgets"),
            ("src/platform/CMakeLists.txt", "target_link_libraries(platform PUBLIC Qt6::Gui)\n",
             "platform target platform links Qt6::Gui"),
            ("src/platform/CMakeLists.txt", "target_link_libraries(platform PRIVATE PkgConfig::LIBUSB)\n",
             "platform target platform links PkgConfig::LIBUSB"),
            ("src/common/CMakeLists.txt", "target_link_libraries(common PUBLIC Qt6::Multimedia)\n",
             "common target common links Qt6::Multimedia"),
            ("src/common/widgets/CMakeLists.txt", "target_link_libraries(common_widgets PUBLIC PkgConfig::LIBUSB)\n",
             "common target common_widgets links PkgConfig::LIBUSB"),
        ]
        for path, text, message in cases:
            with self.subTest(text=text):
                self.setUp()
                line = self.append(path, text)
                code, output = self.run_check()
                self.assertEqual(code, 1, output)
                self.assert_reported(output, f"{path}:{line}:", message)

    def test_commented_links_are_not_read(self):
        self.append("src/Beta/CMakeLists.txt", "# target_link_libraries(Beta_lib PUBLIC Alpha_lib)\n")
        self.append("src/Alpha/CMakeLists.txt", "target_link_libraries(Alpha_lib PUBLIC common) # not Beta_lib)\n")
        code, output = self.run_check()
        self.assertEqual(code, 0, output)

    def test_copy_of_the_real_tree_fails_on_a_wrong_include(self):
        copy = os.path.join(self.root, "copy")
        shutil.copytree(os.path.join(REPOSITORY, "src"), os.path.join(copy, "src"))
        _, before = self.run_check(copy)
        victim = "src/Brenvik/NotifyQueue.cpp"
        wrong = '#include "Ostrelle/FrameCore.h"\n'
        insert_second_line(os.path.join(copy, victim), wrong)
        code, after = self.run_check(copy)
        self.assertEqual(code, 1, after)
        location = f"{victim}:2:"
        self.assertNotIn(location, before)
        self.assert_reported(after, location, "plug-in Brenvik includes plug-in Ostrelle", wrong.strip())

    def write_compile_commands(self, include_folders):
        """A compile_commands.json that builds every .cpp below src/ of the scratch tree with
        the folders named for its top folder (relative to the root), then -I src."""
        entries = []
        for folder, _, files in os.walk(os.path.join(self.root, "src")):
            for name in files:
                if not name.endswith(".cpp"):
                    continue
                path = os.path.join(folder, name)
                unit = os.path.relpath(path, os.path.join(self.root, "src")).split(os.sep)[0]
                flags = " ".join(f"-I{os.path.join(self.root, extra)}"
                                 for extra in include_folders.get(unit, []))
                entries.append({"directory": os.path.join(self.root, "build"), "file": path,
                                "command": f"c++ {flags} -I{self.root}/src -isystem /usr/include/qt6 "
                                           f"-o x.o -c {path}"})
        commands = os.path.join(self.root, "compile_commands.json")
        with open(commands, "w", encoding="utf-8") as out:
            json.dump(entries, out)
        return commands

    def test_includes_resolve_through_the_include_folders_of_each_target(self):
        cases = [
            # Alpha's include folders beside src/, the include, what is reported (None: nothing)
            (["src/Beta"], '#include "BetaImpl.h"', "plug-in Alpha includes plug-in Beta"),
            (["src/Beta"], "#include <BetaImpl.h>", "plug-in Alpha includes plug-in Beta"),
            (["src"], '#include "Beta/BetaImpl.h"', "plug-in Alpha includes plug-in Beta"),
            # The first folder that holds the file wins, as it does for the compiler.
            (["src/common"], '#include "Beta/BetaImpl.h"', None),
            (["vendor", "src/Beta"], '#include "Ok.h"', None),
            (["src/Alpha/extra", "src/Beta"], '#include "Local.h"', None),
            # A folder of another target does not count for Alpha.
            ([], '#include "BetaImpl.h"', None),
        ]
        for folders, include, message in cases:
            with self.subTest(folders=folders, include=include):
                self.setUp()
                self.write("src/Beta/BetaImpl.h", "#pragma once\n")
                self.write("src/common/Beta/BetaImpl.h", "#pragma once\n")
                self.write("src/Alpha/extra/Local.h", "#pragma once\n")
                self.write("vendor/Ok.h", "#pragma once\n")
                commands = self.write_compile_commands({"Alpha": folders, "Beta": ["src/Beta"]})
                path = "src/Alpha/AlphaImpl.cpp"
                line = self.append(path, include + "\n")
                # The header beside it is checked with the folders of the sources in its folder.
                header_line = self.append("src/Alpha/AlphaImpl.h", include + "\n")
                code, output = self.run_check(commands=commands)
                self.assertIn("include folders of", output)
                if message is None:
                    self.assertEqual(code, 0, output)
                else:
                    self.assertEqual(code, 1, output)
                    self.assert_reported(output, f"{path}:{line}:", message, include)
                    self.assert_reported(output, f"src/Alpha/AlphaImpl.h:{header_line}:", message)
                    self.assertIn("2 violation(s)", output)

    def test_compile_commands_that_build_nothing_of_the_tree_are_refused(self):
        commands = os.path.join(self.root, "elsewhere.json")
        with open(commands, "w", encoding="utf-8") as out:
            json.dump([{"directory": "/tmp", "file": "/tmp/other/x.cpp", "command": "c++ -c x.cpp"}], out)
        code, output = self.run_check(commands=commands)
        self.assertEqual(code, 2, output)
        self.assertIn("compiles no source below", output)

    def test_copy_of_the_real_tree_fails_on_an_include_found_through_another_include_folder(self):
        # The outside plug-ins are built with src/outside as an include folder, so the
        # compiler finds "Lunthrop/..." there although src/ has no folder of that name.
        self.assertTrue(os.path.isfile(COMPILE_COMMANDS), f"no build at {COMPILE_COMMANDS}")
        copy = os.path.join(self.root, "copy")
        shutil.copytree(os.path.join(REPOSITORY, "src"), os.path.join(copy, "src"))
        with open(COMPILE_COMMANDS, encoding="utf-8") as text:
            entries = text.read()
        real_src = re.escape(os.path.join(REPOSITORY, "src")) + r'(?=[/"\s])'
        entries = re.sub(real_src, os.path.join(copy, "src").replace("\\", "\\\\"), entries)
        commands = os.path.join(self.root, "compile_commands.json")
        with open(commands, "w", encoding="utf-8") as out:
            out.write(entries)
        code, before = self.run_check(copy, commands)
        self.assertEqual(code, 0, before)
        self.assertFalse(os.path.isdir(os.path.join(copy, "src", "Lunthrop")))
        victim = "src/outside/Zoravel/ZoravelPlugin.cpp"
        wrong = '#include "Lunthrop/TraceWriter.h"\n'
        insert_second_line(os.path.join(copy, victim), wrong)
        code, after = self.run_check(copy, commands)
        self.assertEqual(code, 1, after)
        self.assert_reported(after, f"{victim}:2:", "plug-in outside/Zoravel includes plug-in outside/Lunthrop",
                             wrong.strip())
        self.assertIn("1 violation(s)", after)


if __name__ == "__main__":
    unittest.main()
