// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

class QTextDocument;

namespace Orvel_2_5 {

// The bracket at a cursor and the one that pairs with it: (), [] and {}, nested pairs counted.
class BracketMatch {
public:
    // How far a partner is looked for, in characters either way: beyond it a bracket counts as
    // unmatched, so that a cursor move never reads a whole large text.
    static constexpr int reach = 200'000;

    // The bracket right after position, else the one right before it, and its partner; nothing
    // when neither character is a bracket. A bracket with no partner within reach has partner -1.
    static std::optional<BracketMatch> at(const QTextDocument& document, int position);

    // Where the bracket at the cursor is.
    int bracket() const { return bracket_; }
    // Where its partner is; -1 when it has none.
    int partner() const { return partner_; }

private:
    BracketMatch(int bracket, int partner) : bracket_(bracket), partner_(partner) { }

    int bracket_;
    int partner_;
};

} // namespace Orvel_2_5
