// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/AppTestSupport.h"
#include "support/LaunchCatcher.h"

#include "platform/controls/Button.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

// Starts an application for page tests and moves its root frame from page to page, with errors
// recorded by a spy instead of shown in a dialog. The constructor launches it and empties the
// navigation record; show() navigates and empties it again, so a test starts from a clean record.
// Both rely on the current window holding the frame.
Q_DECLARE_METATYPE(const platform::TypeInfo*)

namespace pages_testing {

// A launched application whose root frame the test moves to any page directly.
class PagesFixture {
public:
    PagesFixture()
    {
        platform::ErrorReporter::instance().setShowsDialog(false);
        app = std::make_unique<app_testing::RecordingApp>();
        // Connected before launch(), so that errors reported during the launch are recorded too.
        reported = std::make_unique<QSignalSpy>(&platform::ErrorReporter::instance(), &platform::ErrorReporter::reported);
        app->launch({});
        app_testing::navigations().clear();
    }

    ~PagesFixture()
    {
        reported.reset();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    platform::Frame* frame() const { return qobject_cast<platform::Frame*>(platform::Window::Current()->Content()); }
    platform::Page* page() const { return frame()->Content(); }

    // Shows the page of the given type and forgets that navigation.
    platform::Page* show(platform::Type type)
    {
        frame()->Navigate(type);
        // Carries out pending deleteLater() calls now, as no event loop need run between two steps
        // of a test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_testing::navigations().clear();
        return page();
    }

    std::unique_ptr<app_testing::RecordingApp> app;
    std::unique_ptr<QSignalSpy> reported;
};

} // namespace pages_testing
