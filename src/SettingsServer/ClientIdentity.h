#pragma once

#include "Platform.h"

// What the server lets the client of a request do, by the client's token: a
// process of medium integrity or above, outside an AppContainer, may ask
// anything; any other, and a client that cannot be identified, may only read
// settings ("LOAD_ALL", "LOAD"), so a sandboxed application can neither
// change a setting, have a program started nor read the learned words.
class ClientIdentity {
 public:
  static ClientIdentity Trusted() { return ClientIdentity(true); }
  static ClientIdentity Untrusted() { return ClientIdentity(false); }
  // The client of a connected instance whose request has been read: the
  // server's thread impersonates it (at the identification level the input
  // method allows), reads its token and reverts at once.
  static ClientIdentity OfPipeClient(HANDLE pipe);

  bool trusted() const { return trusted_; }

 private:
  explicit ClientIdentity(bool trusted) : trusted_(trusted) {}

  bool trusted_;
};
