#include "session/U_Datamodule_Library.h"

#include <functional>
#include <iostream>

#include "platform/core/Exceptions.h"
#include "platform/core/StrToNumber.h"
#include "platform/data/Query.h"
#include "platform/data/RolePasswordRule.h"
#include "session/InstallationSettings.h"
#include "session/ModuleState.h"

namespace kovra {

namespace {

constexpr const char* kLocalizerFile = "traducaodevexpress.ini";

// The driver settings of a connection of the module's own. Server, user and passwords are installation settings
// (InstallationSettings.h) and never appear here.
vcl::TStringList DesignTimeParams() {
  vcl::TStringList params;
  for (const char* line : {"NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8", "LANGDRIVER=BLLT1PT0",
                           "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SCHEMA CACHE TIME=-1",
                           "MAX ROWS=-1", "BATCH COUNT=200", "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=",
                           "ENABLE BCD=FALSE", "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE", "ROWSET SIZE=20",
                           "BLOBS TO CACHE=6144", "BLOB SIZE=8192", "DEFAULT COMPANY=1"})
    params.Add(line);
  return params;
}

// The role password goes into the statement's text, so it must follow the rule of every role password.
std::string CheckedRolePassword(const std::string& password) {
  if (!vcl::IsValidRolePassword(password))
    throw vcl::Exception(std::string("Configuração de instalação do módulo: ") + vcl::kRolePasswordRule + ".");
  return password;
}

void Execute(const std::string& statement, const std::function<void(vcl::TQuery&)>& bind = {}) {
  vcl::TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add(statement);
  if (bind) bind(query);
  query.ExecSQL();
}

}  // namespace

TDataModule_Library::TDataModule_Library(vcl::TComponent* AOwner, std::filesystem::path programFolder)
    : vcl::TDataModule(AOwner), programFolder_(std::move(programFolder)) {
  SetName("DataModule_Library");

  siLangDispatcher_Main = new vcl::TsiLangDispatcher(this);
  siLangDispatcher_Main->SetName("siLangDispatcher_Main");
  siLangDispatcher_Main->SetLangNames({"Portuguese", "Spanish", "English"});
  siLangDispatcher_Main->SetActiveLanguage(vcl::LanguagePortuguese);

  Database1 = std::make_unique<vcl::TDatabase>();
  Database1->SetDatabaseName("Data_Base");
  Database1->SetDriverName("ORACLE");
  Database1->SetParams(DesignTimeParams());
  Database1->SetFormatSettings(&ModuleFormatSettings());
  Database1->AfterConnect = [this](vcl::TDatabase& Sender) { Database1AfterConnect(Sender); };

  cxLocalizer = new vcl::TcxLocalizer(this);
  cxLocalizer->SetName("cxLocalizer");

  OnCreate = [this](vcl::TComponent* Sender) { DataModuleCreate(Sender); };
  DoCreate();
}

TDataModule_Library::~TDataModule_Library() {
  // The queries of the module's forms may still name the database; it goes before the components.
  Database1.reset();
}

// The translation file is optional: one that cannot be used is reported, and the grid pack keeps its own texts
// instead of the whole module failing to start.
void TDataModule_Library::DataModuleCreate(vcl::TComponent* Sender) {
  const std::filesystem::path file = programFolder_ / kLocalizerFile;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  try {
    cxLocalizer->LoadFromFile(file.string());
    cxLocalizer->SetLanguageIndex(1);
    cxLocalizer->SetActive(true);
  } catch (const vcl::Exception& e) {
    std::cerr << "kovra: o arquivo de tradução não foi usado; valem os textos próprios da grade. " << e.Message()
              << '\n';
  }
}

void TDataModule_Library::Database1AfterConnect(vcl::TDatabase& Sender) {
  Execute("SET ROLE KOVRA_USER IDENTIFIED BY " + CheckedRolePassword(ReadInstallationSettings().RolePassword));
  Execute("BEGIN KOVRA.SET_NLS_PARAMETERS; END;");
  const double empresa = vcl::StrToFloatDef(Sender.Params().Values("DEFAULT COMPANY"), 1, Sender.FormatSettings());
  Execute("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;",
          [empresa](vcl::TQuery& query) { query.ParamByName("empresa").SetAsFloat(empresa); });
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  Execute("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;",
          [codigo_empresa](vcl::TQuery& query) { query.ParamByName("empresa").SetAsFloat(codigo_empresa); });
}

std::filesystem::path HostProgramFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace kovra
