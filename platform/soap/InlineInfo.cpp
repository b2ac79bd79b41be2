#include "platform/soap/InlineInfo.h"

namespace vcl {

// Finds the first [name=" by plain substring search and returns the text up to the next "] after
// it, or nothing when either part is missing.
std::optional<std::string> InlineValue(const std::string& inlineInfo, const std::string& name) {
  const std::string opening = "[" + name + "=\"";
  const std::size_t start = inlineInfo.find(opening);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t valueStart = start + opening.size();
  const std::size_t end = inlineInfo.find("\"]", valueStart);
  if (end == std::string::npos) return std::nullopt;
  return inlineInfo.substr(valueStart, end - valueStart);
}

}  // namespace vcl
