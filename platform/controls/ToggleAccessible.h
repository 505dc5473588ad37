// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace platform {

// How assistive technology sees a button that stays pressed while its setting is on (a
// checkable button): still a button, whose checked state is read as pressed or not, and whose
// press or toggle action clicks it exactly as a click does. Qt on its own reads such a button
// as a check box.
class ToggleAccessible : public QAccessibleWidget {
public:
    explicit ToggleAccessible(QAbstractButton* button);

    // Checkable, and checked while the button is.
    QAccessible::State state() const override;
    // The button's accessible name, or its text when it has none.
    QString text(QAccessible::Text t) const override;
    // Press and toggle, then the widget's own.
    QStringList actionNames() const override;
    // Press and toggle click the button; the rest as for any widget.
    void doAction(const QString& actionName) override;

private:
    QAbstractButton* button() const;
};

} // namespace platform
