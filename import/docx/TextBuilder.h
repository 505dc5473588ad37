#pragma once

#include "TextSink.h"
#include "Transcode.h"
#include "UnicodeFilter.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

namespace orvel::docx::detail {

// Builds the plain text of a part in String (std::string for UTF-8, std::u16string for UTF-16):
// tabs as TAB, breaks and paragraph ends as LF. Nothing is ever converted twice.
template <typename String> class TextBuilder final : public TextSink {
public:
    // A builder that reserves at most reserveCap units up front.
    explicit TextBuilder(std::size_t reserveCap) : reserveCap_(reserveCap) {}

    void expectBytes(std::size_t bytes) override
    {
        // Text is never longer than the markup it comes from (save nested copies, which the limit
        // bounds): reserving the part's size keeps the peak at the result instead of twice it, and
        // untouched reserved pages cost nothing.
        text_.reserve(std::min(bytes, reserveCap_));
    }
    void text(const char* utf8, std::size_t size) override
    {
        if constexpr (std::is_same_v<String, std::string>)
            text_.append(utf8, size);
        else
            appendUtf16(text_, utf8, size);
    }
    void tab() override { text_.push_back('\t'); }
    void lineBreak() override { text_.push_back('\n'); }
    void paragraphEnd() override { text_.push_back('\n'); }

    // Removes what the cleaning removes and hands the text over.
    String take()
    {
        if constexpr (std::is_same_v<String, std::string>)
            text_.resize(cleanUtf8InPlace(text_.data(), text_.size()));
        else
            text_.resize(cleanUnicodeInPlace(text_.data(), text_.size()));
        return std::move(text_);
    }

private:
    std::size_t reserveCap_;
    String text_;
};

} // namespace orvel::docx::detail
