// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

// How a document's text is written as bytes: a character encoding by its canonical name
// ("UTF-8", "UTF-16LE", "windows-1252", "Shift_JIS", ...) and, for the Unicode encodings,
// whether the file starts with a byte-order mark. The default is UTF-8 without a mark.
class TextEncoding {
public:
    // UTF-8 without a byte-order mark.
    TextEncoding() = default;

    // The encoding Qt knows by name (any of its aliases, any case), with a byte-order mark when
    // byteOrderMark is set and the encoding is a Unicode one; nothing when Qt cannot convert it.
    static std::optional<TextEncoding> fromName(QByteArrayView name, bool byteOrderMark = false);
    // UTF-8, with or without a byte-order mark.
    static TextEncoding utf8(bool byteOrderMark = false);
    // ISO-8859-1: every byte is one character, so any bytes at all decode in it.
    static TextEncoding latin1();

    // The canonical name, as QStringConverter takes it.
    QByteArray name() const { return name_; }
    // Whether the file starts with a byte-order mark.
    bool hasByteOrderMark() const { return byteOrderMark_; }
    // Whether this is UTF-8, UTF-16 or UTF-32, which hold every character.
    bool isUnicode() const;
    // The same encoding with or without the mark (only the Unicode encodings take one).
    TextEncoding withByteOrderMark(bool byteOrderMark) const;
    // The bytes of the byte-order mark written before the text; empty without one.
    QByteArray byteOrderMark() const;

    // The name shown to people: "UTF-8", "UTF-16 LE with BOM", "Windows-1252", "Shift_JIS".
    QString displayName() const;

    // The encodings the editor offers for reopening and saving, in menu order: the Unicode ones
    // first (without a mark, then with one, UTF-8 first), then the others by region.
    static const QList<TextEncoding>& offered();

    friend bool operator==(const TextEncoding&, const TextEncoding&) = default;

private:
    TextEncoding(QByteArray name, bool byteOrderMark) : name_(std::move(name)), byteOrderMark_(byteOrderMark) { }

    QByteArray name_ = QByteArrayLiteral("UTF-8");
    bool byteOrderMark_ = false;
};

} // namespace platform
