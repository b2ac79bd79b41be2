#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "platform/core/Exceptions.h"
#include "platform/sqlite/OracleDates.h"
#include "tests/sqlite/TempDatabase.h"

namespace vcl::sqlite {

// Statements that must give Oracle's answer or Oracle's error, never a third thing: the first
// column of the first row, or the error's text.
struct Error {
  const char* text;
};

struct AnswerCase {
  const char* what;
  const char* sql;
  std::variant<Variant, Error> expected;
};

inline TDateTime Date(const char* stored) { return *DateFromText(stored); }

// A database with one commission type, "Padrão", registered on 10/03/2026 08:30.
class AnswerTest : public ::testing::TestWithParam<AnswerCase> {
 protected:
  void SetUp() override {
    connection_ = Connect(":memory:");
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, "
                       "DESCRICAO VARCHAR2(60) NOT NULL, COMISSAO_FIXA NUMBER(5,2), DATA_CADASTRO DATE)");
    Exec(*connection_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'Padrão', 2.5, "
                       "TO_DATE('10/03/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'))");
  }

  // The value of the first column of the first row, or the error's text.
  std::variant<Variant, std::string> Run(const std::string& sql) {
    try {
      return Scalar(*connection_, sql);
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
  }

  void Check(const AnswerCase& c) {
    const auto answer = Run(c.sql);
    if (const auto* error = std::get_if<Error>(&c.expected)) {
      ASSERT_TRUE(std::holds_alternative<std::string>(answer)) << c.what << ": gave " << std::get<Variant>(answer).AsString();
      EXPECT_EQ(std::get<std::string>(answer), error->text) << c.what;
    } else {
      ASSERT_TRUE(std::holds_alternative<Variant>(answer)) << c.what << ": " << std::get<std::string>(answer);
      EXPECT_EQ(std::get<Variant>(answer), std::get<Variant>(c.expected)) << c.what;
    }
  }

  std::unique_ptr<IDriverConnection> connection_;
};

}  // namespace vcl::sqlite
