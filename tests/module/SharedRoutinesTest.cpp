/*
 * Calls the session's shared routines against the fixture database and checks both their results
 * and the exact texts of the statements they send through Data_Base, line endings included.
 * SetCompany and the fixture's database_ calls go straight to the host connection, so only the
 * routines' own statements are recorded, and TakeStatements empties the record between checks.
 * Later tests cover RegistroAlterado on cached-update queries over CONFIG_KOVRA and EMPRESA, and
 * HabilitaControles on a tree of controls under one panel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "session/SharedRoutines.h"
#include "tests/module/RoutineFixture.h"

namespace kovra::test {
namespace {

using Statements = std::vector<std::string>;

class SharedRoutinesTest : public RoutineFixture {
 protected:
  // A query on Data_Base with cached updates, positioned on the configuration row.
  std::unique_ptr<vcl::TQuery> ConfigQuery(const std::string& sql) {
    auto query = std::make_unique<vcl::TQuery>();
    query->SetDatabaseName("Data_Base");
    query->SQL().Add(sql);
    query->SetCachedUpdates(true);
    // The query is opened before it is returned, so the caller starts on the first row, or on no
    // row when the result is empty.
    query->Open();
    return query;
  }

  // The session's company, set on the host's connection without recording.
  void SetCompany(int code) { database_.Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:e); END;", {{"e", code}}); }
};

// Codes of zero and below are answered with <Todas> and no query is sent.
TEST_F(SharedRoutinesTest, NomeEmpresaAnswersAllCompaniesWithoutTheDatabaseForCodesUpToZero) {
  for (double code : {0.0, -5.0}) EXPECT_EQ(NomeEmpresa(code), "<Todas>");
  EXPECT_TRUE(TakeStatements().empty());
}

// Only the letters a to z are raised, so í and ã keep their case: Frigorífico São João ltda
// becomes FRIGORíFICO SãO JOãO LTDA. An unknown code still sends the query and gets an empty name,
// which is why two identical statements are recorded.
TEST_F(SharedRoutinesTest, NomeEmpresaRaisesOnlyAToZAndIsEmptyForAnUnknownCode) {
  database_.AddCompany(1, "Frigorífico São João ltda");
  EXPECT_EQ(NomeEmpresa(1), "FRIGORíFICO SãO JOãO LTDA");
  EXPECT_EQ(NomeEmpresa(99), "");
  const std::string statement = "select RAZAO_SOCIAL NOME from KOVRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa\r\n";
  EXPECT_EQ(TakeStatements(), (Statements{statement, statement}));
}

// Four companies are tried in turn: one with a bitmap logo, one with no logo, one whose logo is
// not a bitmap, and code 4, which has no row. Only the first gives a value.
TEST_F(SharedRoutinesTest, LogotipoEmpresaGivesTheCurrentCompanysBitmapOrNone) {
  const vcl::TBlob bitmap{std::string("BM\x3e\0\0\0", 6) + "pixels"};
  database_.AddCompany(1, "Com logotipo", bitmap);
  database_.AddCompany(2, "Sem logotipo");
  database_.AddCompany(3, "Logotipo que nao e bitmap", vcl::TBlob{"\x89PNG...."});
  struct TCase {
    int company;
    std::optional<vcl::TBlob> logo;
  };
  for (const TCase& c : {TCase{1, bitmap}, TCase{2, std::nullopt}, TCase{3, std::nullopt}, TCase{4, std::nullopt}}) {
    SetCompany(c.company);
    EXPECT_EQ(LogotipoEmpresa(), c.logo) << "company " << c.company;
  }
  // The statement asks the server for the session company, so the last one recorded was sent for
  // company 4. SetCompany itself leaves nothing in the record.
  EXPECT_EQ(TakeStatements().back(),
            "SELECT LOGOTIPO FROM KOVRA_FIS.EMPRESA\r\n WHERE CODIGO_EMPRESA = KOVRA.PKG_KOVRA.GET_EMPRESA\r\n");
}

// With Data_Base on no connection and a different database name, LogotipoEmpresa answers nullopt
// instead of throwing.
TEST_F(SharedRoutinesTest, LogotipoEmpresaNeverFails) {
  dataBase_.SetHandle(nullptr);
  dataBase_.SetDatabaseName("Outra");
  EXPECT_EQ(LogotipoEmpresa(), std::nullopt);
}

// The optional condition goes on a second line as AND (condition), and an empty condition adds
// nothing. The key is bound as :1 whatever its type: 7 finds Empresa Sete, 7.0 with ATIVA = 0
// gives null, and the text 8 finds no company.
TEST_F(SharedRoutinesTest, BuscaValorCampoAddsTheConditionAsASecondLineAndBindsTheKeyAsText) {
  database_.AddCompany(7, "Empresa Sete");
  EXPECT_EQ(BuscaValorCampo("KOVRA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 7).AsString(), "Empresa Sete");
  EXPECT_TRUE(BuscaValorCampo("KOVRA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "ATIVA = 0", 7.0).IsNull());
  EXPECT_TRUE(BuscaValorCampo("KOVRA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", "8").IsNull());
  EXPECT_EQ(TakeStatements(),
            (Statements{"SELECT RAZAO_SOCIAL FROM KOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\r\n",
                        "SELECT RAZAO_SOCIAL FROM KOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\r\nAND (ATIVA = 0)\r\n",
                        "SELECT RAZAO_SOCIAL FROM KOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\r\n"}));
}

// CONFIG_KOVRA holds one row and the column's value comes back as a number. An empty table gives
// null, not an exception.
TEST_F(SharedRoutinesTest, BuscaConfiguracaoReadsTheOneRowAndIsNullWhenTheTableIsEmpty) {
  database_.Exec("UPDATE KOVRA.CONFIG_KOVRA SET UTILIZA_ICMS_ST_ANTECIPADO = 1");
  EXPECT_EQ(BuscaConfiguracao("UTILIZA_ICMS_ST_ANTECIPADO").AsFloat(), 1.0);
  database_.Exec("DELETE FROM KOVRA.CONFIG_KOVRA");
  EXPECT_TRUE(BuscaConfiguracao("UTILIZA_ICMS_ST_ANTECIPADO").IsNull());
  EXPECT_EQ(TakeStatements().back(), "SELECT UTILIZA_ICMS_ST_ANTECIPADO FROM KOVRA.CONFIG_KOVRA\r\n");
}

// The package function's value comes back as varInteger, not as a float.
TEST_F(SharedRoutinesTest, EmpresaAtualIsTheSessionCompanyAsAnInteger) {
  SetCompany(3);
  const vcl::Variant company = EmpresaAtual();
  EXPECT_EQ(company.VarType(), vcl::TVarType::varInteger);
  EXPECT_EQ(company.AsInteger(), 3);
  EXPECT_EQ(TakeStatements(), (Statements{"select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual\r\n"}));
}

// Spaces around the name are trimmed before it goes into the statement. The test expects two draws
// from SQ_TIPO_COMISSAO to differ by one.
TEST_F(SharedRoutinesTest, ProximoSequencialDrawsFromTheTrimmedSequence) {
  const double first = ProximoSequencial("  KOVRA_FIN.SQ_TIPO_COMISSAO ");
  EXPECT_EQ(ProximoSequencial("KOVRA_FIN.SQ_TIPO_COMISSAO"), first + 1);
  EXPECT_EQ(TakeStatements().front(), "SELECT KOVRA_FIN.SQ_TIPO_COMISSAO.NEXTVAL SEQUENCIAL FROM DUAL\r\n");
}

// A missing sequence, a name with extra words and an empty name all give the same message, built
// from the trimmed name, for example Sequence KOVRA_FIN.SQ_NAO_EXISTE não existe!. With no
// database reachable, the call still throws vcl::Exception.
TEST_F(SharedRoutinesTest, ProximoSequencialTurnsEveryFailureIntoItsOwnMessage) {
  for (const std::string name : {" KOVRA_FIN.SQ_NAO_EXISTE ", "KOVRA_FIN.SQ_TIPO_COMISSAO FROM", ""}) {
    try {
      ProximoSequencial(name);
      ADD_FAILURE() << name << " gave a number";
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), "Sequence " + vcl::Trim(name) + " não existe!");
    }
  }
  dataBase_.SetHandle(nullptr);
  dataBase_.SetDatabaseName("Outra");
  EXPECT_THROW(ProximoSequencial("KOVRA_FIN.SQ_TIPO_COMISSAO"), vcl::Exception);
}

// TDateTime counts days, so value times 86400 is seconds. Being within a millisecond of a whole
// number means the time has no fraction of a second. The bound of 40000 days rules out a zero
// result.
TEST_F(SharedRoutinesTest, DataHoraServidorIsTheServerClockToTheSecond) {
  const vcl::TDateTime now = DataHoraServidor();
  const double seconds = now.value * 86400.0;
  EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
  EXPECT_GT(now.value, 40000.0);
  EXPECT_EQ(TakeStatements(), (Statements{"SELECT SYSDATE \"Data\" FROM DUAL\r\n"}));
}

// Only rows whose NAME starts with *BDE* are read, in N_VALUE order. Each is written without the
// prefix as NAME=C_VALUE followed by CRLF, so LANGUAGE (1) comes before USER NAME (2). X*BDE* and
// USUARIO do not match. The matching rows are deleted after reading, leaving two, so a second call
// gives an empty text.
TEST_F(SharedRoutinesTest, LeParametrosSessaoConsumesTheMarkedRowsInTheirOrder) {
  database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*USER NAME', 'joao', 2)");
  database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)");
  database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('USUARIO', 'JOAO', 3)");
  database_.Exec("INSERT INTO KOVRA.KOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('X*BDE*', 'fora', 0)");
  EXPECT_EQ(LeParametrosSessao(), "LANGUAGE=3\r\nUSER NAME=joao\r\n");
  EXPECT_EQ(TakeStatements(),
            (Statements{"select * from kovra.kovra_session where name like '*BDE*%' order by n_value\r\n",
                        "delete kovra.kovra_session where name like '*BDE*%'\r\n"}));
  EXPECT_EQ(database_.Value("SELECT COUNT(*) FROM KOVRA.KOVRA_SESSION").AsInteger(), 2);
  EXPECT_EQ(LeParametrosSessao(), "");
}

// No query, a closed query and an open query with no row are all reported as unchanged.
TEST_F(SharedRoutinesTest, RegistroAlteradoWithoutAQueryOrARecordIsFalse) {
  EXPECT_FALSE(RegistroAlterado(nullptr));
  auto query = ConfigQuery("SELECT NOME_SISTEMA FROM KOVRA.CONFIG_KOVRA");
  query->Close();
  EXPECT_FALSE(RegistroAlterado(query.get()));
  auto empty = ConfigQuery("SELECT NOME_SISTEMA FROM KOVRA.CONFIG_KOVRA WHERE 1 = 0");
  EXPECT_FALSE(RegistroAlterado(empty.get()));
}

// In edit state each field's new text is compared with its old one. Writing the same values back,
// the number included, is not a change; a different name is.
TEST_F(SharedRoutinesTest, RegistroAlteradoInEditStateComparesNewAndOldTexts) {
  auto query = ConfigQuery("SELECT NOME_SISTEMA, UTILIZA_ICMS_ST_ANTECIPADO FROM KOVRA.CONFIG_KOVRA");
  EXPECT_FALSE(RegistroAlterado(query.get()));
  query->Edit();
  const std::string name = query->FieldByName("NOME_SISTEMA").AsString();
  query->FieldByName("NOME_SISTEMA").SetAsString(name);
  query->FieldByName("UTILIZA_ICMS_ST_ANTECIPADO").SetAsFloat(query->FieldByName("UTILIZA_ICMS_ST_ANTECIPADO").AsFloat());
  EXPECT_FALSE(RegistroAlterado(query.get()));
  query->FieldByName("NOME_SISTEMA").SetAsString(name + " 2");
  EXPECT_TRUE(RegistroAlterado(query.get()));
}

// In insert state any field that is not null counts as a change, so setting 0 is one.
TEST_F(SharedRoutinesTest, RegistroAlteradoInInsertStateCountsEveryFieldThatIsNotNull) {
  auto query = ConfigQuery("SELECT NOME_SISTEMA, UTILIZA_ICMS_ST_ANTECIPADO FROM KOVRA.CONFIG_KOVRA");
  query->Insert();
  EXPECT_FALSE(RegistroAlterado(query.get()));
  query->FieldByName("UTILIZA_ICMS_ST_ANTECIPADO").SetAsFloat(0);
  EXPECT_TRUE(RegistroAlterado(query.get()));
}

// A blob set to the same bytes it already held still counts as modified, unlike a text field
// written back unchanged in edit state.
TEST_F(SharedRoutinesTest, RegistroAlteradoCountsAModifiedBlob) {
  database_.AddCompany(1, "Empresa", vcl::TBlob{"BMantigo"});
  auto query = ConfigQuery("SELECT LOGOTIPO FROM KOVRA_FIS.EMPRESA");
  query->Edit();
  EXPECT_FALSE(RegistroAlterado(query.get()));
  query->FieldByName("LOGOTIPO").SetValue(vcl::TBlob{"BMantigo"});
  EXPECT_TRUE(RegistroAlterado(query.get()));
}

// Every control is created with the outer panel as its owner, but place gives innerEdit and
// innerCheckBox the inner panel as parent. The loop runs with false and then true, so each state
// is also undone.
TEST_F(SharedRoutinesTest, HabilitaControlesLocksEditsAndDisablesTheOtherKindsThroughInnerContainers) {
  vcl::TPanel panel(nullptr);
  const auto place = [&panel](auto* control, vcl::TWinControl* parent) {
    control->SetParent(parent);
    return control;
  };
  auto* edit = place(new vcl::TEdit(&panel), &panel);
  auto* dbEdit = place(new vcl::TDBEdit(&panel), &panel);
  auto* memo = place(new vcl::TMemo(&panel), &panel);
  auto* button = place(new vcl::TButton(&panel), &panel);
  auto* speedButton = place(new vcl::TSpeedButton(&panel), &panel);
  auto* checkBox = place(new vcl::TCheckBox(&panel), &panel);
  auto* radioGroup = place(new vcl::TRadioGroup(&panel), &panel);
  auto* lookup = place(new vcl::TDBLookupComboBox(&panel), &panel);
  auto* label = place(new vcl::TLabel(&panel), &panel);
  auto* inner = place(new vcl::TPanel(&panel), &panel);
  auto* innerEdit = place(new vcl::TEdit(&panel), inner);
  auto* innerCheckBox = place(new vcl::TDBCheckBox(&panel), inner);
  auto* emptyPanel = place(new vcl::TPanel(&panel), &panel);

  for (bool habilitar : {false, true}) {
    HabilitaControles(&panel, habilitar);
    // Edit controls stay enabled and only their ReadOnly follows the flag.
    for (vcl::TCustomEdit* e : {static_cast<vcl::TCustomEdit*>(edit), static_cast<vcl::TCustomEdit*>(dbEdit),
                                static_cast<vcl::TCustomEdit*>(innerEdit)}) {
      EXPECT_EQ(e->ReadOnly(), !habilitar) << e->ClassName();
      EXPECT_TRUE(e->Enabled()) << e->ClassName();
    }
    // The memo, the buttons, the check box, the radio group and the lookup, nested ones included,
    // are enabled and disabled instead, and the memo's ReadOnly stays false.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{memo, button, speedButton, checkBox, radioGroup,
                                                                   lookup, innerCheckBox})
      EXPECT_EQ(c->Enabled(), habilitar) << c->ClassName();
    EXPECT_FALSE(memo->ReadOnly());
    // The label and both panels keep Enabled in both passes.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{label, inner, emptyPanel})
      EXPECT_TRUE(c->Enabled()) << c->ClassName();
  }
}

}  // namespace
}  // namespace kovra::test
