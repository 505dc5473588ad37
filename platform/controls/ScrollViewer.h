// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>

namespace platform {

// A scrolling container whose content follows the width of the viewport.
class ScrollViewer : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollViewer(QWidget* parent = nullptr);
};

} // namespace platform
