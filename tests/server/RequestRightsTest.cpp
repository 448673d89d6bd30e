#include <gtest/gtest.h>

#include <string>

#include "ClientIdentity.h"
#include "SettingsProgramLauncher.h"
#include "SettingsRequestHandler.h"
#include "SettingsStore.h"
#include "SettingsTestRoot.h"
#include "UserDictionaryStore.h"

namespace {

const std::u16string kDenied = u"Error: Access denied.";

// A client the server does not trust (below medium integrity, in an
// AppContainer, or not identified) reads settings and may do nothing else:
// no setting changes, no program starts, no learned word comes back.
TEST(RequestRightsTest, UntrustedClientsOnlyReadSettings) {
  SettingsTestRoot root;
  SettingsStore settings;
  UserDictionaryStore dictionary;
  ASSERT_TRUE(settings.Open() && dictionary.Open());
  SettingsProgramLauncher launcher(u"C:\\no such folder\\LutemSettings.exe");
  SettingsRequestHandler handler(settings, dictionary, launcher);
  const ClientIdentity trusted = ClientIdentity::Trusted();
  const ClientIdentity untrusted = ClientIdentity::Untrusted();
  ASSERT_EQ(handler.HandleText(u"SAVE_USER_DICT ami:x", trusted), u"OK");
  const std::u16string settingsBefore = handler.HandleText(u"LOAD_ALL", trusted);

  struct Case {
    std::u16string request;
    std::u16string untrustedReply;  // empty: the trusted client's
  } cases[] = {
      {u"LOAD_ALL", u""},
      {u"LOAD ThemeID", u""},
      {u"LOAD rootDir", u""},
      {u"LOAD NoSuchKey", u""},
      {u"SAVE rootDir C:\\Users\\Public", kDenied},
      {u"SAVE CurrentLayout 3", kDenied},
      {u"SETTINGS", kDenied},
      {u"ABOUT", kDenied},
      {u"LOAD_USER_DICT", kDenied},
      {u"SAVE_USER_DICT ami:y", kDenied},
      {u"FLUSH_USER_DICT", kDenied},
      {u"LOAD_ALL ", kDenied},
      {u"LOADThemeID", kDenied},
      {u"NO SUCH REQUEST", kDenied},
  };
  for (const Case& c : cases) {
    std::u16string reply = handler.HandleText(c.request, untrusted);
    if (c.untrustedReply.empty())
      EXPECT_EQ(reply, handler.HandleText(c.request, trusted));
    else
      EXPECT_EQ(reply, c.untrustedReply);
  }
  EXPECT_EQ(handler.HandleText(u"LOAD_ALL", trusted), settingsBefore);
  EXPECT_EQ(handler.HandleText(u"LOAD_USER_DICT", trusted), u"ami:x");
  // The trusted client is refused nothing of it.
  EXPECT_EQ(handler.HandleText(u"SETTINGS", trusted), u"Error: Could not start the settings program.");
  EXPECT_EQ(handler.HandleText(u"SAVE CurrentLayout 3", trusted), u"OK");
  dictionary.Flush();
}

}  // namespace
