// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/Error.h"
#include "platform/errors/EventArgs.h"
#include "platform/shell/NavigationEventArgs.h"
#include "platform/shell/TypeInfo.h"

#include <QCoroTask>
#include <QWidget>

namespace platform {

class Frame;

// Connects the elements of loaded markup to the page that loaded it.
class IComponentConnector {
public:
    virtual ~IComponentConnector() = default;
    // Called once per element that carries a connection number, in number order.
    virtual void Connect(int connectionId, QObject* target) = 0;
};

// Compiled bindings (none are used; every page answers null).
class IComponentConnector2 {
public:
    virtual ~IComponentConnector2() = default;
    virtual IComponentConnector* GetBindingConnector(int connectionId, QObject* target) = 0;
};

// The platform type name of user controls, known to the metadata registry.
inline constexpr TypeInfo userControlType { "Windows.UI.Xaml.Controls.UserControl" };

// A page hosted by a Frame. Pages are created by the frame through the application's registry.
class Page : public QWidget {
    Q_OBJECT
public:
    static constexpr TypeInfo staticType { "Windows.UI.Xaml.Controls.Page" };

    Page();
    ~Page() override;

    // The frame that shows this page (null until the frame has taken it).
    platform::Frame* Frame() const;

    // Asked before something other than the page's own commands replaces it (a file handed over
    // by another start): completes with true when the page may go, false to keep it. The page may
    // ask the user first. The default lets the page go at once.
    virtual QCoro::Task<bool> ConfirmLeaveAsync();

    // The file of the document the page shows, as an absolute path; empty when it shows none.
    // A file is opened once: a page showing it is shown again in place of a second one.
    virtual QString documentPath() const;
    // Whether the page holds nothing a person would miss, so that a document being opened may
    // take its place rather than a tab of its own. True unless the page says otherwise.
    virtual bool isBlank() const;

Q_SIGNALS:
    // documentPath() changed.
    void documentPathChanged();

protected:
    // Called by the frame once the page is shown, with the navigation parameter.
    virtual void OnNavigatedTo(NavigationEventArgs& e);

private:
    friend class platform::Frame;
    platform::Frame* frame_ = nullptr;
};

// Casts a markup element to the kind a page expects, or raises InvalidCastError.
template <class T>
T* cast(QObject* target)
{
    if (auto* typed = qobject_cast<T*>(target))
        return typed;
    throw InvalidCastError(QStringLiteral("Unable to cast %1 '%2' to %3")
                               .arg(target ? QLatin1String(target->metaObject()->className()) : QLatin1String("null"),
                                    target ? target->objectName() : QString(),
                                    QLatin1String(T::staticMetaObject.className())));
}

} // namespace platform
