#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/Database.h"
#include "platform/ui/Localizer.h"
#include "platform/ui/Translation.h"
#include "session/DataModule.h"

namespace kovra {

// The module's shared data module: the one database component every query of the module runs on ("Data_Base"),
// the language dispatcher of the module's translated forms and the localizer of the control pack's own texts.
class TDataModule_Library : public vcl::TDataModule {
 public:
  // programFolder is the folder of the host's executable, where the localizer's file is looked for.
  TDataModule_Library(vcl::TComponent* AOwner, std::filesystem::path programFolder);
  ~TDataModule_Library() override;
  std::string ClassName() const override { return "TDataModule_Library"; }

  vcl::TsiLangDispatcher* siLangDispatcher_Main;
  std::unique_ptr<vcl::TDatabase> Database1;
  vcl::TcxLocalizer* cxLocalizer;

  void DataModuleCreate(vcl::TComponent* Sender);
  // Prepares a connection of the module's own: the role, the session's conventions, the default company.
  void Database1AfterConnect(vcl::TDatabase& Sender);
  // Makes codigo_empresa the current company of the database session.
  void SetEmpresa(double codigo_empresa);

 private:
  std::filesystem::path programFolder_;
};

// The folder of the running program (the host's executable).
std::filesystem::path HostProgramFolder();

}  // namespace kovra
