#include "Page.h"

#include <QVBoxLayout>

namespace platform {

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

void Page::OnNavigatedTo(NavigationEventArgs&)
{
}

} // namespace platform
