// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/encoding/TextEncoding.h"

#include <QStringDecoder>

namespace platform {

namespace {

// Turns encoding names into TextEncoding values, and those into byte-order marks and display
// names. One table of five Unicode forms decides what counts as Unicode; lookups in it ignore
// case. The code that builds values keeps one rule: the mark flag is set only for a name in that
// table. Other names given to fromName() are accepted only if Qt can open a converter for them.
struct UnicodeForm {
    const char* name;
    const char* shown;
    const char* mark;
    // The length is stored because the UTF-32 marks hold zero bytes: read as a C string, FF FE 00
    // 00 would end after two bytes and equal the UTF-16LE mark.
    qsizetype markSize;
};

const UnicodeForm unicodeForms[] = {
    { "UTF-8", "UTF-8", "\xEF\xBB\xBF", 3 },
    { "UTF-16LE", "UTF-16 LE", "\xFF\xFE", 2 },
    { "UTF-16BE", "UTF-16 BE", "\xFE\xFF", 2 },
    { "UTF-32LE", "UTF-32 LE", "\xFF\xFE\x00\x00", 4 },
    { "UTF-32BE", "UTF-32 BE", "\x00\x00\xFE\xFF", 4 },
};

const UnicodeForm* unicodeFormOf(QByteArrayView name)
{
    for (const UnicodeForm& form : unicodeForms) {
        if (name.compare(QByteArrayView(form.name), Qt::CaseInsensitive) == 0)
            return &form;
    }
    return nullptr;
}

} // namespace

std::optional<TextEncoding> TextEncoding::fromName(QByteArrayView name, bool byteOrderMark)
{
    if (const UnicodeForm* form = unicodeFormOf(name))
        return TextEncoding(QByteArray(form->name), byteOrderMark);
    // A view need not end in a zero byte, but the decoder is given a C string, hence the copy.
    const QByteArray given = name.toByteArray();
    const QStringDecoder decoder(given.constData());
    if (!decoder.isValid())
        return std::nullopt;
    // Qt's own converters and most of ICU's give a name; some that ICU converts have none, and
    // then the name that was asked for is what opens it again.
    const char* canonical = decoder.name();
    QByteArray chosen = canonical ? QByteArray(canonical) : given;
    // An alias that missed the first lookup may still open a Unicode converter, so the chosen name
    // is looked up too before the mark is dropped.
    if (const UnicodeForm* form = unicodeFormOf(chosen))
        return TextEncoding(QByteArray(form->name), byteOrderMark);
    return TextEncoding(std::move(chosen), false);
}

TextEncoding TextEncoding::utf8(bool byteOrderMark)
{
    return TextEncoding(QByteArrayLiteral("UTF-8"), byteOrderMark);
}

TextEncoding TextEncoding::latin1()
{
    return TextEncoding(QByteArrayLiteral("ISO-8859-1"), false);
}

bool TextEncoding::isUnicode() const
{
    return unicodeFormOf(name_) != nullptr;
}

TextEncoding TextEncoding::withByteOrderMark(bool byteOrderMark) const
{
    return TextEncoding(name_, byteOrderMark && isUnicode());
}

QByteArray TextEncoding::byteOrderMark() const
{
    const UnicodeForm* form = unicodeFormOf(name_);
    if (!byteOrderMark_ || !form)
        return {};
    return QByteArray(form->mark, form->markSize);
}

QString TextEncoding::displayName() const
{
    if (const UnicodeForm* form = unicodeFormOf(name_))
        return QLatin1String(form->shown) + (byteOrderMark_ ? QLatin1String(" with BOM") : QLatin1String());
    // The prefix is eight characters long, so windows-1251 keeps 1251 and is shown as
    // Windows-1251.
    if (name_.startsWith("windows-"))
        return QLatin1String("Windows-") + QLatin1String(name_.mid(8));
    return QString::fromLatin1(name_);
}

const QList<TextEncoding>& TextEncoding::offered()
{
    static const QList<TextEncoding> encodings = [] {
        QList<TextEncoding> list;
        for (bool mark : { false, true }) {
            for (const UnicodeForm& form : unicodeForms)
                list.append(TextEncoding(QByteArray(form.name), mark));
        }
        // Western, Central European, Cyrillic, then East Asian.
        static const char* const others[] = {
            "windows-1252", "ISO-8859-1", "ISO-8859-15", "windows-1250", "ISO-8859-2",
            "windows-1251", "KOI8-R", "Shift_JIS", "EUC-JP", "GB18030", "Big5", "EUC-KR",
        };
        // A name Qt cannot convert is left out, so the list's length depends on the converters
        // present.
        for (const char* name : others) {
            if (const std::optional<TextEncoding> encoding = fromName(name))
                list.append(*encoding);
        }
        return list;
    }();
    return encodings;
}

} // namespace platform
