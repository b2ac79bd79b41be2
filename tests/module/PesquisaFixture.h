#pragma once

#include <tuple>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/module/RoutineFixture.h"

namespace kovra::test {

// Four price tables on Data_Base to search (one with a quote, one in lower case with accents), the scripted window
// system, and a search dialog of the kind given, owned by an application of the test's own.
template <class TDialog>
class PesquisaFixture : public RoutineFixture {
 protected:
  PesquisaFixture() {
    for (auto [number, description] :
         {std::tuple{1, "Varejo"}, {2, "Tabela D'Ávila"}, {3, "Tabela AB Atacado"}, {4, "tabela ação"}})
      database_.Exec(
          "INSERT INTO KOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CANCELADO)"
          " VALUES (:s, :n, :d, 0)",
          {{"s", number}, {"n", number}, {"d", description}});
    script_ = &vcl::TScriptedWindowSystem::Install();
    dialog_ = new TDialog(&application_);
  }
  ~PesquisaFixture() override {
    delete dialog_;
    vcl::SetWindowSystem(nullptr);
  }

  // The numbers of the price tables the grid lists, in its order, from the column given.
  std::vector<int> Listed(int numberColumn = 0) const {
    std::vector<int> numbers;
    for (int row = 1; row <= dialog_->DBGrid1->RowCount(); ++row)
      numbers.push_back(static_cast<int>(dialog_->Query->ValueAt(row, numberColumn).AsInteger()));
    return numbers;
  }

  vcl::TApplication application_;
  vcl::TScriptedWindowSystem* script_ = nullptr;
  TDialog* dialog_ = nullptr;
};

}  // namespace kovra::test
