// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/TextSearch.h"

#include <QObject>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>

#include <optional>

class QTextDocument;

namespace Orvel_2_5 {

// Looks for the first match of a search at or after a position, going on from the start of the
// text past its end, a few milliseconds at a time, so that a search as the user types never
// stalls the window however large the text. A change to the text drops it.
class MatchSeeker : public QObject {
    Q_OBJECT
public:
    // Seeks in document, which must outlive the seeker or be destroyed with it.
    explicit MatchSeeker(QTextDocument* document, QObject* parent = nullptr);

    // Seeks the first match of search at or after position; what is found in the paragraphs
    // near position comes before this returns. A running seek is dropped.
    void seek(const TextSearch& search, int position);
    // Drops a running seek.
    void stop();
    // Whether a seek runs.
    bool isSeeking() const { return search_.has_value(); }

Q_SIGNALS:
    // The first match from the position: start and length in the document.
    void found(int start, int length);
    // The text holds no match.
    void notFound();

private:
    bool seekSlice(qint64 nanoseconds);

    QPointer<QTextDocument> document_;
    std::optional<TextSearch> search_;
    int position_ = 0;
    QTextBlock next_;
    bool wrapped_ = false;
    QTimer slice_;
};

} // namespace Orvel_2_5
