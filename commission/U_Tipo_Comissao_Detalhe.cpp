/*
 * Builds and drives the commission type editor. The constructor lays out the header, the pages,
 * the species code fields and the rule lists, then creates one query per rule list, each prepared
 * against the header's dataset with its own update object. It hands those queries to the rule
 * dialogs and to the binders of the lists and variable bands. On show, the lookups and rule
 * queries are reopened for the current type, then the method, margin, below-table, GNRE and
 * existing-type rules are applied in that order, the later ones overriding the earlier. The method
 * combo and COMPOSICAO mirror each other, and adding a rule first posts the header so the rule
 * rows can refer to a stored type.
 */
#include "commission/U_Tipo_Comissao_Detalhe.h"

#include <array>

#include "commission/CamposEspecie.h"
#include "commission/ComissaoDataSet.h"
#include "commission/ComissaoTabelas.h"
#include "commission/MetodoApuracao.h"
#include "commission/RegrasListas.h"
#include "commission/RegrasVariaveis.h"
#include "commission/U_Tipo_Comissao_Detalhe_Fixa.h"
#include "commission/U_Tipo_Comissao_Detalhe_Impostos.h"
#include "commission/U_Tipo_Comissao_Detalhe_Margem.h"
#include "commission/U_Tipo_Comissao_Detalhe_Sobre_Preco.h"
#include "commission/U_Tipo_Comissao_Detalhe_Variavel.h"
#include "framework/NovoControle.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {
namespace {

// Alias that every query this editor creates opens on.
constexpr const char* kDataBase = "Data_Base";
// Hint of each species search button built in BuildEspecies.
constexpr const char* kHintEspecie = "Pesquisar espécie de comissão";

// Labels are 13 pixels high and set 3 below the given top, which lines them up with a 21-pixel
// edit placed at the same top.
vcl::TLabel* Rotulo(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, const std::string& caption,
                    int left, int top, int width = 160) {
  auto* label = NovoControle<vcl::TLabel>(form, parent, name, left, top + 3, width, 13);
  label->SetCaption(caption);
  return label;
}

vcl::TDBEdit* Edit(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, vcl::TDataSource* fonte,
                   const std::string& campo, int left, int top, int width) {
  auto* edit = NovoControle<vcl::TDBEdit>(form, parent, name, left, top, width, 21);
  edit->SetTabStop(true);
  edit->SetDataSource(fonte);
  edit->SetDataField(campo);
  return edit;
}

// The box writes "1" when checked and "0" when not, the values that ValeUm and the method rules
// read back.
vcl::TDBCheckBox* CheckBox(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name,
                           const std::string& caption, vcl::TDataSource* fonte, const std::string& campo, int left,
                           int top, int width) {
  auto* box = NovoControle<vcl::TDBCheckBox>(form, parent, name, left, top, width, 17);
  box->SetCaption(caption);
  box->SetTabStop(true);
  box->SetDataSource(fonte);
  box->SetDataField(campo);
  box->SetValueChecked("1");
  box->SetValueUnchecked("0");
  return box;
}

// Pages are owned by the form and join the control in the order they are created.
vcl::TTabSheet* Pagina(vcl::TForm* form, vcl::TPageControl* control, const std::string& name,
                       const std::string& caption) {
  auto* page = new vcl::TTabSheet(form);
  page->SetName(name);
  page->SetCaption(caption);
  page->SetPageControl(control);
  return page;
}

vcl::TGroupBox* Grupo(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name,
                      const std::string& caption, int left, int top, int width, int height) {
  auto* group = NovoControle<vcl::TGroupBox>(form, parent, name, left, top, width, height);
  group->SetCaption(caption);
  return group;
}

// The window colour on an enabled control, the menu colour on a disabled one.
void Habilita(vcl::TControl* control, bool habilitar) {
  control->SetEnabled(habilitar);
  control->SetColor(habilitar ? vcl::clWindow : vcl::clMenu);
}

// The font is copied, recoloured and set back, so only its colour changes.
void Esmaece(vcl::TControl* control) {
  vcl::TFont font = control->Font();
  font.Color = vcl::clGrayText;
  control->SetFont(font);
}

// Null counts as not one, as does any other value: a stored 1 is true, while a 0 or an empty field
// is false.
bool ValeUm(const vcl::TField& field) { return !field.IsNull() && field.AsFloat() == 1; }

}  // namespace

// The update objects of the rule lists' datasets, which the lists' dialogs apply through.
struct TF_Tipo_Comissao_Detalhe::TListas {
  std::array<vcl::TUpdateSQL, 7> Updates;
};

// The build order follows what each step uses. The pages hold the controls, BuildListas creates
// the queries the sources need, the dialogs need the sources, and the rule lists need the dialogs,
// sources and group boxes; the binders at the end need every query in place.
TF_Tipo_Comissao_Detalhe::TF_Tipo_Comissao_Detalhe(vcl::TComponent* AOwner, vcl::TDataSource* fonte)
    : TF_DetailGrid2(AOwner), DSQ_Tipo_Comissao(fonte), listas_(std::make_unique<TListas>()) {
  SetName("F_Tipo_Comissao_Detalhe");
  SetCaption("Detalhes Tipo Comissão");
  SetClientWidth(660);
  SetClientHeight(560);
  BuildCabecalho();
  BuildPaginas();
  BuildListas();
  BuildFontesRegras();
  BuildDialogos();
  // The inherited new-record handler is kept by value and run after the header is re-enabled,
  // since TravaTipoExistente disables the header while a saved type is shown.
  vcl::TNotifyEvent herdado = B_Novo->OnClick;
  B_Novo->OnClick = [this, herdado](vcl::TComponent* Sender) {
    HabilitaControles(Panel_Cabecalho, true);
    herdado(Sender);
  };
  BuildListasRegras();
  LigaListas(*this);
  MontaListasVariaveis(*this);
  LigaRegrasVariaveis(*this);
  DoCreate();
}

TF_Tipo_Comissao_Detalhe::~TF_Tipo_Comissao_Detalhe() { DestroyComponents(); }

void TF_Tipo_Comissao_Detalhe::BuildCabecalho() {
  // Aligned to the top, so the page control below fills the rest of the client area.
  Panel_Cabecalho = NovoControle<vcl::TPanel>(this, this, "Panel_Cabecalho", 0, 37, 660, 64);
  Panel_Cabecalho->SetAlign(vcl::TAlign::alTop);
  Panel_Cabecalho->SetBevelOuter(vcl::TBevelCut::bvNone);
  Rotulo(this, Panel_Cabecalho, "Label_Codigo", "Código", 8, 8, 60);
  DBText_Codigo = NovoControle<vcl::TDBText>(this, Panel_Cabecalho, "DBText_Codigo", 8, 28, 60, 17);
  DBText_Codigo->SetDataSource(DSQ_Tipo_Comissao);
  DBText_Codigo->SetDataField("ID_TIPO_COMISSAO");
  vcl::TFont negrito = DBText_Codigo->Font();
  negrito.Color = vcl::clNavy;
  negrito.Style |= vcl::fsBold;
  DBText_Codigo->SetFont(negrito);
  Rotulo(this, Panel_Cabecalho, "Label_Descricao", "Descrição", 76, 8);
  DBEdit_Descricao = Edit(this, Panel_Cabecalho, "DBEdit_Descricao", DSQ_Tipo_Comissao, "DESCRICAO", 76, 28, 360);
  Rotulo(this, Panel_Cabecalho, "Label_Metodo", "Método de Apuração", 444, 8);
  CMB_Metodo = NovoControle<vcl::TComboBox>(this, Panel_Cabecalho, "CMB_Metodo", 444, 28, 208, 21);
  CMB_Metodo->SetStyle(vcl::TComboBoxStyle::csDropDownList);
  CMB_Metodo->SetTabStop(true);
  // The combo lists the methods in MetodosApuracao order, so its item index is what
  // MetodoDoIndice, IndiceDoMetodo and the method constants compare against.
  for (const TMetodoApuracao& metodo : MetodosApuracao()) CMB_Metodo->Items().Add(metodo.Texto);
  // A new editor starts on the first method until SincronizaMetodo or the user picks another.
  CMB_Metodo->SetItemIndex(0);
  CMB_Metodo->OnChange = [this](vcl::TComponent*) { MudaMetodo(); };
}

void TF_Tipo_Comissao_Detalhe::BuildPaginas() {
  PageControl1 = NovoControle<vcl::TPageControl>(this, this, "PageControl1", 0, 101, 660, 459);
  PageControl1->SetAlign(vcl::TAlign::alClient);
  PageControl1->SetTabStop(true);
  TS_Parametros = Pagina(this, PageControl1, "TS_Parametros", "Parâmetros");
  TS_Comissao_Fixa = Pagina(this, PageControl1, "TS_Comissao_Fixa", "Comissão Fixa");
  TS_Comissao_Variavel = Pagina(this, PageControl1, "TS_Comissao_Variavel", "Comissão Variável");
  // Two pages share the title "Critérios"; MudaMetodo decides which of them is visible.
  TS_Criterios_Sobre_Preco = Pagina(this, PageControl1, "TS_Criterios_Sobre_Preco", "Critérios");
  TS_Comissao_Volume = Pagina(this, PageControl1, "TS_Comissao_Volume", "Comissão por Volume");
  TS_Criterios_Margem = Pagina(this, PageControl1, "TS_Criterios_Margem", "Critérios");
  TS_Impostos = Pagina(this, PageControl1, "TS_Impostos", "Impostos");
  TS_Financeiro = Pagina(this, PageControl1, "TS_Financeiro", "Financeiro");
  // Switching pages reapplies the boleto rule, so the Financeiro controls follow the check box
  // each time they come into view.
  PageControl1->OnChange = [this](vcl::TComponent*) { RegraBoleto(); };
  BuildParametros();
  BuildComissaoFixa();
  BuildComissaoVariavel();
  BuildFinanceiro();
  // Parâmetros is brought forward once all pages are built, and FormShow brings it forward again
  // on each show.
  PageControl1->SetActivePage(TS_Parametros);
}

void TF_Tipo_Comissao_Detalhe::BuildParametros() {
  BuildEspecies();
  BuildFormaPagamento();
  BuildSobrePreco();
}

TCampoCodigo TF_Tipo_Comissao_Detalhe::CampoCodigo(vcl::TWinControl* parent, const TDeclaracaoCampo& declaracao,
                                                  int top) {
  // Every code field is bound to the header's data source.
  return NovoCampoCodigo(this, parent, DSQ_Tipo_Comissao, declaracao, top);
}

void TF_Tipo_Comissao_Detalhe::BuildEspecies() {
  GroupBox_Especies =
      Grupo(this, TS_Parametros, "GroupBox_Especies", "Espécie de Comissão ( Lançamento )", 8, 4, 636, 296);
  // One row of the species group: Operacao goes to both PesquisaEspecie and NomeEspecie, and
  // Visivel goes to PesquisaEspecie only.
  struct TSlot {
    TCampoCodigo* Campo;
    const char* Nome;
    const char* Rotulo;
    const char* Codigo;
    const char* Descricao;
    char Operacao;
    bool Visivel;
  };
  const TSlot slots[] = {
      {&Especie_Fixa, "Especie_Fixa", "Comissão Fixa (+)", "CODIGO_ESPECIE_COMISSAO", "DESCRICAO_ESPECIE_COMISSAO",
       'C', true},
      {&Especie_Variavel, "Especie_Variavel", "Comissão Variável (+)", "CODIGO_ESPECIE_VARIAVEL",
       "DESCRICAO_ESPECIE_VARIAVEL", 'C', true},
      {&Especie_Pagamento, "Especie_Pagamento", "Pagamento (Fechamento) (-)", "CODIGO_ESPECIE_PAGAMENTO",
       "DESCRICAO_ESPECIE_PAGAMENTO", 'D', true},
      {&Especie_Devolucao, "Especie_Devolucao", "Devolução/Descontos (-)", "CODIGO_ESPECIE_DEVOLUCAO",
       "DESCRICAO_ESPECIE_DEVOLUCAO", 'D', true},
      {&Especie_Abaixo_Tabela, "Especie_Abaixo_Tabela", "Preço Abaixo Tabela (-)", "CD_ESPECIE_PRECO_ABAIXO_TABELA",
       "DS_ESPECIE_PRECO_ABAIXO_TABELA", 'D', false},
      {&Especie_Estorno, "Especie_Estorno", "Estorno Comissão (-)", "CODIGO_ESPECIE_ESTORNO",
       "DESCRICAO_ESPECIE_ESTORNO", 'D', true},
      {&Especie_Estorno_Debito, "Especie_Estorno_Debito", "Estorno Devolução / Descontos (+)",
       "CODIGO_ESPECIE_ESTORNO_DEBITO", "DESC_ESPECIE_ESTORNO_DEBITO", 'C', true},
      {&Especie_Conta_Grafica, "Especie_Conta_Grafica", "Conta Gráfica (Demonstrativo)",
       "CODIGO_ESPECIE_CONTA_GRAFICA", "DESC_ESPECIE_CONTA_GRAFICA", 'M', false},
      {&Especie_Conversao, "Especie_Conversao", "Estorno Conversão de Títulos (-)", "CODIGO_CONVERSAO_TITULOS",
       "DESCRICAO_CONVERSAO_TITULOS", 'D', true},
  };
  // Rows sit 24 pixels apart from 20, so the nine slots take tops 20 to 212 and the loop leaves
  // top at 236 for the GNRE row.
  int top = 20;
  for (const TSlot& slot : slots) {
    *slot.Campo = CampoCodigo(GroupBox_Especies,
                              {slot.Nome, slot.Rotulo, slot.Codigo, slot.Descricao, kHintEspecie,
                               PesquisaEspecie(slot.Operacao, slot.Visivel), NomeEspecie(slot.Operacao)},
                              top);
    top += 24;
  }
  // The reversal species follows the return species every time the return field is left.
  SegueCodigo(Especie_Devolucao, Especie_Estorno);
  // The GNRE slot has a panel of its own, which the configuration locks as a whole.
  Panel_GNRE = NovoControle<vcl::TPanel>(this, GroupBox_Especies, "Panel_GNRE", 0, top - 2, 630, 24);
  Panel_GNRE->SetBevelOuter(vcl::TBevelCut::bvNone);
  // Placed 2 pixels into a panel whose top is 234, the field lines up at 236 with the slots above.
  Especie_GNRE = CampoCodigo(Panel_GNRE,
                             {"Especie_GNRE", "Estorno GNRE (-)", "CODIGO_ESPECIE_DEV_GNRE", "DESC_ESPECIE_DEV_GNRE",
                              kHintEspecie, PesquisaEspecieCodigoPrimeiro(), NomeEspecie('D')},
                             2);
  // Only the label and the name turn gray; whether the row can be used is left to RegraGNRE.
  Esmaece(Especie_GNRE.Rotulo);
  Esmaece(Especie_GNRE.Nome);
  // The Fundersul row follows at 260, still inside the group's 296-pixel height.
  top += 24;
  // The Fundersul slot keeps the species code itself, as typed.
  Especie_Fundersul = CampoCodigo(GroupBox_Especies,
                                  {"Especie_Fundersul", "Desconto Fundersul (-)", "ESPECIE_COMISSAO_FUNDERSUL",
                                   "DESC_ESPECIE_FUNDERSUL", kHintEspecie, PesquisaEspecieCodigoPrimeiro(),
                                   NomeEspecie('D')},
                                  top);
}

void TF_Tipo_Comissao_Detalhe::BuildFormaPagamento() {
  GroupBox_Forma_Pagamento =
      Grupo(this, TS_Parametros, "GroupBox_Forma_Pagamento", "Forma de Pagamento", 8, 304, 300, 76);
  // Faturamento and Liquidação are complementary percentages: leaving either one sets the other to
  // 100 minus it.
  Rotulo(this, GroupBox_Forma_Pagamento, "Label_Faturamento", "Faturamento", 8, 20, 90);
  DBEdit_Faturamento =
      Edit(this, GroupBox_Forma_Pagamento, "DBEdit_Faturamento", DSQ_Tipo_Comissao, "FATURAMENTO", 104, 20, 64);
  Rotulo(this, GroupBox_Forma_Pagamento, "Label_Faturamento_Percentual", "%", 172, 20, 12);
  Rotulo(this, GroupBox_Forma_Pagamento, "Label_Liquidacao", "Liquidação", 8, 46, 90);
  DBEdit_Liquidacao =
      Edit(this, GroupBox_Forma_Pagamento, "DBEdit_Liquidacao", DSQ_Tipo_Comissao, "LIQUIDACAO", 104, 46, 64);
  Rotulo(this, GroupBox_Forma_Pagamento, "Label_Liquidacao_Percentual", "%", 172, 46, 12);
  DBEdit_Faturamento->OnExit = [this](vcl::TComponent*) { SaiFaturamento(); };
  DBEdit_Liquidacao->OnExit = [this](vcl::TComponent*) { SaiLiquidacao(); };
  // Sits on the page itself, below the payment group.
  DBCheckBox_Deduz_Aliquota =
      CheckBox(this, TS_Parametros, "DBCheckBox_Deduz_Aliquota", "Aplicar Desconto Concedido na Alíquota Comissão",
               DSQ_Tipo_Comissao, "DEDUZ_ALIQUOTA_COMISSAO", 8, 388, 320);
}

void TF_Tipo_Comissao_Detalhe::BuildSobrePreco() {
  // The panel is shown only for the methods MudaMetodo selects; its check box enables the rate
  // edit through RegraSobrePreco.
  Panel_Sobre_Preco = NovoControle<vcl::TPanel>(this, TS_Parametros, "Panel_Sobre_Preco", 320, 304, 324, 52);
  Panel_Sobre_Preco->SetBevelOuter(vcl::TBevelCut::bvNone);
  DBCheckBox_Aplicar_Sobre_Preco =
      CheckBox(this, Panel_Sobre_Preco, "DBCheckBox_Aplicar_Sobre_Preco", "Aplicar Alíquota Sobre Preço",
               DSQ_Tipo_Comissao, "APLICAR_ALIQUOTA_SOBRE_PRECO", 8, 4, 220);
  DBCheckBox_Aplicar_Sobre_Preco->OnClick = [this](vcl::TComponent*) { RegraSobrePreco(); };
  DBEdit_Aliquota_Sobre_Preco = Edit(this, Panel_Sobre_Preco, "DBEdit_Aliquota_Sobre_Preco", DSQ_Tipo_Comissao,
                                     "ALIQUOTA_SOBREPRECO", 8, 26, 64);
  DBEdit_Aliquota_Sobre_Preco->OnExit = [this](vcl::TComponent*) { SaiAliquotaSobrePreco(); };
  Label_Percentual_Sobre_Preco = Rotulo(this, Panel_Sobre_Preco, "Label_Percentual_Sobre_Preco", "%", 76, 26, 12);
  // Both start disabled; RegraSobrePreco, MudaMetodo and TravaTipoExistente enable them later.
  Habilita(DBEdit_Aliquota_Sobre_Preco, false);
  Label_Percentual_Sobre_Preco->SetEnabled(false);
}

void TF_Tipo_Comissao_Detalhe::BuildComissaoFixa() {
  Rotulo(this, TS_Comissao_Fixa, "Label_Comissao_Fixa", "Global", 8, 8, 150);
  DBEdit_Comissao_Fixa =
      Edit(this, TS_Comissao_Fixa, "DBEdit_Comissao_Fixa", DSQ_Tipo_Comissao, "COMISSAO_FIXA", 164, 8, 64);
  Rotulo(this, TS_Comissao_Fixa, "Label_Comissao_Fixa_Percentual", "%", 232, 8, 12);
  Rotulo(this, TS_Comissao_Fixa, "Label_Comissao_Abaixo_Tabela", "Venda Abaixo da Tabela", 8, 34, 150);
  DBEdit_Comissao_Abaixo_Tabela = Edit(this, TS_Comissao_Fixa, "DBEdit_Comissao_Abaixo_Tabela", DSQ_Tipo_Comissao,
                                       "COMISSAO_ABAIXO_TABELA", 164, 34, 64);
  Rotulo(this, TS_Comissao_Fixa, "Label_Comissao_Abaixo_Tabela_Percentual", "%", 232, 34, 12);
  // BuildListasRegras later puts the fixed commission list in this group.
  GroupBox_Criterios_Fixa = Grupo(this, TS_Comissao_Fixa, "GroupBox_Criterios_Fixa", "Critérios", 8, 64, 636, 352);
}

void TF_Tipo_Comissao_Detalhe::BuildComissaoVariavel() {
  Rotulo(this, TS_Comissao_Variavel, "Label_Comissao_Variavel", "Global", 8, 8, 150);
  DBEdit_Comissao_Variavel = Edit(this, TS_Comissao_Variavel, "DBEdit_Comissao_Variavel", DSQ_Tipo_Comissao,
                                  "COMISSAO_VARIAVEL", 164, 8, 64);
  Rotulo(this, TS_Comissao_Variavel, "Label_Comissao_Variavel_Percentual", "%", 232, 8, 12);
  // Nested pages for the volume and indicator bands; ReleIndicadores brings the volume page
  // forward on each show.
  PageControl_Variavel = NovoControle<vcl::TPageControl>(this, TS_Comissao_Variavel, "PageControl_Variavel", 8, 40, 636, 376);
  TS_Variavel_Volume = Pagina(this, PageControl_Variavel, "TS_Variavel_Volume", "Comissão por Volume");
  TS_Premio_Indicador = Pagina(this, PageControl_Variavel, "TS_Premio_Indicador", "Prêmio por Indicador");
}

void TF_Tipo_Comissao_Detalhe::BuildFinanceiro() {
  GroupBox_Boleto = Grupo(this, TS_Financeiro, "GroupBox_Boleto", "Dados do Boleto", 8, 4, 636, 196);
  // The company, local company and billing species of the commission title share one group, and
  // the customer title species sits in the next.
  GroupBox_Titulo_Marchant =
      Grupo(this, GroupBox_Boleto, "GroupBox_Titulo_Marchant", "Título Marchant", 8, 18, 620, 104);
  Rotulo(this, GroupBox_Titulo_Marchant, "Label_Empresa", "Empresa", 8, 20, 196);
  DBLookup_Empresa = NovoControle<vcl::TDBLookupComboBox>(this, GroupBox_Titulo_Marchant, "DBLookup_Empresa", 208, 20, 400, 21);
  Rotulo(this, GroupBox_Titulo_Marchant, "Label_Empresa_Local", "Empresa Local", 8, 46, 196);
  DBLookup_Empresa_Local =
      NovoControle<vcl::TDBLookupComboBox>(this, GroupBox_Titulo_Marchant, "DBLookup_Empresa_Local", 208, 46, 400, 21);
  // The billing species field has no search hint, unlike the commission species.
  Especie_Cobranca = CampoCodigo(GroupBox_Titulo_Marchant,
                                 {"Especie_Cobranca", "Espécie Cobrança", "SEQ_ESPECIE_COBRANCA_MARCHANT",
                                  "DESCRICAO_ESPECIE_COBRANCA", "", PesquisaEspecieCobranca(), NomeEspecieCobranca()},
                                 72);
  GroupBox_Titulo_Cliente = Grupo(this, GroupBox_Boleto, "GroupBox_Titulo_Cliente", "Título Cliente", 8, 128, 620, 56);
  Especie_Titulo = CampoCodigo(GroupBox_Titulo_Cliente,
                               {"Especie_Titulo", "Espécie Título", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", "",
                                PesquisaEspecieTitulo(), NomeEspecieTitulo()},
                               20);
  DBCheckBox_Gera_Boleto = CheckBox(this, TS_Financeiro, "DBCheckBox_Gera_Boleto", "Gera Boleto Para Cliente",
                                    DSQ_Tipo_Comissao, "EMITE_BOLETO_NOTA", 8, 208, 240);
  // Toggling the check box reapplies the boleto rule at once.
  DBCheckBox_Gera_Boleto->OnClick = [this](vcl::TComponent*) { RegraBoleto(); };
}

void TF_Tipo_Comissao_Detalhe::BuildListas() {
  // Each lookup combo gets its own query and source over the same company SQL, listing
  // RAZAO_SOCIAL and writing CODIGO_EMPRESA into the header field given. The queries are only
  // opened by ReleEmpresas.
  auto empresas = [this](std::unique_ptr<vcl::TQuery>& query, std::unique_ptr<vcl::TDataSource>& fonte,
                         const std::string& nome,
                         vcl::TDBLookupComboBox* combo, const std::string& campo) {
    query = std::make_unique<vcl::TQuery>();
    query->SetName("Q_" + nome);
    query->SetDatabaseName(kDataBase);
    for (const std::string& line : EmpresasSql()) query->SQL().Add(line);
    fonte = std::make_unique<vcl::TDataSource>();
    fonte->SetDataSet(query.get());
    combo->SetListSource(fonte.get());
    combo->SetKeyField("CODIGO_EMPRESA");
    combo->SetListField("RAZAO_SOCIAL");
    combo->SetDataSource(DSQ_Tipo_Comissao);
    combo->SetDataField(campo);
    combo->SetTabStop(true);
  };
  empresas(Q_Empresa, DS_Empresa, "Empresa", DBLookup_Empresa, "CODIGO_EMPRESA_TIT_MARCHANT");
  empresas(Q_Empresa_Local, DS_Empresa_Local, "Empresa_Local", DBLookup_Empresa_Local,
           "CODIGO_EMP_LOCAL_TIT_MARCHANT");

  // ReleIndicadores sets its id_tipo_comissao parameter and opens it.
  qryMetas = std::make_unique<vcl::TQuery>();
  qryMetas->SetName("qryMetas");
  qryMetas->SetDatabaseName(kDataBase);
  for (const std::string& line : MetasSql()) qryMetas->SQL().Add(line);
  // Without a header source, the rule datasets are prepared with a null header.
  vcl::TDataSet* cabecalho = DSQ_Tipo_Comissao ? DSQ_Tipo_Comissao->DataSet() : nullptr;
  const std::pair<std::unique_ptr<vcl::TQuery>*, const TComissaoTabela*> regras[] = {
      {&Q_Tipo_Comissao_Variavel, &TipoComissaoVariavel()}, {&qryComissaoVarVolume, &ComissaoVarVolume()},
      {&Q_Impostos, &Impostos()},                           {&Q_Comissao_Fixa, &ComissaoFixa()},
      {&Q_Criterio_Sobre_Preco, &CriterioSobrePreco()},     {&Q_criterio_comissao_margem, &CriterioMargem()},
  };
  std::size_t i = 0;
  // Each query takes the update object at its position in this list, counted by i.
  for (auto [query, tabela] : regras) {
    *query = std::make_unique<vcl::TQuery>();
    PreparaDataSet(**query, listas_->Updates[i++], *tabela, cabecalho);
  }
  // The taxes source is made here rather than in BuildFontesRegras, which leaves the taxes query
  // out.
  DS_Impostos = std::make_unique<vcl::TDataSource>();
  DS_Impostos->SetDataSet(Q_Impostos.get());
  qryComissaoVarIndicador = std::make_unique<vcl::TQuery>();
  // After the loop i is 6, the last of the seven update objects.
  PreparaDataSet(*qryComissaoVarIndicador, listas_->Updates[i], ComissaoVarIndicador(), cabecalho);
}

void TF_Tipo_Comissao_Detalhe::BuildFontesRegras() {
  const std::pair<std::unique_ptr<vcl::TDataSource>*, vcl::TQuery*> fontes[] = {
      {&DSQ_Tipo_Comissao_Variavel, Q_Tipo_Comissao_Variavel.get()},
      {&dsrComissaoVarVolume, qryComissaoVarVolume.get()},
      {&DS_Comissao_Fixa, Q_Comissao_Fixa.get()},
      {&DS_Criterio_Sobre_Preco, Q_Criterio_Sobre_Preco.get()},
      {&ds_criterio_comissao_margem, Q_criterio_comissao_margem.get()},
      {&dsrComissaoVarIndicador, qryComissaoVarIndicador.get()},
      {&dsrMetas, qryMetas.get()},
  };
  // Each source is created before BuildDialogos, which hands the sources to the dialogs.
  for (auto [fonte, query] : fontes) {
    *fonte = std::make_unique<vcl::TDataSource>();
    (*fonte)->SetDataSet(query);
  }
}

void TF_Tipo_Comissao_Detalhe::BuildDialogos() {
  // Each dialog is owned by the editor and edits through the rule source it is given.
  F_Tipo_Comissao_Detalhe_Variavel = new TF_Tipo_Comissao_Detalhe_Variavel(this, DSQ_Tipo_Comissao_Variavel.get());
  F_Tipo_Comissao_Detalhe_Fixa = new TF_Tipo_Comissao_Detalhe_Fixa(this, DS_Comissao_Fixa.get());
  F_Tipo_Comissao_Detalhe_Sobre_Preco =
      new TF_Tipo_Comissao_Detalhe_Sobre_Preco(this, DS_Criterio_Sobre_Preco.get());
  F_Tipo_Comissao_Detalhe_Margem = new TF_Tipo_Comissao_Detalhe_Margem(this, ds_criterio_comissao_margem.get());
  F_Tipo_Comissao_Detalhe_Impostos = new TF_Tipo_Comissao_Detalhe_Impostos(this, DS_Impostos.get());
}

void TF_Tipo_Comissao_Detalhe::BuildListasRegras() {
  // Adding a fixed rule, a sobre-preço criterion or a margin criterion first posts the header
  // through GravaCabecalho; changing or deleting one does not.
  Lista_Comissao_Fixa = NovaListaRegra(
      this, GroupBox_Criterios_Fixa, DS_Comissao_Fixa.get(),
      {.Nome = "Comissao_Fixa",
       .Botoes = {"A&diciona", "M&odifica", "E&xclui"},
       .Menu = {"A&diciona", "M&odifica", "E&xclui"},
       .Colunas = {{"NOME_REGIAO_VENDA", "Região Venda", 110},
                   {"DESCRICAO_LINHA", "Linha", 90},
                   {"DESCRICAO_PRODUTO", "Produto", 110},
                   {"RAZAO_SOCIAL_CLIENTE", "Cliente", 110},
                   {"DESCRICAO_TABELA_PRECO", "Tabela Preço", 90},
                   {"COMISSAO", "Comissão %", 70}},
       .OrdenaPeloTitulo = true,
       .DuploCliqueSoHabilitado = true},
      {.Adiciona =
           [this](vcl::TComponent*) {
             GravaCabecalho();
             F_Tipo_Comissao_Detalhe_Fixa->NovoRegistro(Q_Comissao_Fixa.get());
           },
       .Modifica = [this](vcl::TComponent*) { F_Tipo_Comissao_Detalhe_Fixa->AlteraRegistro(Q_Comissao_Fixa.get()); },
       .Exclui = [this](vcl::TComponent*) { F_Tipo_Comissao_Detalhe_Fixa->ExcluiRegistro(Q_Comissao_Fixa.get()); }});
  Lista_Sobre_Preco = NovaListaRegra(
      this, TS_Criterios_Sobre_Preco, DS_Criterio_Sobre_Preco.get(),
      {.Nome = "Sobre_Preco",
       .Botoes = {"&Adiciona", "&Modifica", "&Exclui"},
       .Menu = {"Adiciona", "Modifica", "Exclui"},
       .Colunas = {{"CODIGO_LINHA", "Linha", 60},
                   {"DESCRICAO_LINHA", "Descrição", 150},
                   {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", 110},
                   {"DESCRICAO_CONDICAO_PAGAMENTO", "Descrição", 150},
                   {"PREMIO", "Prêmio (%)", 70}}},
      {.Adiciona =
           [this](vcl::TComponent*) {
             GravaCabecalho();
             F_Tipo_Comissao_Detalhe_Sobre_Preco->NovoRegistro(Q_Criterio_Sobre_Preco.get());
           },
       .Modifica =
           [this](vcl::TComponent*) {
             F_Tipo_Comissao_Detalhe_Sobre_Preco->AlteraRegistro(Q_Criterio_Sobre_Preco.get());
           },
       .Exclui =
           [this](vcl::TComponent*) {
             F_Tipo_Comissao_Detalhe_Sobre_Preco->ExcluiRegistro(Q_Criterio_Sobre_Preco.get());
           }});
  Lista_Margem = NovaListaRegra(
      this, TS_Criterios_Margem, ds_criterio_comissao_margem.get(),
      {.Nome = "Margem",
       .Botoes = {"&Adiciona", "&Modifica", "&Exclui"},
       .Menu = {nullptr, nullptr, nullptr},
       .Colunas = {{"ALIQUOTA_MARGEM_INICIAL", "Margem Inicial", 90},
                   {"ALIQUOTA_MARGEM_FINAL", "Margem Final", 90},
                   {"DIAS_VENCIMENTO_INICIAL", "Vencimento Inicial", 100},
                   {"DIAS_VENCIMENTO_FINAL", "Vencimento Final", 100},
                   {"ALIQUOTA", "Aliquota", 70}},
       .OrdenaPeloTitulo = true},
      {.Adiciona =
           [this](vcl::TComponent*) {
             GravaCabecalho();
             F_Tipo_Comissao_Detalhe_Margem->NovoRegistro(Q_criterio_comissao_margem.get());
           },
       .Modifica =
           [this](vcl::TComponent*) {
             F_Tipo_Comissao_Detalhe_Margem->AlteraRegistro(Q_criterio_comissao_margem.get());
           },
       .Exclui =
           [this](vcl::TComponent*) {
             F_Tipo_Comissao_Detalhe_Margem->ExcluiRegistro(Q_criterio_comissao_margem.get());
           }});
  Lista_Impostos = NovaListaRegra(
      this, TS_Impostos, DS_Impostos.get(),
      {.Nome = "Impostos",
       .Botoes = {"&Adiciona", "&Modifica", "&Exclui"},
       .Menu = {"Adiciona", "Modifica", "Exclui"},
       .Colunas = {{"CODIGO_TIPO_IMPOSTO", "Código", 50},
                   {"DESCRICAO_IMPOSTOS", "Descrição Impostos", 140},
                   {"ALIQUOTA", "%", 50},
                   {"CODIGO_RETENCAO", "Código Retenção", 90},
                   {"DESCRICAO_RETENCAO", "Descrição Retenção", 140},
                   {"CODIGO_ESPECIE", "Espécie", 50},
                   {"DESCRICAO_ESPECIE_COMISSAO", "Descrição Espécie", 140}},
       .OrdenaPeloTitulo = true},
      {.Adiciona =
           [this](vcl::TComponent*) {
             // Taxes differ from the other lists: all three actions post the header first.
             GravaCabecalho();
             F_Tipo_Comissao_Detalhe_Impostos->NovoRegistro(Q_Impostos.get());
           },
       .Modifica =
           [this](vcl::TComponent*) {
             GravaCabecalho();
             F_Tipo_Comissao_Detalhe_Impostos->AlteraRegistro(Q_Impostos.get());
           },
       .Exclui =
           [this](vcl::TComponent*) {
             GravaCabecalho();
             F_Tipo_Comissao_Detalhe_Impostos->ExcluiRegistro(Q_Impostos.get(), true, 0);
           }});
}

// Posts the header only while it is being inserted or edited, then puts it straight back in edit
// so the user keeps editing the same type. A browsing header is left as it is.
void TF_Tipo_Comissao_Detalhe::GravaCabecalho() {
  const vcl::TDataSetState estado = MainTable->State();
  if (estado != vcl::TDataSetState::dsInsert && estado != vcl::TDataSetState::dsEdit) return;
  Grava();
  MainTable->Edit();
}

vcl::TField& TF_Tipo_Comissao_Detalhe::Campo(const std::string& nome) const {
  return DSQ_Tipo_Comissao->DataSet()->FieldByName(nome);
}

// A browsing header is put in edit before the assignment, so handlers can write to a saved type;
// an inserted row stays in insert.
void TF_Tipo_Comissao_Detalhe::Atribui(const std::string& campo, const vcl::Variant& valor) {
  vcl::TDataSet& tipo = *DSQ_Tipo_Comissao->DataSet();
  if (tipo.State() != vcl::TDataSetState::dsInsert && tipo.State() != vcl::TDataSetState::dsEdit) tipo.Edit();
  tipo.FieldByName(campo).SetValue(valor);
}

bool TF_Tipo_Comissao_Detalhe::Inserindo() const {
  return DSQ_Tipo_Comissao->DataSet()->State() == vcl::TDataSetState::dsInsert;
}

// The one-character method code, which SincronizaMetodo writes from the combo.
std::string TF_Tipo_Comissao_Detalhe::Composicao() const { return Campo("COMPOSICAO").AsString(); }

// The direction depends on the state: a new type takes the combo's method into COMPOSICAO, while a
// saved type moves the combo to its stored code. A combo index with no method leaves COMPOSICAO
// untouched.
void TF_Tipo_Comissao_Detalhe::SincronizaMetodo() {
  if (Inserindo()) {
    if (const TMetodoApuracao* metodo = MetodoDoIndice(CMB_Metodo->ItemIndex()))
      Atribui("COMPOSICAO", std::string(1, metodo->Codigo));
  } else {
    CMB_Metodo->SetItemIndex(IndiceDoMetodo(Composicao()));
  }
}

void TF_Tipo_Comissao_Detalhe::MudaMetodo() {
  SincronizaMetodo();
  const int metodo = CMB_Metodo->ItemIndex();
  // Percent on price and the two volume methods show the sobre-preço panel; any other method hides
  // it.
  const bool porcentagem = metodo == kPorcentagemSobrePreco;
  const bool volume = metodo == kVariavel || metodo == kVolumeRecebido;
  Panel_Sobre_Preco->SetVisible(porcentagem || volume);
  const bool padrao = metodo == kPadrao;
  TS_Comissao_Fixa->SetTabVisible(padrao);
  TS_Comissao_Variavel->SetTabVisible(padrao);
  TS_Criterios_Sobre_Preco->SetTabVisible(metodo == kSobrePreco || porcentagem);
  // Any method other than Padrão zeroes both global rates and grays their edits, whose pages are
  // then hidden.
  if (!padrao) {
    Atribui("COMISSAO_FIXA", 0);
    Atribui("COMISSAO_VARIAVEL", 0);
  }
  DBEdit_Comissao_Fixa->SetColor(padrao ? vcl::clWindow : vcl::clMenu);
  DBEdit_Comissao_Variavel->SetColor(padrao ? vcl::clWindow : vcl::clMenu);
  TS_Financeiro->SetTabVisible(metodo == kRepasse);
  // Only the Repasse method keeps the Financeiro page and the boleto flag; any other method clears
  // the flag.
  if (metodo != kRepasse) Atribui("EMITE_BOLETO_NOTA", 0);
  TS_Criterios_Margem->SetTabVisible(metodo == kMargem);
  TS_Comissao_Volume->SetTabVisible(volume);
  RegraAbaixoTabela();
  // Both sobre-preço controls are enabled first and only restricted below, so a previous method's
  // restriction never lingers.
  DBCheckBox_Aplicar_Sobre_Preco->SetEnabled(true);
  Habilita(DBEdit_Aliquota_Sobre_Preco, true);
  // Only a new type has its flag set here: percent on price checks it, and any other method clears
  // a checked one. A saved type keeps its stored flag.
  if (Inserindo()) {
    if (porcentagem)
      Atribui("APLICAR_ALIQUOTA_SOBRE_PRECO", 1);
    else if (ValeUm(Campo("APLICAR_ALIQUOTA_SOBRE_PRECO")))
      Atribui("APLICAR_ALIQUOTA_SOBRE_PRECO", 0);
  }
  // With percent on price, the box stays checked and locked; with a volume method, the rate edit
  // is grayed instead.
  if (porcentagem) DBCheckBox_Aplicar_Sobre_Preco->SetEnabled(false);
  if (volume) Habilita(DBEdit_Aliquota_Sobre_Preco, false);
}

void TF_Tipo_Comissao_Detalhe::RegraAbaixoTabela() {
  const std::string composicao = Composicao();
  // Only the compositions "O" and "P" let the below-table species be filled; any other value, the
  // empty one included, disables its code, search and label.
  const bool habilitar = composicao == "O" || composicao == "P";
  Habilita(Especie_Abaixo_Tabela.Codigo, habilitar);
  Especie_Abaixo_Tabela.Pesquisa->SetEnabled(habilitar);
  Especie_Abaixo_Tabela.Rotulo->SetEnabled(habilitar);
}

void TF_Tipo_Comissao_Detalhe::RegraSobrePreco() {
  const bool marcado = DBCheckBox_Aplicar_Sobre_Preco->Checked();
  Habilita(DBEdit_Aliquota_Sobre_Preco, marcado);
  Label_Percentual_Sobre_Preco->SetEnabled(marcado);
}

void TF_Tipo_Comissao_Detalhe::RegraBoleto() {
  // The whole group follows the check box, and the four inputs are recoloured to match.
  const bool marcado = DBCheckBox_Gera_Boleto->Checked();
  GroupBox_Boleto->SetEnabled(marcado);
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{
           DBLookup_Empresa, DBLookup_Empresa_Local, Especie_Cobranca.Codigo, Especie_Titulo.Codigo})
    control->SetColor(marcado ? vcl::clWindow : vcl::clMenu);
}

void TF_Tipo_Comissao_Detalhe::RegraGNRE() {
  // Only a configuration value of 1 unlocks the GNRE panel. Its code field uses white and button
  // face, not the window and menu colours of Habilita.
  const bool habilitar = BuscaConfiguracao("UTILIZA_ICMS_ST_ANTECIPADO").AsFloat() == 1;
  HabilitaControles(Panel_GNRE, habilitar);
  Especie_GNRE.Codigo->SetColor(habilitar ? vcl::clWhite : vcl::clBtnFace);
}

// The indicator list is reloaded for the current type, and the award bands' BeforeOpen reads its
// current row.
void TF_Tipo_Comissao_Detalhe::ReleIndicadores() {
  qryMetas->Close();
  qryMetas->ParamByName("id_tipo_comissao").SetValue(Campo("ID_TIPO_COMISSAO").Value());
  qryMetas->Open();
  PageControl_Variavel->SetActivePage(TS_Variavel_Volume);
}

void TF_Tipo_Comissao_Detalhe::ReleEmpresas() {
  // Both company lists are reopened on each show, so companies added in the meantime appear.
  for (vcl::TQuery* query : {Q_Empresa.get(), Q_Empresa_Local.get()}) {
    query->Close();
    query->Open();
  }
}

// Each of the six rule queries is closed before its parameter changes and reopened for the current
// type. The award bands' query is not among them; its parameters come from its own BeforeOpen.
void TF_Tipo_Comissao_Detalhe::ReleRegras() {
  for (vcl::TQuery* query : {Q_Tipo_Comissao_Variavel.get(), qryComissaoVarVolume.get(), Q_Impostos.get(),
                             Q_Comissao_Fixa.get(), Q_Criterio_Sobre_Preco.get(), Q_criterio_comissao_margem.get()}) {
    query->Close();
    query->ParamByName("id_tipo_comissao").SetValue(Campo("ID_TIPO_COMISSAO").Value());
    query->Open();
  }
}

void TF_Tipo_Comissao_Detalhe::TravaMargem() {
  // A margin type ("M") gets 100 in Liquidação and has its variable species and its payment split
  // locked.
  const bool margem = Composicao() == "M";
  if (margem) Atribui("LIQUIDACAO", 100);
  Especie_Variavel.Codigo->SetEnabled(!margem);
  Especie_Variavel.Pesquisa->SetEnabled(!margem);
  DBEdit_Faturamento->SetEnabled(!margem);
  DBEdit_Liquidacao->SetEnabled(!margem);
  Especie_Variavel.Nome->SetVisible(!margem);
}

void TF_Tipo_Comissao_Detalhe::TravaTipoExistente() {
  const bool novo = Inserindo();
  // A saved type locks the header and then has the description's read-only flag cleared. Only a
  // new type gets the list menus and the payment and sobre-preço controls.
  HabilitaControles(Panel_Cabecalho, novo);
  if (!novo) DBEdit_Descricao->SetReadOnly(false);
  for (const TListaRegra* lista : {&Lista_Comissao_Fixa, &Lista_Sobre_Preco, &Lista_Impostos})
    lista->HabilitaMenu(novo);
  DBCheckBox_Deduz_Aliquota->SetEnabled(novo);
  Habilita(DBEdit_Faturamento, novo);
  Habilita(DBEdit_Liquidacao, novo);
  CMB_Metodo->SetEnabled(novo);
  Habilita(DBEdit_Aliquota_Sobre_Preco, novo);
  Label_Percentual_Sobre_Preco->SetEnabled(novo);
  DBCheckBox_Aplicar_Sobre_Preco->SetEnabled(novo);
}

void TF_Tipo_Comissao_Detalhe::FormShow(vcl::TComponent* Sender) {
  // Lookups are reopened before the inherited show, and the rule queries after it.
  ReleIndicadores();
  ReleEmpresas();
  FirstTabField = DBEdit_Descricao;
  TF_DetailGrid2::FormShow(Sender);
  ReleRegras();
  // TravaTipoExistente comes after MudaMetodo, since MudaMetodo re-enables the sobre-preço
  // controls that a saved type must keep locked. SincronizaMetodo then writes a new type's method
  // once more.
  TravaMargem();
  MudaMetodo();
  PageControl1->SetActivePage(TS_Parametros);
  RegraAbaixoTabela();
  RegraGNRE();
  TravaTipoExistente();
  SincronizaMetodo();
}

// 30 in Faturamento sets Liquidação to 70; above 100, only an error is shown and Liquidação keeps
// its value.
void TF_Tipo_Comissao_Detalhe::SaiFaturamento() {
  const double faturamento = Campo("FATURAMENTO").AsFloat();
  if (faturamento > 100) {
    vcl::MessageDlg("Porcentagem sobre Faturamento Excede 100%", vcl::TMsgDlgType::mtError, vcl::mbOK);
    return;
  }
  Atribui("LIQUIDACAO", 100 - faturamento);
}

// Mirrors SaiFaturamento: 25 in Liquidação sets Faturamento to 75.
void TF_Tipo_Comissao_Detalhe::SaiLiquidacao() {
  const double liquidacao = Campo("LIQUIDACAO").AsFloat();
  if (liquidacao > 100) {
    vcl::MessageDlg("Porcentagem sobre Liquidação Excede 100%", vcl::TMsgDlgType::mtError, vcl::mbOK);
    return;
  }
  Atribui("FATURAMENTO", 100 - liquidacao);
}

// Out-of-range rates are only reported, and the value stays in the field.
void TF_Tipo_Comissao_Detalhe::SaiAliquotaSobrePreco() {
  const double aliquota = Campo("ALIQUOTA_SOBREPRECO").AsFloat();
  if (aliquota > 100)
    vcl::MessageDlg("Porcentagem de Aliquota Sobre Preço Excede 100%.", vcl::TMsgDlgType::mtError, vcl::mbOK);
  else if (aliquota < 0)
    vcl::MessageDlg("Porcentagem de Aliquota Sobre Preço Menor 0%.", vcl::TMsgDlgType::mtError, vcl::mbOK);
}

}  // namespace kovra::commission
