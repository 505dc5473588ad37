// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditorMenu.h"

#include "platform/controls/Image.h"
#include "platform/errors/Error.h"

#include <QCoreApplication>
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

#include <vector>

namespace Orvel_2_5 {

namespace {

// The desktop's standard keys are known only once the application runs: the table is made on
// first use.
const std::vector<EditorMenu::Command>& commandTable()
{
    // The three closing booleans of each row are checkable, bindKeys and separatorBefore, in that
    // order. QT_TRANSLATE_NOOP only marks the text for translation; the constructor translates it,
    // with the same "EditorMenu" context. Save, SaveAs, Find and Replace do not bind their keys,
    // so the menu merely shows them; FindBar, for one, binds the Find key and Ctrl+H itself.
    static const std::vector<EditorMenu::Command> table {
    { "Save", QT_TRANSLATE_NOOP("EditorMenu", "Save"), { QKeySequence(QKeySequence::Save) }, false, false, false },
    { "SaveAs", QT_TRANSLATE_NOOP("EditorMenu", "Save As\u2026"), { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) }, false, false, false },
    { "Find", QT_TRANSLATE_NOOP("EditorMenu", "Find\u2026"), { QKeySequence(QKeySequence::Find) }, false, false, true },
    { "Replace", QT_TRANSLATE_NOOP("EditorMenu", "Replace\u2026"), { QKeySequence(Qt::CTRL | Qt::Key_H) }, false, false, false },
    { "GoToLine", QT_TRANSLATE_NOOP("EditorMenu", "Go to Line\u2026"), { QKeySequence(Qt::CTRL | Qt::Key_L) }, false, true, false },
    { "ZoomIn", QT_TRANSLATE_NOOP("EditorMenu", "Zoom In"), { QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal) }, false, true, true },
    { "ZoomOut", QT_TRANSLATE_NOOP("EditorMenu", "Zoom Out"), { QKeySequence(Qt::CTRL | Qt::Key_Minus) }, false, true, false },
    { "ZoomReset", QT_TRANSLATE_NOOP("EditorMenu", "Reset Zoom"), { QKeySequence(Qt::CTRL | Qt::Key_0) }, false, true, false },
    { "WordWrap", QT_TRANSLATE_NOOP("EditorMenu", "Word Wrap"), { QKeySequence(Qt::ALT | Qt::Key_Z) }, true, true, true },
    { "LineNumbers", QT_TRANSLATE_NOOP("EditorMenu", "Line Numbers"), { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L) }, true, true, false },
    { "Print", QT_TRANSLATE_NOOP("EditorMenu", "Print\u2026"), { QKeySequence(QKeySequence::Print) }, false, true, true },
    { "ExportPdf", QT_TRANSLATE_NOOP("EditorMenu", "Export as PDF\u2026"), { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E) }, false, true, false },
    { "SwitchFocus", QT_TRANSLATE_NOOP("EditorMenu", "Move Between Text and Buttons"), { QKeySequence(Qt::Key_F6) }, false, true, true },
    };
    return table;
}

} // namespace

// The span stays valid until the program ends, since it looks into a static table that is const
// and so never reallocated.
std::span<const EditorMenu::Command> EditorMenu::commands()
{
    return commandTable();
}

// The object belongs to scope, the button to buttonParent and the menu to the button. The
// shortcuts are children of scope, so they follow its lifetime and not the button's.
EditorMenu::EditorMenu(QWidget& scope, QWidget* buttonParent)
    : QObject(&scope)
{
    // An image command like the bar's others, with their look and focus ring.
    button_ = new platform::Image(buttonParent);
    button_->setObjectName(QStringLiteral("EditorMenuButton"));
    button_->setAccessibleName(QCoreApplication::translate("EditorMenu", "Menu"));
    button_->setToolTip(QCoreApplication::translate("EditorMenu", "Menu: saving, finding, going to a line, zoom, printing (F10)"));
    // The symbolic theme icon comes first, then the plain one, then the picture built into the
    // program, so the button has an icon even with a theme that knows neither name.
    button_->setIcon(QIcon::fromTheme(QStringLiteral("open-menu-symbolic"),
                                      QIcon::fromTheme(QStringLiteral("open-menu"), QIcon(QStringLiteral(":/editor/icons/menu.svg")))));
    button_->setIconSize(QSize(24, 24));
    // Tab reaches the button, but a click on it does not take the focus from the text.
    button_->setFocusPolicy(Qt::TabFocus);
    button_->setPopupMode(QToolButton::InstantPopup);

    menu_ = new QMenu(button_);
    menu_->setObjectName(QStringLiteral("EditorMenu"));
    menu_->setAccessibleName(QCoreApplication::translate("EditorMenu", "Editor menu"));
    for (const Command& command : commandTable()) {
        // The isEmpty() test keeps a separator from standing at the top, should the first command
        // ask for one.
        if (command.separatorBefore && !menu_->isEmpty())
            menu_->addSeparator();
        QAction* action = menu_->addAction(QCoreApplication::translate("EditorMenu", command.text));
        // action() finds a command by this object name, so renaming a row breaks the callers that
        // use the old name.
        action->setObjectName(QLatin1String(command.name));
        action->setCheckable(command.checkable);
        action->setShortcuts(command.keys);
        // The keys are shown in the menu and work while it is open; elsewhere in the page the
        // shortcuts below (or the page's own) take them, so that no key is claimed twice.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        if (!command.bindKeys)
            continue;
        for (const QKeySequence& keys : command.keys) {
            // One shortcut for each sequence: ZoomIn gets two, Ctrl++ and Ctrl+=, and both trigger
            // the same action.
            auto* shortcut = new QShortcut(keys, &scope);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            // Going through trigger() makes a key act like a click in the menu: a checkable
            // command toggles, and triggered carries the new state.
            connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
        }
    }
    button_->setMenu(menu_);
    auto* open = new QShortcut(QKeySequence(Qt::Key_F10), &scope);
    open->setContext(Qt::WidgetWithChildrenShortcut);
    connect(open, &QShortcut::activated, button_, &QToolButton::showMenu);
}

QAction* EditorMenu::action(const char* name) const
{
    auto* found = menu_->findChild<QAction*>(QLatin1String(name));
    // A wrong name throws here, so callers can use the result without testing for null.
    if (!found)
        throw platform::Error(QStringLiteral("The editor's menu has no command %1").arg(QLatin1String(name)));
    return found;
}

// An unknown name throws before anything is connected. Calling this twice for one command adds a
// second function, and both run. A command that is not checkable passes false.
void EditorMenu::onTriggered(const char* name, std::function<void(bool)> run)
{
    connect(action(name), &QAction::triggered, this, [run = std::move(run)](bool checked) { run(checked); });
}

} // namespace Orvel_2_5
