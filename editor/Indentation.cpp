// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/Indentation.h"

#include "editor/DocumentKind.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <vector>

namespace Orvel_2_5 {

namespace {

// Enough lines to tell a file's habit; the rest of a large file is not read.
constexpr int linesLookedAt = 5000;

struct LanguageCustom {
    const char* suffix;
    bool spaces;
    char opener;
};

// Python's, C#'s, Java's, JavaScript's, PHP's, Rust's and the web's style guides indent with
// spaces; C and C++ have no one custom, and a tab lets each reader choose its width.
constexpr std::array languageCustoms {
    LanguageCustom { "py", true, ':' },
    LanguageCustom { "cs", true, '{' },
    LanguageCustom { "java", true, '{' },
    LanguageCustom { "js", true, '{' },
    LanguageCustom { "json", true, '{' },
    LanguageCustom { "php", true, '{' },
    LanguageCustom { "rs", true, '{' },
    LanguageCustom { "css", true, '{' },
    LanguageCustom { "html", true, 0 },
    LanguageCustom { "htm", true, 0 },
    LanguageCustom { "c", false, '{' },
    LanguageCustom { "h", false, '{' },
    LanguageCustom { "cc", false, '{' },
    LanguageCustom { "cpp", false, '{' },
    LanguageCustom { "hpp", false, '{' },
    LanguageCustom { "cxx", false, '{' },
};

const LanguageCustom* customFor(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const LanguageCustom& custom : languageCustoms) {
        if (suffix == QLatin1String(custom.suffix))
            return &custom;
    }
    return nullptr;
}

int leadingLength(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    return i;
}

// The blocks from the selection's start to its end; a selection of more than one line that ends
// at the start of a line leaves that line out.
std::pair<QTextBlock, QTextBlock> linesOf(const QTextCursor& cursor)
{
    const QTextDocument* document = cursor.document();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    QTextBlock last = document->findBlock(cursor.selectionEnd());
    if (last != first && cursor.selectionEnd() == last.position())
        last = last.previous();
    return { first, last };
}

// Puts the selection over the lines from the start of first to the end position kept in end.
void selectLines(QTextCursor& cursor, const QTextBlock& first, const QTextCursor& end, bool endFirst)
{
    if (endFirst) {
        cursor.setPosition(end.position());
        cursor.setPosition(first.position(), QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(first.position());
        cursor.setPosition(end.position(), QTextCursor::KeepAnchor);
    }
}

} // namespace

Indentation::Indentation(QString unit, QChar opener, int tabWidth)
    : unit_(std::move(unit))
    , opener_(opener)
    , tabWidth_(tabWidth > 0 ? tabWidth : 4)
{
    if (unit_.isEmpty())
        unit_ = QStringLiteral("\t");
}

int Indentation::width() const
{
    return unit_ == QLatin1String("\t") ? tabWidth_ : int(unit_.size());
}

QString Indentation::unitUsedIn(const QTextDocument& document)
{
    int tabLines = 0;
    int spaceLines = 0;
    // How often the indentation grows or shrinks by 2, 4 and 8 spaces from one line to the next:
    // the step, not the depth, tells the unit (a two-space file has more lines at 4 than at 2).
    std::array<int, 3> steps {};
    int previous = 0;
    int seen = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid() && seen < linesLookedAt; block = block.next(), ++seen) {
        const QString text = block.text();
        const int lead = leadingLength(text);
        if (lead == text.size())
            continue; // blank lines say nothing
        if (lead > 0 && text.at(0) == u'\t') {
            ++tabLines;
            continue;
        }
        int spaces = 0;
        while (spaces < lead && text.at(spaces) == u' ')
            ++spaces;
        if (spaces > 0)
            ++spaceLines;
        const int step = std::abs(spaces - previous);
        previous = spaces;
        if (step == 2)
            ++steps[0];
        else if (step == 4)
            ++steps[1];
        else if (step == 8)
            ++steps[2];
    }
    if (tabLines == 0 && spaceLines == 0)
        return QString();
    if (tabLines >= spaceLines)
        return QStringLiteral("\t");
    // The most common step; a tie goes to the smaller one, which the larger is made of.
    int best = -1;
    for (int i = 0; i < int(steps.size()); ++i) {
        if (steps[i] > 0 && (best < 0 || steps[i] > steps[best]))
            best = i;
    }
    if (best < 0)
        return QString();
    return QString(2 << best, u' ');
}

Indentation Indentation::forDocument(const QTextDocument& document, const QString& fileName)
{
    if (DocumentKind::forFileName(fileName).kind() != DocumentKind::Source)
        return Indentation();
    const LanguageCustom* custom = customFor(fileName);
    const QChar opener = custom && custom->opener ? QChar(QLatin1Char(custom->opener)) : QChar();
    QString unit = unitUsedIn(document);
    if (unit.isEmpty())
        unit = custom && custom->spaces ? QStringLiteral("    ") : QStringLiteral("\t");
    return Indentation(unit, opener);
}

QString Indentation::leadingWhitespace(const QTextBlock& block)
{
    const QString text = block.text();
    return text.left(leadingLength(text));
}

bool Indentation::selectsLines(const QTextCursor& cursor)
{
    if (!cursor.hasSelection())
        return false;
    const QTextBlock first = cursor.document()->findBlock(cursor.selectionStart());
    const QTextBlock last = cursor.document()->findBlock(cursor.selectionEnd());
    if (first != last)
        return true;
    // All of one line (Ctrl+A in a one-line text) is a line to indent, not text to type over.
    return first.length() > 1 && cursor.selectionStart() == first.position()
        && cursor.selectionEnd() == first.position() + first.length() - 1;
}

void Indentation::indentLines(QTextCursor& cursor) const
{
    const auto [first, last] = linesOf(cursor);
    const bool endFirst = cursor.position() < cursor.anchor();
    QTextCursor end(cursor.document());
    end.setPosition(cursor.selectionEnd());
    QTextCursor edit(cursor.document());
    edit.beginEditBlock();
    for (QTextBlock block = first;; block = block.next()) {
        if (block.length() > 1) {
            edit.setPosition(block.position());
            edit.insertText(unit_);
        }
        if (block == last)
            break;
    }
    edit.endEditBlock();
    selectLines(cursor, first, end, endFirst);
}

bool Indentation::unindentLines(QTextCursor& cursor) const
{
    const auto [first, last] = linesOf(cursor);
    const bool hadSelection = cursor.hasSelection();
    const bool endFirst = cursor.position() < cursor.anchor();
    QTextCursor end(cursor.document());
    end.setPosition(cursor.selectionEnd());
    QTextCursor edit(cursor.document());
    bool changed = false;
    for (QTextBlock block = first;; block = block.next()) {
        const QString text = block.text();
        int remove = 0;
        if (!text.isEmpty() && text.at(0) == u'\t') {
            remove = 1;
        } else {
            while (remove < text.size() && remove < width() && text.at(remove) == u' ')
                ++remove;
            if (remove > 0 && remove < width() && remove < text.size() && text.at(remove) == u'\t')
                ++remove;
        }
        if (remove > 0) {
            if (!changed)
                edit.beginEditBlock();
            changed = true;
            edit.setPosition(block.position());
            edit.setPosition(block.position() + remove, QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        }
        if (block == last)
            break;
    }
    if (changed)
        edit.endEditBlock();
    if (changed && hadSelection)
        selectLines(cursor, first, end, endFirst);
    return changed;
}

void Indentation::insertIndent(QTextCursor& cursor) const
{
    if (unit_ == QLatin1String("\t")) {
        cursor.insertText(unit_);
        return;
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The column counts a tab up to its next stop, as the editor draws it.
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    int column = 0;
    for (QChar c : before)
        column = c == u'\t' ? (column / tabWidth_ + 1) * tabWidth_ : column + 1;
    cursor.insertText(QString(width() - column % width(), u' '));
    cursor.endEditBlock();
}

void Indentation::breakLine(QTextCursor& cursor) const
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    QString indent = before.left(leadingLength(before));
    if (!opener_.isNull()) {
        qsizetype end = before.size();
        while (end > 0 && before.at(end - 1).isSpace())
            --end;
        if (end > 0 && before.at(end - 1) == opener_)
            indent += unit_;
    }
    cursor.insertBlock();
    if (!indent.isEmpty())
        cursor.insertText(indent);
    cursor.endEditBlock();
}

} // namespace Orvel_2_5
