// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace testing_support {

// Stands in for the desktop's browser: records every address handed to it, oldest first. Install
// it with QDesktopServices::setUrlHandler(scheme, &catcher, "open").
class LaunchCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url);
};

} // namespace testing_support
