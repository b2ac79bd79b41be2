#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/data/Query.h"
#include "tests/support/TestDatabase.h"

namespace vcl::test {

// The text of the EDatabaseError an action raises; a test failure when it raises none.
template <typename Action>
std::string DatabaseErrorOf(Action action) {
  try {
    action();
  } catch (const EDatabaseError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no EDatabaseError raised";
  return {};
}

// A fresh database file per test, attached to a TDatabase named "Data_Base", as the module finds it.
class DataFixture : public ::testing::Test, protected TestDatabase {
 protected:
  DataFixture() : TestDatabase("data") {}

  // The items table most tests work on: three rows, keys 1 to 3.
  void CreateItems() {
    Exec("CREATE TABLE ITEM (ID NUMBER(10) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), PRECO NUMBER(12,2), "
         "CRIADO DATE, FOTO BLOB, OBS CLOB)");
    Exec("INSERT INTO ITEM (ID, NOME, PRECO, CRIADO) VALUES (1, 'Alfa', 10.5, TO_DATE('01/02/2024', 'DD-MM-YYYY'))");
    Exec("INSERT INTO ITEM (ID, NOME, PRECO) VALUES (2, 'beta', 20)");
    Exec("INSERT INTO ITEM (ID, NOME, PRECO) VALUES (3, 'Gama', NULL)");
  }

  // A query on "Data_Base" (written in another letter case, as some forms do).
  std::unique_ptr<TQuery> NewQuery(const std::string& sql) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("data_base");
    query->SQL().Add(sql);
    return query;
  }

  double Scalar(const std::string& sql) {
    auto query = NewQuery(sql);
    query->Open();
    return query->Fields(0).AsFloat();
  }
};

}  // namespace vcl::test
