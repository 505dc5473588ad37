// MainOrv1Menu's open command. The page class lives in pages/; its document import commands are
// built here, with the rest of document import.
#include "MainOrv1Menu.h"

namespace Orvel_2_5 {

platform::FireAndForget MainOrv1Menu::OpenFile_Click(QObject*, platform::RoutedEventArgs)
{
    co_return;
}

} // namespace Orvel_2_5
