#pragma once

#include <string>
#include <vector>

#include "host/user32/Menus.h"

// The language-bar button's menu on Windows, where TrackPopupMenuEx runs a
// real modal loop: the click is played with a timer that this loop runs,
// which reads the menu as shown (items and check marks) and closes it at
// once; the item whose text is item (empty: none, the menu is dismissed) is
// then chosen through the button's OnMenuSelect, the call the menu's choice
// makes. shown gets the menu's items. False, with a message on standard
// error, when the button showed no menu or it has no such item.
bool PlayButtonMenuOnWindows(const std::u16string& item, std::vector<host::MenuItemView>* shown);
