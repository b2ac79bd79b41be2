/*
 * Turns the listing command's arguments into a request by walking them left to right, each flag
 * consuming the value after it, so a repeated flag keeps its last value. Output starts as Preview
 * in the struct, so `outputGiven` tracks whether --output appeared at all.
 */
#include "host/listing/ListingRequest.h"

#include <stdexcept>

namespace kovra::host {

TListingRequest ParseListingRequest(const std::vector<std::string>& args) {
  TListingRequest request;
  bool outputGiven = false;
  // Advances `i` past the value it returns; a flag that is the last argument raises instead.
  auto valueAfter = [&](std::size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--sql") {
      request.Sql = valueAfter(i);
    } else if (args[i] == "--title") {
      request.Title = valueAfter(i);
    } else if (args[i] == "--output") {
      const std::string& kind = valueAfter(i);
      outputGiven = true;
      if (kind == "preview") {
        request.Output = TListingOutput::Preview;
      } else if (kind == "pdf") {
        request.Output = TListingOutput::Pdf;
        // "pdf" takes a second value, the file: "--output pdf out.pdf" moves `i` twice.
        request.File = valueAfter(i);
      } else {
        throw std::invalid_argument("unknown output " + kind + " (pdf FILE or preview)");
      }
    } else {
      throw std::invalid_argument("unknown argument " + args[i]);
    }
  }
  if (request.Sql.empty()) throw std::invalid_argument("--sql \"SELECT ...\" is required");
  if (!outputGiven) throw std::invalid_argument("--output pdf FILE or --output preview is required");
  return request;
}

}  // namespace kovra::host
