// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/Page.h"

#include <QVBoxLayout>

namespace platform {

// Gives each page the margin-free vertical layout that MarkupLoader adds the built markup to, and
// default answers that let a page without overrides be left or replaced freely.
Page::Page()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

Page::~Page() = default;

Frame* Page::Frame() const
{
    return frame_;
}

QCoro::Task<bool> Page::ConfirmLeaveAsync()
{
    co_return true;
}

QString Page::documentPath() const
{
    return {};
}

bool Page::isBlank() const
{
    return true;
}

void Page::OnNavigatedTo(NavigationEventArgs&)
{
}

} // namespace platform
