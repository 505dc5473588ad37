#include "PartTextReader.h"

namespace orvel::docx::detail {

bool PartTextReader::push(const std::uint8_t* data, std::size_t size)
{
    utf8_.clear();
    decoder_.decode(data, size, utf8_);
    if (utf8_.empty())
        return collector_.error().empty();
    return collector_.push(utf8_.data(), utf8_.size());
}

bool PartTextReader::finish()
{
    utf8_.clear();
    decoder_.finish(utf8_);
    if (!utf8_.empty() && !collector_.push(utf8_.data(), utf8_.size()))
        return false;
    return collector_.finish();
}

} // namespace orvel::docx::detail
