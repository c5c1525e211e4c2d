#!/usr/bin/env python3
"""Checks the layers of the source tree: platform -> common -> plug-ins -> host and
applications, each using only those to its left.

It reads every #include of the sources below src/ and every link of the targets that
the CMakeLists.txt files below src/ define, and reports, one line each as
"file:line: what is wrong":
  - a plug-in that includes or links another plug-in (what two deliverables share
    belongs in src/common);
  - common that includes or links a plug-in, the host or an application;
  - platform that includes or links anything above it;
  - a GUI library or libusb linked by a target of platform or common other than the
    small targets split off for them (platform_usb, common_widgets, common_chrome, the shared
    editor dialogs with their Qt Multimedia preview, the programs' icons and the tools'
    about box, and the rich-text and office-page libraries and the icons' drawing program
    that draw with Qt Gui).
An include is resolved as the compiler resolves it: against the include folders of the
target that builds the file, read from the build's compile_commands.json (a quoted name
first beside the including file, then the -iquote folders; both kinds then the -I and
-isystem folders in their order). A header takes the folders of the sources in its own
folder, or of the nearest folder above it that has sources. Without a compile_commands.json
the only include folder is src/.

Exit status 0 when the tree is clean, 1 when something is wrong, 2 on bad usage.

Usage: layer_check.py [REPOSITORY_ROOT] [--compile-commands FILE]
  REPOSITORY_ROOT   default: the folder above this script
  FILE              default: REPOSITORY_ROOT/build/compile_commands.json when it exists
"""

import json
import os
import re
import shlex
import sys
from dataclasses import dataclass

import repo_check

PLATFORM, COMMON, PLUGIN, TOP = 0, 1, 2, 3
RANK_NAMES = {PLATFORM: "platform", COMMON: "common", PLUGIN: "plug-in", TOP: "application"}

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".c", ".cc", ".cpp", ".cxx", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')

# Libraries that only the targets split off for them may link, in platform and common.
GUI_OR_USB = re.compile(r"^(Qt6?::(Gui|Widgets|Multimedia\w*|OpenGL\w*|Svg\w*)|PkgConfig::LIBUSB)$")
SPLIT_TARGETS = {"platform_usb": re.compile(r"^PkgConfig::LIBUSB$"),
                 "common_widgets": re.compile(r"^Qt6?::Widgets$"),
                 "common_chrome": re.compile(r"^Qt6?::Widgets$"),
                 "common_editors": re.compile(r"^Qt6?::(Widgets|Multimedia)$"),
                 "rtf_codec": re.compile(r"^Qt6?::Gui$"),
                 "common_gui": re.compile(r"^Qt6?::Gui$"),
                 "office_pages": re.compile(r"^Qt6?::Gui$"),
                 "program_identity": re.compile(r"^Qt6?::Widgets$"),
                 "program_icon_art": re.compile(r"^Qt6?::Gui$")}
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE",
                 "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general"}


@dataclass(frozen=True)
class Unit:
    """One layer member: platform, common, a plug-in folder or an application."""
    name: str
    rank: int

    def describe(self):
        if self.rank in (PLATFORM, COMMON):
            return self.name
        return f"{RANK_NAMES[self.rank]} {self.name}"


def unit_of(parts):
    """The unit of a path below src/, given as its components; None outside the layers."""
    if not parts or parts[0] == "..":
        return None
    head = parts[0]
    if head == "platform":
        return Unit("platform", PLATFORM)
    if head == "common":
        return Unit("common", COMMON)
    if head == "host":
        return Unit("host", TOP)
    if head in ("tools", "setup"):
        return Unit("/".join(parts[:2]), TOP) if len(parts) > 2 else None
    if head == "outside":
        return Unit("/".join(parts[:2]), PLUGIN) if len(parts) > 2 else None
    return Unit(head, PLUGIN) if len(parts) > 1 else None


def src_parts(src, path):
    return os.path.relpath(path, src).split(os.sep)


def layer_problem(user, used, verb):
    """Why user may not include or link (verb) used, or None."""
    if used is None or user is None or used == user:
        return None
    if used.rank > user.rank:
        return f"{user.describe()} {verb} {used.describe()}, which is above it"
    if user.rank == PLUGIN and used.rank == PLUGIN:
        return f"{user.describe()} {verb} {used.describe()}: what two deliverables share belongs in src/common"
    return None


class IncludeFolders:
    """The include folders the compiler searches for each source below src/."""

    def __init__(self, src, commands_file=None):
        self.src = src
        self.by_file = {}    # source -> (quoted-only folders, folders for both kinds)
        self.by_folder = {}  # folder -> the same, merged over the sources in it
        if commands_file:
            with open(commands_file, encoding="utf-8") as text:
                for entry in json.load(text):
                    self._add(entry)

    def _add(self, entry):
        directory = entry.get("directory", "")
        arguments = entry.get("arguments") or shlex.split(entry.get("command", ""))
        path = os.path.normpath(os.path.join(directory, entry["file"]))
        if not within(path, self.src):
            return
        quoted, both = [], []
        index = 0
        while index < len(arguments):
            argument = arguments[index]
            for flag, into in (("-iquote", quoted), ("-isystem", both), ("-I", both)):
                if argument == flag and index + 1 < len(arguments):
                    index += 1
                    into.append(os.path.normpath(os.path.join(directory, arguments[index])))
                    break
                if argument.startswith(flag) and len(argument) > len(flag):
                    into.append(os.path.normpath(os.path.join(directory, argument[len(flag):])))
                    break
            index += 1
        self.by_file[path] = (quoted, both)
        merged = self.by_folder.setdefault(os.path.dirname(path), ([], []))
        for have, add in zip(merged, (quoted, both)):
            have.extend(folder for folder in add if folder not in have)

    def known(self):
        return bool(self.by_file)

    def of(self, path):
        """(quoted-only folders, folders for both kinds) that the compiler searches for path."""
        if path in self.by_file:
            return self.by_file[path]
        folder = os.path.dirname(path)
        while within(folder, self.src):
            if folder in self.by_folder:
                return self.by_folder[folder]
            folder = os.path.dirname(folder)
        return [], [self.src]


def within(path, folder):
    return path == folder or path.startswith(folder.rstrip(os.sep) + os.sep)


def check_includes(root, src, folders, problems):
    count = 0
    for path, text in repo_check.source_files(src, SOURCE_SUFFIXES):
        folder = os.path.dirname(path)
        user = unit_of(src_parts(src, path))
        searched = folders.of(path)
        for number, line in enumerate(text.split("\n"), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            count += 1
            used = included_unit(src, folder, searched, match.group(1), match.group(2))
            why = layer_problem(user, used, "includes")
            if why:
                problems.append(f"{os.path.relpath(path, root)}:{number}: {why}: {line.strip()}")
    return count


def included_unit(src, folder, searched, delimiter, target):
    quoted, both = searched
    order = ([folder] + quoted if delimiter == '"' else []) + both
    for candidate in order:
        path = os.path.normpath(os.path.join(candidate, target))
        if os.path.isfile(path):
            return unit_of(src_parts(src, path)) if within(path, src) else None
    # Not there (yet): a name whose first folder is a folder below src/ in one of the
    # include folders still tells the unit it belongs to.
    parts = target.split("/")
    if len(parts) > 1:
        for candidate in order:
            if within(candidate, src) and os.path.isdir(os.path.join(candidate, parts[0])):
                return unit_of(src_parts(src, os.path.normpath(os.path.join(candidate, target))))
    return None


@dataclass
class Command:
    name: str
    args: list  # (text, line)
    line: int


def cmake_commands(path):
    """The commands of a CMake file with the line of each argument (no nested calls)."""
    with open(path, encoding="utf-8", errors="replace") as text:
        source = text.read()
    # Comments out, line breaks kept so that offsets still give the right lines.
    source = re.sub(r"#[^\n]*", lambda m: " " * len(m.group(0)), source)
    commands = []
    for match in re.finditer(r"\b([A-Za-z_]\w*)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)", source):
        start = match.start(2)
        args = []
        for arg in re.finditer(r'"[^"]*"|[^\s"]+', match.group(2)):
            args.append((arg.group(0).strip('"'), source.count("\n", 0, start + arg.start()) + 1))
        commands.append(Command(match.group(1).lower(), args, source.count("\n", 0, match.start()) + 1))
    return commands


def check_links(root, src, problems):
    definitions = {}  # target -> (unit, file)
    links = []        # (unit, file, target, library, line)
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        if "CMakeLists.txt" not in files:
            continue
        path = os.path.join(folder, "CMakeLists.txt")
        owner = unit_of(src_parts(src, path))
        for command in cmake_commands(path):
            names = [text for text, _ in command.args]
            if not names or "$" in names[0]:
                continue
            if command.name in ("add_library", "add_executable"):
                definitions[names[0]] = (owner, path)
            elif command.name == "add_plugin":
                definitions[names[0]] = (owner, path)
                definitions[names[0] + "_lib"] = (owner, path)
                in_libs = False
                for text, line in command.args[1:]:
                    if text.isupper() and text.isidentifier():
                        in_libs = text == "LIBS"
                    elif in_libs:
                        links.append((owner, path, names[0] + "_lib", text, line))
            elif command.name == "target_link_libraries":
                for text, line in command.args[1:]:
                    if text not in LINK_KEYWORDS:
                        links.append((owner, path, names[0], text, line))
    for owner, path, target, library, line in links:
        where = f"{os.path.relpath(path, root)}:{line}"
        if library in definitions:
            used, defined_in = definitions[library]
            why = layer_problem(owner, used, "links")
            if why:
                problems.append(f"{where}: {why}: {target} links {library} "
                                f"(defined in {os.path.relpath(defined_in, root)})")
        elif owner is not None and owner.rank in (PLATFORM, COMMON) and GUI_OR_USB.match(library):
            allowed = SPLIT_TARGETS.get(target)
            if not (allowed and allowed.match(library)):
                problems.append(f"{where}: {owner.describe()} target {target} links {library}: "
                                f"headless users of {owner.name} would load it")
    return len(links)


def main(argv):
    arguments = argv[1:]
    commands_file = None
    if "--compile-commands" in arguments:
        at = arguments.index("--compile-commands")
        if at + 1 >= len(arguments):
            print(__doc__, file=sys.stderr)
            return 2
        commands_file = os.path.abspath(arguments[at + 1])
        del arguments[at:at + 2]
    if len(arguments) > 1 or any(argument.startswith("-") for argument in arguments):
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.abspath(arguments[0] if arguments else os.path.join(os.path.dirname(__file__), ".."))
    src = os.path.join(root, "src")
    if not os.path.isdir(src):
        print(f"layer check: no src folder in {root}", file=sys.stderr)
        return 2
    explicit = commands_file is not None
    if not explicit and os.path.isfile(os.path.join(root, "build", "compile_commands.json")):
        commands_file = os.path.join(root, "build", "compile_commands.json")
    try:
        folders = IncludeFolders(src, commands_file)
    except (OSError, ValueError, KeyError) as error:
        print(f"layer check: cannot read {commands_file}: {error}", file=sys.stderr)
        return 2
    if explicit and not folders.known():
        print(f"layer check: {commands_file} compiles no source below {src}", file=sys.stderr)
        return 2
    problems = []
    includes = check_includes(root, src, folders, problems)
    links = check_links(root, src, problems)
    for problem in problems:
        print(problem)
    searched = (f"the include folders of {len(folders.by_file)} sources in {commands_file}"
                if folders.known() else "src/ only (no compile_commands.json)")
    if problems:
        print(f"layer check: {len(problems)} violation(s) in {includes} includes and {links} links "
              f"(includes resolved through {searched})")
        return 1
    print(f"layer check: {includes} includes and {links} links keep the layers "
          f"(includes resolved through {searched})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
