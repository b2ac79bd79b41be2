#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kovra::host {

enum class TListingOutput { Pdf, Preview };

struct TListingRequest {
  std::string Sql;
  std::string Title;
  TListingOutput Output = TListingOutput::Preview;
  std::filesystem::path File;  // for Pdf
};

// The arguments of the listing command; raises std::invalid_argument naming what is wrong.
TListingRequest ParseListingRequest(const std::vector<std::string>& args);

}  // namespace kovra::host
