// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegularExpression>
#include <QString>

#include <memory>
#include <vector>

namespace highlight {

// One open context of a state, with what the parent's reference gave it.
struct Frame {
    int context = -1;
    int style = -1;
    unsigned classes = 0;
    bool noStyle = false;
    std::shared_ptr<const QRegularExpression> end; // an end made from the start's text; else the context's own
    QString endKey;
    std::vector<int> onceUsed; // children that matched once in this context and may not again

    bool operator==(const Frame& other) const
    {
        return context == other.context && style == other.style && classes == other.classes
            && noStyle == other.noStyle && endKey == other.endKey && onceUsed == other.onceUsed;
    }
};

// What a State holds: the open contexts, outermost first, and whether the next line is the first.
struct StateData {
    std::vector<Frame> frames;
    bool firstLine = false;

    bool operator==(const StateData& other) const
    {
        return firstLine == other.firstLine && frames == other.frames;
    }
};

} // namespace highlight
