#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the large Word documents the benchmarks read, with python3-docx.

    make_documents.py OUTDIR [NAME...]

makes the documents named (all of them by default) that OUTDIR does not hold yet:

prose.docx      about 8 MB of prose in a few hundred thousand plain paragraphs
formatted.docx  prose in runs of varying format: a word/document.xml of about 23 MB
prose-x2.docx, prose-x4.docx   twice and four times prose.docx, to see that time grows linearly
"""
import os
import random
import sys
import zipfile

import docx  # python3-docx
from docx.oxml import OxmlElement
from docx.text.paragraph import Paragraph

WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt "
         "ut labore et dolore magna aliqua enim ad minim veniam quis nostrud exercitation ullamco "
         "laboris nisi aliquip ex ea commodo consequat duis aute irure in reprehenderit voluptate "
         "velit esse cillum fugiat nulla pariatur excepteur sint occaecat cupidatat non proident "
         "sunt culpa qui officia deserunt mollit anim id est laborum été naïve façade Straße "
         "über 中文 日本語").split()


def sentence(rng, words):
    return " ".join(rng.choice(WORDS) for _ in range(words)).capitalize() + "."


def paragraphs(seed, target_bytes):
    rng = random.Random(seed)
    total = 0
    while total < target_bytes:
        text = sentence(rng, rng.randint(3, 9))
        total += len(text.encode("utf-8"))
        yield rng, text


def appender(d):
    """Adds paragraphs in constant time each: Document.add_paragraph looks for the section
    properties among all the body's children every time, which is quadratic over 200,000."""
    body = d.element.body
    anchor = body.sectPr

    def add():
        p = OxmlElement("w:p")
        anchor.addprevious(p)
        return Paragraph(p, d._body)
    return add


def prose(path, target_bytes, seed=1):
    d = docx.Document()
    add = appender(d)
    for _, text in paragraphs(seed, target_bytes):
        add().add_run(text)
    d.save(path)


def formatted(path, target_bytes, seed=2):
    d = docx.Document()
    add = appender(d)
    for rng, text in paragraphs(seed, target_bytes):
        p = add()
        for i, piece in enumerate(text.split(" ")):
            run = p.add_run(piece + " ")
            run.bold = i % 3 == 1
            run.italic = i % 4 == 2
    d.save(path)


def repeated(src, dst, times):
    """The body of src repeated, in a package otherwise identical to src."""
    with zipfile.ZipFile(src) as z:
        xml = z.read("word/document.xml").decode("utf-8")
        start = xml.index("<w:body>") + len("<w:body>")
        end = xml.index("<w:sectPr")
        body = xml[start:end]
        new = xml[:start] + body * times + xml[end:]
        with zipfile.ZipFile(dst, "w", zipfile.ZIP_DEFLATED) as out:
            for info in z.infolist():
                data = new.encode("utf-8") if info.filename == "word/document.xml" else z.read(info)
                out.writestr(info.filename, data)


def main():
    out = sys.argv[1]
    wanted = set(sys.argv[2:]) or {"prose", "formatted", "prose-x2", "prose-x4"}
    os.makedirs(out, exist_ok=True)
    p = os.path.join(out, "prose.docx")
    # The repeated documents are made from prose.docx.
    if not os.path.exists(p) and wanted & {"prose", "prose-x2", "prose-x4"}:
        prose(p, 8 * 1000 * 1000)
    f = os.path.join(out, "formatted.docx")
    if not os.path.exists(f) and "formatted" in wanted:
        formatted(f, 1700 * 1000)
    for times in (2, 4):
        r = os.path.join(out, "prose-x%d.docx" % times)
        if not os.path.exists(r) and "prose-x%d" % times in wanted:
            repeated(p, r, times)


if __name__ == "__main__":
    main()
