/*
 * Installs the server routines on a PostgreSQL server as PL/pgSQL functions and records the role
 * password there. CreatePostgresRoutines first checks that pgcrypto is available. It then runs
 * five scripts in turn: session identity and company, the SET ROLE check, error translation, the
 * online accounting check and the award bands. The company, the enabled role, the NLS settings and
 * the accounting findings go into the driver's package state through ora_pacote_define and are
 * read back with ora_pacote. User and program come from the connection's temporary session table.
 * RecordRolePasswordOnServer writes the bcrypt row that public.set_role compares a typed password
 * against.
 */
#include "database/PostgresRoutines.h"

#include "database/RolePassword.h"
#include "database/Sql.h"
#include "platform/core/Exceptions.h"
#include "platform/postgres/PostgresConnection.h"

namespace kovra::database {
namespace {

// Who the session is (Database.h): its session rows, which the driver keeps in the connection's own table.
// A number given as text is read as the server's PL/SQL reads it.
constexpr const char* kSession = R"sql(
CREATE OR REPLACE FUNCTION kovra.usuario_sessao() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(MAX(UPPER(TRIM(c_value))), ''), 'KOVRA') FROM pg_temp.kovra__kovra_session
   WHERE name = 'USUARIO'
$$;
CREATE OR REPLACE FUNCTION kovra.programa_sessao() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT MAX(n_value) FROM pg_temp.kovra__kovra_session WHERE name = 'PROGRAMA'
$$;
CREATE OR REPLACE FUNCTION kovra.numero_argumento(p_valor text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RETURN NULLIF(p_valor, '')::numeric;
EXCEPTION WHEN invalid_text_representation THEN
  PERFORM public.ora_falha('ORA-06502: PL/SQL: numeric or value error: character to number conversion error');
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION kovra.pkg_kovra__set_empresa(p_empresa numeric) RETURNS void LANGUAGE sql AS $$
  SELECT public.ora_pacote_define('KOVRA.EMPRESA', p_empresa::text)
$$;
CREATE OR REPLACE FUNCTION kovra.pkg_kovra__set_empresa(p_empresa text) RETURNS void LANGUAGE sql AS $$
  SELECT kovra.pkg_kovra__set_empresa(kovra.numero_argumento(p_empresa))
$$;
CREATE OR REPLACE FUNCTION kovra.pkg_kovra__get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT public.ora_pacote('KOVRA.EMPRESA')::numeric
$$;

CREATE OR REPLACE FUNCTION kovra.pkg_kovra__get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT no_insert FROM kovra.permissao_programa
   WHERE usuario = kovra.usuario_sessao() AND programa = kovra.programa_sessao()
$$;
CREATE OR REPLACE FUNCTION kovra.pkg_kovra__get_no_update() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT no_update FROM kovra.permissao_programa
   WHERE usuario = kovra.usuario_sessao() AND programa = kovra.programa_sessao()
$$;
CREATE OR REPLACE FUNCTION kovra.pkg_kovra__get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT no_delete FROM kovra.permissao_programa
   WHERE usuario = kovra.usuario_sessao() AND programa = kovra.programa_sessao()
$$;

CREATE OR REPLACE FUNCTION kovra.permissao_empresa(p_empresa numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN p_empresa IS NULL THEN 0
           WHEN kovra.usuario_sessao() = 'KOVRA' THEN 1
           WHEN EXISTS (SELECT 1 FROM kovra.usuario_empresa ue JOIN kovra.usuario u ON u.usuario = ue.usuario
                         WHERE u.ativo = 1 AND ue.usuario = kovra.usuario_sessao() AND ue.codigo_empresa = p_empresa)
             THEN 1
           ELSE 0
         END
$$;
CREATE OR REPLACE FUNCTION kovra.permissao_empresa(p_empresa text) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT kovra.permissao_empresa(kovra.numero_argumento(p_empresa))
$$;

-- The conventions of a Brazilian session, as SET_NLS_PARAMETERS sets them on the embedded database: dates written
-- and read day first, month and day names in Portuguese, the decimal comma. The driver's format functions read them
-- from the session's package state, which outlives a rollback as Oracle's session settings do, whatever locales the
-- server has. Dates still reach the driver in ISO.
CREATE OR REPLACE FUNCTION kovra.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('orafce.nls_date_format', 'DD/MM/YYYY', false);
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM public.ora_pacote_define('NLS_LANGUAGE', 'BRAZILIAN PORTUGUESE');
  PERFORM public.ora_pacote_define('NLS_TERRITORY', 'BRAZIL');
  PERFORM public.ora_pacote_define('NLS_NUMERIC_CHARACTERS', ',.');
  PERFORM public.ora_pacote_define('NLS_DATE_FORMAT', 'DD/MM/YYYY');
END $$;
)sql";

// SET ROLE KOVRA_USER IDENTIFIED BY ...: the driver calls set_role with the role and the password as parameter
// values. It runs as the database's owner, so that a session may check the password without reading its hash,
// and never puts the password into an error text.
constexpr const char* kRoleCheck = R"sql(
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;
CREATE OR REPLACE FUNCTION public.set_role(p_papel text, p_senha text) RETURNS void LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  guardado text;
BEGIN
  IF upper(p_papel) <> 'KOVRA_USER' THEN
    PERFORM public.ora_falha('ORA-01919: role ''' || upper(p_papel) || ''' does not exist');
  END IF;
  SELECT hash_senha INTO guardado FROM kovra.senha_papel WHERE papel = 'KOVRA_USER' AND sal = 'bcrypt';
  IF guardado IS NULL OR p_senha IS NULL OR public.crypt(p_senha, guardado) <> guardado THEN
    PERFORM public.ora_falha('ORA-01979: missing or invalid password for role ''KOVRA_USER''');
  END IF;
  PERFORM public.ora_pacote_define('KOVRA.ROLE', 'KOVRA_USER');
END $$;
-- The hash and the check are the database owner's, and of the logins the owner grants them to: PostgreSQL lets every
-- login call a new function, and a database's default privileges may give every login its new tables.
REVOKE ALL ON FUNCTION public.set_role(text, text) FROM PUBLIC;
REVOKE ALL ON TABLE kovra.senha_papel FROM PUBLIC;
)sql";

// kovra.pkg_erro.mensagem_erro, as TranslateError (ErrorMessages.h) says.
constexpr const char* kErrorTranslation = R"sql(
CREATE OR REPLACE FUNCTION kovra.apara(p_texto text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(p_texto, '^[\x01-\x20]+|[\x01-\x20]+$', '', 'g')
$$;
-- The object a server error names: the text in its first parentheses, else its first quoted name.
CREATE OR REPLACE FUNCTION kovra.objeto_do_erro(p_erro text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT kovra.apara(replace(COALESCE(substring(p_erro FROM '\(([^()\r\n]+)\)'),
                                      substring(p_erro FROM '"([^"\r\n]+)"'), ''), '"', ''))
$$;
-- The message with the object filled in; a line that names an object the error does not give is left out.
CREATE OR REPLACE FUNCTION kovra.mensagem_com_objeto(p_mensagem text, p_objeto text) RETURNS text
  LANGUAGE sql IMMUTABLE AS $$
  SELECT string_agg(CASE WHEN strpos(linha, '%OBJETO%') = 0 THEN linha
                         ELSE overlay(linha PLACING p_objeto FROM strpos(linha, '%OBJETO%') FOR 8) END,
                    chr(10) ORDER BY n)
    FROM unnest(string_to_array(p_mensagem, chr(10))) WITH ORDINALITY AS l(linha, n)
   WHERE strpos(linha, '%OBJETO%') = 0 OR p_objeto <> ''
$$;
CREATE OR REPLACE FUNCTION kovra.pkg_erro__mensagem_erro(p_erro text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  aparado text := kovra.apara(COALESCE(p_erro, ''));
  cadastrada record;
  aplicacao text;
BEGIN
  IF aparado = '' THEN
    RETURN NULL;
  END IF;
  FOR cadastrada IN SELECT trecho::text, mensagem::text FROM kovra.mensagem_erro ORDER BY id_mensagem_erro LOOP
    IF strpos(p_erro, cadastrada.trecho) > 0 THEN
      RETURN kovra.mensagem_com_objeto(cadastrada.mensagem, kovra.objeto_do_erro(p_erro));
    END IF;
  END LOOP;
  aplicacao := kovra.apara(split_part(substring(p_erro FROM 'ORA-20[0-9]{3}: ?(.*)$'), 'ORA-', 1));
  IF aplicacao <> '' THEN
    RETURN aplicacao;
  END IF;
  IF strpos(p_erro, 'ORA-') = 0 THEN
    RETURN aparado;
  END IF;
  RETURN 'Não foi possível concluir a operação no banco de dados.' || chr(10)
         || substring(aparado FROM '^[^\r\n]*');
END $$;
)sql";

// The online accounting check (AccountingCheck.cpp): the findings of the failed check stay in the session's
// package state, which outlives the failed statement, until they are written or forgotten.
constexpr const char* kAccountingCheck = R"sql(
CREATE OR REPLACE FUNCTION kovra_fis.pkg_ctb_online__verifica_tipo_comissao(
    p_tipo numeric, p_descricao text, p_fixa numeric, p_variavel numeric, p_pagamento numeric,
    p_devolucao numeric, p_abaixo_tabela numeric, p_estorno numeric, p_estorno_devolucao numeric,
    p_estorno_conversao numeric, p_estorno_gnre numeric) RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  documento text := 'Tipo de comissão ' || public.ora_text(p_tipo) || ' - ' || COALESCE(p_descricao, '');
  achados jsonb;
BEGIN
  WHILE octet_length(documento) > 60 LOOP
    documento := left(documento, -1);
  END LOOP;
  SELECT jsonb_agg(jsonb_build_object(
           'codigo_empresa', public.ora_pacote('KOVRA.EMPRESA'),
           'data', to_char(current_date, 'YYYY-MM-DD'),
           'chave', p_tipo,
           'especie', 'TIPO DE COMISSÃO',
           'documento', documento,
           'descricao_erro', 'A espécie de comissão ' || e.codigo_especie || ' - ' || e.nome || ', informada em "'
             || s.rotulo || '", não tem conta contábil: o lançamento de '
             || CASE e.operacao WHEN 'C' THEN 'crédito' ELSE 'débito' END
             || ' ao representante não pode ser contabilizado.') ORDER BY s.ordem)
    INTO achados
    FROM unnest(ARRAY[p_fixa, p_variavel, p_pagamento, p_devolucao, p_abaixo_tabela, p_estorno, p_estorno_devolucao,
                      p_estorno_conversao, p_estorno_gnre],
                ARRAY['Comissão Fixa (+)', 'Comissão Variável (+)', 'Pagamento (Fechamento) (-)',
                      'Devolução/Descontos (-)', 'Preço Abaixo Tabela (-)', 'Estorno Comissão (-)',
                      'Estorno Devolução / Descontos (+)', 'Estorno Conversão de Títulos (-)', 'Estorno GNRE (-)'])
           WITH ORDINALITY AS s(especie, rotulo, ordem)
    JOIN kovra_fin.especie_comissao e ON e.sequencial_especie_comissao = s.especie
   WHERE e.operacao IN ('C', 'D') AND e.conta_contabil IS NULL;
  PERFORM public.ora_pacote_define('KOVRA_FIS.CTB_ONLINE', achados::text);
  IF achados IS NULL THEN
    RETURN 1;
  END IF;
  PERFORM public.ora_falha('ORA-20500: CTB_ONLINE - A contabilização on-line do tipo de comissão '
                           || public.ora_text(p_tipo) || ' encontrou ' || jsonb_array_length(achados)
                           || ' inconsistência(s).');
  RETURN 0;
END $$;
CREATE OR REPLACE FUNCTION kovra_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
  LANGUAGE sql AS $$
  INSERT INTO kovra_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT (a ->> 'codigo_empresa')::numeric, (a ->> 'data')::timestamp, (a ->> 'chave')::numeric, a ->> 'especie',
         a ->> 'documento', a ->> 'descricao_erro'
    FROM jsonb_array_elements(COALESCE(public.ora_pacote('KOVRA_FIS.CTB_ONLINE')::jsonb, '[]')) AS achado(a)
$$;
CREATE OR REPLACE FUNCTION kovra_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
  LANGUAGE sql AS $$
  SELECT public.ora_pacote_define('KOVRA_FIS.CTB_ONLINE', NULL)
$$;
)sql";

// The award bands of a commission type (AwardBands.cpp).
constexpr const char* kAwardBands = R"sql(
CREATE OR REPLACE FUNCTION kovra_ven.pkg_meta_venda_desempenho__inserir_variacao_da_comissao(
    p_id_meta_venda numeric, p_id_tipo_comissao numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM kovra_ven.meta_venda WHERE id_meta_venda = p_id_meta_venda) THEN
    PERFORM public.ora_falha('ORA-20301: Indicador comercial ' || COALESCE(public.ora_text(p_id_meta_venda), '')
                             || ' não cadastrado.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM kovra_fin.tipo_comissao WHERE id_tipo_comissao = p_id_tipo_comissao) THEN
    PERFORM public.ora_falha('ORA-20302: Tipo de comissão ' || COALESCE(public.ora_text(p_id_tipo_comissao), '')
                             || ' não cadastrado.');
  END IF;
  INSERT INTO kovra_fin.comissao_variavel_indicador (id_comissao_variavel_indicador, id_meta_venda, id_tipo_comissao,
                                                     faixa_inicial, faixa_final, aliquota, tipo_comissao, cor)
  SELECT nextval('kovra_fin.sq_comissao_variavel_indicador'), p_id_meta_venda, p_id_tipo_comissao, d.faixa_inicial,
         d.faixa_final, d.aliquota, 'F', d.cor
    FROM kovra_ven.meta_venda_desempenho d
   WHERE d.id_meta_venda = p_id_meta_venda
     AND NOT EXISTS (SELECT 1 FROM kovra_fin.comissao_variavel_indicador c
                      WHERE c.id_meta_venda = p_id_meta_venda AND c.id_tipo_comissao = p_id_tipo_comissao
                        AND c.faixa_inicial = d.faixa_inicial AND c.faixa_final = d.faixa_final)
   ORDER BY d.faixa_inicial;
END $$;
)sql";

}  // namespace

// The error translation created here trims control characters and spaces (bytes 1 to 32) from both
// ends of the raw text and gives Null when nothing is left. Otherwise it tries the catalogue rows
// in ID_MENSAGEM_ERRO order against the untrimmed text. For 'ORA-00001: unique constraint
// (KOVRA.PK_X) violated', the object is KOVRA.PK_X, the text in the first parentheses. A message
// line holding %OBJETO% gets that object, or is dropped when there is none. If no row matches,
// 'ORA-20302: Tipo de comissão 7 não cadastrado.' gives the text after its code, cut at any
// further ORA-.
void CreatePostgresRoutines(vcl::IDriverConnection& connection) {
  // CREATE EXTENSION in kRoleCheck would otherwise fail with the server's own text when pgcrypto's
  // files are absent. Counting PG_AVAILABLE_EXTENSIONS first turns that case into a Portuguese
  // message that says what to install. A count of 0 means the server cannot offer the extension at
  // all, whether or not it is already created.
  if (SelectValue(connection, "SELECT COUNT(*) FROM PG_AVAILABLE_EXTENSIONS WHERE NAME = 'pgcrypto'").AsInteger() == 0)
    throw vcl::EDatabaseError(
        "O servidor PostgreSQL não tem a extensão pgcrypto, que confere a senha do papel KOVRA_USER: peça ao "
        "administrador que instale os módulos de contribuição do PostgreSQL.");
  // Within a script, a helper comes before its callers (numero_argumento before the text
  // overloads, apara before objeto_do_erro), because PostgreSQL checks a LANGUAGE sql body when it
  // is created. The text overloads turn '' into Null and text such as 'abc' into ORA-06502, as
  // NumberArgument does. The accounting check shortens its document text to 60 bytes one character
  // at a time, so no multi-byte letter is split. It stores the findings, or Null when there are
  // none, for grava_inconsistencia to insert. The award bands insert only bands not yet present
  // for the goal and commission type.
  for (const char* routines : {kSession, kRoleCheck, kErrorTranslation, kAccountingCheck, kAwardBands})
    vcl::postgres::ExecuteNative(connection, routines);
}

// The password goes to the server as a parameter's value, never in a statement's text.
void RecordRolePasswordOnServer(vcl::IDriverConnection& connection, const std::string& password) {
  // SetRolePassword sends a PostgreSQL connection here. The delete and the insert run inside one
  // InTransaction call.
  InTransaction(connection, [&] {
    // Removing the earlier row first keeps a single row for the role, which is the row
    // public.set_role reads with SELECT INTO.
    Execute(connection, "DELETE FROM KOVRA.SENHA_PAPEL WHERE PAPEL = :papel", {{"papel", kRoleName}});
    // pgcrypto's GEN_SALT('bf', 10) makes a random bcrypt salt with cost 10, and CRYPT hashes on
    // the server. SAL holds the literal 'bcrypt' because set_role reads only the row whose SAL is
    // 'bcrypt'.
    Execute(connection,
            "INSERT INTO KOVRA.SENHA_PAPEL (PAPEL, SAL, HASH_SENHA)"
            " VALUES (:papel, 'bcrypt', CRYPT(:senha, GEN_SALT('bf', 10)))",
            {{"papel", kRoleName}, {"senha", password}});
  });
}

}  // namespace kovra::database
