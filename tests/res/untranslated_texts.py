#!/usr/bin/env python3
"""Lists the program's texts that do not go through the translation catalogue.

untranslated_texts.py SOURCE_DIR ZELVAN_RENDER checks two things and exits 1, listing what it
found, if either fails.

The sources: every string literal of the window program's folders (res/, framework/,
desktop/, app/, view/, dialogs/, document/) that reads as a text (an accented letter,
guillemets, a common French word, French spacing before a colon, words with spaces or a
mnemonic, or one word of five letters or more), and every one of the command lines' and
libraries' folders (language/, engine/, formats/, render/, tools/) that reads as French (there
the English words are the keywords of the command lines and of the files), must be the
argument of Zelvan::tr, Zelvan::Mark, Messages::tr, Messages::Mark or QT_TRANSLATE_NOOP, or
be one of the few names allowed below.

The command lines: zelvan-render run with ZELVAN_LANG=en over a table of cases (locate, the
statistics and progress lines, refused options and inputs, the usages) writes no line that
reads as French. Without ZELVAN_LANG each case writes one that does, which shows that the
case reaches texts of its own.
"""
import os
import pathlib
import pty
import re
import shutil
import subprocess
import sys
import tempfile

WINDOW_FOLDERS = ["res", "framework", "desktop", "app", "view", "dialogs", "document"]
LIBRARY_FOLDERS = ["language", "engine", "formats", "render", "tools"]

# Names that stay as they are in either language: the program's, its maker's, settings keys
# and properties, and the keys' portable names.
NAMES = {"Zelvan", "Brannoc", "Language", "Recent File List", "tabStopFollows", "dlgCtrlId",
         "windowEntry", "toolbar", "wheel", "wayland", "Shift", "Left", "Right", "Return"}
# Texts that stay as they are in either language, by file: each language under its own name,
# and the document string, whose names are the file type's.
ALLOWED = {
    # zelvan-render's own words, in the commands written for a farm.
    "document/zelvan_doc_keyframe_video.cpp": {
        "palette", "continuous", "histogram", "distance",
        "zelvan-render keyframes %1 %2 --size %3x%4\\n",
        "zelvan-render assemble %1 %2 --fps %3 --duration %4", "set -e\\n"},
    "res/catalogue.cpp": {"&Français", "&English",
                          "\\nFractal\\nFractal\\nFractal (*.fra)\\n.fra\\nZelvan.Document\\nFractal"},
}
# The files that registering the file type writes for the desktop: their markers and markup.
MARKUP = re.compile(r"^\s*<|^\[Desktop Entry\]|^Zelvan (created|generated): $|^Written by Zelvan")

MARKERS = re.compile(r"(Zelvan::tr|Zelvan::Mark|Messages::tr|Messages::Mark|QT_TRANSLATE_NOOP"
                     r"|translate)\s*\(\s*(\"\w+\"\s*,\s*)?$")
FRENCH_LETTERS = re.compile("[àâçéèêëîïôûùüÿœæÀÂÇÉÈÊËÎÏÔÛÙÜŸŒ«»]")
FRENCH_WORDS = re.compile(
    r"\b(le|la|les|un|une|des|du|de|est|sont|pas|et|ou|au|aux|sur|pour|avec|dans|sans|"
    r"Fichier|Impossible|Erreur|Tapez|Ouvrir|Enregistrer|Annuler|Fermer|"
    r"attend|Essayez|Aucun|Aucune|inconnue|limite|taille)\b")
# French puts a space before a colon, a semicolon, an exclamation or a question mark.
FRENCH_SPACING = re.compile(r" [:;!?](\s|$)")


def ReadsAsFrench(contents):
    return bool(FRENCH_LETTERS.search(contents) or FRENCH_WORDS.search(contents)
                or FRENCH_SPACING.search(contents))


def LooksLikeText(contents):
    if ReadsAsFrench(contents):
        return True
    if not re.search("[A-Za-z]{3}", contents):
        return False
    return " " in contents.strip() or "&" in contents or bool(re.fullmatch("[A-Za-z]{5,}", contents))


def literals(text):
    """(start, end, contents) of each string literal outside comments."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i) + 2
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            yield i, j + 1, text[i + 1:j]
            i = j + 1
        else:
            i += 1


def UnmarkedTexts(root, folder, isText):
    """folder/file:line: "literal" of each literal that isText finds and no marker holds."""
    found = []
    for path in sorted((root / folder).glob("*.[ch]*")):
        relative = f"{folder}/{path.name}"
        text = path.read_text(encoding="utf-8")
        previous_end, marked = -1, False
        for start, end, contents in literals(text):
            before = text[:start]
            if previous_end >= 0 and not text[previous_end:start].strip():
                pass  # a literal continuing the one before keeps its marker
            else:
                marked = bool(MARKERS.search(before[-80:]))
            previous_end = end
            if text[:start].rstrip().endswith("#include"):
                continue
            allowed = (contents in NAMES or contents in ALLOWED.get(relative, set())
                       or MARKUP.search(contents))
            if isText(contents) and not marked and not allowed:
                line = text.count("\n", 0, start) + 1
                found.append(f"{relative}:{line}: \"{contents}\"")
    return found


# The command lines of zelvan-render, run in a folder holding default.fra (the Mandelbrot
# set), julia.fra (a Julia set) and cut.fra (20 bytes of a file), and whether their standard
# error is a terminal (the progress line shows only there).
LONG = "x" * 50
COMMANDS = [
    ("locate default.fra", False),
    ("locate default.fra --misiurewicz 1 2", False),
    ("locate default.fra --centre 0.3 0.5 --width 1e-9 --period-limit 2", False),
    ("locate default.fra --centre 0.3 0.5 --width 1e-9 --misiurewicz 3 1", False),
    ("locate julia.fra", False),
    ("locate default.fra --period-limit 0", False),
    ("locate default.fra --misiurewicz 1 x", False),
    ("locate default.fra --misiurewicz 1", False),
    ("locate default.fra --size 10x10", False),
    ("locate", False),
    (f"locate default.fra --centre {LONG} 0", False),
    ("--stats default.fra out.png", False),
    ("--stats --iterations 100 default.fra out.png", False),
    ("default.fra out.png", True),
    ("--size 600x600 default.fra poster.png", True),
    ("--bogus", False),
    ("missing.fra out.png", False),
    ("cut.fra out.png", False),
    ("--threads 0 default.fra out.png", False),
    ("--thumbnail 0 default.fra thumbnail.png", False),
    ("video default.fra default.fra out.avi --fps 0", False),
    ("video default.fra julia.fra", False),
    ("keyframes default.fra keys --format gif", False),
    ("assemble missing out.avi --fps 1 --duration 1", False),
    ("codecs extra", False),
    ("codecs", False),
    ("--help", False),
    ("keyframes --help", False),
    ("assemble --help", False),
    ("video --help", False),
]


def Run(render, folder, arguments, terminal, english):
    """What the command writes on its outputs, by lines."""
    environment = dict(os.environ)
    environment.pop("ZELVAN_LANG", None)
    if english:
        environment["ZELVAN_LANG"] = "en"
    command = [render] + arguments.split()
    if not terminal:
        done = subprocess.run(command, cwd=folder, env=environment, capture_output=True,
                              text=True, timeout=120)
        return (done.stdout + done.stderr).splitlines()
    main, side = pty.openpty()
    process = subprocess.Popen(command, cwd=folder, env=environment, stdout=subprocess.PIPE,
                               stderr=side)
    os.close(side)
    shown = b""
    while True:
        try:
            part = os.read(main, 4096)
        except OSError:  # the terminal closed with the process
            break
        if not part:
            break
        shown += part
    os.close(main)
    out, _ = process.communicate(timeout=120)
    return re.split(r"[\r\n]+", (out + shown).decode())


def FrenchLeft(root, render):
    """command: line of each English line that reads as French, and each case without a
    French line."""
    found = []
    with tempfile.TemporaryDirectory() as folder:
        default = (root / "samples" / "default.fra").read_bytes()
        shutil.copy(root / "samples" / "default.fra", folder)
        pathlib.Path(folder, "julia.fra").write_bytes(default[:64] + b"\x01" + default[65:])
        pathlib.Path(folder, "cut.fra").write_bytes(default[:20])
        for arguments, terminal in COMMANDS:
            if not any(map(ReadsAsFrench, Run(render, folder, arguments, terminal, False))):
                found.append(f"zelvan-render {arguments}: no French text to translate")
            for line in Run(render, folder, arguments, terminal, True):
                if ReadsAsFrench(line):
                    found.append(f"ZELVAN_LANG=en zelvan-render {arguments}: \"{line}\"")
    return found


def main():
    root, render = pathlib.Path(sys.argv[1]), sys.argv[2]
    found = []
    for folder in WINDOW_FOLDERS:
        found += UnmarkedTexts(root, folder, LooksLikeText)
    for folder in LIBRARY_FOLDERS:
        found += UnmarkedTexts(root, folder, ReadsAsFrench)
    found += FrenchLeft(root, render)
    for entry in found:
        print(entry)
    print(f"{len(found)} untranslated texts")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
