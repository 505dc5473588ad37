// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentParts.h"

#include "Failure.h"
#include "JsonBuilder.h"
#include "MainPartReader.h"
#include "MarkupHandler.h"
#include "PackageArchive.h"
#include "SmallPartParser.h"
#include "TextBuilder.h"
#include "TextOutput.h"
#include "TextRunCollector.h"
#include "UnicodeFilter.h"

#include <functional>
#include <map>
#include <memory>

namespace orvel::docx::detail {

namespace {

// Collects what surrounds a Word document's main text (headers, footers, notes, comments) and
// gives it out as readable text before and after that text, or together with it as one JSON
// object. The constructor loads the relationships, numbering and styles that the later reads use.
// Reading the main part fills references_, whose ids and numbers then decide which parts and
// stories are written and in what order, so that reading has to come first. Parts are read as
// events into a sink; notes and comments pass through StorySplitter, which gives each story its
// own builder. A surrounding part that throws Failure is left out with a warning.
constexpr const char* mainPartName = "word/document.xml";
// An other part's text is bounded as the main part's is.
constexpr std::size_t storyLimit = TextRunCollector::defaultTextLimit;

// One note or comment of a notes or comments part, read into its own builder.
struct Story {
    // Compared with the story name asked for, so that elements of another kind in the same part
    // are left out.
    std::string kind;
    // Looked up among the ids the main part marks; a story whose id is not marked there is not
    // written.
    std::string id;
    // For a comment, its author.
    std::string detail;
    std::string content; // its text, or its JSON paragraphs
};

// Splits a notes or comments part into its stories, each read by a builder of its own from make;
// done takes each finished story with its builder. What lies outside every story is dropped.
class StorySplitter final : public TextSink {
public:
    using Make = std::function<std::unique_ptr<TextSink>(Story&)>;
    using Done = std::function<void(Story&, TextSink&)>;
    // make is called at each story's start and done at its end. done may cast the sink to the type
    // make created, so the two have to be changed together.
    StorySplitter(unsigned interests, Make make, Done done)
        : interests_(interests), make_(std::move(make)), done_(std::move(done))
    {
    }

    // Comes from the constructor because no builder exists before the first story starts. The
    // flags have to cover what the builders made later need.
    unsigned interests() const override { return interests_; }
    void storyStart(std::string_view kind, std::string_view id, std::string_view detail) override
    {
        // Filled before make_ runs, because a builder may keep a reference into story_: the JSON
        // one writes straight into story_.content.
        story_ = Story{std::string(kind), std::string(id), std::string(detail), {}};
        inner_ = make_(story_);
    }
    void storyEnd() override
    {
        if (!inner_)
            return;
        // The order matters: done_ completes the content while the builder is still alive, then
        // the story is moved out, and last the builder that may refer to it is dropped.
        done_(story_, *inner_);
        stories.push_back(std::move(story_));
        inner_.reset();
    }
    // Like the events below, passed on only while a story is open. An event that has no such
    // override here does not reach the builders.
    void text(const char* utf8, std::size_t size) override { if (inner_) inner_->text(utf8, size); }
    void tab() override { if (inner_) inner_->tab(); }
    void lineBreak() override { if (inner_) inner_->lineBreak(); }
    void paragraphStart() override { if (inner_) inner_->paragraphStart(); }
    void paragraphEnd() override { if (inner_) inner_->paragraphEnd(); }
    void runStart() override { if (inner_) inner_->runStart(); }
    void runEnd() override { if (inner_) inner_->runEnd(); }
    void tableStart() override { if (inner_) inner_->tableStart(); }
    void tableEnd() override { if (inner_) inner_->tableEnd(); }
    void rowStart() override { if (inner_) inner_->rowStart(); }
    void rowEnd() override { if (inner_) inner_->rowEnd(); }
    void rowRemoved() override { if (inner_) inner_->rowRemoved(); }
    void cellStart() override { if (inner_) inner_->cellStart(); }
    void cellEnd() override { if (inner_) inner_->cellEnd(); }
    void cellProperty(std::string_view n, std::string_view v) override { if (inner_) inner_->cellProperty(n, v); }
    void runProperty(std::string_view n, const char* v) override { if (inner_) inner_->runProperty(n, v); }
    void paragraphStyle(const char* id) override { if (inner_) inner_->paragraphStyle(id); }
    void paragraphProperty(std::string_view n, std::string_view v) override { if (inner_) inner_->paragraphProperty(n, v); }

    // In the order the stories end in the part, which need not be the order of their numbers.
    std::vector<Story> stories;

private:
    unsigned interests_;
    Make make_;
    Done done_;
    Story story_;
    std::unique_ptr<TextSink> inner_;
};

// A story's text on one line: its paragraphs and breaks joined by a space.
std::string oneLine(std::string text)
{
    // "One\nTwo\n" becomes "One Two ", and the loop below then takes off the last space. Spaces at
    // the start or in the middle stay, so "\r\n" inside the text leaves two.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

constexpr std::string_view coreNamespace = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
constexpr std::string_view elementsNamespace = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view termsNamespace = "http://purl.org/dc/terms/";

// The document's core properties that the JSON carries, in its order.
class CoreProperties final : public MarkupHandler {
public:
    // The most bytes kept of one value, so that a huge property cannot fill the memory.
    static constexpr std::size_t maxValue = 1 << 16;
    // The position is the index into values and present, and it also picks the namespace in
    // start(): the first two belong to elementsNamespace, the last two to termsNamespace.
    static constexpr const char* names[] = {"title", "creator", "created", "modified"};

    void start(std::string_view uri, std::string_view name, const MarkupAttribute*, std::size_t) override
    {
        // The root element makes the depth 1, so only its direct children, at depth 2, can be
        // properties. Any start resets field_, which keeps the text of an element nested in a
        // property out of its value.
        ++depth_;
        field_ = -1;
        if (depth_ != 2 || (uri != elementsNamespace && uri != termsNamespace && uri != coreNamespace))
            return;
        for (int i = 0; i < 4; ++i)
            if (name == names[i] && (i < 2 ? uri == elementsNamespace : uri == termsNamespace))
                field_ = i;
        if (field_ >= 0) {
            // A repeated property replaces the earlier one instead of being joined to it.
            values[std::size_t(field_)].clear();
            present[std::size_t(field_)] = true;
        }
    }
    void end() override
    {
        --depth_;
        field_ = -1;
    }
    void characters(std::string_view text) override
    {
        if (field_ < 0)
            return;
        std::string& value = values[std::size_t(field_)];
        // A value may arrive in several pieces, so each is appended up to the limit: with 65,530
        // bytes held, 6 more are taken. The min keeps the subtraction from going below zero.
        value.append(text.substr(0, maxValue - std::min(maxValue, value.size())));
    }

    std::string values[4];
    // Kept apart from values, so that an empty element is written as an empty string and an absent
    // one not at all.
    bool present[4] = {};

private:
    int depth_ = 0;
    int field_ = -1;
};

} // namespace

DocumentParts::DocumentParts(const PackageArchive& package, const TextOptions& options, bool forJson)
    : package_(package), options_(options)
{
    wanted_ = options.headers || options.notes || options.comments;
    references_.headers = options.headers;
    references_.notes = options.notes;
    references_.comments = options.comments;
    try {
        // Read even when no other part is wanted, since the numbering part is found through it as
        // well. In that case a failure goes without a warning and only the list numbers are lost.
        relationships_ = Relationships::ofPart(package, mainPartName);
    } catch (const Failure& f) {
        if (wanted_)
            warn(std::string(f.what()) + "; the other parts are skipped");
    }
    const std::string numberingName = relationships_.targetOfType("numbering");
    if (!numberingName.empty()) {
        try {
            // A damaged numbering part only means lists without numbers, as in the main text.
            if (!numbering_.read(SmallPartParser::read(package, numberingName.c_str())))
                numbering_ = {};
        } catch (...) {
            // The read may have stopped halfway, so whatever it left is thrown away.
            numbering_ = {};
        }
    }
    // For readable text the styles are loaded only when there is numbering; JSON loads them in
    // either case.
    if (!numbering_.empty() || forJson) {
        styles_ = StyleSheet::fromPackage(package);
        stylesRead_ = true;
    }
}

void DocumentParts::warn(const std::string& message)
{
    warnings_.push_back(message);
}

// The readable text of the part a relationship names, or empty with a warning.
std::string DocumentParts::partText(const std::string& relationshipId)
{
    const std::string name = relationships_.target(relationshipId);
    if (name.empty()) {
        warn("the relationship " + relationshipId + " names no part of the package; skipped");
        return {};
    }
    try {
        TextBuilder<std::string> builder(3 * storyLimit, styles(), numbering());
        readStoryPart(package_, name, builder, options_.changes);
        // Reached only when the whole part was read: a part that fails midway adds none of its
        // text.
        return builder.take();
    } catch (const Failure& f) {
        warn(std::string(f.what()) + "; skipped");
    } catch (const std::bad_alloc&) {
        // The builder was destroyed on leaving the try block, so its memory is free again and the
        // other parts can still be read.
        warn(name + ": out of memory; skipped");
    }
    return {};
}

// The stories of the part of relationship type kind, read as text, keyed by id.
std::string DocumentParts::storiesText(const char* type, const char* story)
{
    // marked holds the ids that the main part refers to, and a part that is absent is worth a
    // warning only when there are such ids.
    const std::string name = relationships_.targetOfType(type);
    const bool comments = std::string_view(story) == "comment";
    const PartReferences::Numbered& marked =
        comments ? references_.commentMarks
                 : std::string_view(story) == "footnote" ? references_.footnotes : references_.endnotes;
    if (name.empty()) {
        if (!marked.ids.empty())
            warn(std::string("the document marks ") + story + "s but names no " + type + " part; skipped");
        return {};
    }
    // Paragraph properties are asked for only when there is numbering to apply. Each finished text
    // is flattened to one line, because every story takes one line of the output.
    StorySplitter splitter(
        numbering() != nullptr ? TextSink::ParagraphProperties : 0u,
        [&](Story&) { return std::make_unique<TextBuilder<std::string>>(3 * storyLimit, styles(), numbering()); },
        [](Story& s, TextSink& inner) { s.content = oneLine(static_cast<TextBuilder<std::string>&>(inner).take()); });
    try {
        readStoryPart(package_, name, splitter, options_.changes);
    } catch (const Failure& f) {
        warn(std::string(f.what()) + "; skipped");
        // Stories that were complete before the failure are dropped too.
        return {};
    }
    // The map puts the stories in the order of their numbers: if id 7 has number 1 and id 3 has
    // number 2, story 7 comes first wherever it stands in the part. numberOf() gives 0 for an
    // unmarked id, which leaves the story out, and of two stories with one number emplace keeps
    // the first.
    std::map<std::size_t, const Story*> byNumber;
    for (const Story& s : splitter.stories)
        if (s.kind == story)
            if (const std::size_t n = marked.numberOf(s.id))
                byNumber.emplace(n, &s);
    std::string out;
    for (const auto& [n, s] : byNumber) {
        // A comment becomes "[comment 2, author] text" and a footnote "[2] text"; endnotes take
        // their number from endnoteNumber().
        if (comments) {
            out += "[comment ";
            out += std::to_string(n);
            out += ", ";
            out += oneLine(s->detail);
        } else {
            out += '[';
            out += std::string_view(story) == "endnote" ? PartReferences::endnoteNumber(n) : std::to_string(n);
        }
        out += "] ";
        out += s->content;
        out += '\n';
    }
    // Cleaned once at the end, so that the authors are covered as well as the texts. The cleaning
    // only shortens the bytes and returns the new length; the line feeds between stories stay.
    out.resize(cleanUtf8InPlace(out.data(), out.size()));
    return out;
}

namespace {

// Takes only the headers and footers of the main part's sections, which its readable text needs
// before it has read them.
class SectionFinder final : public TextSink {
public:
    explicit SectionFinder(PartReferences& references) : references_(references) {}
    // Asks for section events only.
    unsigned interests() const override { return Sections; }
    void text(const char*, std::size_t) override {}
    void sectionPart(std::string_view kind, std::string_view, std::string_view id) override
    {
        references_.sectionPart(kind, id);
    }

private:
    PartReferences& references_;
};

} // namespace

// Has to run before leading(), which would find no header ids otherwise. It costs a full read of
// the main part, so it is left out when headers are not wanted. json() does without it, because it
// writes the headers after the body.
void DocumentParts::findSections(zip_uint64_t index)
{
    if (!options_.headers)
        return;
    SectionFinder finder(references_);
    readMainPart(package_, index, finder, TextForm::Readable, options_.changes);
}

// A part that cannot be read gives an empty string, so the headers after it still follow.
std::string DocumentParts::leading()
{
    std::string before;
    if (options_.headers)
        for (const std::string& id : references_.headerParts.ids)
            before += partText(id);
    return before;
}

// To be called after the main part was read with its marks noted; without them the notes and
// comments would have no numbers and be left out.
std::string DocumentParts::trailing()
{
    std::string after;
    if (options_.headers)
        for (const std::string& id : references_.footerParts.ids)
            after += partText(id);
    if (options_.notes) {
        after += storiesText("footnotes", "footnote");
        after += storiesText("endnotes", "endnote");
    }
    if (options_.comments)
        after += storiesText("comments", "comment");
    return after;
}

// Writes the object from front to back and hands finished pieces to writer as it goes, so what was
// handed on cannot be taken back. That is why a part that may fail is built aside first. A Failure
// from the main part itself is not caught here and ends the whole output.
void DocumentParts::json(zip_uint64_t index, TextWriter& writer)
{
    std::string out;
    // Hands on what is made once it is a piece's worth; everything appended to out is final.
    auto spill = [&] {
        if (out.size() >= outputChunk) {
            handOn(writer, out);
            out.clear();
        }
    };
    out += "{\"metadata\":{";
    try {
        const Relationships package = Relationships::ofPart(package_, "");
        const std::string name = package.targetOfType("core-properties");
        if (!name.empty()) {
            CoreProperties core;
            // Nothing is appended to out until the properties have been parsed, so a failure
            // leaves "metadata" as an empty but valid object.
            if (!SmallPartParser::parse(SmallPartParser::read(package_, name.c_str()), core))
                throw Failure(name + " is not well-formed XML");
            // Tells whether a comma is due. The index cannot do that: when title is absent,
            // creator is the first one written.
            bool first = true;
            for (std::size_t i = 0; i < 4; ++i) {
                if (!core.present[i])
                    continue;
                std::string& value = core.values[i];
                value.resize(cleanUtf8InPlace(value.data(), value.size()));
                if (!first)
                    out += ',';
                first = false;
                JsonBuilder::appendString(out, CoreProperties::names[i]);
                out += ':';
                JsonBuilder::appendString(out, value);
            }
        }
    } catch (const Failure& f) {
        warn(std::string(f.what()) + "; the metadata is skipped");
    }
    out += "},\"paragraphs\":[";
    {
        // Only this builder gets references(), so that the main part alone decides the ids and
        // numbers; the builders of the other parts get nullptr. The block ends the builder's life
        // before out is used directly again.
        JsonBuilder body(out, styles(), numbering(), references(), &writer);
        readMainPart(package_, index, body, TextForm::Readable, options_.changes);
        body.finish();
    }
    out += ']';
    bool firstPart = true;

    auto part = [&](const std::string& id) {
        const std::string name = relationships_.target(id);
        if (name.empty()) {
            warn("the relationship " + id + " names no part of the package; skipped");
            return;
        }
        // Built apart from out, so that a part that fails leaves no half-written array behind.
        // firstPart is changed only after success: if the first header fails, the second is
        // written without a leading comma.
        std::string items;
        try {
            JsonBuilder builder(items, styles(), numbering(), nullptr);
            readStoryPart(package_, name, builder, options_.changes);
            builder.finish();
        } catch (const Failure& f) {
            warn(std::string(f.what()) + "; skipped");
            return;
        }
        out += firstPart ? "{\"paragraphs\":[" : ",{\"paragraphs\":[";
        firstPart = false;
        out += items;
        out += "]}";
        spill();
    };
    if (options_.headers) {
        out += ",\"headers\":[";
        for (const std::string& id : references_.headerParts.ids)
            part(id);
        out += "],\"footers\":[";
        // The footers are an array of their own, so their first item takes no comma either.
        firstPart = true;
        for (const std::string& id : references_.footerParts.ids)
            part(id);
        out += ']';
    }
    // Writes the key with its array in all cases: without a part, or with a damaged one, it is an
    // empty array and the object keeps its shape.
    auto stories = [&](const char* key, const char* type, const char* story, const PartReferences::Numbered& marked) {
        out += ",\"";
        out += key;
        out += "\":[";
        const std::string name = relationships_.targetOfType(type);
        if (name.empty()) {
            if (!marked.ids.empty())
                warn(std::string("the document marks ") + story + "s but names no " + type + " part; skipped");
            out += ']';
            return;
        }
        // The builders write into each story's content, so at its end only finish() is left to
        // call.
        StorySplitter splitter(
            TextSink::RunProperties | TextSink::ParagraphProperties,
            [&](Story& s) { return std::make_unique<JsonBuilder>(s.content, styles(), numbering(), nullptr); },
            [](Story&, TextSink& inner) { static_cast<JsonBuilder&>(inner).finish(); });
        try {
            readStoryPart(package_, name, splitter, options_.changes);
        } catch (const Failure& f) {
            warn(std::string(f.what()) + "; skipped");
            // Keeps the loops below from writing the stories read before the failure.
            splitter.stories.clear();
        }
        // Sorted and filtered as in storiesText(): by number, without the unmarked ones.
        std::map<std::size_t, const Story*> byNumber;
        for (const Story& s : splitter.stories)
            if (s.kind == story)
                if (const std::size_t n = marked.numberOf(s.id))
                    byNumber.emplace(n, &s);
        bool first = true;
        for (const auto& [n, s] : byNumber) {
            out += first ? "{\"number\":" : ",{\"number\":";
            first = false;
            if (std::string_view(story) == "comment") {
                out += std::to_string(n);
                out += ",\"author\":";
                // A copy, because the stories are reached through const pointers and the cleaning
                // works in place.
                std::string author = s->detail;
                author.resize(cleanUtf8InPlace(author.data(), author.size()));
                JsonBuilder::appendString(out, author);
            } else {
                // Note numbers are written as strings, since endnoteNumber() makes text, while a
                // comment's number is a plain JSON number: "2" for a footnote, 2 for a comment.
                JsonBuilder::appendString(out, std::string_view(story) == "endnote" ? PartReferences::endnoteNumber(n) : std::to_string(n));
            }
            out += ",\"paragraphs\":[";
            out += s->content;
            out += "]}";
            // Called only between whole stories, which keeps out from growing with the number of
            // notes.
            spill();
        }
        out += ']';
    };
    if (options_.notes) {
        stories("footnotes", "footnotes", "footnote", references_.footnotes);
        stories("endnotes", "endnotes", "endnote", references_.endnotes);
    }
    if (options_.comments)
        stories("comments", "comments", "comment", references_.commentMarks);
    out += "}\n";
    // Hands on the rest whatever its size, as spill() would hold back anything shorter than
    // outputChunk.
    handOn(writer, out);
}

} // namespace orvel::docx::detail
