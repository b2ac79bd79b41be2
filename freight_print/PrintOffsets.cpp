/*
 * Keeps each layout's print offsets per printer port in a tab-separated text file and gives them
 * to the print component. Text writes the map as one line per key under a comment header, and
 * Parse reads that same form back, rejecting the whole file if any line does not match. Set and
 * Parse apply the same name and range checks, so whatever Text writes parses again.
 * StorePrintOffset reads the whole file, changes one key and rewrites it, so the other layouts and
 * ports are kept. ApplyKeptPrintOffset looks up the layout on the component's current port at
 * print time.
 */
#include "freight_print/PrintOffsets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/OutputFile.h"

namespace kovra::freight_print {
namespace {

// Written first by Text; Parse skips it because it starts with '#'.
constexpr char kHeader[] = "# Deslocamentos de impressão dos formulários: layout, porta, linhas, colunas, fino (1/60\")\n";

// Splits on every tab: "a\tb" gives two fields, a line without a tab gives one, and a trailing tab
// gives an empty last field.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// Rejects text that stoi cannot read or that overflows int, because both throw and are caught. It
// also rejects text with anything after the digits ("3x" stops with used 1 of 2) and values beyond
// ±limit (100 against 99).
bool ReadNumber(const std::string& text, int limit, int& number) {
  std::size_t used = 0;
  try {
    number = std::stoi(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size() && number >= -limit && number <= limit;
}

// A layout or port must be non-empty and hold no tab or line break, since either would split or
// end its line in Text and fail Parse.
bool Plain(const std::string& name) {
  return !name.empty() && name.find_first_of("\t\r\n") == std::string::npos;
}

}  // namespace

// A missing layout and port pair gives the all-zero TPrintOffset.
TPrintOffset TPrintOffsets::Of(const std::string& layout, const std::string& port) const {
  const auto found = offsets_.find({layout, port});
  return found == offsets_.end() ? TPrintOffset{} : found->second;
}

void TPrintOffsets::Set(const std::string& layout, const std::string& port, TPrintOffset offset) {
  // Checked here so that Text never writes a line that Parse would then refuse.
  if (!Plain(layout) || !Plain(port)) throw EPrintOffsetsError("Layout ou porta inválidos para os deslocamentos");
  offsets_[{layout, port}] = offset;
}

std::string TPrintOffsets::Text() const {
  std::string text = kHeader;
  // The map is ordered by layout and then port, so the file's lines always come out in that order.
  for (const auto& [key, offset] : offsets_) {
    text += key.first + '\t' + key.second + '\t' + std::to_string(offset.Lines) + '\t' +
            std::to_string(offset.Columns) + '\t' + std::to_string(offset.Fine) + '\n';
  }
  return text;
}

TPrintOffsets TPrintOffsets::Parse(const std::string& text, const std::filesystem::path& file) {
  TPrintOffsets offsets;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Counts comment and blank lines too, so the error names the line as it stands in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = Fields(line);
    TPrintOffset offset;
    const bool valid = fields.size() == 5 && Plain(fields[0]) && Plain(fields[1]) &&
                       ReadNumber(fields[2], kMaxOffsetLines, offset.Lines) &&
                       ReadNumber(fields[3], kMaxOffsetColumns, offset.Columns) &&
                       ReadNumber(fields[4], kMaxOffsetFine, offset.Fine);
    if (!valid) {
      throw EPrintOffsetsError("O arquivo de deslocamentos de impressão " + file.string() + " está corrompido (linha " +
                               std::to_string(number) + "). Corrija-o ou apague-o e alinhe o formulário de novo.");
    }
    // When a layout and port pair appears twice, the later line wins.
    offsets.offsets_[{fields[0], fields[1]}] = offset;
  }
  return offsets;
}

std::filesystem::path PrintOffsetsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset. Without either variable the folder is the current
  // directory.
  const std::filesystem::path folder = config && *config ? std::filesystem::path(config)
                                       : home && *home   ? std::filesystem::path(home) / ".config"
                                                         : std::filesystem::current_path();
  return folder / "kovra" / "deslocamentos-impressao.txt";
}

TPrintOffsets ReadPrintOffsets(const std::filesystem::path& file) {
  std::error_code error;
  // Only a file that surely does not exist gives no offsets. When the existence check itself
  // fails, reading goes ahead, and the open or read error is raised.
  if (!std::filesystem::exists(file, error) && !error) return {};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    throw EPrintOffsetsError("Não foi possível ler o arquivo de deslocamentos de impressão " + file.string() + ".");
  }
  return TPrintOffsets::Parse(text.str(), file);
}

void StorePrintOffset(const std::filesystem::path& file, const std::string& layout, const std::string& port,
                      TPrintOffset offset) {
  // Reads before writing so the other keys survive; a file that cannot be parsed throws here,
  // before anything is written.
  TPrintOffsets offsets = ReadPrintOffsets(file);
  offsets.Set(layout, port, offset);
  try {
    std::error_code ignored;
    // A folder that cannot be created is left to WriteOutputFile to report.
    std::filesystem::create_directories(file.parent_path(), ignored);
    vcl::WriteOutputFile(file, offsets.Text());
  } catch (const vcl::EOutputFileError& e) {
    throw EPrintOffsetsError("Não foi possível gravar os deslocamentos de impressão; os anteriores continuam valendo. " +
                             e.Message());
  }
}

void ApplyPrintOffset(vcl::TRDprint& report, TPrintOffset offset) {
  report.DeslocamentoLinhas = offset.Lines;
  report.DeslocamentoColunas = offset.Columns;
  report.DeslocamentoFino = offset.Fine;
}

// The lookup uses the component's current port, so the same layout keeps separate offsets for each
// port.
void ApplyKeptPrintOffset(vcl::TRDprint& report, const std::string& layout) {
  ApplyPrintOffset(report, ReadPrintOffsets(PrintOffsetsFile()).Of(layout, report.PortaComunicacao));
}

}  // namespace kovra::freight_print
