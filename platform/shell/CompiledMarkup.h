// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <span>

class QObject;
class QWidget;

namespace platform {

// A page's markup turned into code when the program is built (cmake/compile_markup.py, from the
// page's Qt Designer form): the builder of its elements and what the markup says of them. Each
// one registers itself under its "ms-appx:///" address when the program starts.
class CompiledMarkup {
public:
    // An element the markup names (a widget or a named layout), in markup order.
    struct Element {
        const char* name;
        const char* markupClass; // as the markup writes it: "TextBlock"
        const char* className; // the class made: "platform::TextBlock"
        int line; // where the markup declares it
    };
    // An element that carries a connection number, in number order.
    struct Connection {
        int number;
        const char* element;
        int line;
    };
    // Creates the markup's root (a child of host) with all its elements; stores the connected
    // elements, in number order, into connected (one slot per connection).
    using Builder = QWidget* (*)(QWidget* host, QObject** connected);

    // Registers this markup under address; two markups at one address stop the program at start.
    CompiledMarkup(const char* address, const char* source, const char* context, std::span<const Element> elements,
        std::span<const Connection> connections, Builder build);
    CompiledMarkup(const CompiledMarkup&) = delete;
    CompiledMarkup& operator=(const CompiledMarkup&) = delete;

    // The markup registered under address ("ms-appx:///Login1.xaml"), or null.
    static const CompiledMarkup* find(const QString& address);
    // Every markup the program holds, by address.
    static QList<const CompiledMarkup*> all();

    // The page's address, as LoadComponent is given it.
    QString address() const;
    // The markup file it was made from, relative to the source tree ("pages/markup/Login1.ui").
    QString source() const;
    // The translation context of its texts (the markup's <class>).
    QString context() const;
    std::span<const Element> elements() const { return elements_; }
    std::span<const Connection> connections() const { return connections_; }
    Builder builder() const { return build_; }

private:
    const char* address_;
    const char* source_;
    const char* context_;
    std::span<const Element> elements_;
    std::span<const Connection> connections_;
    Builder build_;
};

} // namespace platform
