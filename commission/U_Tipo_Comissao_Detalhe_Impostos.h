#pragma once

#include <string>

#include "framework/C_DetailGrid5.h"
#include "platform/core/Variant.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace kovra::commission {

// The dialog in which one tax of a commission type is entered: the tax type, the income-tax withholding code, the
// commission species the deduction is booked under, and the rate. Its controls are bound to the editor's data
// source of the taxes, so it edits the current row of the editor's tax query in place. Each code box searches with
// its button or F3 and shows the description of its code when left: a tax type or a species that does not exist,
// or a rate outside 0 to 100, keeps the user in the box (and stops a save); an unknown withholding code only keeps
// the description it had.
class TF_Tipo_Comissao_Detalhe_Impostos : public TF_DetailGrid5 {
 public:
  TF_Tipo_Comissao_Detalhe_Impostos(vcl::TComponent* AOwner, vcl::TDataSource* DS_Impostos);
  std::string ClassName() const override { return "TF_Tipo_Comissao_Detalhe_Impostos"; }

  vcl::TDataSource* DS_Impostos = nullptr;

  vcl::TLabel* Label_Imposto = nullptr;
  vcl::TDBEdit* DBEdit1 = nullptr;
  vcl::TSpeedButton* b_linha = nullptr;
  vcl::TDBText* DBText_Imposto = nullptr;
  vcl::TLabel* Label_Retencao = nullptr;
  vcl::TDBEdit* DBEdit3 = nullptr;
  vcl::TSpeedButton* b_tiporetencao = nullptr;
  vcl::TDBText* DBText_Retencao = nullptr;
  vcl::TLabel* Label_Especie = nullptr;
  vcl::TDBEdit* DBEdit2 = nullptr;
  vcl::TSpeedButton* SpeedButton1 = nullptr;
  vcl::TDBText* DBText_Especie = nullptr;
  vcl::TLabel* Label_Aliquota = nullptr;
  vcl::TDBEdit* DBEdit5 = nullptr;
  vcl::TLabel* Label_Percentual = nullptr;

 private:
  vcl::TField& Campo(const std::string& nome) const;
  void Escreve(const std::string& campo, const vcl::Variant& valor);
  // Shows the refusal, clears the fields given, puts the focus back in the box and stops with the silent abort.
  [[noreturn]] void Recusa(const std::string& mensagem, vcl::TMsgDlgType tipo, vcl::TDBEdit* caixa,
                           std::initializer_list<const char*> limpar);

  void PesquisaTipoImposto();
  void PesquisaRetencao();
  void PesquisaEspecie();
  void DBEdit1Exit();
  void DBEdit2Exit();
  void DBEdit3Exit();
  void DBEdit5Exit();
};

}  // namespace kovra::commission
