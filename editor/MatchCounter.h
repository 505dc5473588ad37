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

// Counts the matches of a search in a document a few milliseconds at a time, one turn of the
// event loop after another, so that a very large document never stalls the window. A change to
// the document starts the count again.
class MatchCounter : public QObject {
    Q_OBJECT
public:
    // Counts in document, which must outlive the counter or be destroyed with it.
    explicit MatchCounter(QTextDocument* document, QObject* parent = nullptr);

    // Counts the matches of search from the start; an empty pattern counts nothing.
    void start(const TextSearch& search);
    // Stops counting and forgets the count.
    void stop();

    // The matches counted so far.
    int count() const { return count_; }
    // Whether count() is the whole document's.
    bool isFinished() const { return finished_; }

Q_SIGNALS:
    // The count grew or is complete (finished), or was stopped (count 0, not finished).
    void countChanged(int count, bool finished);

private:
    void restart();
    void countSlice();

    QPointer<QTextDocument> document_;
    std::optional<TextSearch> search_;
    QTextBlock next_;
    int count_ = 0;
    bool finished_ = false;
    QTimer slice_;
};

} // namespace Orvel_2_5
