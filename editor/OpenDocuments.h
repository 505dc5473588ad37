// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

namespace platform {
class Window;
}

namespace Orvel_2_5 {

class TypePage;

// The documents open in the window: the editor page each tab's frame shows, in the order of the
// tabs. A tab showing another page (the main menu, settings) has no document. Each page reaches
// its document's state through TypePage::document().
class OpenDocuments {
public:
    // Every editor page shown in a tab of window (the current window when null).
    static QList<TypePage*> editors(const platform::Window* window = nullptr);
    // Those of them whose text holds unsaved changes.
    static QList<TypePage*> modified(const platform::Window* window = nullptr);
    // Shows the tab of page in its window.
    static void showTabOf(TypePage* page);
};

} // namespace Orvel_2_5
