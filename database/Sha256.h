#pragma once

#include <string>
#include <string_view>

namespace kovra::database {

// The SHA-256 digest of the bytes of `data`, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view data);

}  // namespace kovra::database
