/*
 * Builds the fifth search dialog on the Localizar design. After every open of the query, any grid
 * column named ROWID in any case is hidden, and the column list loses its ROWID entry. Open turns
 * an optional column into an ORDER BY line and records in Tag whether the search panel is in use;
 * on show, that decides whether the text or the grid gets focus.
 */
#include "framework/C_PesquisaGlobal5.h"

#include <algorithm>

#include "platform/core/StrUtils.h"

namespace kovra {
namespace {

constexpr const char* kRowid = "ROWID";

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(vcl::TComponent* AOwner)
    : TF_PesquisaGlobalBase(AOwner, DesenhoLocalizar("F_PesquisaGlobal5")) {
  B_Localiza = PreparaLocalizar();
  // Runs after each open, including every search and title click, so ROWID is hidden again each
  // time.
  Query->AfterOpen = [this](vcl::TDataSet&) { EscondeRowid(); };
  OnShow = [this](vcl::TComponent*) {
    if (Tag() == 1) {
      Word_Search->SetFocus();
      Word_Search->SelectAll();
    } else {
      DBGrid1->SetFocus();
    }
  };
  DoCreate();
}

vcl::Variant TF_PesquisaGlobal5::Open(const std::string& sql, int resultField, int defaultField, int defaultOperator,
                                      pgStyle style, const std::string& orderField) {
  const std::string campoOrdem = vcl::Trim(orderField);
  // The column is trimmed and quoted: " codigo " gives ORDER BY "codigo".
  const std::string ordenacao = campoOrdem.empty() ? std::string() : "ORDER BY " + NomeColunaSQL(campoOrdem);
  // Tag 1 means word search; OnShow reads it.
  SetTag(style == pgStyle::pgWordSearch ? 1 : 0);
  return AbrePesquisa(sql, ordenacao, resultField, defaultField, defaultOperator, style);
}

void TF_PesquisaGlobal5::PreencheCampos(int defaultField) {
  TF_PesquisaGlobalBase::PreencheCampos(defaultField);
  const int rowid = ComboBox1->Items().IndexOf(kRowid);
  if (rowid < 0) return;
  // The column chosen by number keeps its choice once ROWID is gone; a choice of ROWID itself passes to the
  // column that takes its place.
  int escolhido = ComboBox1->ItemIndex();
  if (escolhido > rowid) --escolhido;
  ComboBox1->SetItemIndex(-1);
  ComboBox1->Items().Delete(rowid);
  // With items ROWID, A, B and entry 2 (B) chosen, the index drops to 1 and still names B. With A,
  // B, ROWID and ROWID chosen, min moves the index from 2 to 1, which is B. No choice (-1) stays
  // -1.
  ComboBox1->SetItemIndex(std::min(escolhido, ComboBox1->Items().Count() - 1));
}

void TF_PesquisaGlobal5::AposPesquisa() { ConfirmaLinhaUnica(); }

void TF_PesquisaGlobal5::EscondeRowid() {
  // Names are upper-cased before comparing, so "rowid" is hidden too.
  for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
    if (vcl::UpperCase(DBGrid1->Columns(i).FieldName()) == kRowid) DBGrid1->Columns(i).SetVisible(false);
}

}  // namespace kovra
