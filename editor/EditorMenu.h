// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace Orvel_2_5 {

// The editor's menu: a button at the end of its bar (the desktop's "open menu" icon) holding
// every command of the page, each showing its keys, so that what has no button of its own can be
// found without knowing a key. The keys work in scope whether the menu is open or not; each
// command runs the function the page gives it.
class EditorMenu : public QObject {
    Q_OBJECT
public:
    // One command of the menu.
    struct Command {
        const char* name; // the action's object name
        const char* text; // what the menu shows
        QList<QKeySequence> keys; // the first is shown; none for a command without keys
        bool checkable;
        bool bindKeys; // false when the page already has the keys (saving, finding)
        bool separatorBefore;
    };

    // The commands, in the menu's order.
    static std::span<const Command> commands();

    // A menu over scope (its keys active there) whose button is made a child of buttonParent.
    EditorMenu(QWidget& scope, QWidget* buttonParent);

    // The button that opens the menu.
    QToolButton* button() const { return button_; }
    // The menu.
    QMenu* menu() const { return menu_; }
    // The action of the command named name; throws platform::Error when there is none.
    QAction* action(const char* name) const;
    // Runs run when the command named name is chosen (from the menu or its keys); a checkable
    // command gets its new state.
    void onTriggered(const char* name, std::function<void(bool)> run);

private:
    QToolButton* button_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace Orvel_2_5
