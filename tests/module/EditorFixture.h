#pragma once

#include <string>
#include <vector>

#include "commission/ComissaoDataSet.h"
#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/RoutineFixture.h"

namespace kovra::test {

// The commission type editor over the type list, with a scripted user. A test fills its database first and then
// calls OpenEditor.
class EditorFixture : public RoutineFixture {
 protected:
  EditorFixture() : script_(&vcl::TScriptedWindowSystem::Install()) {}
  ~EditorFixture() override {
    delete editor_;
    vcl::SetWindowSystem(nullptr);
  }

  void OpenEditor() {
    commission::PreparaDataSet(list_, update_, commission::TipoComissao());
    list_.Open();
    fonte_.SetDataSet(&list_);
    editor_ = new commission::TF_Tipo_Comissao_Detalhe(&application_, &fonte_);
  }

  // The errors the application reports from here on, instead of showing them.
  void CollectErrors() {
    application_.OnException = [this](vcl::TComponent*, const vcl::Exception& e) { errors_.push_back(e.Message()); };
  }

  vcl::TQuery list_;
  vcl::TUpdateSQL update_;
  vcl::TDataSource fonte_;
  vcl::TApplication application_;
  vcl::TScriptedWindowSystem* script_;
  commission::TF_Tipo_Comissao_Detalhe* editor_ = nullptr;
  std::vector<std::string> errors_;
};

}  // namespace kovra::test
