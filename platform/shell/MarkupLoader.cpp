// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/MarkupLoader.h"

#include "platform/errors/Error.h"
#include "platform/shell/CompiledMarkup.h"
#include "platform/shell/Page.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

QString MarkupLoader::markupAddress(const Uri& address)
{
    const QUrl& url = address.url();
    if (url.scheme() != QLatin1String("ms-appx") || url.path().isEmpty())
        throw ArgumentError(QStringLiteral("Not a markup address of this program: '%1'").arg(address.AbsoluteUri()));
    return QStringLiteral("ms-appx://") + url.path();
}

void MarkupLoader::load(QObject* component, const Uri& address)
{
    auto* host = qobject_cast<QWidget*>(component);
    if (!host)
        throw InvalidCastError(QStringLiteral("Markup can only be loaded into a visible element"));
    auto* connector = dynamic_cast<IComponentConnector*>(component);

    const CompiledMarkup* markup = CompiledMarkup::find(markupAddress(address));
    if (!markup)
        throw IOError(QStringLiteral("Markup '%1' not found").arg(address.AbsoluteUri()));

    std::vector<QObject*> connected(markup->connections().size(), nullptr);
    // The builder makes the root a child of the host (so that it sees the host's look while it
    // is built); it joins the host's layout only once it is whole.
    std::unique_ptr<QWidget> loaded(markup->builder()(host, connected.data()));

    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The markup's root names the page (for the window's accessible name), unless the page has
    // named itself.
    QWidget* root = loaded.get();
    if (host->windowTitle().isEmpty() && !root->windowTitle().isEmpty())
        host->setWindowTitle(root->windowTitle());
    host->layout()->addWidget(loaded.release());

    if (!connector)
        return;
    for (std::size_t i = 0; i < connected.size(); ++i)
        connector->Connect(markup->connections()[i].number, connected[i]);
}

} // namespace platform
