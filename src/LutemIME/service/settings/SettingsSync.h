#pragma once

#include <cstdint>

// The process-wide settings and the settings server: the load at every
// activation, the refresh from the language bar, and the menu's setters.
// All run on UI threads and never fail outward: without a server the load
// keeps the defaults, the refresh changes nothing and a setter keeps its
// value in memory only.

// Resets every setting to its default, then applies the server's "LOAD_ALL".
void LoadSettings();
// Applies the server's "LOAD_ALL" over the current values ("SaveCandidates"
// excepted); no defaults.
void RefreshSettingsFromServer();
// The refresh of a language-bar icon request. The bar asks for the icon at
// every focus and every switch of the keyboard, and a server that stopped
// answering would hold the UI thread for the reply's whole time-out each
// time: once a "LOAD_ALL" has failed after waiting, these refreshes are
// skipped until a load or refresh with the full wait (an activation, a
// click on the button, a menu choice) finds the server answering again.
void RefreshSettingsForIcon();

void SetSmartCorrection(uint32_t value);
void SetCandidateWindow(uint32_t value);
void SetCurrentLayout(int32_t value);
void SetCurrentEncoding(int32_t value);
