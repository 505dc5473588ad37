#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a pseudo-translation of a Qt Linguist file: every source text wrapped in ⟦…⟧.

Loaded in place of a real translation, it shows at a glance (and to a test) every text that
reached the screen without passing through the translation system, or that lupdate has not seen.
    make_pseudo.py IN.ts OUT.ts
"""
import sys
import xml.etree.ElementTree as ET

OPEN, CLOSE = "\u27e6", "\u27e7"


def wrap(text):
    # Rich text stays rich: Qt decides on markup from the first tag, so the marks go inside it.
    if text.startswith("<") and text.endswith(">"):
        first = text.index(">") + 1
        last = text.rindex("<")
        if first <= last:
            return text[:first] + OPEN + text[first:last] + CLOSE + text[last:]
    return OPEN + text + CLOSE


def main(source, target):
    tree = ET.parse(source)
    root = tree.getroot()
    # English has two plural forms, as the pseudo-translation gives.
    root.set("language", "en")
    root.attrib.pop("sourcelanguage", None)
    for message in root.iter("message"):
        text = message.findtext("source") or ""
        for old in message.findall("translation"):
            message.remove(old)
        translation = ET.SubElement(message, "translation")
        if message.get("numerus") == "yes":
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = wrap(text)
        else:
            translation.text = wrap(text)
    with open(target, "wb") as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(out, encoding="utf-8", xml_declaration=False)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_pseudo.py IN.ts OUT.ts")
    main(sys.argv[1], sys.argv[2])
