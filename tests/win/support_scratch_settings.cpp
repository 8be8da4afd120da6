/*
 * Builds a registry path from the running test's name and the process id, clears what lies there
 * and makes it the settings root for the object's lifetime.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "gui/strings.h"
#include "scratch_settings.h"

namespace {

std::string FreshRoot() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string root = "Software\\GlasswriterTests\\";
  root += info ? info->name() : "scratch";
  root += '_';
  root += std::to_string(GetCurrentProcessId());
  RegDeleteTreeW(HKEY_CURRENT_USER, gui::Widen(root).c_str());
  return root;
}

}  // namespace

// root_ is declared before scoped_, so the path is ready when the settings root is built from it.
ScratchSettings::ScratchSettings()
    : root_(FreshRoot()), scoped_(SettingsRoot{root_, [] { return std::string("1"); }}) {}

ScratchSettings::~ScratchSettings() {
  RegDeleteTreeW(HKEY_CURRENT_USER, gui::Widen(root_).c_str());
}
