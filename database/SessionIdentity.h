#pragma once

#include <map>
#include <string>

#include "platform/core/Variant.h"
#include "platform/data/Driver.h"

namespace kovra::database {

// The owner of the database, as whom a session works until it names its user.
inline constexpr const char* kOwnerUser = "KOVRA";

// The session's current company, set by KOVRA.PKG_KOVRA.SET_EMPRESA: Null until one is set.
vcl::Variant SessionCompany(const std::map<std::string, vcl::Variant>& sessionState);
void SetSessionCompany(std::map<std::string, vcl::Variant>& sessionState, const vcl::Variant& company);

// The user the session works for: the c_value of its session row USUARIO in upper case, or the owner.
std::string SessionUser(vcl::IDriverConnection& connection);

// The host program the session runs: the n_value of its session row PROGRAMA, Null when there is none.
vcl::Variant SessionProgram(vcl::IDriverConnection& connection);

}  // namespace kovra::database
