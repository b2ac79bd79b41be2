/*
 * Runs the align command. It parses the arguments, settles which offsets to use for the chosen
 * layout on the print component's port, and prints that layout's alignment page. Argument errors
 * become a usage error before anything is opened, and any later exception, including a settings
 * file that cannot be read or written, is reported as a failure. New offsets from the command line
 * are asked about on standard input and stored only on a yes. The page is then printed with the
 * offsets that were stored or, on a no, with the ones kept before.
 */
#include "host/AlignCommand.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "freight_print/AlignmentPage.h"
#include "freight_print/PrintOffsets.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "host/Screen.h"
#include "host/fretes/EscPFile.h"
#include "host/fretes/FretesCommand.h"

namespace kovra::host {
namespace {

// An offset field left empty means the stored value is kept.
struct TAlignRequest {
  std::string Layout;
  std::optional<std::string> EscPFile;
  bool Preview = false;
  std::optional<int> Lines;
  std::optional<int> Columns;
  std::optional<int> Fine;
};

// Fails for an empty text, unreadable or overflowing text, trailing characters or a value beyond
// ±limit. For example, "100" fails against 99 and "12a" fails because only 2 of 3 characters are
// used.
int OffsetArgument(const std::string& text, const std::string& what, int limit) {
  std::size_t used = 0;
  int number = 0;
  try {
    number = std::stoi(text, &used);
  } catch (const std::exception&) {
    // Forces the failure below, since used can no longer equal a non-empty text's size.
    used = 0;
  }
  if (used != text.size() || text.empty() || number < -limit || number > limit)
    throw std::invalid_argument("not a number of " + what + " from -" + std::to_string(limit) + " to " +
                                std::to_string(limit) + ": " + text);
  return number;
}

TAlignRequest ParseAlignRequest(const std::vector<std::string>& args) {
  TAlignRequest request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Moves i past the value it returns, so a value is never read as an option; a flag in last
    // place has no value and fails.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
      return args[++i];
    };
    if (args[i] == "--layout") {
      request.Layout = value();
      if (request.Layout != "tolvesk" && request.Layout != "quindara")
        throw std::invalid_argument("unknown layout " + request.Layout);
    } else if (args[i] == "--output") {
      const std::string& output = value();
      // "escp" consumes a second value, the file name, so "--output escp FILE" takes two
      // arguments.
      if (output == "preview") request.Preview = true;
      else if (output == "escp") request.EscPFile = value();
      else throw std::invalid_argument("unknown output " + output);
    } else if (args[i] == "--lines") {
      request.Lines = OffsetArgument(value(), "lines", freight_print::kMaxOffsetLines);
    } else if (args[i] == "--columns") {
      request.Columns = OffsetArgument(value(), "columns", freight_print::kMaxOffsetColumns);
    } else if (args[i] == "--fine") {
      request.Fine = OffsetArgument(value(), "sixtieths of an inch", freight_print::kMaxOffsetFine);
    } else {
      throw std::invalid_argument("unknown argument " + args[i]);
    }
  }
  // Checked after the loop, so --layout may come anywhere; a repeated option keeps its last value.
  if (request.Layout.empty()) throw std::invalid_argument("--layout tolvesk|quindara is required");
  return request;
}

// Asks on standard input; only "s" (or "sim") keeps the new offsets.
bool Confirmed(const std::string& question, std::ostream& out) {
  // The default is No, and an empty answer or end of input leaves the offsets unchanged.
  out << question << " [s/N] " << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  return answer == "s" || answer == "S" || answer == "sim" || answer == "Sim";
}

freight_print::TPrintOffset ChosenOffset(const TAlignRequest& request, const std::string& port, std::ostream& out) {
  const std::filesystem::path file = freight_print::PrintOffsetsFile();
  // Read before anything is asked, so a corrupt settings file fails the command even when no new
  // offsets are given.
  freight_print::TPrintOffset offset = freight_print::ReadPrintOffsets(file).Of(request.Layout, port);
  // With no new value given, the stored offset is used without a question.
  if (!request.Lines && !request.Columns && !request.Fine) return offset;
  freight_print::TPrintOffset wanted = offset;
  // Only the given values replace stored ones. For example, stored {2, -1, 0} with --fine 5 gives
  // {2, -1, 5}.
  wanted.Lines = request.Lines.value_or(offset.Lines);
  wanted.Columns = request.Columns.value_or(offset.Columns);
  wanted.Fine = request.Fine.value_or(offset.Fine);
  const std::string question = "Gravar os deslocamentos do layout " + request.Layout + " na porta " + port +
                               ": linhas " + std::to_string(wanted.Lines) + ", colunas " +
                               std::to_string(wanted.Columns) + ", fino " + std::to_string(wanted.Fine) + "/60\"?";
  if (!Confirmed(question, out)) {
    out << "Deslocamentos não gravados.\n";
    // Declining still prints the page, with the stored offsets.
    return offset;
  }
  // A failed write throws EPrintOffsetsError, which AlignCommand reports as a failure before any
  // page is printed.
  freight_print::StorePrintOffset(file, request.Layout, port, wanted);
  out << "Deslocamentos gravados em " << file.string() << ".\n";
  return wanted;
}

}  // namespace

int AlignCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  TAlignRequest request;
  try {
    // Parsing comes first, so a bad argument is reported before any form or screen is opened.
    request = ParseAlignRequest(commandLine.Arguments);
  } catch (const std::invalid_argument& e) {
    err << "kovra-host align: " << e.what() << '\n';
    return kUsageError;
  }
  try {
    std::unique_ptr<TScreen> screen;
    // The screen opens only for the preview and stays open, held by this scope, until the form run
    // ends.
    if (request.Preview) screen = OpenScreen(LanguageNumber(commandLine.Options));
    RunOnFretesForm(commandLine.Options, [&](THostSession&, THostFretesForm& form) {
      vcl::TRDprint& report = *form.RDprint1;
      // The offset is applied before the page is printed, so the page shows the offsets just
      // chosen, keyed on the component's own port.
      freight_print::ApplyPrintOffset(report, ChosenOffset(request, report.PortaComunicacao, out));
      report.Titulo = freight_print::AlignmentTitle(request.Layout);
      report.OpcoesPreview.Preview = request.Preview;
      if (request.EscPFile) PrintToEscPFile(report, *request.EscPFile);
      const freight_print::TFreightLayout& layout =
          request.Layout == "tolvesk" ? freight_print::TolveskLayout() : freight_print::QuindaraLayout();
      freight_print::PrintAlignmentPage(report, layout);
    });
  } catch (const std::exception& e) {
    err << "kovra-host align: " << e.what() << '\n';
    return kFailure;
  }
  return kSuccess;
}

}  // namespace kovra::host
