/*
 * Checks a database function that turns raw error texts into messages for the user. Each test
 * feeds texts through ErrorMessagesTest::Translate and compares what comes back. The cases cover
 * each known error code, with the object name carried into the message, and texts already written
 * for the user, which pass through unchanged. They also cover null and empty input, errors raised
 * by real statements against demo data, and the message table acting as editable data.
 */
#include "DatabaseFixture.h"

namespace kovra::database::testing {
namespace {

using vcl::Variant;

class ErrorMessagesTest : public DatabaseTest {
 protected:
  // Binds the raw text as positional parameter 1 and returns the query's single value, so a null
  // result stays a null Variant instead of becoming an empty string.
  Variant Translate(const Variant& raw) {
    return Value("select kovra.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", raw}});
  }
};

// One expected translation: the raw text as the database or program produced it, and the exact
// message the user should see, newlines included.
struct TranslationCase {
  std::string raw;
  std::string message;
};

TEST_F(ErrorMessagesTest, RawTextsBecomeMessagesForTheUser) {
  // Known codes keep the object name from the parentheses; for ORA-01400 the quotes are dropped.
  // The no-data error and an update that changed 0 rows share one message. An application error
  // such as ORA-20301 keeps only its first line, without the code. Text with no ORA- prefix passes
  // through unchanged, and an unknown code keeps its first line under a generic heading.
  const std::vector<TranslationCase> cases = {
      {"ORA-00001: unique constraint (KOVRA_FIN.PK_TIPO_COMISSAO) violated",
       "Registro já cadastrado.\nJá existe um registro com a mesma chave ou o mesmo código.\n"
       "Restrição: KOVRA_FIN.PK_TIPO_COMISSAO"},
      {"ORA-01400: cannot insert NULL into (\"KOVRA_FIN\".\"TIPO_COMISSAO\".\"DESCRICAO\")",
       "Campo obrigatório não informado.\nCampo: KOVRA_FIN.TIPO_COMISSAO.DESCRICAO"},
      {"ORA-02291: integrity constraint (KOVRA_FIN.FK_CRITERIO_FIXA_TIPO) violated - parent key not found",
       "O código informado não existe no cadastro relacionado.\nVerifique os códigos informados.\n"
       "Restrição: KOVRA_FIN.FK_CRITERIO_FIXA_TIPO"},
      {"ORA-02292: integrity constraint (KOVRA_FIN.FK_CRITERIO_FIXA_TIPO) violated - child record found",
       "O registro não pode ser excluído porque existem outros registros ligados a ele.\n"
       "Exclua antes os registros dependentes.\nRestrição: KOVRA_FIN.FK_CRITERIO_FIXA_TIPO"},
      {"ORA-02290: check constraint (KOVRA_FIN.CK_TIPO_COMISSAO_COMPOSICAO) violated",
       "Valor não permitido para o campo.\nRestrição: KOVRA_FIN.CK_TIPO_COMISSAO_COMPOSICAO"},
      {"ORA-00942: table or view does not exist",
       "Tabela ou visão inexistente no banco de dados.\nEntre em contato com o suporte."},
      {"ORA-01403: no data found",
       "O registro não foi encontrado: ele foi alterado ou excluído por outro usuário.\n"
       "Atualize a consulta e repita a operação."},
      {"Update failed: the modify statement changed 0 rows instead of exactly one",
       "O registro não foi encontrado: ele foi alterado ou excluído por outro usuário.\n"
       "Atualize a consulta e repita a operação."},
      {"Update failed: the delete statement changed 2 rows instead of exactly one",
       "A gravação não foi concluída: mais de um registro corresponde ao registro alterado.\n"
       "Entre em contato com o suporte."},
      {"ORA-20500: CTB_ONLINE - A contabilização on-line do tipo de comissão 7 encontrou 1 inconsistência(s).",
       "A contabilização on-line encontrou inconsistências e a operação não foi gravada.\n"
       "Corrija as inconsistências contábeis e tente novamente."},
      {"ORA-20301: Indicador comercial 99 não cadastrado.\nORA-06512: at line 1",
       "Indicador comercial 99 não cadastrado."},
      {"A Descrição para o tipo de comissão deve ser informada.!",
       "A Descrição para o tipo de comissão deve ser informada.!"},
      {"Sequence KOVRA_FIN.SQ_X não existe!", "Sequence KOVRA_FIN.SQ_X não existe!"},
      {"ORA-01979: missing or invalid password for role 'KOVRA_USER'",
       "A senha do papel de acesso ao banco de dados é inválida.\nVerifique a configuração da instalação."},
      {"ORA-99999: something unexpected\nsecond line",
       "Não foi possível concluir a operação no banco de dados.\nORA-99999: something unexpected"},
  };
  for (const auto& c : cases) {
    // Puts the raw text into any failure report, so the failing case of the loop can be
    // identified.
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(Translate(c.raw).AsString(), c.message);
  }
}

TEST_F(ErrorMessagesTest, NeverEmptyForATextAndNullForNone) {
  // Degenerate inputs (a bare prefix, a code with no text, nothing after the colon, only
  // whitespace and punctuation, the marker word alone) must each still produce some message.
  for (const std::string raw : {"x", "ORA-", "ORA-00000", "ORA-20001: ", " \r\n. ", "CTB_ONLINE"}) {
    SCOPED_TRACE(raw);
    EXPECT_FALSE(Translate(raw).AsString().empty());
  }
  // Null and the empty string both give null, so a caller can tell "no error" apart from an error
  // whose text is unhelpful.
  EXPECT_TRUE(Translate(Variant::Null()).IsNull());
  EXPECT_TRUE(Translate("").IsNull());
}

TEST_F(ErrorMessagesTest, ErrorsRaisedByTheDatabaseAreTranslated) {
  // FillDemo supplies the existing rows that the duplicate key and the delete with dependents rely
  // on.
  FillDemo();
  const std::string insertType =
      "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (:id, :descricao, 'S')";
  // DatabaseErrorOf returns the error text of the statement that throws. Id 1 already exists after
  // FillDemo, so this insert hits the unique key.
  const std::string duplicate = DatabaseErrorOf([&] { Exec(insertType, {{"id", 1}, {"descricao", "Repetido"}}); });
  const std::string missing = DatabaseErrorOf([&] {
    Exec(insertType, {{"id", 999999}, {"descricao", Variant::Null()}});
  });
  const std::string orphan = DatabaseErrorOf([&] {
    Exec(
        "INSERT INTO KOVRA_FIN.CRITERIO_COMISSAO_MARGEM (ID_CRITERIO_COMISSAO_MARGEM, ID_TIPO_COMISSAO)"
        " VALUES (999999, 999999)");
  });
  const std::string withChildren = DatabaseErrorOf([&] {
    Exec(
        "DELETE FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO IN"
        " (SELECT ID_TIPO_COMISSAO FROM KOVRA_FIN.CRITERIO_COMISSAO_MARGEM)");
  });
  const std::string noTable = DatabaseErrorOf([&] { Value("SELECT * FROM KOVRA_FIN.TABELA_QUE_NAO_EXISTE"); });

  // rfind(prefix, 0) == 0 is a starts-with check. Only the leading line is compared, because
  // constraint names in real errors come from the schema. On failure the raw error is printed.
  EXPECT_EQ(Translate(duplicate).AsString().rfind("Registro já cadastrado.", 0), 0u) << duplicate;
  EXPECT_EQ(Translate(missing).AsString().rfind("Campo obrigatório não informado.\nCampo: ", 0), 0u) << missing;
  EXPECT_EQ(Translate(orphan).AsString().rfind("O código informado não existe", 0), 0u) << orphan;
  EXPECT_EQ(Translate(withChildren).AsString().rfind("O registro não pode ser excluído", 0), 0u) << withChildren;
  EXPECT_EQ(Translate(noTable).AsString().rfind("Tabela ou visão inexistente", 0), 0u) << noTable;
}

TEST_F(ErrorMessagesTest, MessagesAreDataOfTheDatabase) {
  // Messages live in KOVRA.MENSAGEM_ERRO, keyed by a text fragment. %OBJETO% is replaced with the
  // name from the parentheses, so this row turns the raw text below into "Chave repetida:
  // KOVRA.PK_X".
  Exec("UPDATE KOVRA.MENSAGEM_ERRO SET MENSAGEM = 'Chave repetida: %OBJETO%' WHERE TRECHO = 'ORA-00001'");
  EXPECT_EQ(Translate("ORA-00001: unique constraint (KOVRA.PK_X) violated").AsString(), "Chave repetida: KOVRA.PK_X");
}

}  // namespace
}  // namespace kovra::database::testing
