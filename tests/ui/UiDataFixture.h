#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedWindowSystem.h"

namespace vcl::test {

// A fresh embedded database attached as "Data_Base" with a table of commission types, a shown form owned by a
// module's application, and the scripted window system.
class UiDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Memory-backed when the system has such a folder: every commit of a file on disk waits for the disk.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : ::testing::TempDir();
    path_ = folder / (std::string("ui_") + info->test_suite_name() + "_" + info->name() + ".db");
    std::filesystem::remove(path_);
    connection_ = sqlite::Connect(path_.string());
    handle_ = Session().RegisterConnection(*connection_);
    database_ = std::make_unique<TDatabase>();
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(handle_);
    Exec("CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60), "
         "COMPOSICAO VARCHAR2(1), FATURAMENTO NUMBER(12,2), LIQUIDACAO NUMBER(12,2), EMITE_BOLETO_NOTA NUMBER(1), "
         "CODIGO_EMPRESA NUMBER(10))");
    Exec("INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'PADRAO', 'A', 30, 70, 1, 2)");
    Exec("INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (2, 'MARGEM', 'M', 1234.5, 0, 0, 1)");
    Exec("CREATE TABLE KOVRA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(10) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60))");
    Exec("INSERT INTO KOVRA_FIS.EMPRESA VALUES (1, 'MATRIZ')");
    Exec("INSERT INTO KOVRA_FIS.EMPRESA VALUES (2, 'FILIAL')");

    query.SetDatabaseName("Data_Base");
    query.SQL().Add("SELECT * FROM KOVRA_FIN.TIPO_COMISSAO ORDER BY ID_TIPO_COMISSAO");
    query.SetCachedUpdates(true);
    source.SetDataSet(&query);
    script = &TScriptedWindowSystem::Install();
    form = new TForm(&application);
    form->SetName("F_Teste");
  }

  void TearDown() override {
    SetWindowSystem(nullptr);
    delete form;
    query.Close();
    database_.reset();
    Session().UnregisterConnection(handle_);
    connection_.reset();
    std::filesystem::remove(path_);
  }

  void Exec(const std::string& sql) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(sql);
    q.ExecSQL();
  }

  template <class T>
  T* Make(const char* name, TWinControl* parent = nullptr) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(parent ? parent : form);
    return control;
  }

  TApplication application;
  TQuery query;
  TDataSource source;
  TScriptedWindowSystem* script = nullptr;
  TForm* form = nullptr;

 private:
  std::filesystem::path path_;
  std::unique_ptr<IDriverConnection> connection_;
  hDBIDb handle_ = nullptr;
  std::unique_ptr<TDatabase> database_;
};

}  // namespace vcl::test
