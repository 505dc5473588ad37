// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline: a bare Qt window of the same size with one label, ending at its first paint.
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
    FirstPaint probe([label](const QWidget* w) { return w == label; });
    window.show();
    return QApplication::exec();
}
