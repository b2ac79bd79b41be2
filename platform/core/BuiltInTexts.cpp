/*
 * Supplies built-in texts for message dialogs, data errors, report progress and grids in one of
 * three languages. Each id has a Portuguese, a Spanish and an English text. MakeTables builds one
 * map per language on first use, and the selected language picks among them. BuiltInText looks an
 * id up first in translations installed with SetBuiltInTranslations, then in the selected default
 * table, and finally returns the id itself.
 */
#include "platform/core/BuiltInTexts.h"

#include <array>

namespace vcl {

namespace {

using TTexts = std::map<std::string, std::string, std::less<>>;

struct TBuiltInText {
  const char* id;
  std::array<const char*, 3> texts;  // Portuguese, Spanish, English
};

// Within each entry, position 0, 1 and 2 serves language 1, 2 and 3 of SetBuiltInLanguage.
constexpr TBuiltInText kTexts[] = {
    {"SMsgDlgWarning", {"Aviso", "Advertencia", "Warning"}},
    {"SMsgDlgError", {"Erro", "Error", "Error"}},
    {"SMsgDlgInformation", {"Informação", "Información", "Information"}},
    {"SMsgDlgConfirm", {"Confirmação", "Confirmación", "Confirm"}},
    {"SMsgDlgYes", {"&Sim", "&Sí", "&Yes"}},
    {"SMsgDlgNo", {"&Não", "&No", "&No"}},
    {"SMsgDlgOK", {"OK", "Aceptar", "OK"}},
    {"SMsgDlgCancel", {"Cancelar", "Cancelar", "Cancel"}},
    {"SMsgDlgAbort", {"&Anular", "&Anular", "&Abort"}},
    {"SMsgDlgRetry", {"&Repetir", "&Reintentar", "&Retry"}},
    {"SMsgDlgIgnore", {"&Ignorar", "&Ignorar", "&Ignore"}},
    {"SCannotFocus",
     {"Não é possível pôr o foco numa janela desabilitada ou invisível",
      "No se puede enfocar una ventana deshabilitada o invisible", "Cannot focus a disabled or invisible window"}},
    {"SNotEditing",
     {"O conjunto de dados não está em edição nem em inclusão",
      "El conjunto de datos no está en modo de edición o inserción", "Dataset not in edit or insert mode"}},
    {"SFieldReadOnly",
     {"O campo '%s' não pode ser alterado", "El campo '%s' no se puede modificar", "Field '%s' cannot be modified"}},
    {"SInvalidDate", {"'%s' não é uma data válida", "'%s' no es una fecha válida", "'%s' is not a valid date"}},
    {"SInvalidDateTime",
     {"'%s' não é uma data e hora válida", "'%s' no es una fecha y hora válida", "'%s' is not a valid date and time"}},
    {"SInvalidFloat",
     {"'%s' não é um número válido", "'%s' no es un número válido", "'%s' is not a valid floating point value"}},
    {"SInvalidInteger",
     {"'%s' não é um número inteiro válido", "'%s' no es un número entero válido", "'%s' is not a valid integer value"}},
    {"SPdfWriteError",
     {"Não foi possível gravar o arquivo PDF %s", "No se pudo grabar el archivo PDF %s", "Cannot write the PDF file %s"}},
    {"SReportPreparing",
     {"Preparando as páginas do relatório", "Preparando las páginas del informe", "Preparing the report's pages"}},
    {"SPdfExporting", {"Gravando o arquivo PDF", "Grabando el archivo PDF", "Writing the PDF file"}},
    {"SReportPrinting", {"Imprimindo o relatório", "Imprimiendo el informe", "Printing the report"}},
    {"SPrintStartError",
     {"Não foi possível iniciar a impressão", "No se pudo iniciar la impresión", "Cannot start printing"}},
    {"SPdfSaved",
     {"O arquivo PDF foi gravado em %s", "El archivo PDF se grabó en %s", "The PDF file was saved to %s"}},
    {"scxGridNoDataInfoText", {"<Nenhum dado para exibir>", "<No hay datos para mostrar>", "<No data to display>"}},
    {"SSelectedRowsNone",
     {"Nenhum registro selecionado", "Ningún registro seleccionado", "No records selected"}},
    {"SSelectedRowsOne", {"1 registro selecionado", "1 registro seleccionado", "1 record selected"}},
    {"SSelectedRows", {"%s registros selecionados", "%s registros seleccionados", "%s records selected"}},
    {"scxGridFooterSum", {"Soma", "Suma", "Sum"}},
    {"scxGridFooterCount", {"Quantidade", "Cantidad", "Count"}},
    {"scxDateEditToday", {"Hoje", "Hoy", "Today"}},
    {"scxDateEditClear", {"Limpar", "Borrar", "Clear"}},
};

// Each id goes into all three tables, so every table has the same keys; emplace keeps the first
// text if an id repeats.
std::array<TTexts, 3> MakeTables() {
  std::array<TTexts, 3> tables;
  for (const TBuiltInText& text : kTexts)
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i].emplace(text.id, text.texts[i]);
  return tables;
}

// Starts at 1, the first column, until SetBuiltInLanguage changes it; one value shared by every
// caller in the process.
int& Language() {
  static int language = 1;
  return language;
}

// Empty until SetBuiltInTranslations installs a map, whose texts then win over the defaults for
// every id it has.
TTexts& Translations() {
  static TTexts translations;
  return translations;
}

}  // namespace

// Built once on first call; SetBuiltInLanguage keeps Language() within 1 to 3, so the index is 0
// to 2.
const TTexts& DefaultBuiltInTexts() {
  static const std::array<TTexts, 3> tables = MakeTables();
  return tables[static_cast<std::size_t>(Language() - 1)];
}

// Any value outside 1 to 3, zero included, falls back to 1.
void SetBuiltInLanguage(int language) { Language() = language >= 1 && language <= 3 ? language : 1; }

int BuiltInLanguage() { return Language(); }

std::string BuiltInText(std::string_view id) {
  const auto& translations = Translations();
  if (auto it = translations.find(id); it != translations.end()) return it->second;
  const auto& defaults = DefaultBuiltInTexts();
  if (auto it = defaults.find(id); it != defaults.end()) return it->second;
  // An unknown id comes back as itself, so a missing text shows its id rather than nothing.
  return std::string(id);
}

std::string BuiltInText(std::string_view id, std::string_view argument) {
  std::string text = BuiltInText(id);
  // Only the first %s is replaced: SFieldReadOnly with Price gives "Field 'Price' cannot be
  // modified" in English, and a text without %s comes back unchanged.
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

// Replaces the whole map; an empty map brings back the defaults for every id.
void SetBuiltInTranslations(TTexts translations) { Translations() = std::move(translations); }

}  // namespace vcl
