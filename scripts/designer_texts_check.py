#!/usr/bin/env python3
"""Checks that the designers which take their texts from the language service show
no Chinese text of their own code in the English and traditional programs.

A designer folder (src/Caltrin, src/Tesmara, src/Vesperon) may hold a string
literal with Chinese characters in two places only:
- as the fallback of a text lookup: the literal follows a key literal L"IDS_..."
  and a comma (optionally inside QStringLiteral( ... )), as in
  GetModuleLanguageTextOr(L"Caltrin", L"IDS_X", L"...") or
  LoadModuleDesignText(L"IDS_X", QStringLiteral("..."));
- as one of the texts the designer keeps in its code in every language, listed
  in designer_fixed_texts.txt beside this script (a line "Folder<TAB>text", the
  text as the literal spells it, escapes included).
Comments are not read. A listed text that no longer stands in its folder is
reported too, so that the list stays what the code holds.

Prints one line per fault, "file:line: Chinese text outside the language files: ...",
and exits 1 when there is any, 0 when there is none, 2 on bad usage.

Usage: designer_texts_check.py [REPOSITORY_ROOT]   (default: the folder above this script)
"""

import os
import re
import sys

import repo_check

DESIGNERS = ("Caltrin", "Tesmara", "Vesperon")
CHINESE = re.compile(r"[\u3400-\u9fff\uf900-\ufaff\u3000-\u303f\uff00-\uffef]")
KEY = re.compile(r'^L"IDS_[A-Za-z0-9_]+"$')
BETWEEN_KEY_AND_FALLBACK = re.compile(r"^\s*,\s*(QStringLiteral\s*\(\s*)?$")
LIST_FILE = "designer_fixed_texts.txt"


def literals(text):
    """(start, end, token, body) of each string literal outside comments."""
    found = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                break
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        if c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == '"':
            start = i
            for prefix in ("u8", "L", "u", "U"):
                if text[max(0, i - len(prefix)):i] == prefix and not text[i - len(prefix) - 1:i - len(prefix)].isalnum():
                    start = i - len(prefix)
                    break
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            found.append((start, j + 1, text[start:j + 1], text[i + 1:j]))
            i = j + 1
            continue
        i += 1
    return found


def fixed_texts(root):
    path = os.path.join(root, "scripts", LIST_FILE)
    listed = {}
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            folder, _, text = line.partition("\t")
            listed[(folder, text)] = number
    return listed


def check(root):
    problems = []
    listed = fixed_texts(root)
    used = set()
    for designer in DESIGNERS:
        folder = os.path.join(root, "src", designer)
        for path, text in repo_check.source_files(folder):
            previous = None
            for start, end, token, body in literals(text):
                if CHINESE.search(body):
                    fallback = (previous is not None and KEY.match(previous[2])
                                and BETWEEN_KEY_AND_FALLBACK.match(text[previous[1]:start]))
                    if not fallback:
                        if (designer, body) in listed:
                            used.add((designer, body))
                        else:
                            line = text.count("\n", 0, start) + 1
                            problems.append(f"{os.path.relpath(path, root)}:{line}: "
                                            f"Chinese text outside the language files: {token}")
                previous = (start, end, token)
    for (designer, body), number in sorted(listed.items(), key=lambda item: item[1]):
        if (designer, body) not in used:
            problems.append(f"scripts/{LIST_FILE}:{number}: {designer} no longer holds \"{body}\"")
    return problems


def main(argv):
    return repo_check.run(argv, __doc__.strip().splitlines()[-1],
                          lambda root: os.path.isfile(os.path.join(root, "scripts", LIST_FILE)), check)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
