// Typed access to keys below HKEY_CURRENT_USER. Names and texts are UTF-8; a value of another
// type or size, or any registry error, reads as "nothing" so callers fall back to defaults.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gui {

class RegKey {
 public:
  // An existing key, for reading. Never creates anything.
  static RegKey Open(std::string_view path);
  // The key, created with its parents when missing, for reading and writing.
  static RegKey Create(std::string_view path);

  RegKey() = default;
  RegKey(RegKey&& other) noexcept;
  RegKey& operator=(RegKey&& other) noexcept;
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  ~RegKey();

  explicit operator bool() const { return key_ != nullptr; }

  // A double word of exactly four bytes.
  std::optional<std::int32_t> ReadInteger(std::string_view name) const;
  // A plain string (REG_SZ), up to its first NUL.
  std::optional<std::string> ReadString(std::string_view name) const;

  bool WriteInteger(std::string_view name, std::int32_t value) const;
  bool WriteString(std::string_view name, std::string_view value) const;

 private:
  explicit RegKey(HKEY key) : key_(key) {}
  HKEY key_ = nullptr;
};

}  // namespace gui
