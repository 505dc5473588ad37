// SPDX-License-Identifier: GPL-3.0-or-later
#include "highlight/Highlight.h"
#include "highlight/StateData.h"

namespace highlight {

bool State::operator==(const State& other) const
{
    if (d_ == other.d_)
        return true;
    // A null state differs from one with data, even if that data has no frames; two null states
    // matched above.
    if (!d_ || !other.d_)
        return false;
    return *d_ == *other.d_;
}

int State::depth() const
{
    return d_ ? int(d_->frames.size()) : 0;
}

} // namespace highlight
