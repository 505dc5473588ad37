// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LineShaper.h"
#include "PartReferences.h"
#include "TextOutput.h"
#include "TextSink.h"
#include "Transcode.h"
#include "UnicodeFilter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orvel::docx::detail {

// Builds the plain text of a part in String (std::string for UTF-8, std::u16string for UTF-16):
// tabs as TAB, breaks and paragraph ends as LF, laid out in lines by a LineShaper (list labels,
// table rows), and the marks of notes and comments when references asks for them. Nothing is ever
// converted twice. The text is held whole, or (UTF-8 only) handed to a writer as it completes, so
// that only a bounded piece of it is ever held.
template <typename String> class TextBuilder final : public TextSink {
public:
    // A builder that reserves at most reserveCap units up front; styles and numbering (which must
    // outlive it, and may be null) number its lists, references (likewise) gathers what it refers to.
    explicit TextBuilder(std::size_t reserveCap, const StyleSheet* styles = nullptr,
                         ListNumbering* numbering = nullptr, PartReferences* references = nullptr)
        : reserveCap_(reserveCap), shaper_(*this, styles, numbering), references_(references)
    {
    }

    // From now on hands the text to writer (which must outlive the builder) in pieces of about
    // outputChunk bytes, cleaned, instead of holding it; finish() hands on the rest.
    void writeTo(TextWriter& writer)
        requires std::is_same_v<String, std::string>
    {
        writer_ = &writer;
    }

    unsigned interests() const override
    {
        // Paragraph properties always: a paragraph mark deleted in a tracked change is found there.
        return ParagraphProperties |
               (references_ != nullptr && references_->headers ? Sections : 0u);
    }

    void expectBytes(std::size_t bytes) override
    {
        // A builder that writes as it goes holds one piece, whatever the part's size.
        if (writer_ != nullptr)
            return;
        // Text is never longer than the markup it comes from (save nested copies, which the limit
        // bounds): reserving the part's size keeps the peak at the result instead of twice it, and
        // untouched reserved pages cost nothing.
        text_.reserve(std::min(bytes, reserveCap_));
        preferLargePages();
    }
    void text(const char* utf8, std::size_t size) override
    {
        shaper_.content();
        if constexpr (std::is_same_v<String, std::string>) {
            text_.append(utf8, size);
            spill();
        } else {
            appendUtf16(text_, utf8, size);
        }
    }
    void tab() override { shaper_.tab(); }
    void lineBreak() override { shaper_.lineBreak(); }
    void paragraphStart() override { shaper_.paragraphStart(); }
    void paragraphEnd() override { shaper_.paragraphEnd(); }
    void paragraphStyle(const char* id) override { shaper_.paragraphStyle(id); }
    void paragraphProperty(std::string_view name, std::string_view value) override
    {
        shaper_.paragraphProperty(name, value);
    }
    void tableStart() override { shaper_.tableStart(); }
    void tableEnd() override { shaper_.tableEnd(); }
    void rowStart() override { shaper_.rowStart(); }
    void rowEnd() override { shaper_.rowEnd(); }
    void rowRemoved() override { shaper_.rowRemoved(); }
    void cellStart() override { shaper_.cellStart(); }
    void cellEnd() override { shaper_.cellEnd(); }
    void cellProperty(std::string_view name, std::string_view value) override
    {
        shaper_.cellProperty(name, value);
    }
    void reference(std::string_view kind, std::string_view id) override
    {
        if (references_ == nullptr)
            return;
        const std::string mark = references_->mark(kind, id);
        if (!mark.empty()) {
            shaper_.content();
            put(mark);
        }
    }
    void sectionPart(std::string_view kind, std::string_view, std::string_view id) override
    {
        if (references_ != nullptr)
            references_->sectionPart(kind, id);
    }

    // The shaper's output: structure the builder adds itself.
    void put(std::string_view utf8)
    {
        if constexpr (std::is_same_v<String, std::string>) {
            text_.append(utf8);
            spill();
        } else {
            appendUtf16(text_, utf8.data(), utf8.size());
        }
    }
    void endLine()
    {
        text_.push_back('\n');
        if constexpr (std::is_same_v<String, std::string>)
            spill();
    }

    // A writing builder: cleans what it still holds and hands it to the writer.
    void finish()
        requires std::is_same_v<String, std::string>
    {
        if (writer_ != nullptr)
            handOver(text_.size());
    }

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
    // Hands on the held text once there is a piece's worth, up to its last whole character.
    void spill()
    {
        if (writer_ != nullptr && text_.size() >= outputChunk) [[unlikely]]
            handOver(wholeCharacters(text_.data(), text_.size()));
    }
    void handOver(std::size_t size)
    {
        // Cleaning removes whole characters only, so a piece cut between characters cleans as the
        // whole text would.
        const std::size_t kept = cleanUtf8InPlace(text_.data(), size);
        handOn(*writer_, std::string_view(text_.data(), kept));
        text_.erase(0, size);
    }

    // A large text is written once from start to end: in pages of 2 MiB it costs a few hundred
    // times fewer page faults, and the pages never touched are still never allocated.
    void preferLargePages() noexcept
    {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        constexpr std::uintptr_t largePage = std::uintptr_t(2) << 20;
        const auto begin = reinterpret_cast<std::uintptr_t>(text_.data());
        const std::uintptr_t end = begin + text_.capacity() * sizeof(typename String::value_type);
        const std::uintptr_t first = (begin + largePage - 1) & ~(largePage - 1);
        const std::uintptr_t last = end & ~(largePage - 1);
        if (last > first)
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    }

    std::size_t reserveCap_;
    String text_;
    TextWriter* writer_ = nullptr;
    LineShaper<TextBuilder> shaper_;
    PartReferences* references_;
};

} // namespace orvel::docx::detail
