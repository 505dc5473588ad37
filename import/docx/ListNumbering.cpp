// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListNumbering.h"

#include "MarkupHandler.h"
#include "SmallPartParser.h"
#include "Transcode.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace orvel::docx::detail {

namespace {

// Documents use either of these two namespaces for the same elements, so isWord() accepts both,
// for elements and for their attributes.
constexpr std::string_view transitionalNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view strictNamespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";

bool isWord(std::string_view uri) { return uri == transitionalNamespace || uri == strictNamespace; }

std::optional<int> number(std::string_view text)
{
    int value = 0;
    // The whole text has to be one integer: "12" and "-1" pass, while an empty text, "12a", "+5"
    // or a value too large for int gives nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string roman(int value, bool upper)
{
    static const std::pair<int, const char*> digits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
        {50, "l"},   {40, "xl"},  {10, "x"},  {9, "ix"},   {5, "v"},   {4, "iv"}, {1, "i"}};
    std::string out;
    // Greedy from the largest amount down; the subtractive pairs are entries of their own, so 1994
    // becomes m, cm, xc, iv. formatNumber() lets only 1 to 3999 through, and a value of zero or
    // less would give an empty text.
    for (const auto& [amount, letters] : digits) {
        while (value >= amount) {
            out += letters;
            value -= amount;
        }
    }
    if (upper)
        for (char& c : out)
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A bullet's character as the text shows it: symbol fonts (Symbol, Wingdings) place their bullets
// in the private use area, which means nothing in any other font.
std::string bulletText(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The length of the UTF-8 sequence follows from its first byte. At the end of the text
        // substr() may return fewer bytes, which are then copied as they are.
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        const std::string_view piece = text.substr(i, length);
        char32_t c = 0;
        // Only three-byte sequences are decoded, as the whole private use area from U+E000 to
        // U+F8FF is encoded in three. The bytes EF 82 B7 give 0xF000 + 0x80 + 0x37, which is
        // U+F0B7, and so become a plain bullet.
        if (length == 3 && piece.size() == 3)
            c = char32_t(b & 0x0F) << 12 | char32_t(piece[1] & 0x3F) << 6 | char32_t(piece[2] & 0x3F);
        if (c >= 0xE000 && c <= 0xF8FF)
            out += "\u2022";
        else
            out += piece;
        i += length;
    }
    return out;
}

} // namespace

// Reads a numbering part into a ListNumbering.
class NumberingPartHandler final : public MarkupHandler {
public:
    explicit NumberingPartHandler(ListNumbering& numbering) : numbering_(numbering) {}

    void start(std::string_view uri, std::string_view name, const MarkupAttribute* attributes,
               std::size_t count) override
    {
        // places_ holds one entry for each open element, so its back is the parent and a size of 1
        // means a child of the root. Elements not recognised are entered as Other, which keeps
        // their children from being taken for settings of a list.
        const Place parent = places_.empty() ? Place::Other : places_.back();
        Place place = Place::Other;
        if (isWord(uri)) {
            auto value = [&](std::string_view attribute) {
                return find(attributes, count, attribute, isWord);
            };
            if (places_.size() == 1 && name == "abstractNum") {
                place = Place::Abstract;
                // Forgotten first, so that a definition with an unreadable id has its content
                // skipped instead of added to the one before. A repeated id starts again from an
                // empty definition.
                abstract_ = nullptr;
                if (const auto id = number(value("abstractNumId")))
                    abstract_ = &(numbering_.abstracts_[*id] = {});
            } else if (places_.size() == 1 && name == "num") {
                place = Place::Instance;
                instance_ = nullptr;
                if (const auto id = number(value("numId")))
                    instance_ = &(numbering_.instances_[*id] = {});
            } else if (parent == Place::Abstract && abstract_ != nullptr &&
                       (name == "styleLink" || name == "numStyleLink")) {
                const std::string_view link = value("val");
                (name == "styleLink" ? abstract_->styleLink : abstract_->numStyleLink) =
                    std::string(link.substr(0, ListNumbering::maxLevelText));
            } else if (parent == Place::Instance && instance_ != nullptr && name == "abstractNumId") {
                instance_->abstractId = number(value("val")).value_or(-1);
            } else if (parent == Place::Instance && instance_ != nullptr && name == "lvlOverride") {
                place = Place::Override;
                // An unreadable level gives -1, and the branches below then skip what the override
                // holds.
                overrideLevel_ = levelIndex(value("ilvl"));
            } else if (parent == Place::Override && overrideLevel_ >= 0 && name == "startOverride") {
                // instance_ needs no check here: an Override place is entered only with an
                // instance set, and it changes only at the next num.
                if (const auto start = number(value("val"))) {
                    instance_->startOverride[std::size_t(overrideLevel_)] = *start;
                    // Marks the instance as counting for itself; next() then gives it its own
                    // counters instead of those shared through the abstract list.
                    instance_->overrides = true;
                }
            } else if ((parent == Place::Abstract && abstract_ != nullptr) ||
                       (parent == Place::Override && overrideLevel_ >= 0)) {
                if (name == "lvl") {
                    place = Place::Level;
                    // Inside an override the level is the one named by the surrounding
                    // lvlOverride, and the ilvl of the lvl itself is not consulted.
                    const int index = parent == Place::Override ? overrideLevel_ : levelIndex(value("ilvl"));
                    level_ = nullptr;
                    if (index >= 0) {
                        if (parent == Place::Override) {
                            // Begins from the defaults and not from the abstract list's level,
                            // because levelOf() takes a replaced level whole and merges nothing.
                            instance_->levelOverride[std::size_t(index)] = ListNumbering::Level{};
                            instance_->overrides = true;
                            level_ = &*instance_->levelOverride[std::size_t(index)];
                        } else {
                            level_ = &abstract_->level[std::size_t(index)];
                            *level_ = {};
                        }
                        // Without this mark next() gives no label, so a level the part never
                        // describes stays unnumbered.
                        level_->defined = true;
                    }
                }
            } else if (parent == Place::Level && level_ != nullptr) {
                readLevel(name, value("val"));
            }
        }
        // Pushed for every element, whatever its namespace, because end() pops one entry without
        // knowing which element closes.
        places_.push_back(place);
    }

    void end() override
    {
        if (!places_.empty())
            places_.pop_back();
    }

private:
    enum class Place : std::uint8_t { Other, Abstract, Instance, Override, Level };

    static int levelIndex(std::string_view text)
    {
        const auto index = number(text);
        if (!index || *index < 0)
            return -1;
        // A level past the last is folded onto the last, so the result is either -1 or a valid
        // index into the level arrays.
        return std::min(*index, ListNumbering::levels - 1);
    }

    void readLevel(std::string_view name, std::string_view value)
    {
        ListNumbering::Level& level = *level_;
        if (name == "start") {
            // An unreadable start leaves the value the level already has.
            level.start = number(value).value_or(level.start);
        } else if (name == "numFmt") {
            if (value.data() != nullptr)
                level.format = std::string(value);
        } else if (name == "lvlText") {
            level.hasText = value.data() != nullptr;
            // Cut to maxLevelText, which bounds the work next() does on the pattern for each
            // label.
            level.text = std::string(value.substr(0, ListNumbering::maxLevelText));
        } else if (name == "lvlRestart") {
            // -1 stands for the ordinary rule, a restart after any higher level; 0 has to stay
            // distinct from it, as it means never.
            level.restart = number(value).value_or(-1);
        } else if (name == "suff") {
            // A tab is used for any value but the two named ones.
            level.suffix = value == "space" ? ' ' : value == "nothing" ? '\0' : '\t';
        } else if (name == "isLgl") {
            // The element switches the setting on by being there; only an explicit off value turns
            // it off.
            level.legal = value != "0" && value != "false" && value != "off";
        } else if (name == "lvlPicBulletId") {
            level.picture = true;
        }
    }

    ListNumbering& numbering_;
    std::vector<Place> places_;
    ListNumbering::Abstract* abstract_ = nullptr;
    ListNumbering::Instance* instance_ = nullptr;
    ListNumbering::Level* level_ = nullptr;
    int overrideLevel_ = -1;
};

bool ListNumbering::read(std::string_view utf8)
{
    NumberingPartHandler handler(*this);
    if (SmallPartParser::parse(utf8, handler)) {
        // Links wait until the whole part is read, because the list that defines a style may come
        // after the one that names it.
        resolveLinks();
        return true;
    }
    *this = {};
    return false;
}

std::string ListNumbering::formatNumber(int value, std::string_view format)
{
    if (format == "decimalZero") {
        std::string text = std::to_string(value);
        // Only a single digit is padded: 7 becomes 07 and 12 stays 12.
        if (value >= 0 && value < 10)
            text.insert(text.begin(), '0');
        return text;
    }
    if ((format == "lowerLetter" || format == "upperLetter") && value > 0) {
        // a..z, then aa..zz, then aaa...: the letter repeated once more each round.
        const char letter = static_cast<char>((format == "lowerLetter" ? 'a' : 'A') + (value - 1) % 26);
        // For 28, (28 - 1) % 26 picks b and (28 - 1) / 26 + 1 repeats it twice, giving bb. The cap
        // of 64 letters keeps a huge number from making a huge label.
        return std::string(std::min<std::size_t>(std::size_t((value - 1) / 26 + 1), 64), letter);
    }
    if ((format == "lowerRoman" || format == "upperRoman") && value > 0 && value < 4000)
        return roman(value, format == "upperRoman");
    if (format == "none" || format == "bullet")
        return {};
    // Also reached by values the letter and Roman forms cannot show, such as 0 or 4000, and by
    // formats not handled above.
    return std::to_string(value);
}

// A list that names a numbering style (w:numStyleLink) takes the levels and the counters of the
// list that defines that style (w:styleLink), as Word does for list styles.
void ListNumbering::resolveLinks()
{
    std::map<std::string, int> definers;
    for (const auto& [id, abstract] : abstracts_)
        if (!abstract.styleLink.empty())
            definers.emplace(abstract.styleLink, id);
    for (auto& [id, abstract] : abstracts_) {
        if (abstract.numStyleLink.empty())
            continue;
        const auto found = definers.find(abstract.numStyleLink);
        // A list that both defines and names the style keeps its own levels. Only the id is
        // stored, and next() follows it a single step.
        if (found != definers.end() && found->second != id)
            abstract.linked = found->second;
    }
}

const ListNumbering::Level& ListNumbering::levelOf(const Instance& instance, const Abstract& abstract,
                                                   int ilvl) const
{
    const auto& replaced = instance.levelOverride[std::size_t(ilvl)];
    return replaced ? *replaced : abstract.level[std::size_t(ilvl)];
}

std::optional<ListLabel> ListNumbering::next(int numId, int ilvl)
{
    // Each early return down to the level check comes before any counter is touched, so a call
    // that yields no label leaves the numbering as it was.
    if (numId == 0)
        return std::nullopt;
    const auto found = instances_.find(numId);
    if (found == instances_.end())
        return std::nullopt;
    Instance& instance = found->second;
    auto abstractFound = abstracts_.find(instance.abstractId);
    if (abstractFound == abstracts_.end())
        return std::nullopt;
    if (abstractFound->second.linked >= 0)
        abstractFound = abstracts_.find(abstractFound->second.linked);
    if (abstractFound == abstracts_.end())
        return std::nullopt;
    // Taken after the link is followed, so lists linked to the same definition count together.
    const int abstractId = abstractFound->first;
    const Abstract& abstract = abstractFound->second;
    ilvl = std::clamp(ilvl, 0, levels - 1);
    const Level& level = levelOf(instance, abstract, ilvl);
    if (!level.defined)
        return std::nullopt;

    // Instances without overrides share the counters of their abstract list, so a second one goes
    // on where the first stopped. An instance with overrides counts alone.
    Counters& counters = instance.overrides ? instanceCounters_[numId] : abstractCounters_[abstractId];
    const auto at = std::size_t(ilvl);
    const bool overridden = instance.startOverride[at] || instance.levelOverride[at];
    if (overridden && !instance.overrideApplied[at]) {
        // An override restarts the level the first time the instance numbers at it.
        instance.overrideApplied[at] = true;
        // With a startOverride of 5 the first paragraph shows 5; later ones find overrideApplied
        // set and count on from there with 6. A replaced level without a startOverride begins at
        // its own start.
        counters.value[at] = instance.startOverride[at].value_or(level.start);
        counters.set[at] = true;
    } else if (counters.set[at]) {
        ++counters.value[at];
    } else {
        counters.value[at] = level.start;
        counters.set[at] = true;
    }
    // Deeper levels start again after this one, unless their w:lvlRestart says otherwise (0:
    // never; N: only after level N or one above it).
    for (int deeper = ilvl + 1; deeper < levels; ++deeper) {
        // With ilvl 0 and a restart of 1, 0 < 1 clears the deeper level; with ilvl 1 it keeps
        // counting. Clearing set is enough, as the value is assigned anew from start: after 1,
        // 1.1, 1.2 and 2 the next sublevel is 2.1.
        const int restart = levelOf(instance, abstract, deeper).restart;
        if (restart < 0 || ilvl < restart)
            counters.set[std::size_t(deeper)] = false;
    }

    ListLabel label;
    label.level = ilvl;
    label.suffix = level.suffix;
    // A bullet's text is no pattern, so a percent sign in it stays as it is. The counters have
    // moved on all the same, which restarts deeper numbered levels.
    if (level.format == "bullet") {
        label.text = level.picture ? "\u2022" : bulletText(level.text);
        return label;
    }
    const std::string_view text = level.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A percent sign followed by 1 to 9 stands for that level's number, counted from one, so
        // "%1.%2" with counters 2 and 3 gives 2.3. A percent sign at the end or before any other
        // character is copied.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const int shown = text[i + 1] - '1';
            const Level& other = levelOf(instance, abstract, shown);
            // A level not numbered yet shows its start value, but is not marked as set, so its own
            // first paragraph still begins at that start.
            const int value = counters.set[std::size_t(shown)] ? counters.value[std::size_t(shown)] : other.start;
            // A legal level shows every number in decimal, so an upper Roman II becomes 2; a level
            // with the format none still adds nothing.
            label.text += formatNumber(value, level.legal && other.format != "none" ? "decimal" : other.format);
            ++i;
        } else {
            label.text += text[i];
        }
    }
    return label;
}

} // namespace orvel::docx::detail
