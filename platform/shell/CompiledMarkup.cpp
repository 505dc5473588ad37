// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/CompiledMarkup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

namespace platform {

namespace {

// Filled while the program's static objects are made, before main; read-only afterwards.
std::map<std::string_view, const CompiledMarkup*>& registry()
{
    // Made on the first call, so a markup in another source file can register whatever order the
    // static objects are initialised in.
    static std::map<std::string_view, const CompiledMarkup*> markups;
    return markups;
}

} // namespace

// Only pointers and spans are kept, so the texts and both arrays must outlive this object, and the
// object must outlive every lookup, since nothing takes it out of the registry.
CompiledMarkup::CompiledMarkup(const char* address, const char* source, const char* context,
    std::span<const Element> elements, std::span<const Connection> connections, Builder build)
    : address_(address)
    , source_(source)
    , context_(context)
    , elements_(elements)
    , connections_(connections)
    , build_(build)
{
    // The key views the caller's characters without copying them. On a duplicate, emplace changes
    // nothing and returns the earlier entry, which the message below names first.
    const auto [it, added] = registry().emplace(std::string_view(address), this);
    if (!added) {
        // Two pages would answer one address: a build mistake no run should live with.
        std::fprintf(stderr, "Markup %s and %s both claim the address %s\n", it->second->source_, source, address);
        std::abort();
    }
}

const CompiledMarkup* CompiledMarkup::find(const QString& address)
{
    // Named so that the bytes outlive the view the search compares.
    const QByteArray key = address.toUtf8();
    const auto it = registry().find(std::string_view(key.constData(), std::size_t(key.size())));
    return it == registry().end() ? nullptr : it->second;
}

QList<const CompiledMarkup*> CompiledMarkup::all()
{
    QList<const CompiledMarkup*> markups;
    // The map sorts by bytes, so "Login10.xaml" comes before "Login2.xaml".
    for (const auto& [address, markup] : registry())
        markups.append(markup);
    return markups;
}

QString CompiledMarkup::address() const
{
    return QString::fromUtf8(address_);
}

QString CompiledMarkup::source() const
{
    return QString::fromUtf8(source_);
}

QString CompiledMarkup::context() const
{
    return QString::fromUtf8(context_);
}

} // namespace platform
