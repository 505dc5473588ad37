// SPDX-License-Identifier: GPL-3.0-or-later
// One navigation between pages (registry, markup load, Connect, showing the page), timed 1,000
// times round the menu pages, interleaved with the bare-Qt way of doing the same: the same markup
// compiled by uic into plain Qt widgets (bare/), set up in a shown window of the same size
// in place of the previous page, once with plain labels and once with labels that wrap and can be
// selected, as TextBlock does.
//   orvel_navigation_bench [COUNT]
#include "app/App.h"
#include "pages/types/PageTypes.h"

#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Window.h"

#include "bare/TextBlock.h"
#include "ui_AboutPage.h"
#include "ui_Login1.h"
#include "ui_MainBaseOrvMenu1.h"
#include "ui_SettingsMenu1.h"
#include "ui_UpdateMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures {
    double median;
    double worst;
};

Figures figures(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return { v[v.size() / 2], v.back() };
}

template <class Form>
void setUp(QWidget* page)
{
    Form form;
    form.setupUi(page);
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    platform::ErrorReporter::instance().setShowsDialog(false);
    auto* app = new Orvel_2_5::App();
    app->launch({});
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());

    QWidget bareWindow;
    bareWindow.resize(platform::Window::Current()->size());
    auto* bareLayout = new QVBoxLayout(&bareWindow);
    bareLayout->setContentsMargins(0, 0, 0, 0);
    bareWindow.show();
    QPointer<QWidget> barePage;

    using namespace Orvel_2_5;
    const platform::Type cycle[] = { &PageTypes::MainOrv1Menu, &PageTypes::MainSettings1Menu, &PageTypes::Update1MenuBase,
                                     &PageTypes::AboutOrvel2, &PageTypes::Login };
    void (*const markup[])(QWidget*) = { &setUp<Ui_MainOrv1Menu>, &setUp<Ui_MainSettings1Menu>, &setUp<Ui_Update1MenuBase>,
                                         &setUp<Ui_AboutOrvel2>, &setUp<Ui_Login> };
    constexpr int pages = int(std::size(cycle));

    std::vector<double> ours;
    std::vector<double> bare;
    std::vector<double> bareSelectable;
    QElapsedTimer clock;
    for (int i = 0; i < count + pages; ++i) {
        const int k = i % pages;

        clock.start();
        const bool ok = frame->Navigate(cycle[k]);
        const double oursMs = double(clock.nsecsElapsed()) / 1e6;
        settle();

        double bareMs[2];
        for (int variant = 0; variant < 2; ++variant) {
            clock.start();
            bare::selectableText = variant == 1;
            auto* page = new QWidget(&bareWindow);
            markup[k](page);
            if (barePage) {
                bareLayout->removeWidget(barePage);
                barePage->hide();
                barePage->deleteLater();
            }
            bareLayout->addWidget(page);
            page->show();
            barePage = page;
            bareMs[variant] = double(clock.nsecsElapsed()) / 1e6;
            settle();
        }

        if (!ok || !frame->Content()) {
            std::fprintf(stderr, "navigation %d failed\n", i);
            return 1;
        }
        // The first round warms caches (fonts, style sheet, resources) for both.
        if (i >= pages) {
            ours.push_back(oursMs);
            bare.push_back(bareMs[0]);
            bareSelectable.push_back(bareMs[1]);
        }
    }

    const Figures o = figures(ours);
    const Figures b = figures(bare);
    const Figures bs = figures(bareSelectable);
    std::printf("one navigation between pages, %d each, interleaved (round the five menu pages)\n", count);
    std::printf("  orvel Frame::Navigate:                    median %6.3f ms  worst %7.3f ms\n", o.median, o.worst);
    std::printf("  bare uic form + swap, plain labels:       median %6.3f ms  worst %7.3f ms\n", b.median, b.worst);
    std::printf("  bare uic form + swap, selectable labels:  median %6.3f ms  worst %7.3f ms\n", bs.median, bs.worst);
    std::printf("  ratio to plain labels:      median %.2f  worst %.2f\n", o.median / b.median, o.worst / b.worst);
    std::printf("  ratio to selectable labels: median %.2f  worst %.2f\n", o.median / bs.median, o.worst / bs.worst);
    delete app;
    return 0;
}
