#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"

namespace kovra::database {

// Fails the call as the server does when a routine gets a number of arguments it does not take.
void RequireArguments(std::string_view routine, const std::vector<vcl::Variant>& args, std::size_t count);

// An argument read as a number; Null stays Null. Text that is no number fails as the server's conversion does.
vcl::Variant NumberArgument(const vcl::Variant& arg);

}  // namespace kovra::database
