#pragma once

#include <memory>
#include <string>

#include "commission/CampoCodigo.h"
#include "commission/ListaRegra.h"
#include "commission/ListasVariaveis.h"
#include "framework/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace kovra::commission {

class TF_Tipo_Comissao_Detalhe_Fixa;
class TF_Tipo_Comissao_Detalhe_Impostos;
class TF_Tipo_Comissao_Detalhe_Margem;
class TF_Tipo_Comissao_Detalhe_Sobre_Preco;
class TF_Tipo_Comissao_Detalhe_Variavel;

// The window in which one commission type is created or changed. Every header control is bound to the list's data
// source, so the editor edits the list's current row in place; the list's dataset runs the save check. The method
// of computation decides which pages are shown; a type that has been saved keeps its method, its payment form, its
// discount option and its rate on price.
class TF_Tipo_Comissao_Detalhe : public TF_DetailGrid2 {
 public:
  TF_Tipo_Comissao_Detalhe(vcl::TComponent* AOwner, vcl::TDataSource* DSQ_Tipo_Comissao);
  ~TF_Tipo_Comissao_Detalhe() override;
  std::string ClassName() const override { return "TF_Tipo_Comissao_Detalhe"; }

  // The opening steps, each time the editor is shown and after "&Novo".
  void FormShow(vcl::TComponent* Sender) override;
  // Brings COMPOSICAO and the method's combo box in step: a new row takes the chosen method's code, an existing row
  // shows its stored method.
  void SincronizaMetodo();
  // Shows and hides the pages and options of the chosen method.
  void MudaMetodo();
  // The rows of the lists need a saved owner: a header being inserted or edited is saved (its check may stop
  // everything here) and put back into editing.
  void GravaCabecalho();

  vcl::TDataSource* DSQ_Tipo_Comissao = nullptr;

  vcl::TPanel* Panel_Cabecalho = nullptr;
  vcl::TDBText* DBText_Codigo = nullptr;
  vcl::TDBEdit* DBEdit_Descricao = nullptr;
  vcl::TComboBox* CMB_Metodo = nullptr;

  vcl::TPageControl* PageControl1 = nullptr;
  vcl::TTabSheet* TS_Parametros = nullptr;
  vcl::TTabSheet* TS_Comissao_Fixa = nullptr;
  vcl::TTabSheet* TS_Comissao_Variavel = nullptr;
  vcl::TTabSheet* TS_Criterios_Sobre_Preco = nullptr;
  vcl::TTabSheet* TS_Comissao_Volume = nullptr;
  vcl::TTabSheet* TS_Criterios_Margem = nullptr;
  vcl::TTabSheet* TS_Impostos = nullptr;
  vcl::TTabSheet* TS_Financeiro = nullptr;

  // "Parâmetros"
  vcl::TGroupBox* GroupBox_Especies = nullptr;
  TCampoCodigo Especie_Fixa;
  TCampoCodigo Especie_Variavel;
  TCampoCodigo Especie_Pagamento;
  TCampoCodigo Especie_Devolucao;
  TCampoCodigo Especie_Abaixo_Tabela;
  TCampoCodigo Especie_Estorno;
  TCampoCodigo Especie_Estorno_Debito;
  TCampoCodigo Especie_Conta_Grafica;
  TCampoCodigo Especie_Conversao;
  vcl::TPanel* Panel_GNRE = nullptr;
  TCampoCodigo Especie_GNRE;
  TCampoCodigo Especie_Fundersul;
  vcl::TGroupBox* GroupBox_Forma_Pagamento = nullptr;
  vcl::TDBEdit* DBEdit_Faturamento = nullptr;
  vcl::TDBEdit* DBEdit_Liquidacao = nullptr;
  vcl::TDBCheckBox* DBCheckBox_Deduz_Aliquota = nullptr;
  vcl::TPanel* Panel_Sobre_Preco = nullptr;
  vcl::TDBCheckBox* DBCheckBox_Aplicar_Sobre_Preco = nullptr;
  vcl::TDBEdit* DBEdit_Aliquota_Sobre_Preco = nullptr;
  vcl::TLabel* Label_Percentual_Sobre_Preco = nullptr;

  // "Comissão Fixa", "Comissão Variável" and the pages of the rule lists, which the lists fill in.
  vcl::TDBEdit* DBEdit_Comissao_Fixa = nullptr;
  vcl::TDBEdit* DBEdit_Comissao_Abaixo_Tabela = nullptr;
  vcl::TGroupBox* GroupBox_Criterios_Fixa = nullptr;
  vcl::TDBEdit* DBEdit_Comissao_Variavel = nullptr;
  vcl::TPageControl* PageControl_Variavel = nullptr;
  vcl::TTabSheet* TS_Variavel_Volume = nullptr;
  vcl::TTabSheet* TS_Premio_Indicador = nullptr;

  // "Financeiro"
  vcl::TGroupBox* GroupBox_Boleto = nullptr;
  vcl::TGroupBox* GroupBox_Titulo_Marchant = nullptr;
  vcl::TDBLookupComboBox* DBLookup_Empresa = nullptr;
  vcl::TDBLookupComboBox* DBLookup_Empresa_Local = nullptr;
  TCampoCodigo Especie_Cobranca;
  vcl::TGroupBox* GroupBox_Titulo_Cliente = nullptr;
  TCampoCodigo Especie_Titulo;
  vcl::TDBCheckBox* DBCheckBox_Gera_Boleto = nullptr;

  // The two company lists and the rule lists, each read again when the editor opens.
  std::unique_ptr<vcl::TQuery> Q_Empresa;
  std::unique_ptr<vcl::TQuery> Q_Empresa_Local;
  std::unique_ptr<vcl::TDataSource> DS_Empresa;
  std::unique_ptr<vcl::TDataSource> DS_Empresa_Local;
  std::unique_ptr<vcl::TQuery> qryMetas;
  std::unique_ptr<vcl::TQuery> Q_Tipo_Comissao_Variavel;
  std::unique_ptr<vcl::TQuery> qryComissaoVarVolume;
  std::unique_ptr<vcl::TQuery> Q_Impostos;
  std::unique_ptr<vcl::TDataSource> DS_Impostos;
  std::unique_ptr<vcl::TQuery> Q_Comissao_Fixa;
  std::unique_ptr<vcl::TQuery> Q_Criterio_Sobre_Preco;
  std::unique_ptr<vcl::TQuery> Q_criterio_comissao_margem;
  std::unique_ptr<vcl::TQuery> qryComissaoVarIndicador;
  // What the rule dialogs edit the rows of the lists through, and the indicator list the award dialog names.
  std::unique_ptr<vcl::TDataSource> DSQ_Tipo_Comissao_Variavel;
  std::unique_ptr<vcl::TDataSource> dsrComissaoVarVolume;
  std::unique_ptr<vcl::TDataSource> DS_Comissao_Fixa;
  std::unique_ptr<vcl::TDataSource> DS_Criterio_Sobre_Preco;
  std::unique_ptr<vcl::TDataSource> ds_criterio_comissao_margem;
  std::unique_ptr<vcl::TDataSource> dsrComissaoVarIndicador;
  std::unique_ptr<vcl::TDataSource> dsrMetas;

  // The dialogs of the rule lists kept for every use, owned by the editor.
  TF_Tipo_Comissao_Detalhe_Variavel* F_Tipo_Comissao_Detalhe_Variavel = nullptr;
  TF_Tipo_Comissao_Detalhe_Fixa* F_Tipo_Comissao_Detalhe_Fixa = nullptr;
  TF_Tipo_Comissao_Detalhe_Sobre_Preco* F_Tipo_Comissao_Detalhe_Sobre_Preco = nullptr;
  TF_Tipo_Comissao_Detalhe_Margem* F_Tipo_Comissao_Detalhe_Margem = nullptr;
  TF_Tipo_Comissao_Detalhe_Impostos* F_Tipo_Comissao_Detalhe_Impostos = nullptr;

  // The criteria and tax lists of the pages.
  TListaRegra Lista_Comissao_Fixa;
  TListaRegra Lista_Sobre_Preco;
  TListaRegra Lista_Margem;
  TListaRegra Lista_Impostos;
  // The volume bands of "Comissão Variável" and of "Comissão por Volume", and the indicators of the awards.
  TListaRegra Lista_Var_Volume;
  TListaRegra Lista_Volume;
  TListaIndicadores Lista_Indicadores;

 private:
  struct TListas;
  void BuildCabecalho();
  void BuildPaginas();
  void BuildParametros();
  void BuildEspecies();
  void BuildFormaPagamento();
  void BuildSobrePreco();
  void BuildComissaoFixa();
  void BuildComissaoVariavel();
  void BuildFinanceiro();
  void BuildListas();
  void BuildListasRegras();
  void BuildFontesRegras();
  void BuildDialogos();
  TCampoCodigo CampoCodigo(vcl::TWinControl* parent, const TDeclaracaoCampo& declaracao, int top);

  vcl::TField& Campo(const std::string& nome) const;
  // Writes a value into the header row, putting it into editing when it is not.
  void Atribui(const std::string& campo, const vcl::Variant& valor);
  bool Inserindo() const;
  std::string Composicao() const;

  void RegraAbaixoTabela();
  void RegraSobrePreco();
  void RegraBoleto();
  void RegraGNRE();
  void ReleIndicadores();
  void ReleEmpresas();
  void ReleRegras();
  void TravaMargem();
  void TravaTipoExistente();
  void SaiFaturamento();
  void SaiLiquidacao();
  void SaiAliquotaSobrePreco();

  std::unique_ptr<TListas> listas_;
};

}  // namespace kovra::commission
