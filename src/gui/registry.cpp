/*
 * Reads and writes single values through a RegKey that owns one open key handle. Open and Create
 * both go through OpenUserKey, and a failure there yields an empty RegKey on which reads give
 * nothing and writes give false. Callers can therefore chain an open and a read without a check in
 * between.
 */
#include "gui/registry.h"

#include <cwchar>
#include <utility>

#include "gui/strings.h"

namespace gui {

namespace {
// An empty path would name the hive itself: never touch that.
HKEY OpenUserKey(std::string_view path, bool create) {
  if (path.empty()) return nullptr;
  const std::wstring wpath = Widen(path);
  HKEY key = nullptr;
  // Only creation asks for the right to set values; a key from Open can be queried but refuses
  // writes.
  const LONG rc =
      create
          ? RegCreateKeyExW(HKEY_CURRENT_USER, wpath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr)
          : RegOpenKeyExW(HKEY_CURRENT_USER, wpath.c_str(), 0, KEY_QUERY_VALUE, &key);
  return rc == ERROR_SUCCESS ? key : nullptr;
}
}  // namespace

RegKey RegKey::Open(std::string_view path) {
  return RegKey(OpenUserKey(path, false));
}

RegKey RegKey::Create(std::string_view path) {
  return RegKey(OpenUserKey(path, true));
}

// The source is left empty, so the handle is closed once.
RegKey::RegKey(RegKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

RegKey& RegKey::operator=(RegKey&& other) noexcept {
  // Without this test a self-move would close the key and then keep the dead handle.
  if (this != &other) {
    if (key_) RegCloseKey(key_);
    key_ = std::exchange(other.key_, nullptr);
  }
  return *this;
}

RegKey::~RegKey() {
  if (key_) RegCloseKey(key_);
}

std::optional<std::int32_t> RegKey::ReadInteger(std::string_view name) const {
  if (!key_) return std::nullopt;
  DWORD type = REG_NONE;
  DWORD value = 0;
  DWORD size = sizeof(value);
  // A longer value fails with ERROR_MORE_DATA; a shorter one shows in size.
  const LONG rc = RegQueryValueExW(key_, Widen(name).c_str(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(&value), &size);
  if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::string> RegKey::ReadString(std::string_view name) const {
  if (!key_) return std::nullopt;
  const std::wstring wname = Widen(name);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // With no buffer this call only reports type and size.
  LONG rc = RegQueryValueExW(key_, wname.c_str(), nullptr, &type, nullptr, &size);
  // Another program may rewrite the value between asking its size and reading it.
  for (int attempt = 0; attempt < 4 && rc == ERROR_SUCCESS; ++attempt) {
    // Checked again on later rounds, as a rewrite can change the type too.
    if (type != REG_SZ || size % sizeof(wchar_t) != 0) return std::nullopt;
    std::wstring text(size / sizeof(wchar_t), L'\0');
    DWORD got = size;
    rc = RegQueryValueExW(key_, wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                          &got);
    if (rc == ERROR_MORE_DATA) {
      // The failed read left the size now needed in got; the next round allocates that much.
      size = got;
      rc = ERROR_SUCCESS;
      continue;
    }
    if (rc != ERROR_SUCCESS || type != REG_SZ || got % sizeof(wchar_t) != 0) return std::nullopt;
    // The stored data may or may not end in a NUL, so the search is bounded by what was read: "ab"
    // with its NUL is 6 bytes, 3 units, cut to 2.
    text.resize(wcsnlen(text.data(), got / sizeof(wchar_t)));
    return Narrow(text);
  }
  return std::nullopt;
}

bool RegKey::WriteInteger(std::string_view name, std::int32_t value) const {
  if (!key_) return false;
  const DWORD data = static_cast<DWORD>(value);
  return RegSetValueExW(key_, Widen(name).c_str(), 0, REG_DWORD,
                        reinterpret_cast<const BYTE*>(&data), sizeof(data)) == ERROR_SUCCESS;
}

bool RegKey::WriteString(std::string_view name, std::string_view value) const {
  if (!key_) return false;
  const std::wstring text = Widen(value);
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);  // with the terminating NUL
  // The registry takes the size as a DWORD; a longer text is refused, not cut by the cast.
  if (bytes > MAXDWORD) return false;
  return RegSetValueExW(key_, Widen(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(bytes)) == ERROR_SUCCESS;
}

}  // namespace gui
