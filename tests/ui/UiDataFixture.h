/*
 * Gives each UI test a known starting state. SetUp creates and fills two tables, prepares a cached
 * query over the commission types with a data source, installs the scripted window system and
 * creates F_Teste. TearDown removes the window system before deleting the form, and closes the
 * query last. Make creates controls on that form through NewControl.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/support/NewControl.h"
#include "tests/support/TestDatabase.h"

namespace vcl::test {

// A fresh embedded database attached as "Data_Base" with a table of commission types, a shown form owned by a
// module's application, and the scripted window system.
class UiDataFixture : public ::testing::Test, protected TestDatabase {
 protected:
  UiDataFixture() : TestDatabase("ui") {}

  void SetUp() override {
    Exec("CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60), "
         "COMPOSICAO VARCHAR2(1), FATURAMENTO NUMBER(12,2), LIQUIDACAO NUMBER(12,2), EMITE_BOLETO_NOTA NUMBER(1), "
         "CODIGO_EMPRESA NUMBER(10))");
    // Row 1 (rate 30, company 2) is the one the screens edit; row 2's rate of 1234.5 lies outside
    // 0 to 100.
    Exec("INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'PADRAO', 'A', 30, 70, 1, 2)");
    Exec("INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (2, 'MARGEM', 'M', 1234.5, 0, 0, 1)");
    Exec("CREATE TABLE KOVRA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(10) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60))");
    Exec("INSERT INTO KOVRA_FIS.EMPRESA VALUES (1, 'MATRIZ')");
    Exec("INSERT INTO KOVRA_FIS.EMPRESA VALUES (2, 'FILIAL')");

    query.SetDatabaseName("Data_Base");
    query.SQL().Add("SELECT * FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY ID_TIPO_COMISSAO");
    query.SetCachedUpdates(true);
    source.SetDataSet(&query);
    // Installed before any form exists, so the fixture's form and any screen a test builds use the
    // script.
    script = &TScriptedWindowSystem::Install();
    form = new TForm(&application);
    form->SetName("F_Teste");
  }

  void TearDown() override {
    SetWindowSystem(nullptr);
    delete form;
    query.Close();
  }

  template <class T>
  T* Make(const char* name, TWinControl* parent = nullptr) {
    return NewControl<T>(*form, name, parent);
  }

  TApplication application;
  TQuery query;
  TDataSource source;
  TScriptedWindowSystem* script = nullptr;
  TForm* form = nullptr;
};

}  // namespace vcl::test
