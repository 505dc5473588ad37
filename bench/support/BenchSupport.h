// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/App.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/text/RichEditBox.h"
#include "platform/shell/Window.h"

#include "pages/types/PageTypes.h"

#include <QApplication>
#include <QByteArray>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <cstdio>

namespace bench_support {

// Milliseconds since clock started, to the nanosecond.
inline double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Launches app as the program does, with errors written to standard error instead of boxes, in a
// window of one fixed size so that runs compare.
inline void launch(Orvel_2_5::App& app)
{
    platform::ErrorReporter::instance().setShowsDialog(false);
    QObject::connect(&platform::ErrorReporter::instance(), &platform::ErrorReporter::reported, &app,
                     [](const QString& m) { std::fprintf(stderr, "reported: %s\n", qPrintable(m)); });
    app.launch({});
    platform::Window::Current()->resize(900, 700);
}

// Runs the event loop, deleting what was left for deletion, until done() holds or timeoutMs has
// passed; whether done() came to hold.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 300000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The root frame of the launched application.
inline platform::Frame* rootFrame()
{
    return qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
}

// The editor of the page the root frame shows, or null.
inline platform::RichEditBox* editorShown()
{
    platform::Frame* frame = rootFrame();
    platform::Page* page = frame ? frame->Content() : nullptr;
    return page ? page->findChild<platform::RichEditBox*>(QStringLiteral("Editor")) : nullptr;
}

// Shows a fresh main menu, clicks its button of that name and returns the picker it opens; ends
// the program when none opens.
inline QFileDialog* pickerFromMenu(const QString& button)
{
    rootFrame()->Navigate(&Orvel_2_5::PageTypes::MainOrv1Menu);
    QApplication::processEvents();
    QTest::mouseClick(rootFrame()->Content()->findChild<QPushButton*>(button), Qt::LeftButton);
    QFileDialog* picker = nullptr;
    waitFor([&] {
        picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        return picker != nullptr;
    }, 10000);
    if (!picker)
        std::abort();
    return picker;
}

// About `bytes` of UTF-8 prose with accents, code and an empty line, so that neither side of a
// comparison gets an easy case.
inline QByteArray sampleText(qint64 bytes)
{
    static const char* const lines[] = {
        "Le vent se l\xC3\xA8ve, il faut tenter de vivre. The quick brown fox jumps over the lazy dog.\n",
        "def main(argv):\n",
        "    return sum(x * x for x in range(10)) # na\xC3\xAFve caf\xC3\xA9 r\xC3\xA9sum\xC3\xA9\n",
        "\n",
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore.\n",
    };
    QByteArray text;
    text.reserve(bytes + 128);
    for (int i = 0; text.size() < bytes; i = (i + 1) % 5)
        text.append(lines[i]);
    return text;
}

// Measures the longest time the event loop went without serving a 1 ms timer while it lives,
// counting the gap up to now too, for work that ends without the timer running again.
class StallMeter {
public:
    StallMeter()
    {
        clock_.start();
        QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        tick_.start(1);
    }
    double longestMs() const { return double(std::max(longest_, clock_.nsecsElapsed() - last_)) / 1e6; }

private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

} // namespace bench_support
