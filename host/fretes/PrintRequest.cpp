#include "host/fretes/PrintRequest.h"

#include <stdexcept>

#include "host/CommandLine.h"
#include "platform/core/DateUtils.h"
#include "platform/core/FormatSettings.h"

namespace kovra::host {
namespace {

vcl::TDateTime DateArgument(const std::string& text) {
  const vcl::TFormatSettings settings;  // dd/mm/yyyy
  if (auto date = vcl::TryStrToDate(text, settings)) return *date;
  throw std::invalid_argument("not a date (dd/mm/yyyy): " + text);
}

std::string Statuses(const std::string& letters) {
  if (letters.empty() || letters.find_first_not_of("PIC") != std::string::npos)
    throw std::invalid_argument("statuses are one or more of P, I and C: " + letters);
  return letters;
}

}  // namespace

TPrintRequest ParsePrintRequest(const std::vector<std::string>& args) {
  TPrintRequest request;
  request.From = vcl::EncodeDate(1900, 1, 1);
  request.To = vcl::EncodeDate(9999, 12, 31);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--layout") {
      const std::string& layout = value();
      if (layout == "tolvesk") request.Layout = TPrintLayout::Tolvesk;
      else if (layout == "quindara") request.Layout = TPrintLayout::Quindara;
      else throw std::invalid_argument("unknown layout " + layout);
    } else if (arg == "--output") {
      const std::string& output = value();
      if (output == "placements") request.Output = TPrintOutput::Placements;
      else if (output == "grid") request.Output = TPrintOutput::Grid;
      else if (output == "preview") request.Output = TPrintOutput::Preview;
      else if (output == "escp") {
        request.Output = TPrintOutput::EscP;
        request.File = value();
      } else {
        throw std::invalid_argument("unknown output " + output);
      }
    } else if (arg == "--company") {
      request.Company = WholeNumberArgument(value(), "company");
    } else if (arg == "--from") {
      request.From = DateArgument(value());
    } else if (arg == "--to") {
      request.To = DateArgument(value());
    } else if (arg == "--status") {
      request.Statuses = Statuses(value());
    } else if (arg.starts_with("-")) {
      throw std::invalid_argument("unknown option " + arg);
    } else {
      request.Numbers.push_back(WholeNumberArgument(arg, "document number"));
    }
  }
  return request;
}

}  // namespace kovra::host
