/*
 * Plays a click on the language-bar input-mode button while a thread timer runs inside the menu's
 * modal loop. The timer finds the thread's visible popup menu, copies its items into the SeenMenu
 * that seen points to, and ends the menu so the click call returns. Only after that does the
 * caller search the copied items for the wanted text, descending into submenus, and send that
 * item's command id through LangBarItemMenuSelect. seen points at a live SeenMenu only while the
 * click runs, so a tick outside it does nothing.
 */
#include "ModalMenuChoice.h"

#include <cstdio>

#include "Platform.h"
#include "conversion/WideToUtf8.h"
#include "host/msctf/LanguageBar.h"

namespace {

// What the timer saw of the menu; the timer's procedure takes no context.
struct SeenMenu {
  bool shown = false;
  std::vector<host::MenuItemView> items;
};
SeenMenu* seen = nullptr;

// Recursive copy of a menu; text is capped at 255 characters in a zeroed buffer, so it stays
// terminated. An item whose info cannot be read is skipped. Separators and popups get id 0, the
// value CommandOf returns for "none".
std::vector<host::MenuItemView> ReadMenu(HMENU menu) {
  std::vector<host::MenuItemView> items;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    WCHAR text[256] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 255;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    host::MenuItemView item;
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.popup = info.hSubMenu != nullptr;
    item.id = item.separator || item.popup ? 0 : info.wID;
    if (!item.separator) item.text = AsChar16(text);
    item.checked = (info.fState & MFS_CHECKED) != 0;
    item.grayed = (info.fState & MFS_GRAYED) != 0;
    if (item.popup) item.submenu = ReadMenu(info.hSubMenu);
    items.push_back(item);
  }
  return items;
}

BOOL CALLBACK FindPopupMenu(HWND window, LPARAM found) {
  WCHAR name[16] = {};
  if (GetClassNameW(window, name, 16) > 0 && std::u16string(AsChar16(name)) == u"#32768" &&
      IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// Until the popup window exists this returns and waits for the next tick. Once found, shown is set
// even if no HMENU comes back (items stay empty), and EndMenu ends the modal loop.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
  HWND popup = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindPopupMenu, reinterpret_cast<LPARAM>(&popup));
  if (popup == nullptr || seen == nullptr) return;  // not shown yet: the next tick
  seen->shown = true;
  if (HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0)))
    seen->items = ReadMenu(menu);
  EndMenu();
}

// The item as written or as shown (one '&' of each mnemonic dropped).
bool SameText(const std::u16string& written, const std::u16string& wanted) {
  if (written == wanted) return true;
  std::u16string shown;
  for (size_t i = 0; i < written.size(); ++i) {
    if (written[i] == u'&' && i + 1 < written.size()) ++i;
    shown += written[i];
  }
  return shown == wanted;
}

// Depth-first, first match wins; grayed items cannot be chosen.
UINT CommandOf(const std::vector<host::MenuItemView>& items, const std::u16string& text) {
  for (const host::MenuItemView& item : items) {
    if (item.popup) {
      if (UINT id = CommandOf(item.submenu, text)) return id;
    } else if (!item.separator && !item.grayed && SameText(item.text, text)) {
      return item.id;
    }
  }
  return 0;
}

}  // namespace

bool PlayButtonMenuOnWindows(const std::u16string& item, std::vector<host::MenuItemView>* shown) {
  SeenMenu menu;
  seen = &menu;
  // Created before the click, because the click does not return until the menu has closed.
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CloseMenu);
  const HRESULT hr = host::LangBarItemClick(GUID_LBI_INPUTMODE, TF_LBI_CLK_LEFT, POINT{0, 0});
  KillTimer(nullptr, timer);
  // Cleared before menu leaves scope, so a late tick cannot write into it.
  seen = nullptr;
  *shown = menu.items;
  if (!menu.shown) {
    std::fprintf(stderr, "lutem-host: the button showed no menu (0x%08X)\n",
                 static_cast<unsigned>(hr));
    return false;
  }
  // An empty item only dismisses the menu.
  if (item.empty()) return true;
  const UINT id = CommandOf(menu.items, item);
  if (id == 0) {
    std::fprintf(stderr, "lutem-host: the menu has no item \"%s\" to choose\n",
                 WideToUtf8(item).c_str());
    return false;
  }
  host::LangBarItemMenuSelect(GUID_LBI_INPUTMODE, id);
  return true;
}
