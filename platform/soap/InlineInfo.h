#pragma once

#include <optional>
#include <string>

namespace vcl {

// The value of one entry of a registration's inline information, written as [Name="value"] pairs, for example
// [ReturnName="AdicionarCargaResult"] or [ArrayItemName="fields"]; nothing when the entry is absent. Names compare
// exactly, as the registering code writes them.
std::optional<std::string> InlineValue(const std::string& inlineInfo, const std::string& name);

}  // namespace vcl
