// Version texts from real files: this test program carries the program's own resources, and
// two fixture files beside it carry version resources of their own.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gui/application.h"
#include "gui/strings.h"
#include "app/version_info.h"

namespace {

std::string Beside(const std::string& file) {
  // No separator is added between the two parts, so the folder has to end with one already.
  return gui::App().ExeFolder() + file;
}

// Fills each field listed in kVersionKeys with "was " plus its key's name, so a test can tell a
// field that was overwritten with an empty text from one that was never touched.
TMyFileInfo Sentinel() {
  TMyFileInfo info;
  for (const VersionKey& key : kVersionKeys) info.*key.field = std::string("was ") + key.name;
  return info;
}

// The resource of this very program, as the platform hands it out.
std::string OwnResource(LPCWSTR type) {
  HRSRC res = FindResourceW(nullptr, MAKEINTRESOURCEW(1), type);
  if (!res) return {};
  HGLOBAL data = LoadResource(nullptr, res);
  // The size is passed explicitly because resource data need not end in a zero byte. The string
  // takes its own copy, and the loaded resource needs no release.
  return std::string(static_cast<const char*>(LockResource(data)), SizeofResource(nullptr, res));
}

}  // namespace

TEST(VersionInfo, TheProgramsOwnFileCarriesItsVersionTexts) {
  TMyFileInfo info = Sentinel();
  ASSERT_TRUE(GetFileInfo(gui::App().ExeName(), info));
  EXPECT_EQ(info.FileVersion, "1.1.1.2174");
  EXPECT_EQ(info.ProductVersion, "1.0");
  EXPECT_EQ(info.ProductName, "Glasswriter");
  EXPECT_FALSE(info.CompanyName.empty());
  EXPECT_FALSE(info.LegalCopyright.empty());
  for (const std::string* empty : {&info.Comments, &info.FileDescription, &info.InternalName,
                                   &info.LegalTrademarks, &info.OriginalFilename})
    EXPECT_EQ(*empty, "");
  EXPECT_EQ(GetMajorVersion(), "1");
}

TEST(VersionInfo, TheFixedPartAndTranslationMatchTheTexts) {
  const std::wstring exe = gui::Widen(gui::App().ExeName());
  // A failed size query returns 0 and so gives an empty buffer, which the next check stops at.
  // Later pointers from VerQueryValueW point into this buffer, so it must outlive them.
  std::vector<std::byte> data(GetFileVersionInfoSizeW(exe.c_str(), nullptr));
  ASSERT_FALSE(data.empty());
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(data.size()), data.data()));
  void* p = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", &p, &len));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(p);
  // Each DWORD packs two version parts, the earlier one in the high word: 1.1 gives 0x00010001,
  // and 1.2174 below gives 0x0001087E.
  EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 1u);
  EXPECT_EQ(fixed->dwFileVersionLS, (1u << 16) | 2174u);
  EXPECT_EQ(fixed->dwProductVersionMS, 1u << 16);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &p, &len));
  // Four bytes are exactly one language and code page pair, and make the DWORD read below valid.
  // Its low word is the language, 0x0409, its high word the code page, 0x04E4 or 1252.
  ASSERT_EQ(len, 4u);
  EXPECT_EQ(*static_cast<const DWORD*>(p), 0x04E40409u);
}

TEST(VersionInfo, TheFirstTranslationNamesTheStringTable) {
  TMyFileInfo info = Sentinel();
  ASSERT_TRUE(GetFileInfo(Beside("version_12.dll"), info));
  EXPECT_EQ(info.FileVersion, "12.0");
  // Two digits show that the whole part before the dot is taken, not just its first character.
  EXPECT_EQ(MajorVersionOf(info.FileVersion), "12");
  // The literal is split because a hex escape takes in every hex digit that follows: the "a" would
  // otherwise become part of \xB1.
  EXPECT_EQ(info.ProductName,
            "Pi\xC3\xB1"
            "ata");
  EXPECT_EQ(info.Comments, "first table");
  // Missing from the first table: empty, although the second table has it.
  EXPECT_EQ(info.CompanyName, "");
  EXPECT_EQ(info.LegalCopyright, "");
}

TEST(VersionInfo, WithoutATranslationTableEveryFieldIsEmpty) {
  TMyFileInfo info = Sentinel();
  // Success is expected even though no text can be found; the sentinel texts must still be
  // replaced by empty ones.
  ASSERT_TRUE(GetFileInfo(Beside("version_untranslated.dll"), info));
  for (const VersionKey& key : kVersionKeys) EXPECT_EQ(info.*key.field, "") << key.name;
}

TEST(VersionInfo, AFileWithoutVersionResourceLeavesTheRecordAsItWas) {
  const std::string text = Beside("version_plain.txt");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // GetFileInfo opens it.
  std::ofstream(gui::Widen(text).c_str()) << "no resources here\n";
  for (const std::string& file : {text, Beside("no such file.exe"), std::string()}) {
    // A fresh record for each name keeps one case from affecting the next.
    TMyFileInfo info = Sentinel();
    EXPECT_FALSE(GetFileInfo(file, info)) << file;
    for (const VersionKey& key : kVersionKeys)
      EXPECT_EQ(info.*key.field, std::string("was ") + key.name) << file;
  }
  DeleteFileW(gui::Widen(text).c_str());
}

TEST(ProgramResources, IconManifestAndTheirEffect) {
  for (int size : {16, 32, 48}) {
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"TRAYICON1", IMAGE_ICON, size, size, 0));
    EXPECT_NE(icon, nullptr) << size;
    // Loaded without LR_SHARED, the icon belongs to the test and must be destroyed here.
    if (icon) DestroyIcon(icon);
  }
  const std::string manifest = OwnResource(RT_MANIFEST);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  // The platform took the manifest: system DPI awareness and version 6 of the common controls.
  EXPECT_TRUE(IsProcessDPIAware());
  ACTCTX_SECTION_KEYED_DATA found{};
  // The structure's size must be set before the call, or the lookup fails whatever the manifest
  // says.
  found.cbSize = sizeof found;
  EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                       L"comctl32.dll", &found));
}
