/*
 * Exercises the list-form base TF_EntryGrid2 through TF_Tabelas, a subclass with its own
 * cached-update query over KOVRA_VEN.TABELA_PRECO, a read-only grid and a search edit, which
 * counts New, Change and Delete actions. The fixture seeds three price tables, a user and session
 * rows, sends application exceptions into errors_ and builds the form. Each test then writes a
 * permission row before Show, because Show reads permissions and opens the main table. A scripted
 * window system plays the user, answers expected dialogs and report previews, and records cursors.
 * Results are checked on the query's SQL text, its rows and the form's stored filter and ordering
 * fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/C_EntryGrid2.h"
#include "framework/U_Listagem.h"
#include "framework/U_Listagem5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "platform/ui/StdCtrls.h"
#include "tests/module/RoutineFixture.h"

// The list form base through a small list of price tables, derived as a screen derives it, with a scripted user.
namespace kovra::test {
namespace {

// Only rows with CANCELADO = 0 are listed. Show stores this text, plus a trailing CRLF, as the
// statement that filters and title sorts build on.
constexpr const char* kBase = "SELECT * FROM KOVRA_VEN.TABELA_PRECO WHERE CANCELADO = :cancelado";
// Marker that a title sort writes just before its ORDER BY. Tests count it to prove repeated sorts
// never stack a second one.
constexpr const char* kMarca = "/* Clausula ORDER BY */";

// A list screen as the commission list derives it: its query and grid, New, Change and Delete of its own, printing.
class TF_Tabelas : public TF_EntryGrid2 {
 public:
  // Everything the base later reads (the query, MainTable, the grid, an enabled B_Print) is wired
  // before DoCreate, the last step.
  explicit TF_Tabelas(vcl::TComponent* owner) : TF_EntryGrid2(owner) {
    SetName("F_Tabelas");
    SetCaption("Tabelas de Preço");
    Q_Tabela.SetName("Q_Tabela");
    Q_Tabela.SetDatabaseName("Data_Base");
    Q_Tabela.SQL().Add(kBase);
    // Every seeded row has CANCELADO 0, so all three rows are listed.
    Q_Tabela.ParamByName("cancelado").SetAsFloat(0);
    // With cached updates, edits stay in the query's cache through Upd_Tabela until applied. The
    // refresh tests depend on this by checking UpdatesPending.
    Q_Tabela.SetCachedUpdates(true);
    Q_Tabela.SetUpdateObject(&Upd_Tabela);
    // The refresh tests snapshot this text and expect it back unchanged after AtualizaValueFields,
    // even when that call fails.
    Upd_Tabela.ModifySQL().Add(
        "UPDATE KOVRA_VEN.TABELA_PRECO SET DESCRICAO = :DESCRICAO WHERE SEQUENCIAL_TABELA_PRECO = "
        ":OLD_SEQUENCIAL_TABELA_PRECO");
    DSQ_Tabela.SetDataSet(&Q_Tabela);
    E_Pesquisa = new vcl::TEdit(this);
    E_Pesquisa->SetName("E_Pesquisa");
    E_Pesquisa->SetParent(this);
    E_Pesquisa->SetAlign(vcl::TAlign::alTop);
    E_Pesquisa->SetTabStop(true);
    DBGrid1 = new vcl::TDBGrid(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetParent(this);
    DBGrid1->SetAlign(vcl::TAlign::alClient);
    DBGrid1->SetTabStop(true);
    // The grid never edits. A double click goes to B_AlteraClick, the same path as the Change
    // button.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DSQ_Tabela);
    MainTable = &Q_Tabela;
    // New only counts here and never reaches the base's handler, so tests can count presses
    // without opening an editor.
    B_Novo->OnClick = [this](vcl::TComponent*) { ++Novos; };
    DBGrid1->OnDblClick = [this](vcl::TComponent* Sender) { B_AlteraClick(Sender); };
    // Title clicks go to the base's OnCliqueTitulo, which rewrites Q_Tabela's SQL to sort by the
    // clicked column.
    DBGrid1->OnTitleClick = [this](vcl::TColumn* column) { OnCliqueTitulo(column); };
    // The base designs Print disabled, as ToolbarAndMenuAreTheDesignedOnes checks on a bare
    // TF_EntryGrid2. This screen turns it on.
    B_Print->SetEnabled(true);
    DoCreate();
  }
  // FormDestroy runs before the components are freed. FormDestroyClosesTheMainTable shows that it
  // closes the main table.
  ~TF_Tabelas() override {
    FormDestroy();
    DestroyComponents();
  }

  // The base runs first and the count follows, so Alteracoes counts every Change that reaches this
  // override. A view-only user still reaches it.
  void B_AlteraClick(vcl::TComponent* Sender) override {
    TF_EntryGrid2::B_AlteraClick(Sender);
    ++Alteracoes;
  }
  // Counts only calls that get here. With delete forbidden, Ctrl+Delete never does (ViewOnly...
  // expects 0).
  void B_ExcluiClick(vcl::TComponent* Sender) override {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    ++Exclusoes;
  }

  vcl::TQuery Q_Tabela;
  vcl::TUpdateSQL Upd_Tabela;
  vcl::TDataSource DSQ_Tabela;
  vcl::TEdit* E_Pesquisa = nullptr;
  vcl::TDBGrid* DBGrid1 = nullptr;
  // Counters the tests read to tell which action a key, menu item or click reached.
  int Novos = 0;
  int Alteracoes = 0;
  int Exclusoes = 0;
};

class EntryGridTest : public RoutineFixture {
 protected:
  // Keys 1 to 3 get numbers 10, 20, 30, and the unsorted list is expected in this insertion order.
  // The session rows name user CONSULTA and program 4745, the same pair Permissions writes.
  EntryGridTest() {
    for (auto [key, number, description] :
         {std::tuple{1, 10, "Atacado"}, {2, 20, "Varejo"}, {3, 30, "Exportação"}})
      database_.Exec(
          "INSERT INTO KOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CANCELADO)"
          " VALUES (:s, :n, :d, 0)",
          {{"s", key}, {"n", number}, {"d", description}});
    database_.Exec("INSERT INTO KOVRA.USUARIO (USUARIO, NOME) VALUES ('CONSULTA', 'Consulta')");
    database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, C_VALUE) VALUES ('USUARIO', 'CONSULTA')");
    database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, N_VALUE) VALUES ('PROGRAMA', 4745)");
    // The scripted system is installed before the form is built, so the form and every dialog it
    // opens run on it. The destructor deletes the form before clearing it.
    script_ = &vcl::TScriptedWindowSystem::Install();
    // Exceptions the application would show are collected, so a test can assert errors_ is empty.
    application_.OnException = [this](vcl::TComponent*, const vcl::Exception& e) { errors_.push_back(e.Message()); };
    form_ = new TF_Tabelas(&application_);
  }
  ~EntryGridTest() override {
    delete form_;
    vcl::SetWindowSystem(nullptr);
  }

  // Writes one permission row for the session's user and program. Variants let a test pass null as
  // well as numbers.
  void Permissions(const vcl::Variant& insert, const vcl::Variant& update, const vcl::Variant& remove) {
    database_.Exec(
        "INSERT INTO KOVRA.PERMISSAO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE)"
        " VALUES ('CONSULTA', 4745, :i, :u, :d)",
        {{"i", insert}, {"u", update}, {"d", remove}});
  }

  vcl::TQuery& List() { return form_->Q_Tabela; }
  // The whole statement as one string, with a CRLF after each line.
  std::string Sql() { return List().SQL().Text(); }

  // Walks from First to Eof, so the cursor ends past the last row. Any RecNo check must come
  // before this.
  std::vector<std::string> Descriptions() {
    std::vector<std::string> listed;
    for (List().First(); !List().Eof(); List().Next()) listed.push_back(List().FieldByName("DESCRICAO").AsString());
    return listed;
  }

  // A title click on the grid's column of that field.
  void ClickTitle(const std::string& field) {
    // Finds the column by field name. FAIL records a fatal failure but only returns from this
    // helper, so the test continues.
    for (int i = 0; i < form_->DBGrid1->ColumnCount(); ++i)
      if (form_->DBGrid1->Columns(i).FieldName() == field) return form_->DBGrid1->ClickTitle(i);
    FAIL() << "no column " << field;
  }

  // Counts overlapping matches, since each search restarts one past the last hit. For example
  // "aaa" contains "aa" twice.
  int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  vcl::TApplication application_;
  vcl::TScriptedWindowSystem* script_ = nullptr;
  TF_Tabelas* form_ = nullptr;
  std::vector<std::string> errors_;
};

// --- the form as designed -----------------------------------------------------------------------------------------

TEST_F(EntryGridTest, ToolbarAndMenuAreTheDesignedOnes) {
  struct TBotao {
    const char* Nome;
    const char* Caption;
    const char* Hint;
    bool Habilitado;
  };
  const TBotao botoes[] = {
      {"B_Novo", "&Novo", "Cria um novo registro", true},
      {"B_Altera", "&Altera", "Altera o registro corrente", true},
      {"B_Exclui", "&Exclui", "Exclui o registro corrente", true},
      {"B_Filtro", "&Filtro", "Filtra os dados", true},
      {"B_Print", "&Imprime", "Imprime relatório de conferência", false},
      {"B_Sair", "&Sair", "Fechar a tela", true},
  };
  // Builds the bare base, not TF_Tabelas, so the designed state is seen without the subclass's
  // changes such as the enabled Print.
  TF_EntryGrid2 base(&application_);
  EXPECT_EQ(base.Name(), "F_EntryGrid2");
  EXPECT_EQ(base.ClientWidth(), 630);
  EXPECT_EQ(base.ClientHeight(), 341);
  EXPECT_TRUE(base.KeyPreview());
  EXPECT_EQ(base.PopupMenu(), base.PopupMenu1);
  for (const TBotao& botao : botoes) {
    SCOPED_TRACE(botao.Nome);
    auto* button = base.Find<vcl::TSpeedButton>(botao.Nome);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), botao.Caption);
    EXPECT_EQ(button->Hint(), botao.Hint);
    EXPECT_TRUE(button->ShowHint());
    EXPECT_EQ(button->Enabled(), botao.Habilitado);
    EXPECT_EQ(button->Parent(), base.ToolBar1);
  }
  struct TItem {
    const char* Nome;
    const char* Caption;
    int Atalho;
  };
  // Menu items in order. The "-" separators carry shortcut 0, and the other shortcut numbers are
  // compared exactly as given.
  const TItem itens[] = {{"Novo1", "&Novo", 45},     {"Altera1", "&Altera", 32781}, {"Exclui1", "&Exclui", 16430},
                         {"N1", "-", 0},              {"Filtro1", "&Filtro", 16454}, {"Imprime1", "&Imprime", 16464},
                         {"N2", "-", 0},              {"Sair1", "&Sair", 32883},     {"N3", "-", 0},
                         {"Permisses1", "Permissões", 0}};
  const vcl::TMenuItem& items = base.PopupMenu1->Items();
  // The count is asserted first so the loop below never indexes past itens.
  ASSERT_EQ(items.Count(), static_cast<int>(std::size(itens)));
  for (int i = 0; i < items.Count(); ++i) {
    SCOPED_TRACE(itens[i].Nome);
    EXPECT_EQ(items.Items(i)->Name(), itens[i].Nome);
    EXPECT_EQ(items.Items(i)->Caption(), itens[i].Caption);
    EXPECT_EQ(items.Items(i)->ShortCut(), itens[i].Atalho);
  }
}

// Insert reaches New. Alt+Return, the Altera1 menu item and a grid double click each reach Change,
// for 3. Ctrl+Delete reaches Delete. Alt+F4 then hides the form.
TEST_F(EntryGridTest, MenuItemsAndTheirShortcutsRepeatTheButtons) {
  Permissions(0, 0, 0);
  form_->Show();
  vcl::TScriptedUser user = script_->User(*form_);
  user.Focus("DBGrid1");
  user.Press(vcl::VK_INSERT);
  user.Press(vcl::VK_RETURN, vcl::ssAlt);
  user.Press(vcl::VK_DELETE, vcl::ssCtrl);
  user.Click("Altera1");
  user.DblClick("DBGrid1");
  EXPECT_EQ(form_->Novos, 1);
  EXPECT_EQ(form_->Alteracoes, 3);
  EXPECT_EQ(form_->Exclusoes, 1);
  user.Press(vcl::VK_F4, vcl::ssAlt);
  EXPECT_FALSE(form_->Visible());
  EXPECT_TRUE(errors_.empty());
}

// Enter moves focus from E_Pesquisa to DBGrid1 and wraps back. On the grid it does not count as
// Change.
TEST_F(EntryGridTest, EnterMovesToTheNextControlWhateverHasTheFocus) {
  Permissions(0, 0, 0);
  form_->Show();
  vcl::TScriptedUser user = script_->User(*form_);
  user.Focus("E_Pesquisa");
  user.Press(vcl::VK_RETURN);
  EXPECT_EQ(form_->ActiveControl(), form_->DBGrid1);
  user.Press(vcl::VK_RETURN);
  EXPECT_EQ(form_->ActiveControl(), form_->E_Pesquisa);
  EXPECT_EQ(form_->Alteracoes, 0);
}

// --- permissions ---------------------------------------------------------------------------------------------------

TEST_F(EntryGridTest, OnlyAFlagOfOneForbids) {
  const vcl::Variant null = vcl::Variant::Null();
  struct TCaso {
    vcl::Variant Insert, Update, Delete;
    bool Novo;
    const char* Altera;
    bool Exclui;
  };
  // Only a flag of 1 forbids: null, 0 and 2 all allow. Forbidding update keeps the button enabled
  // but renames it &Visualiza, so records can still be opened.
  const TCaso casos[] = {
      {null, null, null, true, "&Altera", true}, {0, 0, 0, true, "&Altera", true},
      {1, 0, 0, false, "&Altera", true},         {0, 1, 0, true, "&Visualiza", true},
      {0, 0, 1, true, "&Altera", false},         {2, 2, 2, true, "&Altera", true},
      {1, 1, 1, false, "&Visualiza", false},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.Insert.AsString() + "/" + caso.Update.AsString() + "/" + caso.Delete.AsString());
    // The table is cleared so each Show sees only this case's row.
    database_.Exec("DELETE FROM KOVRA.PERMISSAO_PROGRAMA");
    Permissions(caso.Insert, caso.Update, caso.Delete);
    form_->Show();
    EXPECT_EQ(form_->B_Novo->Enabled(), caso.Novo);
    EXPECT_EQ(form_->NO_Insert, !caso.Novo);
    EXPECT_EQ(form_->B_Altera->Caption(), caso.Altera);
    EXPECT_TRUE(form_->B_Altera->Enabled());
    EXPECT_EQ(form_->B_Exclui->Enabled(), caso.Exclui);
    EXPECT_EQ(form_->NO_Delete, !caso.Exclui);
    EXPECT_EQ(form_->Novo1->Enabled(), caso.Novo);
    EXPECT_TRUE(form_->Altera1->Enabled());
    EXPECT_EQ(form_->Exclui1->Enabled(), caso.Exclui);
    EXPECT_TRUE(List().Active());
    // Hiding lets the next Show read the permissions again.
    form_->Hide();
  }
}

// All three forbidden: Insert and Ctrl+Delete do nothing, while Alt+Return still opens the record
// through B_AlteraClick.
TEST_F(EntryGridTest, ViewOnlyStillOpensTheRecordAndForbiddenShortcutsDoNothing) {
  Permissions(1, 1, 1);
  form_->Show();
  EXPECT_EQ(form_->NO_Update, true);
  vcl::TScriptedUser user = script_->User(*form_);
  user.Focus("DBGrid1");
  user.Press(vcl::VK_INSERT);
  user.Press(vcl::VK_DELETE, vcl::ssCtrl);
  user.Press(vcl::VK_RETURN, vcl::ssAlt);
  EXPECT_EQ(form_->Novos, 0);
  EXPECT_EQ(form_->Exclusoes, 0);
  EXPECT_EQ(form_->Alteracoes, 1);
}

TEST_F(EntryGridTest, ShowTakesTheFilterBaseStatementAndOpensTheMainTable) {
  Permissions(0, 0, 0);
  form_->Show();
  // Show points the filter's table at the main query and records its current statement as the
  // filter base.
  EXPECT_EQ(form_->MainTableFiltro, &List());
  EXPECT_EQ(form_->GetSQLPrincipal(), std::string(kBase) + "\r\n");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Atacado", "Varejo", "Exportação"}));
}

TEST_F(EntryGridTest, FormDestroyClosesTheMainTable) {
  Permissions(0, 0, 0);
  form_->Show();
  form_->FormDestroy();
  EXPECT_FALSE(List().Active());
}

// --- filter --------------------------------------------------------------------------------------------------------

TEST_F(EntryGridTest, AcceptedFilterReopensTheListAndIsRemembered) {
  Permissions(0, 0, 0);
  form_->Show();
  // ExpectForm queues a script that runs when F_FiltroGlobal is shown. VerifyDone fails if a
  // queued script never ran.
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    user.Type("MemoWhere", "\"NUMERO_TABELA\" >= 20");
    user.SelectPage("TabSheet2");
    user.Choose("ListFieldOrder", "DESCRICAO");
    user.Click("B_adiciona");
    user.Click("B_OK");
  });
  form_->B_Filtro->Click();
  script_->VerifyDone();
  // NUMERO_TABELA >= 20 keeps 20 and 30, and ordering by DESCRICAO puts Exportação before Varejo.
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Exportação", "Varejo"}));
  EXPECT_EQ(form_->GetCriterioFiltro(), "\"NUMERO_TABELA\" >= 20");
  EXPECT_EQ(form_->ULTIMO_ORDER_BY_Filtro, "DESCRICAO");
  EXPECT_EQ(form_->ULTIMA_CONDICAO_EXTRA, "");
  EXPECT_EQ(List().SQL().Count(), 1);
  // The busy cursor is put back to default once the reopen finishes.
  EXPECT_EQ(script_->CursorHistory().back(), vcl::crDefault);

  // The second dialog opens prefilled with the remembered criterion and order. Cancelling it
  // leaves the list as it was.
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    EXPECT_EQ(user.Get<vcl::TMemo>("MemoWhere").Text(), "\"NUMERO_TABELA\" >= 20");
    EXPECT_EQ(user.Get<vcl::TListBox>("ListFieldOrderSelect").Items().CommaText(), "DESCRICAO");
    user.Click("B_Cancela");
  });
  form_->Filtro1->Click();
  script_->VerifyDone();
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Exportação", "Varejo"}));
}

TEST_F(EntryGridTest, AFilterGivingTheSameStatementInOtherLettersChangesNothing) {
  Permissions(0, 0, 0);
  form_->Show();
  // A statement that differs from the filter's result only in letter case, so the blank criterion
  // below rebuilds the same text.
  const std::string igual = vcl::LowerCase("SELECT * FROM ( " + form_->GetSQLPrincipal() + ") X");
  List().Close();
  List().SQL().SetText(igual);
  List().Open();
  // The cursor sits on row 3 so the test can prove the list was not reopened, which would move it
  // back.
  List().Last();
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    user.Type("MemoWhere", "   ");
    user.Click("B_OK");
  });
  form_->B_Filtro->Click();
  script_->VerifyDone();
  EXPECT_EQ(form_->GetCriterioFiltro(), "");
  // igual is already lowercase, so this is the untouched text set above.
  EXPECT_EQ(Sql(), vcl::LowerCase(igual) + "\r\n");
  EXPECT_TRUE(List().Active());
  EXPECT_EQ(List().RecNo(), 3);
}

// Ordering text cannot become a number, so opening fails. The exception leaves Click, the
// criterion and new SQL stay, and the list stays closed.
TEST_F(EntryGridTest, AFilterThatFailsToOpenKeepsTheCriterionAndLeavesTheListClosed) {
  Permissions(0, 0, 0);
  form_->Show();
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    user.Type("MemoWhere", "TO_NUMBER(\"DESCRICAO\") > 0");
    user.Click("B_OK");
  });
  EXPECT_THROW(form_->B_Filtro->Click(), vcl::EDatabaseError);
  script_->VerifyDone();
  EXPECT_EQ(form_->GetCriterioFiltro(), "TO_NUMBER(\"DESCRICAO\") > 0");
  EXPECT_FALSE(List().Active());
  EXPECT_NE(Sql().find("TO_NUMBER"), std::string::npos);
  EXPECT_EQ(script_->CursorHistory().back(), vcl::crDefault);
}

// AplicaFiltro reopens with an extra condition and stores it without a dialog. 10 and 30 remain.
TEST_F(EntryGridTest, AplicaFiltroStoresItsConditionOnlyWhenTheStatementChanged) {
  Permissions(0, 0, 0);
  form_->Show();
  const std::size_t mostrados = script_->Shown().size();
  form_->AplicaFiltro("\"NUMERO_TABELA\" <> 20");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Atacado", "Exportação"}));
  EXPECT_EQ(form_->ULTIMA_CONDICAO_EXTRA, "\"NUMERO_TABELA\" <> 20");
  EXPECT_EQ(script_->Shown().size(), mostrados);

  form_->AplicaFiltro("\"NUMERO_TABELA\" <> 20");
  EXPECT_EQ(form_->ULTIMA_CONDICAO_EXTRA, "\"NUMERO_TABELA\" <> 20");

  // The next filter dialog starts from the stored condition.
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    user.Type("MemoWhere", "\"NUMERO_TABELA\" < 30");
    user.Click("B_OK");
  });
  form_->B_Filtro->Click();
  script_->VerifyDone();
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Atacado"}));
}

// The uppercased SQL matches the rebuilt statement ignoring case. Nothing is reopened, so the list
// stays closed and the stored condition keeps its first spelling.
TEST_F(EntryGridTest, AplicaFiltroWithTheStatementUnchangedKeepsTheStoredCondition) {
  Permissions(0, 0, 0);
  form_->Show();
  form_->AplicaFiltro("\"NUMERO_TABELA\" <> 20");
  const std::string aplicado = Sql();
  List().Close();
  List().SQL().SetText(vcl::UpperCase(aplicado));
  form_->AplicaFiltro("\"numero_tabela\" <> 20");
  EXPECT_EQ(form_->ULTIMA_CONDICAO_EXTRA, "\"NUMERO_TABELA\" <> 20");
  EXPECT_FALSE(List().Active());
}

// --- title sort ----------------------------------------------------------------------------------------------------

TEST_F(EntryGridTest, TitleClicksWrapOnceAndAlternateTheDirection) {
  // The first title click wraps the base as SELECT * FROM (...) X, adds the marker and sorts ASC.
  // Clicking the same column flips the direction, and a new column starts at ASC.
  Permissions(0, 0, 0);
  form_->Show();
  ClickTitle("DESCRICAO");
  EXPECT_EQ(Sql(), "SELECT * FROM (" + std::string(kBase) + "\r\n) X\r\n" + kMarca +
                       "\r\nORDER BY \"DESCRICAO\" ASC /* ORDER ASC */\r\n");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Atacado", "Exportação", "Varejo"}));
  EXPECT_EQ(form_->ULTIMO_ORDER_BY_Filtro, "\"DESCRICAO\"");

  ClickTitle("DESCRICAO");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Varejo", "Exportação", "Atacado"}));
  ClickTitle("DESCRICAO");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Atacado", "Exportação", "Varejo"}));
  ClickTitle("NUMERO_TABELA");
  // Numbers 10, 20, 30 ascending give Atacado, Varejo, Exportação. The next click reverses them.
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Atacado", "Varejo", "Exportação"}));
  ClickTitle("NUMERO_TABELA");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Exportação", "Varejo", "Atacado"}));

  // After five clicks there is still one wrapper, one marker and one ORDER BY, each click
  // replacing the last ordering.
  const std::string sql = Sql();
  EXPECT_EQ(Count(sql, "SELECT * FROM ("), 1);
  EXPECT_EQ(Count(sql, kMarca), 1);
  EXPECT_EQ(Count(sql, "\nORDER BY "), 1);
  EXPECT_TRUE(sql.ends_with(std::string(kMarca) + "\r\nORDER BY \"NUMERO_TABELA\" DESC /* ORDER DESC */\r\n"));
  EXPECT_EQ(form_->ULTIMO_ORDER_BY_Filtro, "\"NUMERO_TABELA\"");
  EXPECT_EQ(script_->CursorHistory().back(), vcl::crDefault);
}

// The filter's ORDER BY DESCRICAO is replaced, not added to. Ascending by number, 20 Varejo comes
// before 30 Exportação.
TEST_F(EntryGridTest, TitleClickAfterAFilterReplacesItsOrdering) {
  Permissions(0, 0, 0);
  form_->Show();
  script_->ExpectForm("F_FiltroGlobal", [](vcl::TScriptedUser& user) {
    user.Type("MemoWhere", "\"NUMERO_TABELA\" >= 20");
    user.SelectPage("TabSheet2");
    user.Choose("ListFieldOrder", "DESCRICAO");
    user.Click("B_adiciona");
    user.Click("B_OK");
  });
  form_->B_Filtro->Click();
  script_->VerifyDone();
  ClickTitle("NUMERO_TABELA");
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Varejo", "Exportação"}));
  EXPECT_EQ(Count(Sql(), kMarca), 1);
  // Uppercased before counting, so an ORDER BY in any letter case is caught.
  EXPECT_EQ(Count(vcl::UpperCase(Sql()), "\nORDER BY "), 1);
  EXPECT_EQ(Count(Sql(), "SELECT * FROM ("), 1);
}

// A second grid on another query uses the same title handler. Two clicks on DESCRICAO sort that
// query descending, so Varejo is first. The form's stored ordering and main SQL stay as they were.
TEST_F(EntryGridTest, TitleClickOnAnotherGridsQueryLeavesTheStoredOrderingAlone) {
  Permissions(0, 0, 0);
  form_->Show();
  form_->ULTIMO_ORDER_BY_Filtro = "NUMERO_TABELA";
  vcl::TQuery outra;
  outra.SetDatabaseName("Data_Base");
  outra.SQL().Add("SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO FROM KOVRA_VEN.TABELA_PRECO");
  vcl::TDataSource fonte;
  fonte.SetDataSet(&outra);
  auto* grade = new vcl::TDBGrid(form_);
  grade->SetParent(form_);
  grade->SetDataSource(&fonte);
  grade->OnTitleClick = [this](vcl::TColumn* column) { form_->OnCliqueTitulo(column); };
  outra.Open();
  grade->ClickTitle(1);
  grade->ClickTitle(1);
  outra.First();
  EXPECT_EQ(outra.FieldByName("DESCRICAO").AsString(), "Varejo");
  EXPECT_EQ(form_->ULTIMO_ORDER_BY_Filtro, "NUMERO_TABELA");
  EXPECT_EQ(Sql(), std::string(kBase) + "\r\n");
  delete grade;
}

TEST_F(EntryGridTest, AFailingSortPutsTheCursorBack) {
  Permissions(0, 0, 0);
  form_->Show();
  // Every reopen throws, so the sort fails.
  List().BeforeOpen = [](vcl::TDataSet&) { throw vcl::EDatabaseError("ORA-00904: invalid identifier"); };
  EXPECT_THROW(ClickTitle("DESCRICAO"), vcl::EDatabaseError);
  // Even on failure the cursor returns to default and no ordering is stored.
  EXPECT_EQ(script_->CursorHistory().back(), vcl::crDefault);
  EXPECT_EQ(form_->ULTIMO_ORDER_BY_Filtro, "");
}

// --- row refresh ---------------------------------------------------------------------------------------------------

TEST_F(EntryGridTest, RefreshShowsTheDatabasesRowWithNoPendingChange) {
  Permissions(0, 0, 0);
  form_->Show();
  // Row 2 is current. Its database copy changes behind the cached list.
  ASSERT_TRUE(List().Locate("SEQUENCIAL_TABELA_PRECO", 2));
  database_.Exec("UPDATE KOVRA_VEN.TABELA_PRECO SET DESCRICAO = 'Varejo Sul', NUMERO_TABELA = 21 "
                 "WHERE SEQUENCIAL_TABELA_PRECO = 2");
  const std::string modificacao = form_->Upd_Tabela.ModifySQL().Text();
  // Empties the statement log so the later call returns only what the refresh ran.
  TakeStatements();
  // Re-reads the current row by key into the cache. Meanwhile the modify statement is swapped for
  // a no-op, so the post writes nothing real, and it is put back afterwards.
  form_->AtualizaValueFields("SEQUENCIAL_TABELA_PRECO");
  EXPECT_EQ(List().FieldByName("DESCRICAO").AsString(), "Varejo Sul");
  EXPECT_EQ(List().FieldByName("NUMERO_TABELA").AsInteger(), 21);
  EXPECT_EQ(List().RecNo(), 2);
  EXPECT_FALSE(List().UpdatesPending());
  EXPECT_EQ(List().State(), vcl::TDataSetState::dsBrowse);
  EXPECT_EQ(form_->Upd_Tabela.ModifySQL().Text(), modificacao);
  const std::vector<std::string> statements = TakeStatements();
  EXPECT_NE(std::find(statements.begin(), statements.end(), "UPDATE DUAL SET DUMMY = DUMMY\r\n"), statements.end());
  EXPECT_EQ(database_.Value("SELECT DESCRICAO FROM KOVRA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 2")
                .AsString(),
            "Varejo Sul");
}

// The row is gone from the database, so the cached values, the count of 3 and the state all stay.
TEST_F(EntryGridTest, RefreshThatFindsNoRowChangesNothing) {
  Permissions(0, 0, 0);
  form_->Show();
  ASSERT_TRUE(List().Locate("SEQUENCIAL_TABELA_PRECO", 3));
  database_.Exec("DELETE FROM KOVRA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 3");
  form_->AtualizaValueFields("SEQUENCIAL_TABELA_PRECO");
  EXPECT_EQ(List().FieldByName("DESCRICAO").AsString(), "Exportação");
  EXPECT_EQ(List().RecordCount(), 3);
  EXPECT_FALSE(List().UpdatesPending());
  EXPECT_EQ(List().State(), vcl::TDataSetState::dsBrowse);
}

TEST_F(EntryGridTest, AFailingRefreshRestoresTheModifyStatementAndTheRow) {
  Permissions(0, 0, 0);
  form_->Show();
  ASSERT_TRUE(List().Locate("SEQUENCIAL_TABELA_PRECO", 1));
  database_.Exec("UPDATE KOVRA_VEN.TABELA_PRECO SET DESCRICAO = 'Atacado Norte' WHERE SEQUENCIAL_TABELA_PRECO = 1");
  const std::string modificacao = form_->Upd_Tabela.ModifySQL().Text();
  // Every post throws, so the refresh fails after the modify statement was swapped.
  List().BeforePost = [](vcl::TDataSet&) { throw vcl::EDatabaseError("ORA-20001: recusado"); };
  EXPECT_THROW(form_->AtualizaValueFields("SEQUENCIAL_TABELA_PRECO"), vcl::EDatabaseError);
  // Both the modify statement and the row's old value are restored, with nothing left pending.
  EXPECT_EQ(form_->Upd_Tabela.ModifySQL().Text(), modificacao);
  EXPECT_EQ(List().FieldByName("DESCRICAO").AsString(), "Atacado");
  EXPECT_FALSE(List().UpdatesPending());
  EXPECT_EQ(List().State(), vcl::TDataSetState::dsBrowse);
  EXPECT_EQ(script_->CursorHistory().back(), vcl::crDefault);

  List().BeforePost = nullptr;
  // An unknown key field also fails and also leaves the modify statement restored.
  EXPECT_THROW(form_->AtualizaValueFields("COLUNA_INEXISTENTE"), vcl::Exception);
  EXPECT_EQ(form_->Upd_Tabela.ModifySQL().Text(), modificacao);
}

// Posting with cached updates leaves a pending change. The refresh refuses, keeps the edit in the
// cache and leaves the database unchanged.
TEST_F(EntryGridTest, RefreshRefusesWhileTheListHasUnsavedChanges) {
  Permissions(0, 0, 0);
  form_->Show();
  List().Edit();
  List().FieldByName("DESCRICAO").SetAsString("Atacado editado");
  List().Post();
  EXPECT_THROW(form_->AtualizaValueFields("SEQUENCIAL_TABELA_PRECO"), vcl::Exception);
  EXPECT_TRUE(List().UpdatesPending());
  EXPECT_EQ(List().FieldByName("DESCRICAO").AsString(), "Atacado editado");
  EXPECT_EQ(database_.Value("SELECT DESCRICAO FROM KOVRA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 1")
                .AsString(),
            "Atacado");
}

// --- printing ------------------------------------------------------------------------------------------------------

TEST_F(EntryGridTest, PrintWithNoGridDoesNothing) {
  // No Grid, cxGridTV or cxGridBandTV is assigned, so Print shows nothing and reports no error.
  Permissions(0, 0, 0);
  form_->Show();
  const std::size_t mostrados = script_->Shown().size();
  EXPECT_NO_THROW(form_->B_Print->Click());
  EXPECT_EQ(script_->Shown().size(), mostrados);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(EntryGridTest, PrintPreviewsAListingOfTheGridTitledWithTheCaption) {
  database_.AddCompany(1, "Frigorífico Teste");
  Permissions(0, 0, 0);
  form_->Show();
  auto* view = new vcl::TcxGridDBTableView(form_);
  view->SetDataSource(&form_->DSQ_Tabela);
  view->CreateColumn()->SetFieldName("DESCRICAO");
  auto* banded = new vcl::TcxGridDBBandedTableView(form_);
  banded->SetDataSource(&form_->DSQ_Tabela);
  banded->CreateColumn()->SetFieldName("DESCRICAO");
  struct TCaso {
    const char* Nome;
    std::function<void()> Escolhe;
    bool Primeira;
  };
  // Each case clears the previous source, so the order matters. The DBGrid prints through
  // TF_Listagem and the views through TF_Listagem5, all titled "Listagem " plus the caption.
  const TCaso casos[] = {
      {"DBGrid", [this] { form_->Grid = form_->DBGrid1; }, true},
      {"table view", [this, view] { form_->Grid = nullptr, form_->cxGridTV = view; }, false},
      {"banded view", [this, banded] { form_->cxGridTV = nullptr, form_->cxGridBandTV = banded; }, false},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    caso.Escolhe();
    std::string titulo;
    bool primeira = false;
    int colunas = 0;
    script_->ExpectReportPreview([&](vcl::TQuickRep& report) {
      if (auto* listagem = dynamic_cast<TF_Listagem*>(&report)) {
        primeira = true;
        titulo = listagem->QRLabel1->Caption();
        colunas = static_cast<int>(listagem->ColumnHeaderBand1->Printables().size());
      } else if (auto* listagem5 = dynamic_cast<TF_Listagem5*>(&report)) {
        titulo = listagem5->QRLabel1->Caption();
        colunas = static_cast<int>(listagem5->ColumnHeaderBand1->Printables().size());
      }
    });
    // Ctrl+P triggers printing. The queued preview callback records which listing type appeared,
    // its title and its column headers.
    script_->User(*form_).Press('P', vcl::ssCtrl);
    script_->VerifyDone();
    EXPECT_EQ(primeira, caso.Primeira);
    EXPECT_EQ(titulo, "Listagem Tabelas de Preço");
    EXPECT_GT(colunas, 0);
  }
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace kovra::test
