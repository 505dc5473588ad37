// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::docx::detail {

// A list paragraph's number as Word shows it: the level's text with its counters filled in
// (UTF-8), and what follows it.
struct ListLabel {
    std::string text;
    char suffix = '\t'; // '\t', ' ', or 0 for nothing
    int level = 0;      // 0 for the outermost
};

// The lists of a document's numbering part: abstract numberings, the instances (w:num) that use
// them with their level and start overrides, and the counters Word keeps while it numbers the
// paragraphs in order. An empty numbering numbers nothing.
class ListNumbering {
public:
    // Deepest level Word offers; deeper ilvl values are taken as the deepest.
    static constexpr int levels = 9;
    // Longest level text kept, in bytes.
    static constexpr std::size_t maxLevelText = 256;

    // The numbering held in the UTF-8 markup of a numbering part; false when it is not usable
    // (the numbering is then empty).
    bool read(std::string_view utf8);
    // True when no list is defined.
    bool empty() const { return instances_.empty(); }

    // The label of the next paragraph of instance numId at level ilvl, counters advanced as Word
    // advances them; nothing when numId is 0, unknown, or its level shows no number.
    std::optional<ListLabel> next(int numId, int ilvl);

    // The text of value in a w:numFmt format; the formats Word spells out in words (ordinal,
    // cardinalText, ordinalText) and those without a Latin form are given as decimal.
    static std::string formatNumber(int value, std::string_view format);

private:
    friend class NumberingPartHandler;

    struct Level {
        bool defined = false;
        int start = 0;
        std::string format = "decimal";
        std::string text;
        bool hasText = false;
        int restart = -1; // w:lvlRestart, -1 when absent
        char suffix = '\t';
        bool legal = false;   // w:isLgl: every number of the text as decimal
        bool picture = false; // w:lvlPicBulletId
    };
    struct Abstract {
        std::array<Level, levels> level;
        std::string styleLink;    // w:styleLink: the numbering style this list defines
        std::string numStyleLink; // w:numStyleLink: the list takes its levels from that style's
        int linked = -1;          // the abstract numbering numStyleLink leads to, once read
    };
    struct Instance {
        int abstractId = -1;
        std::array<std::optional<int>, levels> startOverride;
        std::array<std::optional<Level>, levels> levelOverride;
        bool overrides = false;
        std::array<bool, levels> overrideApplied{};
    };
    struct Counters {
        std::array<int, levels> value{};
        std::array<bool, levels> set{};
    };

    void resolveLinks();
    const Level& levelOf(const Instance& instance, const Abstract& abstract, int ilvl) const;

    std::map<int, Abstract> abstracts_;
    std::map<int, Instance> instances_;
    // Instances of one abstract numbering continue one list; one with overrides keeps its own.
    std::map<int, Counters> abstractCounters_;
    std::map<int, Counters> instanceCounters_;
};

} // namespace orvel::docx::detail
