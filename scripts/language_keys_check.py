#!/usr/bin/env python3
"""Checks that every text key a plug-in asks for is shipped in each of its languages.

A plug-in is a folder src/<Name> or src/outside/<Name> with a CMakeLists.txt. Its
sources ask for a text with a wide literal L"IDS_..."; a literal followed by
`+ std::to_wstring(` is the first part of a numbered family (L"IDS_X_" + number).
A plug-in ships in every application whose Mouleconfig/modules.xml lists it, and
an application's languages are the suffixes of its language module's files
(data/<app>/Modules/Ketteril/Ketteril_<suffix>.lang).

A key resolves in a language when the language file of the plug-in's own module
(data/<app>/Modules/<Name>/<Name>_<suffix>.lang) has an item of that name, or the
file of another module whose name the plug-in's sources spell as a wide literal
(L"Ostrelle") and that the application lists or ships language files for
(data/<app>/Modules/<Module>/). A numbered family resolves when items
<prefix>1, <prefix>2, ... exist without a gap and with the same count in every
language of the application.

Prints one line per missing key, "app/language: plug-in asks for KEY (file:line)",
and exits 1 when any is missing, 0 when all resolve, 2 on bad usage.

Usage: language_keys_check.py [REPOSITORY_ROOT]   (default: the folder above this script)
"""

import os
import re
import sys

import repo_check
import xml.etree.ElementTree as ET

KEY = re.compile(r'L"(IDS_[A-Za-z0-9_]+)"(\s*\+\s*std::to_wstring\()?')
WIDE_NAME = re.compile(r'L"([A-Z][A-Za-z]+)"')
LANGUAGE_MODULE = "Ketteril"


def plugin_folders(root):
    src = os.path.join(root, "src")
    found = {}
    for base in (src, os.path.join(src, "outside")):
        for name in sorted(os.listdir(base)):
            folder = os.path.join(base, name)
            if name in ("platform", "common", "outside", "tools", "setup", "host"):
                continue
            if os.path.isfile(os.path.join(folder, "CMakeLists.txt")):
                found[name] = folder
    return found


def asked_keys(folder, root):
    """(keys, families, names): key -> first place, prefix -> first place, wide names."""
    keys, families, names = {}, {}, set()
    for path, text in repo_check.source_files(folder):
        for number, line in enumerate(text.split("\n"), 1):
            place = f"{os.path.relpath(path, root)}:{number}"
            for match in KEY.finditer(line):
                target = families if match.group(2) else keys
                target.setdefault(match.group(1), place)
            names.update(WIDE_NAME.findall(line))
    return keys, families, names


def listed_modules(app_folder):
    path = os.path.join(app_folder, "Mouleconfig", "modules.xml")
    if not os.path.isfile(path):
        return set()
    return {element.text.strip() for element in ET.parse(path).getroot().iter("Name") if element.text}


def languages(app_folder):
    folder = os.path.join(app_folder, "Modules", LANGUAGE_MODULE)
    if not os.path.isdir(folder):
        return []
    pattern = re.compile(re.escape(LANGUAGE_MODULE) + r"(_[a-z]{2}-[a-z]{2})\.lang$")
    return sorted(m.group(1) for m in map(pattern.match, os.listdir(folder)) if m)


def items(app_folder, module, suffix, cache):
    path = os.path.join(app_folder, "Modules", module, f"{module}{suffix}.lang")
    if path not in cache:
        names = set()
        if os.path.isfile(path):
            for element in ET.parse(path).getroot().iter("item"):
                names.add(element.get("name"))
        cache[path] = names
    return cache[path]


def check(root):
    problems = []
    cache = {}
    data = os.path.join(root, "data")
    apps = sorted(a for a in os.listdir(data) if os.path.isdir(os.path.join(data, a, "Mouleconfig")))
    for name, folder in plugin_folders(root).items():
        keys, families, names = asked_keys(folder, root)
        if not keys and not families:
            continue
        for app in apps:
            app_folder = os.path.join(data, app)
            listed = listed_modules(app_folder)
            if name not in listed:
                continue
            modules = [name] + sorted(n for n in names if n != name and
                                      (n in listed or os.path.isdir(os.path.join(app_folder, "Modules", n))))
            suffixes = languages(app_folder)
            if not suffixes:
                problems.append(f"{app}: no language files of {LANGUAGE_MODULE}, {name} asks for texts")
                continue
            counts = {}
            for suffix in suffixes:
                shipped = set().union(*(items(app_folder, m, suffix, cache) for m in modules))
                for key, place in sorted(keys.items()):
                    if key not in shipped:
                        problems.append(f"{app}/{suffix[1:]}: {name} asks for {key} ({place})")
                for prefix, place in sorted(families.items()):
                    numbers = sorted(int(k[len(prefix):]) for k in shipped
                                     if k.startswith(prefix) and k[len(prefix):].isdigit())
                    if not numbers or numbers != list(range(1, len(numbers) + 1)):
                        problems.append(f"{app}/{suffix[1:]}: {name} asks for {prefix}1, {prefix}2, ... "
                                        f"({place}); shipped: {numbers}")
                    counts.setdefault(prefix, set()).add(len(numbers))
            for prefix, seen in sorted(counts.items()):
                if len(seen) > 1:
                    problems.append(f"{app}: the languages ship different counts of {prefix}N: {sorted(seen)}")
    return problems


def main(argv):
    return repo_check.run(argv, __doc__.strip().splitlines()[-1],
                          lambda root: os.path.isdir(os.path.join(root, "src")) and os.path.isdir(os.path.join(root, "data")), check)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
