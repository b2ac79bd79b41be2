/*
 * Turns raw database error text into a message for the user. TranslateError reads fragment and
 * message pairs from KOVRA.MENSAGEM_ERRO in id order and uses the first fragment found in the raw
 * text, filling in the object the error names. Without a match it falls back to an application
 * error's own text, then to the raw text when it has no ORA- code, then to a generic line.
 * WriteErrorMessages copies the built-in catalogue into that table, so these messages apply only
 * once the table has been written.
 */
#include "database/ErrorMessages.h"

#include <regex>

#include "database/Sql.h"
#include "platform/core/StrUtils.h"

namespace kovra::database {
namespace {

// Placeholder in catalogue messages, replaced by the object name taken from the error.
constexpr std::string_view kObjectMarker = "%OBJETO%";

std::string FirstLine(std::string_view text) {
  const std::string trimmed = vcl::Trim(text);
  // Cuts at the first CR or LF. Text with neither comes back whole, trimmed.
  return trimmed.substr(0, trimmed.find_first_of("\r\n"));
}

// The object a server error names: the text in the first parentheses ("unique constraint (X) violated",
// "cannot insert NULL into (X)"), else the first quoted name ("\"X\": invalid identifier"), without quotes.
std::string ObjectNamed(const std::string& raw) {
  static const std::regex parenthesised(R"(\(([^()\r\n]+)\))");
  static const std::regex quoted("\"([^\"\\r\\n]+)\"");
  std::smatch match;
  std::string object;
  // Parentheses are searched first, even when a quoted name appears earlier in the text. Quotes
  // inside the match are removed, so ("KOVRA"."T"."C") yields KOVRA.T.C. With no match the result
  // is empty.
  if (std::regex_search(raw, match, parenthesised) || std::regex_search(raw, match, quoted)) object = match[1];
  std::erase(object, '"');
  return vcl::Trim(object);
}

// Fills in the object a message names; a line that names an object the error does not give is left out.
std::string WithObject(const std::string& message, const std::string& object) {
  std::string result;
  std::size_t start = 0;
  // Using start <= size keeps a final line even when it is empty. Only the first marker on each
  // line is replaced. With an empty object, "Campo obrigatório não informado.\nCampo: %OBJETO%"
  // returns its first line alone.
  while (start <= message.size()) {
    auto end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    std::string line = message.substr(start, end - start);
    const auto marker = line.find(kObjectMarker);
    if (marker == std::string::npos || !object.empty()) {
      if (marker != std::string::npos) line.replace(marker, kObjectMarker.size(), object);
      if (!result.empty()) result += '\n';
      result += line;
    }
    start = end + 1;
  }
  return result;
}

// The user's text of an application error raised by a server routine ("ORA-20001: text"), without the
// error stack lines that follow it.
std::string ApplicationErrorText(const std::string& raw) {
  // Matches the codes ORA-20000 to ORA-20999, the range server routines use for errors they raise
  // themselves.
  static const std::regex applicationError(R"(ORA-20\d\d\d: ?)");
  std::smatch match;
  if (!std::regex_search(raw, match, applicationError)) return {};
  const std::string rest = match.suffix();
  // Keeps the text after the code up to the next "ORA-". For "ORA-20001: Saldo insuficiente
  // ORA-06512: ..." it returns "Saldo insuficiente". An empty result means no application error
  // was found.
  return vcl::Trim(rest.substr(0, rest.find("ORA-")));
}

}  // namespace

const std::vector<ErrorMessage>& ErrorMessageCatalogue() {
  // Order is lookup priority: WriteErrorMessages numbers the rows in this order, and
  // TranslateError takes the first fragment contained in the raw text.
  static const std::vector<ErrorMessage> catalogue = {
      {"CTB_ONLINE",
       "A contabilização on-line encontrou inconsistências e a operação não foi gravada.\n"
       "Corrija as inconsistências contábeis e tente novamente."},
      {"ORA-00001",
       "Registro já cadastrado.\nJá existe um registro com a mesma chave ou o mesmo código.\nRestrição: %OBJETO%"},
      {"ORA-01400", "Campo obrigatório não informado.\nCampo: %OBJETO%"},
      {"ORA-01407", "Campo obrigatório não pode ficar em branco.\nCampo: %OBJETO%"},
      {"ORA-02291",
       "O código informado não existe no cadastro relacionado.\nVerifique os códigos informados.\nRestrição: %OBJETO%"},
      {"ORA-02292",
       "O registro não pode ser excluído porque existem outros registros ligados a ele.\n"
       "Exclua antes os registros dependentes.\nRestrição: %OBJETO%"},
      {"ORA-02290", "Valor não permitido para o campo.\nRestrição: %OBJETO%"},
      {"ORA-12899", "O valor informado é maior do que o campo permite.\nCampo: %OBJETO%"},
      {"ORA-01403",
       "O registro não foi encontrado: ele foi alterado ou excluído por outro usuário.\n"
       "Atualize a consulta e repita a operação."},
      // The data layer's text when an applied change finds no row, or more than one, to change.
      {"statement changed 0 rows",
       "O registro não foi encontrado: ele foi alterado ou excluído por outro usuário.\n"
       "Atualize a consulta e repita a operação."},
      {"Update failed:",
       "A gravação não foi concluída: mais de um registro corresponde ao registro alterado.\n"
       "Entre em contato com o suporte."},
      {"ORA-00942",
       "Tabela ou visão inexistente no banco de dados.\nEntre em contato com o suporte.\nObjeto: %OBJETO%"},
      {"ORA-00904", "Coluna inexistente no banco de dados.\nEntre em contato com o suporte.\nColuna: %OBJETO%"},
      {"ORA-02289", "Sequência inexistente no banco de dados.\nEntre em contato com o suporte."},
      {"PLS-00201", "Rotina inexistente no banco de dados.\nEntre em contato com o suporte.\nRotina: %OBJETO%"},
      {"ORA-06550", "Rotina inexistente ou inválida no banco de dados.\nEntre em contato com o suporte."},
      {"ORA-01979",
       "A senha do papel de acesso ao banco de dados é inválida.\nVerifique a configuração da instalação."},
      {"ORA-01919", "Papel de acesso inexistente no banco de dados.\nVerifique a configuração da instalação."},
      {"ORA-00054", "O registro está em uso por outro usuário.\nAguarde alguns instantes e tente novamente."},
      {"ORA-01722", "Número inválido.\nVerifique os valores numéricos informados."},
      {"ORA-00900", "Comando SQL inválido.\nEntre em contato com o suporte."},
      {"ORA-00933", "Comando SQL inválido.\nEntre em contato com o suporte."},
  };
  return catalogue;
}

vcl::Variant TranslateError(vcl::IDriverConnection& connection, const std::string& raw) {
  // Blank input yields NULL rather than a message.
  if (vcl::Trim(raw).empty()) return vcl::Variant::Null();

  // Searches the table, not the in-memory catalogue, so rows edited in the database take effect.
  // The query runs on every call.
  auto messages = connection.Prepare("SELECT TRECHO, MENSAGEM FROM KOVRA.MENSAGEM_ERRO ORDER BY ID_MENSAGEM_ERRO");
  messages->Execute();
  while (messages->Fetch()) {
    if (raw.find(messages->Value(0).AsString()) != std::string::npos) {
      return WithObject(messages->Value(1).AsString(), ObjectNamed(raw));
    }
  }

  if (auto text = ApplicationErrorText(raw); !text.empty()) return text;
  // The module's own messages are written for the user already.
  if (raw.find("ORA-") == std::string::npos) return vcl::Trim(raw);
  // A generic sentence followed by the first line of the raw text, so the ORA code stays visible
  // to the user.
  return "Não foi possível concluir a operação no banco de dados.\n" + FirstLine(raw);
}

void WriteErrorMessages(vcl::IDriverConnection& connection) {
  auto insert = connection.Prepare(
      "INSERT INTO KOVRA.MENSAGEM_ERRO (ID_MENSAGEM_ERRO, TRECHO, MENSAGEM) VALUES (:id, :trecho, :mensagem)");
  int id = 0;
  for (const auto& [fragment, message] : ErrorMessageCatalogue()) {
    // Ids are 10, 20, 30 and so on in catalogue order, leaving gaps between rows. The ORDER BY in
    // TranslateError follows this order.
    insert->Bind("id", ++id * 10);
    insert->Bind("trecho", fragment);
    insert->Bind("mensagem", message);
    insert->Execute();
  }
}

}  // namespace kovra::database
