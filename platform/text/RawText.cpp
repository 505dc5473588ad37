// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/RawText.h"

#include <QTextDocument>

// The document's piece table is reached through Qt's private header: its public readers cost a
// tree search per paragraph. Qt 6.4's layout of it is what this is compiled against, which the
// package's dependency on that exact Qt states.
#include <private/qtextdocument_p.h>

#include <algorithm>

namespace platform {

void RawText::append(const QTextDocument& document, int from, int to, QString& out)
{
    to = std::min(to, document.characterCount() - 1);
    from = std::max(from, 0);
    if (from >= to)
        return;
    const QTextDocumentPrivate* priv = QTextDocumentPrivate::get(&document);
    const QString buffer = priv->buffer();
    const QChar* const characters = buffer.constData();
    out.reserve(out.size() + (to - from));
    QTextDocumentPrivate::FragmentIterator it = priv->find(from);
    for (int position = int(it.position()); position < to && !it.atEnd(); ++it) {
        const QTextFragmentData* const fragment = it.value();
        const int size = int(fragment->size_array[0]);
        const int start = std::max(from, position);
        const int stop = std::min(to, position + size);
        if (stop > start)
            out.append(characters + fragment->stringPosition + (start - position), stop - start);
        position += size;
    }
}

} // namespace platform
