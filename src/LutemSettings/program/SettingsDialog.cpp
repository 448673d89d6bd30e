/*
 * Runs the settings dialog. WM_INITDIALOG fills the theme combo and sets the check boxes and
 * selection from the registry. From then on, each click or theme change writes just that one value
 * to the settings key at once, and OK, Cancel and close only end the dialog. A theme change is
 * also announced to the candidate window and redraws the owner-drawn preview. Combo indexes are
 * used as ThemeList indexes, so the combo must keep the order LoadThemes adds in.
 */
#include "program/SettingsDialog.h"

#include <optional>
#include <string_view>
#include <vector>

#include "common/CandidateWindowNames.h"
#include "common/SettingsIpcConstants.h"
#include "program/DrawPreview.h"
#include "program/SettingsKey.h"
#include "program/ThemeList.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsValues.h"

namespace {

bool IsChecked(HWND dialog, int id) {
  // An indeterminate box counts as unchecked.
  return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND dialog, int id, bool on) {
  SendDlgItemMessageW(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::optional<size_t> ThemeIndex(const std::vector<ThemeRecord>& themes, std::u16string_view id) {
  // The first theme with a matching id wins.
  for (size_t i = 0; i < themes.size(); ++i)
    if (themes[i].id == id) return i;
  return std::nullopt;
}

// Once the registry holds the new id, the first candidate window of the
// input method hears of it; without one (the input method not active
// anywhere) nothing is posted.
void AnnounceTheme(HWND dialog) {
  UINT message = RegisterWindowMessageW(AsWchar(CandidateWindowNames::themeUpdateMessage.data()));
  // RegisterWindowMessageW gives 0 on failure; the post is then skipped, but the preview is still
  // redrawn.
  if (message != 0) {
    if (HWND candidateWindow =
            FindWindowW(AsWchar(CandidateWindowNames::windowClass.data()), nullptr))
      PostMessageW(candidateWindow, message, 0, 0);
  }
  InvalidateRect(GetDlgItem(dialog, IDC_PREVIEW), nullptr, TRUE);
}

INT_PTR OnCommand(HWND dialog, WORD id, WORD code) {
  switch (id) {
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, 0);
      break;
    case IDC_THEME_COMBO:
      if (code == CBN_SELCHANGE) {
        // Saved first, so the registry already holds the new id when the candidate window is told.
        SaveSettings(dialog, id);
        AnnounceTheme(dialog);
      }
      break;
    case IDC_SMART_CORRECTION:
    case IDC_CANDIDATE_WINDOW:
    case IDC_SAVE_CANDIDATES:
      if (code == BN_CLICKED) SaveSettings(dialog, id);
      break;
    default:
      break;
  }
  // Every command is reported handled, including ids not listed above.
  return TRUE;
}

}  // namespace

std::u16string ReadRegistryString(const WCHAR* name, const std::u16string& fallback) {
  return ReadStringValue(settingsKey.Handle(), name, fallback);
}

void InitSettingsDialog(HWND dialog) {
  // LoadThemes runs first because ThemeIndex below searches the list it fills.
  LoadThemes(GetDlgItem(dialog, IDC_THEME_COMBO));
  SettingsValues values = SettingsValues::Read(settingsKey.Handle());
  SetChecked(dialog, IDC_SMART_CORRECTION, values.smartCorrection);
  SetChecked(dialog, IDC_SAVE_CANDIDATES, values.saveCandidates);
  SetChecked(dialog, IDC_CANDIDATE_WINDOW, values.candidateWindow);
  const std::vector<ThemeRecord>& themes = ThemeList();
  // Without a stored id (a fresh install) or with one the list lacks, the
  // input method draws the default theme: the list shows that one too.
  // Selecting it writes nothing; only the user's choice is stored.
  std::optional<size_t> shown = ThemeIndex(themes, values.themeId.value_or(u""));
  if (!shown) shown = ThemeIndex(themes, SettingsIpcConstants::defaultThemeId);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so this selection reaches neither SaveSettings nor
  // AnnounceTheme.
  if (shown) SendDlgItemMessageW(dialog, IDC_THEME_COMBO, CB_SETCURSEL, *shown, 0);
}

void SaveSettings(HWND dialog, int control) {
  HKEY key = settingsKey.Handle();
  // With no open settings key a change is dropped without notice, while the control keeps its new
  // state.
  if (key == nullptr) return;
  switch (control) {
    case IDC_SMART_CORRECTION:
      WriteFlagValue(key, SettingsIpcConstants::keySmartCorrection, IsChecked(dialog, control));
      break;
    case IDC_SAVE_CANDIDATES:
      WriteFlagValue(key, SettingsIpcConstants::keySaveCandidates, IsChecked(dialog, control));
      break;
    case IDC_CANDIDATE_WINDOW:
      WriteFlagValue(key, SettingsIpcConstants::keyCandidateWindow, IsChecked(dialog, control));
      break;
    case IDC_THEME_COMBO: {
      LRESULT selected = SendDlgItemMessageW(dialog, IDC_THEME_COMBO, CB_GETCURSEL, 0, 0);
      const std::vector<ThemeRecord>& themes = ThemeList();
      // No selection (CB_ERR) or an index past the list writes nothing.
      if (selected != CB_ERR && selected >= 0 && static_cast<size_t>(selected) < themes.size())
        WriteThemeIdValue(key, themes[static_cast<size_t>(selected)].id);
      break;
    }
    default:
      break;
  }
}

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    switch (message) {
      case WM_INITDIALOG:
        // HWND_TOPMOST keeps the dialog above other windows, and the two flags make the zero
        // position and size be ignored.
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        InitSettingsDialog(dialog);
        return TRUE;
      case WM_DRAWITEM:
        // Only the preview is drawn, but every WM_DRAWITEM is reported handled.
        if (wParam == IDC_PREVIEW) DrawPreview(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_COMMAND:
        return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
      default:
        return FALSE;
    }
  } catch (...) {
    // No memory for the theme list or a record: the dialog stays usable.
    return FALSE;
  }
}
