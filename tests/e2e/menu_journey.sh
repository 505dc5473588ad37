#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu journey in a real window: login → Skip → main menu → Settings → Updates → About, then
# across to Updates and back, and Escape to the main menu. Pages are told apart by their pictures:
# each step must change the window, and coming back to a page must show exactly the same picture.
#   menu_journey.sh <path to orvel> <folder for screenshots>
set -uo pipefail
source "${0%/*}/lib.sh"

begin_journey menu "$@"

start_orvel "$ORVEL"
shoot_settled menu-01-login

press Return                       # Skip (the page's one action)
shoot_new_page menu-02-main-menu "$SHOTS/menu-01-login.png"

press ctrl+comma                   # Settings
shoot_new_page menu-03-settings "$SHOTS/menu-02-main-menu.png"

press alt+u                        # Updates
shoot_new_page menu-04-updates "$SHOTS/menu-03-settings.png"

press alt+a                        # About Orvel
shoot_new_page menu-05-about "$SHOTS/menu-04-updates.png"

press alt+u                        # the about page's Updates button
shoot_new_page menu-06-updates-again "$SHOTS/menu-05-about.png"
expect_same_page menu-06-updates-again menu-04-updates

press alt+a
shoot_new_page menu-07-about-again "$SHOTS/menu-06-updates-again.png"
expect_same_page menu-07-about-again menu-05-about

press Escape                       # Main menu
shoot_new_page menu-08-main-menu-again "$SHOTS/menu-07-about-again.png"
expect_same_page menu-08-main-menu-again menu-02-main-menu

# Tab and Space work as well as the shortcuts: the first control of the main menu is "New file",
# then "Open file…", then "Import Word document…", then "Settings".
press Tab Tab Tab space
shoot_new_page menu-09-settings-by-tab "$SHOTS/menu-08-main-menu-again.png"
expect_same_page menu-09-settings-by-tab menu-03-settings

for page in menu-01-login menu-02-main-menu menu-03-settings menu-04-updates; do
    expect_other_page "$page" menu-05-about
done
expect_other_page menu-01-login menu-02-main-menu
expect_other_page menu-02-main-menu menu-03-settings
expect_other_page menu-03-settings menu-04-updates

orvel_running
echo "menu journey passed; screenshots in $SHOTS"
