/*
 * Builds the variable commission pages of the editor: two lists over the same band dataset,
 * Var_Volume and Volume, which differ in the calculation base their dialog offers, and a grid of
 * indicators. Volume's actions are wrapped so its Modifica and Exclui buttons follow whether a
 * band exists, after each action and each open of the dataset. Showing an indicator's details
 * saves the header, has a server procedure create the award bands in a transaction of its own,
 * reopens the band query, opens the dialog for a new row, and then rereads the indicators,
 * returning to the one that was current.
 */
#include "commission/ListasVariaveis.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commission/ListaRegra.h"
#include "commission/RegrasCampos.h"
#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "commission/U_Tipo_Comissao_Detalhe_VarIndicador.h"
#include "commission/U_Tipo_Comissao_Detalhe_VarVolume.h"
#include "framework/C_PesquisaGlobalBase.h"
#include "framework/NovoControle.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace kovra::commission {
namespace {

constexpr const char* kChaveFaixa = "ID_COMISSAO_VARIAVEL_VOLUME";
// Background of the current row in the indicators grid, drawn with white text.
constexpr vcl::TColor kFundoIndicadorAtual = 6956042;
// What the volume dialog offers: weight or value sold, or only the quantity sold.
constexpr int kBasePesoOuValor = 0;
constexpr int kBaseQuantidade = 1;

// Shared by both band lists; MontaListasVolume copies it to add the hidden key column to the
// Volume list only.
const std::vector<TColunaLista>& ColunasVolume() {
  static const std::vector<TColunaLista> colunas{{"META_VENDA_DESCRICAO", "Indicador Comercial", 140},
                                                 {"FAIXA_INICIAL", "Faixa Inicial", 85},
                                                 {"FAIXA_FINAL", "Faixa Final", 85},
                                                 {"ALIQUOTA", "% Comissão", 80},
                                                 {"BASE_CALCULO_DESCRICAO", "Base Cálculo", 140}};
  return colunas;
}

// The unique_ptr destroys the dialog when the calling action returns.
std::unique_ptr<TF_Tipo_Comissao_Detalhe_VarVolume> DialogoVolume(TF_Tipo_Comissao_Detalhe& editor) {
  return std::make_unique<TF_Tipo_Comissao_Detalhe_VarVolume>(&AplicacaoDe(editor), editor.dsrComissaoVarVolume.get());
}

void AdicionaFaixaVariavel(TF_Tipo_Comissao_Detalhe& editor) {
  editor.GravaCabecalho();
  auto dialogo = DialogoVolume(editor);
  // The Var_Volume actions offer weight or value; the Volume page's actions set kBaseQuantidade
  // instead, which is all that separates the two adds.
  dialogo->FBaseCalculo = kBasePesoOuValor;
  dialogo->NovoRegistro(editor.qryComissaoVarVolume.get());
}

void ModificaFaixaVariavel(TF_Tipo_Comissao_Detalhe& editor) {
  auto dialogo = DialogoVolume(editor);
  editor.GravaCabecalho();
  dialogo->FBaseCalculo = kBasePesoOuValor;
  dialogo->AlteraRegistro(editor.qryComissaoVarVolume.get());
}

// The deletion is stored by the dataset as soon as it is made.
void ExcluiFaixaVariavel(TF_Tipo_Comissao_Detalhe& editor) {
  // On an empty list it does nothing, and it asks no confirmation, unlike the Volume page's
  // deletion.
  if (!editor.qryComissaoVarVolume->IsEmpty()) editor.qryComissaoVarVolume->Delete();
}

// A page action, after which the page's buttons follow whether a band is left, however the action ended.
vcl::TNotifyEvent NaPaginaVolume(TF_Tipo_Comissao_Detalhe& editor,
                                 std::function<void(TF_Tipo_Comissao_Detalhe&)> acao) {
  // The editor is taken by reference, as the handler is kept by controls the editor owns. Any
  // exception, EAbort included, is passed on after the buttons are updated.
  return [&editor, acao = std::move(acao)](vcl::TComponent*) {
    try {
      acao(editor);
    } catch (...) {
      HabilitaFaixasVolume(editor);
      throw;
    }
    HabilitaFaixasVolume(editor);
  };
}

void AdicionaFaixaVolume(TF_Tipo_Comissao_Detalhe& editor) {
  auto dialogo = DialogoVolume(editor);
  editor.GravaCabecalho();
  dialogo->FBaseCalculo = kBaseQuantidade;
  dialogo->NovoRegistro(editor.qryComissaoVarVolume.get());
}

// The band to change is the one whose key the grid's hidden column shows.
void ModificaFaixaVolume(TF_Tipo_Comissao_Detalhe& editor) {
  // Reads the key from the field behind the hidden column; Locate then moves the band query to
  // that row so the dialog edits it.
  vcl::TDBGrid& grid = *editor.Lista_Volume.Grid;
  vcl::Variant chave;
  for (int i = 0; i < grid.ColumnCount(); ++i)
    if (grid.Columns(i).FieldName() == kChaveFaixa && grid.Columns(i).Field()) chave = grid.Columns(i).Field()->Value();
  auto dialogo = DialogoVolume(editor);
  editor.GravaCabecalho();
  dialogo->FBaseCalculo = kBaseQuantidade;
  editor.qryComissaoVarVolume->Locate(kChaveFaixa, chave);
  dialogo->AlteraRegistro(editor.qryComissaoVarVolume.get());
}

void ExcluiFaixaVolume(TF_Tipo_Comissao_Detalhe& editor) {
  // EAbort ends the action silently when the user answers anything but Yes; NaPaginaVolume still
  // updates the buttons.
  if (vcl::MessageDlg("Confirmar Exclusão?", vcl::TMsgDlgType::mtWarning, vcl::mbYes | vcl::mbNo) != vcl::mrYes)
    throw vcl::EAbort();
  editor.qryComissaoVarVolume->Delete();
}

void MontaListasVolume(TF_Tipo_Comissao_Detalhe& editor) {
  // No context menu, and a double click always runs Modifica, even on an empty list.
  editor.Lista_Var_Volume = NovaListaRegra(&editor, editor.TS_Variavel_Volume, editor.dsrComissaoVarVolume.get(),
                                           {.Nome = "Var_Volume",
                                            .Botoes = {"&Adiciona", "&Modifica", "&Exclui"},
                                            .Menu = {nullptr, nullptr, nullptr},
                                            .Colunas = ColunasVolume()},
                                           {.Adiciona = [&editor](vcl::TComponent*) { AdicionaFaixaVariavel(editor); },
                                            .Modifica = [&editor](vcl::TComponent*) { ModificaFaixaVariavel(editor); },
                                            .Exclui = [&editor](vcl::TComponent*) { ExcluiFaixaVariavel(editor); }});
  std::vector<TColunaLista> colunas = ColunasVolume();
  // Hidden, so it only carries the band's key for ModificaFaixaVolume.
  colunas.push_back({kChaveFaixa, "Código", 60, false});
  // A double click on an empty list changes nothing: it runs "&Modifica" only while there is a band.
  editor.Lista_Volume = NovaListaRegra(&editor, editor.TS_Comissao_Volume, editor.dsrComissaoVarVolume.get(),
                                       {.Nome = "Volume",
                                        .Botoes = {"&Adiciona", "&Modifica", "&Exclui"},
                                        .Menu = {nullptr, nullptr, nullptr},
                                        .Colunas = colunas,
                                        .DuploCliqueSoHabilitado = true},
                                       {.Adiciona = NaPaginaVolume(editor, AdicionaFaixaVolume),
                                        .Modifica = NaPaginaVolume(editor, ModificaFaixaVolume),
                                        .Exclui = NaPaginaVolume(editor, ExcluiFaixaVolume)});
  // Each open of the band query, the first included, sets the Volume buttons.
  Encadeia(editor.qryComissaoVarVolume->AfterOpen, [&editor](vcl::TDataSet&) { HabilitaFaixasVolume(editor); });
}

vcl::TcxGridDBColumn* ColunaIndicador(vcl::TcxGridDBTableView& view, const std::string& nome, const std::string& titulo,
                                      const std::string& campo, int largura) {
  vcl::TcxGridDBColumn* coluna = view.CreateColumn();
  coluna->SetName(nome);
  coluna->SetCaption(titulo);
  coluna->SetFieldName(campo);
  coluna->SetWidth(largura);
  coluna->SetEditing(false);
  return coluna;
}

void MontaListaIndicadores(TF_Tipo_Comissao_Detalhe& editor) {
  TListaIndicadores& lista = editor.Lista_Indicadores;
  vcl::TPanel* botoes = NovoPainelBotoes(&editor, editor.TS_Premio_Indicador, "Indicadores");
  const vcl::TNotifyEvent detalhes = [&editor](vcl::TComponent*) { DetalhesIndicador(editor); };
  lista.B_Detalhes = NovoBotaoLista(&editor, botoes, "B_Detalhes", "&Detalhes", 0, detalhes);
  lista.Grid =
      NovoControle<vcl::TcxGrid>(&editor, editor.TS_Premio_Indicador, "cxGrid_Indicadores", vcl::TAlign::alClient, 0);
  lista.Grid->SetTabStop(true);
  lista.View = new vcl::TcxGridDBTableView(&editor);
  lista.View->SetName("cxGrid_IndicadoresDBTableView1");
  lista.View->SetDataSource(editor.dsrMetas.get());
  lista.View->SetEditing(false);
  lista.View->SetDeleting(false);
  lista.View->SetGroupByBox(false);
  lista.Grid->SetActiveView(lista.View);
  ColunaIndicador(*lista.View, "cxCol_Indicador", "Indicador", "DESCRICAO", 420);
  ColunaIndicador(*lista.View, "cxCol_Possui_Regras", "Possui Regras", "POSSUI_REGRAS", 100);
  // Paints every cell of the row whose number equals the dataset's RecNo; other rows keep their
  // style.
  lista.View->OnCustomDrawCell = [](vcl::TcxGridDBTableView& view, vcl::TcxGridDBColumn&, int row,
                                    vcl::TcxCellStyle& style) {
    if (!view.DataSet() || row != view.DataSet()->RecNo()) return;
    style.Color = kFundoIndicadorAtual;
    style.FontColor = vcl::clWhite;
  };
  // A double click opens the same details as the button.
  lista.View->OnDblClick = detalhes;
}

// The server creates the indicator's award bands for the type from the indicator's performance bands; what it
// creates is stored, or nothing is.
void CriaPremios(const vcl::Variant& meta, const vcl::Variant& tipo) {
  // A local query on Data_Base runs an anonymous block that calls the procedure with named
  // parameters.
  vcl::TQuery procedimento;
  procedimento.SetDatabaseName("Data_Base");
  for (const char* linha : {
           "BEGIN",
           "  KOVRA_VEN.PKG_META_VENDA_DESEMPENHO.inserir_Variacao_Da_Comissao(p_id_meta_venda => :p_id_meta_venda,",
           "    p_id_tipo_comissao => :p_id_tipo_comissao);",
           "END;",
       })
    procedimento.SQL().Add(linha);
  procedimento.ParamByName("p_id_meta_venda").SetValue(meta);
  procedimento.ParamByName("p_id_tipo_comissao").SetValue(tipo);
  vcl::TDatabase* database = procedimento.Database();
  // Without the database there is no transaction to open, so the call stops here.
  if (!database) throw vcl::EDatabaseError("Database " + procedimento.DatabaseName() + " not found");
  // The procedure runs in its own transaction: committed on success, otherwise rolled back and the
  // error passed on.
  database->StartTransaction();
  try {
    procedimento.ExecSQL();
    database->Commit();
  } catch (...) {
    database->Rollback();
    throw;
  }
}

void MostraPremios(TF_Tipo_Comissao_Detalhe& editor, TF_Tipo_Comissao_Detalhe_VarIndicador& dialogo) {
  vcl::TQuery& metas = *editor.qryMetas;
  // With no indicator there is nothing to create and no dialog.
  if (metas.IsEmpty()) return;
  editor.GravaCabecalho();
  {
    // The wait cursor lasts only through the server call; the guard restores it at the block's
    // end, before the dialog opens.
    vcl::TCursorGuard espera(AplicacaoDe(editor), vcl::crSQLWait);
    CriaPremios(metas.FieldByName("ID_META_VENDA").Value(),
                editor.DSQ_Tipo_Comissao->DataSet()->FieldByName("ID_TIPO_COMISSAO").Value());
  }
  // Reopening reads the bands the procedure just stored.
  editor.qryComissaoVarIndicador->Close();
  editor.qryComissaoVarIndicador->Open();
  dialogo.NovoRegistro(editor.qryComissaoVarIndicador.get());
}

void ReleIndicadores(TF_Tipo_Comissao_Detalhe& editor) {
  vcl::TQuery& metas = *editor.qryMetas;
  // Remembers the current indicator, or null when the list is closed or empty, so the reopened
  // list can return to it.
  const vcl::Variant atual =
      metas.Active() && !metas.IsEmpty() ? metas.FieldByName("ID_META_VENDA").Value() : vcl::Variant::Null();
  metas.Close();
  metas.ParamByName("id_tipo_comissao")
      .SetValue(editor.DSQ_Tipo_Comissao->DataSet()->FieldByName("ID_TIPO_COMISSAO").Value());
  metas.Open();
  // When that indicator is no longer listed, Locate finds nothing and the cursor stays where Open
  // put it.
  if (!atual.IsNull()) metas.Locate("ID_META_VENDA", atual);
}

}  // namespace

void HabilitaFaixasVolume(TF_Tipo_Comissao_Detalhe& editor) {
  // A closed query counts as having no band.
  const bool temFaixa = editor.qryComissaoVarVolume->Active() && !editor.qryComissaoVarVolume->IsEmpty();
  editor.Lista_Volume.B_Modifica->SetEnabled(temFaixa);
  editor.Lista_Volume.B_Exclui->SetEnabled(temFaixa);
}

void DetalhesIndicador(TF_Tipo_Comissao_Detalhe& editor) {
  auto dialogo = std::make_unique<TF_Tipo_Comissao_Detalhe_VarIndicador>(
      &AplicacaoDe(editor), editor.dsrComissaoVarIndicador.get(), editor.dsrMetas.get());
  // The indicators are reread after the dialog on either path, so POSSUI_REGRAS reflects bands
  // created or changed; on failure an error from rereading is dropped.
  try {
    MostraPremios(editor, *dialogo);
  } catch (...) {
    try {
      ReleIndicadores(editor);
    } catch (...) {
      // The failure of the action is the one the user must see.
    }
    throw;
  }
  ReleIndicadores(editor);
}

void MontaListasVariaveis(TF_Tipo_Comissao_Detalhe& editor) {
  MontaListasVolume(editor);
  MontaListaIndicadores(editor);
}

}  // namespace kovra::commission
