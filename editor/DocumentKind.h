// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// What a document is written as, decided by its file name: source code or prose. Source is every
// type the open and save dialogs offer except plain text; a new document, plain text and any
// other name are prose.
class DocumentKind {
public:
    enum Kind { Prose, Source };

    // The kind of a document kept in fileName (a name or a path); an empty name is a new document.
    static DocumentKind forFileName(const QString& fileName);

    // Which kind this is.
    Kind kind() const { return kind_; }

    // The desktop's fixed-width font for source, its general font at its normal size for prose.
    QFont font() const;

    // Shows editor's text in this kind's font, with a tab stop every four spaces of that font,
    // wrapped at the editor's width for prose and unwrapped (scrolled sideways) for source.
    void applyTo(platform::RichEditBox& editor) const;

    // The distance between tab stops in font: four spaces wide.
    static qreal tabStopDistance(const QFont& font);

private:
    explicit DocumentKind(Kind kind) : kind_(kind) { }

    Kind kind_;
};

} // namespace Orvel_2_5
