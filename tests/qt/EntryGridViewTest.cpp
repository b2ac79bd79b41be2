/*
 * Drives a list form built on the entry-grid base and drawn by the Qt window system. It checks the
 * toolbar buttons' text, hints, enabled states and layout, that accelerator keys reach the
 * buttons, and what a right click on the grid pops up. The fixture installs the database routines,
 * creates the schema with one price table row and swaps in a Qt window system. It then builds and
 * shows the form. Tear-down undoes these steps in reverse order, so the form goes while the window
 * system and database still exist.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "database/Database.h"
#include "framework/C_EntryGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/qt/FormPicture.h"
#include "platform/qt/QtFormView.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/ui/Application.h"
#include "tests/support/TestDatabase.h"

// The list form base drawn by Qt under the offscreen platform: its toolbar and its pop-up menu.
namespace vcl::qt::test {
namespace {

// The form sets up a query, a data source and a grid filling its client area before DoCreate runs,
// so the base finds MainTable and the grid ready.
class TF_Lista : public kovra::TF_EntryGrid2 {
 public:
  explicit TF_Lista(TComponent* owner) : TF_EntryGrid2(owner) {
    SetCaption("Tabelas de Preço");
    Q_Lista.SetDatabaseName("Data_Base");
    Q_Lista.SQL().Add("SELECT NUMERO_TABELA, DESCRICAO FROM KOVRA_VEN.TABELA_PRECO");
    DS_Lista.SetDataSet(&Q_Lista);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName("DBGrid1");
    DBGrid1->SetParent(this);
    DBGrid1->SetAlign(TAlign::alClient);
    DBGrid1->SetTabStop(true);
    DBGrid1->SetDataSource(&DS_Lista);
    MainTable = &Q_Lista;
    // Each B_Novo click adds one to Novos, whether it comes from the mouse, Alt+N, Insert or the
    // pop-up menu entry.
    B_Novo->OnClick = [this](TComponent*) { ++Novos; };
    DoCreate();
  }
  // The form's destroy step and the freeing of owned components run here. At this point Q_Lista
  // and DS_Lista, which the grid is bound to, are still alive, because members are destroyed only
  // after this body.
  ~TF_Lista() override {
    FormDestroy();
    DestroyComponents();
  }

  TQuery Q_Lista;
  TDataSource DS_Lista;
  TDBGrid* DBGrid1 = nullptr;
  int Novos = 0;
};

class EntryGridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kovra::database::InstallRoutines();
    database = std::make_unique<vcl::test::TestDatabase>("qt");
    kovra::database::CreateSchema(database->Connection());
    database->Exec(
        "INSERT INTO KOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (1, 10, 'Atacado')");
    // The raw pointer is kept before ownership moves into SetWindowSystem, so the tests can still
    // reach the form's Qt view.
    auto windowSystem = std::make_unique<TQtWindowSystem>();
    qt = windowSystem.get();
    SetWindowSystem(std::move(windowSystem));
    form = new TF_Lista(&application);
    form->Show();
    // Processing events lets Qt show and lay out the widgets before any test reads their geometry
    // or focus.
    QApplication::processEvents();
  }

  void TearDown() override {
    // The form is deleted while the Qt window system still exists. Processing events then flushes
    // the deletions Qt deferred, before the window system and the database go.
    delete form;
    QApplication::processEvents();
    SetWindowSystem(nullptr);
    database.reset();
  }

  QWidget* WidgetOf(const TControl& control) { return qt->ViewOf(*form).WidgetOf(control); }

  // The pop-up menu a right click on the grid opens, as its entries read; `escolha` is clicked, when given.
  std::vector<std::pair<QString, bool>> RightClickOnTheGrid(const QString& escolha = {}) {
    std::vector<std::pair<QString, bool>> entries;
    // A context menu runs its own event loop, so the inspection is queued on a zero timer to run
    // once the menu is up. It records each entry as its text, or "-" for a separator, paired with
    // whether it is enabled. It then clicks the entry whose text starts with escolha followed by a
    // tab, or else closes the menu so the loop ends.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        entries.emplace_back(action->isSeparator() ? QStringLiteral("-") : action->text(), action->isEnabled());
        // The check is "&Novo" plus a tab, so "&Novo\tIns" matches. An empty escolha never selects
        // anything.
        if (action->text().startsWith(escolha + "\t") && !escolha.isEmpty()) chosen = action;
      }
      if (chosen) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
      else menu->close();
    });
    QWidget* viewport = static_cast<QTableView*>(WidgetOf(*form->DBGrid1))->viewport();
    // The event is placed at viewport point (20, 20), with its global position derived from the
    // same point.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(viewport, &event);
    QApplication::processEvents();
    // Entries are filled by the timer callback, which has run by the time the event and
    // processEvents return.
    return entries;
  }

  std::unique_ptr<vcl::test::TestDatabase> database;
  TApplication application;
  TQtWindowSystem* qt = nullptr;
  TF_Lista* form = nullptr;
};

TEST_F(EntryGridViewTest, ToolbarShowsTheButtonsInARowWithTheirHints) {
  struct TBotao {
    TSpeedButton* Botao;
    const char* Texto;
    const char* Dica;
    bool Habilitado;
  };
  // The expected buttons are listed from left to right. Only B_Print is expected to be disabled.
  const TBotao botoes[] = {
      {form->B_Novo, "&Novo", "Cria um novo registro", true},
      {form->B_Altera, "&Altera", "Altera o registro corrente", true},
      {form->B_Exclui, "&Exclui", "Exclui o registro corrente", true},
      {form->B_Filtro, "&Filtro", "Filtra os dados", true},
      {form->B_Print, "&Imprime", "Imprime relatório de conferência", false},
      {form->B_Sair, "&Sair", "Fechar a tela", true},
  };
  // Starting at -1 lets the first button sit at x 0. Each later button must lie strictly to the
  // right of the one before.
  int left = -1;
  for (const TBotao& botao : botoes) {
    SCOPED_TRACE(botao.Texto);
    auto* button = qobject_cast<QToolButton*>(WidgetOf(*botao.Botao));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(botao.Texto));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(botao.Dica));
    EXPECT_EQ(button->isEnabled(), botao.Habilitado);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->width(), 67);
    EXPECT_GT(button->x(), left);
    EXPECT_TRUE(button->font().bold());
    left = button->x();
  }
  EXPECT_EQ(WidgetOf(*form->Panel_ToolBar)->height(), 37);
  EXPECT_EQ(qt->ViewOf(*form).Window().windowTitle(), "Tabelas de Preço");
  const QImage picture = FormPicture(*form);
  EXPECT_EQ(picture.size(), QSize(630, 341));
}

TEST_F(EntryGridViewTest, AcceleratorsAndMenuShortcutsReachTheButtons) {
  QWidget* grid = WidgetOf(*form->DBGrid1);
  form->DBGrid1->SetFocus();
  QApplication::processEvents();
  // Alt+N and Insert both reach B_Novo, so Novos becomes 2. Alt+F4 then closes the form.
  QTest::keyClick(grid, Qt::Key_N, Qt::AltModifier);
  QTest::keyClick(grid, Qt::Key_Insert);
  EXPECT_EQ(form->Novos, 2);
  QTest::keyClick(grid, Qt::Key_F4, Qt::AltModifier);
  EXPECT_FALSE(form->Visible());
}

TEST_F(EntryGridViewTest, RightClickOpensThePopUpMenuWithItsShortcutsAndStates) {
  // Only the Exclui1 item is disabled, so only the "&Exclui\tCtrl+Del" entry reads false.
  form->Exclui1->SetEnabled(false);
  const std::vector<std::pair<QString, bool>> expected = {
      {"&Novo\tIns", true},         {"&Altera\tAlt+Enter", true}, {"&Exclui\tCtrl+Del", false}, {"-", true},
      {"&Filtro\tCtrl+F", true},    {"&Imprime\tCtrl+P", true},   {"-", true},                  {"&Sair\tAlt+F4", true},
      {"-", true},                  {"Permissões", true}};
  EXPECT_EQ(RightClickOnTheGrid(), expected);
  // Clicking the Novo entry runs B_Novo's handler once.
  RightClickOnTheGrid("&Novo");
  EXPECT_EQ(form->Novos, 1);
}

}  // namespace
}  // namespace vcl::qt::test
