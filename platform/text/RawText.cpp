// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/RawText.h"

#include "platform/encoding/ContentHash.h"

#include <QTextDocument>

// The document's piece table is reached through Qt's private header: its public readers cost a
// tree search per paragraph. Qt 6.4's layout of it is what this is compiled against, which the
// package's dependency on that exact Qt states.
#include <private/qtextdocument_p.h>

#include <algorithm>

namespace platform {

namespace {

// Calls use with each run of the raw text in [from, to), in order, as the document keeps it.
template <class Use>
void visit(const QTextDocument& document, int from, int to, Use&& use)
{
    to = std::min(to, document.characterCount() - 1);
    from = std::max(from, 0);
    if (from >= to)
        return;
    const QTextDocumentPrivate* priv = QTextDocumentPrivate::get(&document);
    const QString buffer = priv->buffer();
    const QChar* const characters = buffer.constData();
    // Pieces that lie one after the other in the buffer (a loaded text's lines and their marks)
    // go out as one run.
    const QChar* run = characters;
    qsizetype runLength = 0;
    QTextDocumentPrivate::FragmentIterator it = priv->find(from);
    for (int position = int(it.position()); position < to && !it.atEnd(); ++it) {
        const QTextFragmentData* const fragment = it.value();
        const int size = int(fragment->size_array[0]);
        const int start = std::max(from, position);
        const int stop = std::min(to, position + size);
        if (stop > start) {
            const QChar* const piece = characters + fragment->stringPosition + (start - position);
            if (piece != run + runLength) {
                if (runLength > 0)
                    use(QStringView(run, runLength));
                run = piece;
                runLength = 0;
            }
            runLength += stop - start;
        }
        position += size;
    }
    if (runLength > 0)
        use(QStringView(run, runLength));
}

} // namespace

void RawText::append(const QTextDocument& document, int from, int to, QString& out)
{
    if (to > from)
        out.reserve(out.size() + (std::min(to, document.characterCount() - 1) - std::max(from, 0)));
    visit(document, from, to, [&](QStringView run) { out.append(run); });
}

bool RawText::mayContain(const QTextDocument& document, int from, int to, QChar c)
{
    // The buffer is read many times faster than piece by piece; it holds at least the document's
    // characters, and for a freshly loaded text little else.
    constexpr int bufferRead = 1 << 22;
    const QString buffer = QTextDocumentPrivate::get(&document)->buffer();
    if (to - from >= bufferRead && to - from >= buffer.size() / 2)
        return buffer.contains(c);
    bool found = false;
    visit(document, from, to, [&](QStringView run) { found = found || run.contains(c); });
    return found;
}

std::uint64_t RawText::hashOf(const QTextDocument& document)
{
    ContentHash hash;
    visit(document, 0, document.characterCount() - 1, [&](QStringView run) { hash.add(run); });
    return hash.value();
}

} // namespace platform
