#pragma once

#include <vector>

#include "Platform.h"

// The settings pipe's security descriptor: the rights of a request
// (kSettingsPipeRequestAccess) for the user the server runs as, and the
// right to add instances, which the server needs for its own; nothing for
// anybody else, not even the reading Windows' default for a pipe leaves to
// other users. No right is a generic one, and no group is named: a right
// granted to ALL APPLICATION PACKAGES would be the AppContainers', and
// FILE_CREATE_PIPE_INSTANCE in another's hands would let a program serve
// the input method in the server's place. The pipe gets no label, so it
// counts as medium: the user's own processes below medium (every
// AppContainer's) may not write to it, nor add instances with the user's
// right.
class PipeSecurity {
 public:
  PipeSecurity();
  ~PipeSecurity() = default;
  PipeSecurity(const PipeSecurity&) = delete;
  PipeSecurity& operator=(const PipeSecurity&) = delete;

  // False when the server's own user could not be read.
  bool ok() const { return ok_; }
  LPSECURITY_ATTRIBUTES attributes() { return ok_ ? &attributes_ : nullptr; }

 private:
  bool ok_ = false;
  std::vector<BYTE> user_;
  std::vector<BYTE> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
};
