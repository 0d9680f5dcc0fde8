#!/usr/bin/env python3
"""Lists the texts of the window program's sources that no translation marker holds.

untranslated_texts.py SOURCE_DIR: every string literal of res/, framework/, desktop/, app/,
view/, dialogs/ and document/ that reads as a text (an accented letter, guillemets, a
common French word, words with spaces or a mnemonic, or one word of five letters or more)
must be the argument of Zelvan::tr, Zelvan::Mark, Messages::tr or QT_TRANSLATE_NOOP, or be
one of the few names allowed below. Exits 1 and lists them if any.
"""
import pathlib
import re
import sys

FOLDERS = ["res", "framework", "desktop", "app", "view", "dialogs", "document"]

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
    r"Fichier|Impossible|Erreur|Tapez|Ouvrir|Enregistrer|Annuler|Fermer)\b")


def LooksLikeText(contents):
    if FRENCH_LETTERS.search(contents) or FRENCH_WORDS.search(contents):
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


def main():
    root = pathlib.Path(sys.argv[1])
    found = []
    for folder in FOLDERS:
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
                if LooksLikeText(contents) and not marked and not allowed:
                    line = text.count("\n", 0, start) + 1
                    found.append(f"{relative}:{line}: \"{contents}\"")
    for entry in found:
        print(entry)
    print(f"{len(found)} untranslated texts")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
