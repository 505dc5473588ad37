#include "SaveNotice.h"

#include "DocumentState.h"

namespace Orvel_2_5 {

namespace {
// Long enough to read the path, short enough not to stay as clutter.
constexpr int shownForMs = 5000;
}

SaveNotice::SaveNotice(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("SaveNotice"));
    setContentsMargins(8, 2, 8, 2);
    setTextFormat(Qt::PlainText);
    hide();
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void SaveNotice::showSavedTo(const QString& path)
{
    setText(QStringLiteral("Saved to %1").arg(DocumentState::shownPath(path)));
    show();
    hideTimer_.start(shownForMs);
}

} // namespace Orvel_2_5
