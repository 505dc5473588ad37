#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes small seed inputs for the fuzzers: make_seeds.py DOCX_DIR PART_DIR.

Whole packages for the package fuzzer, and main parts (each after one byte that picks the piece
size) for the part fuzzer: ordinary documents, the readable form's constructs, and the hostile
shapes the engine has limits for, each a little under and a little over."""
import io
import os
import struct
import sys
import warnings
import zipfile

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
STRICT = "http://purl.oclc.org/ooxml/wordprocessingml/main"
MC = "http://schemas.openxmlformats.org/markup-compatibility/2006"


def document(body, ns=W):
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<w:document xmlns:w="%s" xmlns:mc="%s"><w:body>%s</w:body></w:document>' % (ns, MC, body)).encode()


def nested(levels, open_tag, close_tag):
    return ('<w:document xmlns:w="%s">' % W + open_tag * levels + "<w:t>x</w:t>" + close_tag * levels +
            "</w:document>").encode()


BODIES = [
    "<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>",
    "<w:p><w:r><w:t>One</w:t></w:r></w:p><w:p/><w:p><w:r><w:t>Two</w:t><w:tab/><w:br/><w:cr/></w:r></w:p>",
    '<w:p><w:r><w:t xml:space="preserve">  </w:t><w:t>  </w:t><w:t xml:space=" preserve"> </w:t></w:r></w:p>',
    '<w:p xml:space="preserve"><w:r xml:space="default"><w:t> a <!--c--> </w:t></w:r></w:p>',
    "<w:p><w:r><w:t>a<w:t>b</w:t>c</w:t><w:t><![CDATA[ <x>\r\n\r ]]>&amp;&#x1F600;&#233;</w:t></w:r></w:p>",
    '<w:p><w:r><w:t>x<?pi data?> <x:t xmlns:x="urn:other">no</x:t></w:t></w:r></w:p>',
    '<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr><w:r><w:t>a</w:t><w:ptab/>'
    "<w:noBreakHyphen/><w:softHyphen/><w:sym/><w:t>b</w:t></w:r></w:p>",
    "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:t>new</w:t></mc:Choice>"
    "<mc:Fallback><w:t>old</w:t></mc:Fallback></mc:AlternateContent></w:r></w:p>",
    "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>A1</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
    '<x:a xmlns:x="urn:\xef\xbf\xbd bad"><w:t>warned</w:t></x:a>',
    "<w:p><w:r><w:t>" + "x" * 300 + "]]>" + "y" * 300 + "</w:t><w:t>]]&gt;</w:t></w:r></w:p>",
]

PARTS = [document(b) for b in BODIES] + [
    document("<w:p><w:r><w:t>Strict</w:t></w:r></w:p>", STRICT),
    b'<?xml version="1.0"?><!DOCTYPE d [<!ENTITY e "x">]><d>&e;</d>',
    b"<a>" + b"\xc3 \xe0\x80 \xf4\x90\x80\x80 \xed\xa0\x80" + b"</a>",
    nested(200, "<w:p>", "</w:p>"),
    nested(60, '<a:x xmlns:a="urn:a">', "</a:x>"),
    ('<w:document xmlns:w="%s"><w:r' % W + "".join(' a%d=""' % i for i in range(300)) + "/></w:document>").encode(),
    ('<w:document xmlns:w="%s"><w:t><![CDATA[' % W + "x" * 2000 + "]]></w:t></w:document>").encode(),
]
PARTS.append(b"\xef\xbb\xbf" + PARTS[0])
PARTS.append(b"\xff\xfe" + PARTS[0].decode().encode("utf-16-le"))
PARTS.append(PARTS[0].decode().encode("utf-16-le"))  # no byte-order mark: UTF-8 with NULs
PARTS.append(PARTS[0].decode().encode("utf-32-be"))


class Unseekable(io.RawIOBase):
    """A stream zipfile cannot seek back in, so that it writes data descriptors."""

    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, b):
        self.data += b
        return len(b)


def package(part, method=zipfile.ZIP_DEFLATED, name="word/document.xml", zip64=False, extra=()):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        z.writestr("[Content_Types].xml", "<Types/>")
        info = zipfile.ZipInfo(name)
        info.compress_type = method
        with z.open(info, "w", force_zip64=zip64) as f:
            f.write(part)
        for n, content in extra:
            z.writestr(n, content)
    return out.getvalue()


def with_descriptor(part):
    stream = Unseekable()
    with zipfile.ZipFile(stream, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("word/document.xml", part)
    return bytes(stream.data)


def patch_entry(zip_bytes, local_offset, central_offset, value, fmt):
    data = bytearray(zip_bytes)
    for at in (data.find(b"PK\x03\x04", 0) + local_offset, data.find(b"PK\x01\x02") + central_offset):
        struct.pack_into(fmt, data, at, value)
    return bytes(data)


def main():
    warnings.simplefilter("ignore")  # the duplicate name is the point of one seed
    docx_dir, part_dir = sys.argv[1], sys.argv[2]
    for n, part in enumerate(PARTS):
        with open(os.path.join(part_dir, "part%d.xml" % n), "wb") as f:
            f.write(bytes([n * 7 % 256]) + part)
        with open(os.path.join(docx_dir, "deflated%d.docx" % n), "wb") as f:
            f.write(package(part))
    xml = PARTS[0]
    single = io.BytesIO()
    with zipfile.ZipFile(single, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("word/document.xml", xml)
    single = single.getvalue()
    seeds = {
        "stored.docx": package(xml, zipfile.ZIP_STORED),
        "descriptor.docx": with_descriptor(xml),
        "zip64.docx": package(xml, zip64=True),
        "bzip2.docx": package(xml, zipfile.ZIP_BZIP2),
        "missing.docx": package(xml, name="Word/document.xml"),
        "duplicate.docx": package(xml, extra=[("word/document.xml", xml)]),
        "badcrc.docx": patch_entry(single, 14, 16, 1234, "<I"),
        "wrongsize.docx": patch_entry(single, 22, 24, len(xml) + 1, "<I"),
        "patched.docx": patch_entry(single, 6, 8, 1 << 5, "<H"),
        "strong.docx": patch_entry(single, 6, 8, 1 << 6, "<H"),
    }
    renamed = bytearray(single)
    renamed[30 + 5] = ord("X")  # the local header names another entry
    seeds["localname.docx"] = bytes(renamed)
    for name, data in seeds.items():
        with open(os.path.join(docx_dir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
