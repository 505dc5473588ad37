// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/Event.h"
#include "platform/errors/EventArgs.h"
#include "platform/shell/NavigationEventArgs.h"
#include "platform/shell/TypeInfo.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {

class Page;

// Hosts one page at a time and moves forward between pages by type.
class Frame : public QWidget {
    Q_OBJECT
public:
    static constexpr TypeInfo staticType { "Windows.UI.Xaml.Controls.Frame" };

    Frame();
    ~Frame() override;

    // The page shown, or null before the first navigation.
    Page* Content() const;

    // Creates a page of the given type through the application's metadata provider and shows it.
    // Returns false when the page could not be created; NavigationFailed has then been raised, and
    // when no handler marked it handled, the failure is raised as an error to the caller.
    // The page that is left is destroyed only once control is back in the event loop, so the
    // handler that navigated may finish safely.
    bool Navigate(Type sourcePageType);
    bool Navigate(Type sourcePageType, const QVariant& parameter);

    // Raised when a navigation could not create or load its page.
    Event<NavigationFailedEventArgs> NavigationFailed;

Q_SIGNALS:
    // Emitted after a page has been shown.
    void navigated(platform::Page* page);
    // A page was shown, or the one shown changed its title or its document path.
    void shownPageChanged();

protected:
    // Follows the name of the page shown (its window title, from its markup or set later).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameShownPage();

    QPointer<Page> content_;
    bool navigating_ = false;
};

} // namespace platform
