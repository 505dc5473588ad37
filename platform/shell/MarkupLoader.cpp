// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/MarkupLoader.h"

#include "platform/controls/Button.h"
#include "platform/errors/Error.h"
#include "platform/look/FlowLayout.h"
#include "platform/controls/Image.h"
#include "platform/shell/Page.h"
#include "platform/text/RichEditBox.h"
#include "platform/controls/ScrollViewer.h"
#include "platform/controls/TextBlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QLayout>
#include <QUiLoader>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <memory>

namespace platform {

namespace {

// QUiLoader's constructor loads every designer plugin under Qt's library paths (on a desktop
// with Qt Quick installed that drags in Qt Quick and QML) before clearPluginPaths() can stop it.
// Emptying the library paths for the length of that constructor keeps it from finding any.
class NoLibraryPaths {
protected:
    NoLibraryPaths()
        : saved_(QCoreApplication::libraryPaths())
    {
        QCoreApplication::setLibraryPaths({});
    }
    void restoreLibraryPaths() { QCoreApplication::setLibraryPaths(saved_); }

private:
    QStringList saved_;
};

// QUiLoader is not exception-safe, so an error met while creating an element is kept and raised
// once loading has returned.
class ElementLoader : private NoLibraryPaths, public QUiLoader {
public:
    ElementLoader()
    {
        restoreLibraryPaths();
        // Only the platform's own elements: no designer plugins are ever loaded from disk.
        clearPluginPaths();
    }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        static const std::map<QString, std::function<QWidget*(QWidget*)>> elements {
            { QStringLiteral("Button"), [](QWidget* p) { return new Button(p); } },
            { QStringLiteral("TextBlock"), [](QWidget* p) { return new TextBlock(p); } },
            { QStringLiteral("Image"), [](QWidget* p) { return new Image(p); } },
            { QStringLiteral("ScrollViewer"), [](QWidget* p) { return new ScrollViewer(p); } },
            { QStringLiteral("RichEditBox"), [](QWidget* p) { return new RichEditBox(p); } },
        };
        QWidget* widget = nullptr;
        if (auto it = elements.find(className); it != elements.end())
            widget = it->second(parent);
        else
            widget = QUiLoader::createWidget(className, parent, name);
        if (!widget) {
            if (error.isEmpty())
                error = QStringLiteral("unknown element class '%1'").arg(className);
            widget = QUiLoader::createWidget(QStringLiteral("QWidget"), parent, name);
        }
        widget->setObjectName(name);
        return widget;
    }

    QLayout* createLayout(const QString& className, QObject* parent, const QString& name) override
    {
        if (className != QLatin1String("FlowLayout"))
            return QUiLoader::createLayout(className, parent, name);
        // A nested layout is created without a parent; the loader adds it to its outer layout.
        auto* layout = qobject_cast<QLayout*>(parent) ? new FlowLayout : new FlowLayout(qobject_cast<QWidget*>(parent));
        layout->setObjectName(name);
        return layout;
    }

    QString error;
};

} // namespace

QString MarkupLoader::resourcePath(const Uri& address)
{
    const QUrl& url = address.url();
    if (url.scheme() != QLatin1String("ms-appx") || url.path().isEmpty())
        throw ArgumentError(QStringLiteral("Not a markup address of this program: '%1'").arg(address.AbsoluteUri()));
    return QStringLiteral(":/ms-appx") + url.path();
}

void MarkupLoader::load(QObject* component, const Uri& address)
{
    auto* host = qobject_cast<QWidget*>(component);
    if (!host)
        throw InvalidCastError(QStringLiteral("Markup can only be loaded into a visible element"));
    auto* connector = dynamic_cast<IComponentConnector*>(component);

    QFile file(resourcePath(address));
    if (!file.open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("Markup '%1' not found").arg(address.AbsoluteUri()));

    ElementLoader loader;
    QWidget* root = loader.load(&file, host);
    if (!loader.error.isEmpty()) {
        delete root;
        throw Error(QStringLiteral("Markup '%1': %2").arg(address.AbsoluteUri(), loader.error));
    }
    if (!root)
        throw Error(QStringLiteral("Markup '%1' could not be loaded: %2").arg(address.AbsoluteUri(), loader.errorString()));

    // The markup joins the host only once it is known to be whole: a failed load leaves the host
    // as it was.
    std::unique_ptr<QWidget> loaded(root);

    // QUiLoader does not create elements in document order, so connection numbers decide.
    std::map<int, QObject*> connected;
    QList<QObject*> elements = root->findChildren<QObject*>();
    elements.prepend(root);
    for (QObject* element : elements) {
        const QVariant id = element->property("connectionId");
        if (!id.isValid())
            continue;
        bool ok = false;
        const int number = id.toInt(&ok);
        if (!ok)
            throw Error(QStringLiteral("Markup '%1': element '%2' has a connection number that is not a number")
                            .arg(address.AbsoluteUri(), element->objectName()));
        if (!connected.emplace(number, element).second)
            throw Error(QStringLiteral("Markup '%1': connection number %2 is used twice").arg(address.AbsoluteUri()).arg(number));
    }

    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The markup's root names the page (for the window's accessible name), unless the page has
    // named itself.
    if (host->windowTitle().isEmpty() && !root->windowTitle().isEmpty())
        host->setWindowTitle(root->windowTitle());
    host->layout()->addWidget(loaded.release());

    if (!connector)
        return;
    for (const auto& [number, element] : connected)
        connector->Connect(number, element);
}

} // namespace platform
