/*
 * Reads servicos.conf into a TConfiguracaoServicos that starts from its defaults.
 * LeConfiguracaoServicos trims each line, skips blank lines and comments, splits the rest at the
 * first '=', and hands the trimmed name and value to Aplica. Aplica splits the name at its first
 * space into a kind and a subject: a NAMESPACE subject is mapped by NamespaceDe to a member of the
 * struct, and an ADDRESS subject must match a port type from PortTypes. A line that Aplica does
 * not accept, or a value it rejects, raises through Recusa with the file's path in the message.
 */
#include "services/soap/ConfiguracaoServicos.h"

#include <fstream>
#include <system_error>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "services/soap/UnidadesServicos.h"
#include "session/InstallationSettings.h"

namespace kovra::services {

namespace {

// Every refusal carries the file's path, so the host's message shows which file to correct.
[[noreturn]] void Recusa(const std::filesystem::path& file, const std::string& reason) {
  throw vcl::Exception("Configuração dos serviços " + file.string() + ": " + reason);
}

// Returns the member to write rather than a value, so Aplica needs one assignment for all six
// parties; nullptr for an unknown party makes Aplica return false, and the line is refused as
// unknown.
std::string* NamespaceDe(TConfiguracaoServicos& configuracao, const std::string& party) {
  if (vcl::SameText(party, "TMS")) return &configuracao.NamespaceTMS;
  if (vcl::SameText(party, "RAVEX")) return &configuracao.NamespaceRavex;
  if (vcl::SameText(party, "PAMCARD")) return &configuracao.NamespacePamCard;
  if (vcl::SameText(party, "INVOICECARE")) return &configuracao.NamespaceInvoiceCare;
  if (vcl::SameText(party, "SAFETRACE")) return &configuracao.NamespaceSafeTrace;
  if (vcl::SameText(party, "VISILOG")) return &configuracao.NamespaceVisilog;
  return nullptr;
}

// The port type as the contract writes it, or empty.
std::string PortTypeChamado(const std::string& name) {
  // Returns the contract's own spelling, so the map key is the one Endereco is later asked for: if
  // PortTypes lists ICargas, "ADDRESS icargas=..." is stored under "ICargas".
  for (const std::string& portType : PortTypes())
    if (vcl::SameText(portType, name)) return portType;
  return {};
}

// Applies one name=value line; false when the line is none of the settings.
bool Aplica(TConfiguracaoServicos& configuracao, const std::string& name, const std::string& value,
            const std::filesystem::path& file, int number) {
  const std::string lugar = "a linha " + std::to_string(number);
  // Only the first space splits; "NAMESPACE TMS" gives kind "NAMESPACE" and subject "TMS", while a
  // name without a space, such as "TMS", is not a setting.
  const auto space = name.find(' ');
  if (space == std::string::npos) return false;
  const std::string kind = name.substr(0, space);
  const std::string subject = vcl::Trim(name.substr(space + 1));
  if (vcl::SameText(kind, "NAMESPACE")) {
    std::string* setting = NamespaceDe(configuracao, subject);
    if (!setting) return false;
    // An empty namespace is refused, while an empty address is accepted below and stored as empty.
    if (value.empty()) Recusa(file, lugar + " deixa vazio o namespace de " + subject + ".");
    *setting = value;
    return true;
  }
  if (vcl::SameText(kind, "ADDRESS")) {
    const std::string portType = PortTypeChamado(subject);
    if (portType.empty()) Recusa(file, lugar + " dá o endereço de " + subject + ", que nenhum contrato tem.");
    // A later line for the same port type overwrites an earlier one.
    configuracao.Enderecos[portType] = value;
    return true;
  }
  return false;
}

}  // namespace

// The lookup is exact and case-sensitive, so a caller passes the port type as the contract writes
// it.
std::string TConfiguracaoServicos::Endereco(const std::string& portType) const {
  const auto found = Enderecos.find(portType);
  return found == Enderecos.end() ? std::string() : found->second;
}

std::filesystem::path CaminhoConfiguracaoServicos() {
  return InstallationSettingsPath().parent_path() / "servicos.conf";
}

TConfiguracaoServicos LeConfiguracaoServicos(const std::filesystem::path& file) {
  TConfiguracaoServicos configuracao;
  std::error_code error;
  // A missing file gives the defaults; when existence cannot be determined, the error is set and
  // the open below is tried, which raises if it fails.
  if (!std::filesystem::exists(file, error) && !error) return configuracao;
  std::ifstream in(file);
  if (!in) Recusa(file, "o arquivo não pode ser lido.");
  std::string line;
  // The number counts every line, skipped ones included, so it matches the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = vcl::Trim(line);
    if (text.empty() || text.front() == '#' || text.front() == ';') continue;
    const auto equals = text.find('=');
    // Only the first '=' splits, so a value such as an address with a query string may itself
    // contain '='.
    if (equals == std::string::npos ||
        !Aplica(configuracao, vcl::Trim(text.substr(0, equals)), vcl::Trim(text.substr(equals + 1)), file, number))
      Recusa(file, "a linha " + std::to_string(number) + " não é uma configuração conhecida: " + text);
  }
  // The end of the file also stops getline, so only bad(), a real read error, is refused here.
  if (in.bad()) Recusa(file, "o arquivo não pode ser lido.");
  return configuracao;
}

}  // namespace kovra::services
