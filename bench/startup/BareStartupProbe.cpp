// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline: a bare Qt window of the same size with one label, ending at its first paint, or,
// with --stay, staying up for a benchmark that watches the screen.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Orvel 2.5"), &window);
    layout->addWidget(label);
    window.resize(900, 640);
    const bool stay = app.arguments().contains(QStringLiteral("--stay"));
    FirstPaint probe([label, stay](const QWidget* w) { return !stay && w == label; });
    window.show();
    return QApplication::exec();
}
