// A settings root of its own for one test: a key below HKCU named after the test and the
// process, with major version 1, removed before and after.
#pragma once

#include <string>

#include "app/settings_store.h"

class ScratchSettings {
 public:
  ScratchSettings();
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;
  ~ScratchSettings();

  const std::string& Root() const { return root_; }
  // The window-position key below the root.
  std::string PosKey() const { return root_ + "\\v1\\Inst0"; }

 private:
  std::string root_;
  ScopedSettingsRoot scoped_;
};
