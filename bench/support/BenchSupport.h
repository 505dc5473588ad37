#pragma once

#include "App.h"

#include "ErrorReporter.h"
#include "Window.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace bench_support {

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
