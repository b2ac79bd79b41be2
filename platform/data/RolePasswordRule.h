#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vcl {

// The one rule for the password of a database role, wherever one is taken (recorded in a database, read from the
// installation settings, written into "SET ROLE ... IDENTIFIED BY"): a letter, then letters and digits, 30 at
// most, all ASCII. Such a password stands in the statement as one plain word, as Oracle takes a password that is
// not quoted, so nothing in it can change the statement.
inline constexpr std::size_t kMaxRolePasswordLength = 30;

inline bool IsValidRolePassword(std::string_view password) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const auto letterOrDigit = [&](char c) { return letter(c) || (c >= '0' && c <= '9'); };
  return !password.empty() && password.size() <= kMaxRolePasswordLength && letter(password.front()) &&
         std::all_of(password.begin(), password.end(), letterOrDigit);
}

// The rule as the user reads it.
inline constexpr const char* kRolePasswordRule =
    "a senha do papel KOVRA_USER deve começar por uma letra e ter até 30 letras ou dígitos, sem acentos";

}  // namespace vcl
