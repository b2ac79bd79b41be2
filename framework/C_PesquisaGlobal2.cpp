/*
 * Builds the second search dialog on the shared base with the Pesquisar design, whose operator
 * list starts with "Contendo". Open passes the caller's statement to the base flow with no
 * starting order.
 */
#include "framework/C_PesquisaGlobal2.h"

namespace kovra {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(vcl::TComponent* AOwner)
    : TF_PesquisaGlobalBase(AOwner,
                            {.NomeForm = "F_PesquisaGlobal2",
                             .NomeBotao = "B_Pesquisa",
                             .CaptionBotao = "&Pesquisar",
                             .HintBotao = "",
                             .Operadores = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"},
                             .NomeItemPesquisa = "Pesquisar1",
                             .CaptionItemPesquisa = "&Pesquisar",
                             .NomeItemLocaliza = "Localizar1",
                             .CaptionItemLocaliza = "&Localizar"}) {
  B_Pesquisa = BotaoPesquisa;
  Panel1->SetPopupMenu(PopupMenu2);
  // Enter on the grid confirms the current row through the OK button, as a double-click does.
  DBGrid1->OnKeyDown = [this](vcl::TComponent*, vcl::Word& key, vcl::TShiftState) {
    if (key == vcl::VK_RETURN) B_OK->Click();
  };
  OnShow = [this](vcl::TComponent*) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
  };
  DoCreate();
}

vcl::Variant TF_PesquisaGlobal2::Open(const std::string& sql, int resultField, int defaultField, int defaultOperator,
                                      pgStyle style) {
  // An empty ordering adds no ORDER BY line after the order-by marker, so only a title click adds
  // one.
  return AbrePesquisa(sql, "", resultField, defaultField, defaultOperator, style);
}

}  // namespace kovra
