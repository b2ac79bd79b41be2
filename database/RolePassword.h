#pragma once

#include <string>

#include "platform/data/Driver.h"

namespace kovra::database {

// The one role that the database knows, enabled with its password.
inline constexpr const char* kRoleName = "KOVRA_USER";

// True when `password` is the one recorded for the role by SetRolePassword; false when it is not or when no
// password was ever recorded.
bool RolePasswordMatches(vcl::IDriverConnection& connection, const std::string& password);

}  // namespace kovra::database
