/*
 * Describes, each built once on its first call, the commission tables the screens edit: a list
 * statement, the insert, update and delete statements, the sequence for new keys and the starting
 * values of a new row. Joined, InsertSql, ModifySql and DeleteSql spell the write statements from
 * one column list as vectors of lines, and Tabela puts them into a TComissaoTabela whose key is
 * that list's first column. Each accessor keeps its table in a function-local static filled by a
 * lambda, so the reference it returns stays valid to the program's end. Detail lists are limited
 * to one type through FiltroTipo, and some are wrapped by Derivada.
 */
#include "commission/ComissaoTabelas.h"

namespace kovra::commission {
namespace {

// The host's program numbers, as the statements of the list and of the editor carry them.
constexpr const char* kTagLista = "/*PRG#4745*/";
// Only the type list's statements carry kTagLista, its pre-delete statement included; every other
// statement built here carries kTagEditor.
constexpr const char* kTagEditor = "/*PRG#4746*/";

// Puts `prefix` before each name and `separator` only between them, the test being whether any
// text was built yet. Example: {"A", "B"} with ":" and ", " gives ":A, :B"; an empty list gives an
// empty string.
std::string Joined(const std::vector<std::string>& names, const std::string& prefix, const std::string& separator) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : separator) + prefix + name;
  return text;
}

// Parameters are named after their columns, so the update object binds each one from the row's
// field of the same name. Example: table T, columns {ID, X} and tag G give "INSERT G INTO T", "
// (ID, X)", "VALUES", "  (:ID, :X)".
std::vector<std::string> InsertSql(const char* tag, const std::string& tabela,
                                   const std::vector<std::string>& colunas) {
  return {std::string("INSERT ") + tag + " INTO " + tabela, "  (" + Joined(colunas, "", ", ") + ")", "VALUES",
          "  (" + Joined(colunas, ":", ", ") + ")"};
}

std::vector<std::string> ModifySql(const char* tag, const std::string& tabela, const std::vector<std::string>& colunas,
                                   const std::string& chave) {
  // Every column but the last ends with a comma, and the row is found by the key's value as read
  // (:OLD_), so a changed key still matches its stored row. Example: columns {A, B} and key ID
  // give the lines "A = :A," and "B = :B", then " WHERE ID = :OLD_ID".
  std::vector<std::string> sql{std::string("UPDATE ") + tag + " " + tabela, "   SET "};
  for (std::size_t i = 0; i < colunas.size(); ++i)
    sql.push_back("       " + colunas[i] + " = :" + colunas[i] + (i + 1 < colunas.size() ? "," : ""));
  sql.push_back(" WHERE " + chave + " = :OLD_" + chave);
  return sql;
}

std::vector<std::string> DeleteSql(const char* tag, const std::string& tabela, const std::string& chave) {
  // As in the update, the deleted row is matched by the key's value as read, :OLD_<key>.
  return {std::string("DELETE ") + tag + " FROM " + tabela, " WHERE " + chave + " = :OLD_" + chave};
}

// A table whose statements write every column given; the update leaves the key out unless told to write it.
TComissaoTabela Tabela(const char* tag, std::string query, std::string tabela, std::string sequencia,
                       std::vector<std::string> colunas, std::vector<std::string> select, bool atualizaChave = false) {
  // `colunas` must hold at least the key, as its first entry, since front() is taken on it; the
  // insert writes the key too, with the value PreparaDataSet draws from the sequence.
  TComissaoTabela t;
  t.Query = std::move(query);
  t.Tabela = std::move(tabela);
  t.Chave = colunas.front();
  t.Sequencia = std::move(sequencia);
  t.Select = std::move(select);
  t.Insert = InsertSql(tag, t.Tabela, colunas);
  // Without atualizaChave the update skips the first column, the key: for {ID, A, B} it sets A and
  // B only; with it, as Impostos asks, it also sets ID = :ID.
  const std::vector<std::string> alteradas(colunas.begin() + (atualizaChave ? 0 : 1), colunas.end());
  t.Modify = ModifySql(tag, t.Tabela, alteradas, t.Chave);
  t.Delete = DeleteSql(tag, t.Tabela, t.Chave);
  return t;
}

// The species slots of a commission type: its key column, and the aliases of the species' code (none for the
// Fundersul slot, whose column is edited itself) and name.
struct TSlotEspecie {
  const char* Coluna;
  // Null only for the Fundersul slot; JuncaoEspecie and SelectTipoComissao both test it, to pick
  // the join and to leave out the code alias.
  const char* Codigo;
  const char* Nome;
};

// The Fundersul slot keeps the species' code, as it is typed, searched and named by code: its join goes by the
// code among the debit species.
std::string JuncaoEspecie(const TSlotEspecie& especie, const std::string& alias) {
  // Example, for the Fundersul slot under alias E11: "  LEFT JOIN KOVRA_FIN.ESPECIE_COMISSAO E11
  // ON E11.CODIGO_ESPECIE = TC.ESPECIE_COMISSAO_FUNDERSUL AND E11.OPERACAO = 'D'"; every other
  // slot joins on SEQUENCIAL_ESPECIE_COMISSAO.
  const std::string juncao = "  LEFT JOIN KOVRA_FIN.ESPECIE_COMISSAO " + alias + " ON " + alias;
  if (!especie.Codigo) return juncao + ".CODIGO_ESPECIE = TC." + especie.Coluna + " AND " + alias + ".OPERACAO = 'D'";
  return juncao + ".SEQUENCIAL_ESPECIE_COMISSAO = TC." + especie.Coluna;
}

// The order sets each slot's alias, E1 for the first through E12 for the last, and the order of
// the list's alias columns; these aliases are used only inside SelectTipoComissao's statement.
constexpr TSlotEspecie kSlotsEspecie[] = {
    {"SEQUENCIAL_ESPECIE_COMISSAO", "CODIGO_ESPECIE_COMISSAO", "DESCRICAO_ESPECIE_COMISSAO"},
    {"ESPECIE_COMISSAO_VARIAVEL", "CODIGO_ESPECIE_VARIAVEL", "DESCRICAO_ESPECIE_VARIAVEL"},
    {"ESPECIE_COMISSAO_PAGAMENTO", "CODIGO_ESPECIE_PAGAMENTO", "DESCRICAO_ESPECIE_PAGAMENTO"},
    {"ESPECIE_COMISSAO_DEVOLUCAO", "CODIGO_ESPECIE_DEVOLUCAO", "DESCRICAO_ESPECIE_DEVOLUCAO"},
    {"ESPECIE_PRECO_ABAIXO_TABELA", "CD_ESPECIE_PRECO_ABAIXO_TABELA", "DS_ESPECIE_PRECO_ABAIXO_TABELA"},
    {"ESPECIE_ESTORNO_LIQUIDACAO", "CODIGO_ESPECIE_ESTORNO", "DESCRICAO_ESPECIE_ESTORNO"},
    {"ESPECIE_ESTORNO_DEBITO", "CODIGO_ESPECIE_ESTORNO_DEBITO", "DESC_ESPECIE_ESTORNO_DEBITO"},
    {"ESPECIE_CONTA_GRAFICA", "CODIGO_ESPECIE_CONTA_GRAFICA", "DESC_ESPECIE_CONTA_GRAFICA"},
    {"ESPECIE_COMISSAO_CONVERSAO", "CODIGO_CONVERSAO_TITULOS", "DESCRICAO_CONVERSAO_TITULOS"},
    {"ESPECIE_COMISSAO_DEB_GNRE", "CODIGO_ESPECIE_DEV_GNRE", "DESC_ESPECIE_DEV_GNRE"},
    {"ESPECIE_COMISSAO_FUNDERSUL", nullptr, "DESC_ESPECIE_FUNDERSUL"},
    {"ESPECIE_COMISSAO_IRRF", "CODIGO_ESPECIE_IRRF", "DESCRICAO_ESPECIE_IRRF"},
};

// Every alias column comes by an outer join, so a type with empty slots is still listed.
std::vector<std::string> SelectTipoComissao() {
  // Each line pushed for a slot ends with a comma, so the fixed columns that follow continue the
  // select list; the last fixed column has none before FROM.
  std::vector<std::string> sql{std::string("SELECT ") + kTagLista + " TC.*,"};
  std::vector<std::string> joins;
  int slot = 0;
  for (const TSlotEspecie& especie : kSlotsEspecie) {
    // Pre-increment, so the first slot is E1.
    const std::string alias = "E" + std::to_string(++slot);
    // Example: the first slot gives "E1.CODIGO_ESPECIE CODIGO_ESPECIE_COMISSAO, E1.NOME
    // DESCRICAO_ESPECIE_COMISSAO,", the Fundersul slot only "E11.NOME DESC_ESPECIE_FUNDERSUL,".
    sql.push_back("       " + (especie.Codigo ? alias + ".CODIGO_ESPECIE " + especie.Codigo + ", " : std::string()) +
                  alias + ".NOME " + especie.Nome + ",");
    // Joins are gathered apart because they belong after the FROM line, while the columns built in
    // the same pass come before it.
    joins.push_back(JuncaoEspecie(especie, alias));
  }
  sql.insert(sql.end(), {
                            "       ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,",
                            "       EB.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,",
                            "       EM.RAZAO_SOCIAL RAZAO_EMPRESA, EL.RAZAO_SOCIAL RAZAO_EMP_LOCAL",
                            "  FROM KOVRA_FIN.TIPO_COMISSAO TC",
                        });
  // The slot joins go between FROM and the fixed joins of title, collection and the two companies;
  // each is a LEFT JOIN on a column of TC, so their order does not change the rows.
  sql.insert(sql.end(), joins.begin(), joins.end());
  sql.insert(
      sql.end(),
      {
          "  LEFT JOIN KOVRA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = TC.SEQ_ESPECIE_TIT_MARCHANT",
          "  LEFT JOIN KOVRA_FIN.ESPECIE_COBRANCA EB ON EB.ID_ESPECIE_COBRANCA = TC.SEQ_ESPECIE_COBRANCA_MARCHANT",
          "  LEFT JOIN KOVRA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = TC.CODIGO_EMPRESA_TIT_MARCHANT",
          "  LEFT JOIN KOVRA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = TC.CODIGO_EMP_LOCAL_TIT_MARCHANT",
          " ORDER BY TC.ID_TIPO_COMISSAO",
      });
  return sql;
}

// In the order of the insert statement; the list's alias columns are never written.
const std::vector<std::string> kColunasTipoComissao{
    "ID_TIPO_COMISSAO",
    "DESCRICAO",
    "COMISSAO_FIXA",
    "COMISSAO_VARIAVEL",
    "FATURAMENTO",
    "LIQUIDACAO",
    "COMPOSICAO",
    "TABELA_PRECO",
    "ESPECIE_COMISSAO_PAGAMENTO",
    "SEQUENCIAL_ESPECIE_COMISSAO",
    "ESPECIE_COMISSAO_VARIAVEL",
    "ESPECIE_COMISSAO_DEVOLUCAO",
    "ESPECIE_PRECO_ABAIXO_TABELA",
    "ESPECIE_ESTORNO_LIQUIDACAO",
    "DEDUZ_ALIQUOTA_COMISSAO",
    "BONUS_EXTRA",
    "COMISSAO_ABAIXO_TABELA",
    "ESPECIE_ESTORNO_DEBITO",
    "ESPECIE_CONTA_GRAFICA",
    "EMITE_BOLETO_NOTA",
    "CODIGO_EMPRESA_TIT_MARCHANT",
    "CODIGO_EMP_LOCAL_TIT_MARCHANT",
    "SEQ_ESPECIE_TIT_MARCHANT",
    "SEQ_ESPECIE_COBRANCA_MARCHANT",
    "ESPECIE_COMISSAO_DEB_GNRE",
    "ESPECIE_COMISSAO_FUNDERSUL",
    "ALIQUOTA_SOBREPRECO",
    "APLICAR_ALIQUOTA_SOBRE_PRECO",
    "ESPECIE_COMISSAO_CONVERSAO",
};

// Example: FiltroTipo("CF") gives " WHERE CF.ID_TIPO_COMISSAO = :id_tipo_comissao", the parameter
// through which a detail list is limited to the header row's type.
std::string FiltroTipo(const std::string& alias) { return " WHERE " + alias + ".ID_TIPO_COMISSAO = :id_tipo_comissao"; }

// The list's statement as a derived table, so that an ordering added by a title click names the list's columns and
// not the joined tables' (which repeat some of them).
std::vector<std::string> Derivada(std::vector<std::string> select) {
  // The filter stays inside the parentheses, so any ORDER BY appended after the closing one
  // applies to the outer SELECT *.
  select.insert(select.begin(), "SELECT * FROM (");
  select.push_back(")");
  return select;
}

// Every stored tax is listed, also one without a species or whose tax type or species is not in its register (the
// table holds no key to them, and the dialog lets both codes be left empty): it shows what it lacks as empty, so
// that it can be completed or deleted instead of being withheld out of sight.
std::vector<std::string> SelectImpostos(const std::string& filtro) {
  // `filtro` is the last line: the list passes the type filter and Impostos' Refresh a filter on
  // the tax's own key, so both read the same columns through the same joins.
  return {
      std::string("SELECT ") + kTagEditor +
          " TI.ID_TIPO_COMISSAO_IMPOSTO, TI.ID_TIPO_COMISSAO, TI.CODIGO_TIPO_IMPOSTO,",
      "       TI.SEQUENCIAL_ESPECIE_COMISSAO, TI.ALIQUOTA, TI.ID_TIPO_RETENCAO_IRRF,",
      "       IM.DESCRICAO DESCRICAO_IMPOSTOS, EC.NOME DESCRICAO_ESPECIE_COMISSAO, EC.CODIGO_ESPECIE,",
      "       RI.CODIGO_RETENCAO, RI.DESCRICAO DESCRICAO_RETENCAO",
      "  FROM KOVRA_FIN.TIPO_COMISSAO_IMPOSTO TI",
      "  LEFT JOIN KOVRA_FIS.TIPO_IMPOSTO IM ON IM.CODIGO_TIPO_IMPOSTO = TI.CODIGO_TIPO_IMPOSTO",
      "  LEFT JOIN KOVRA_FIN.ESPECIE_COMISSAO EC ON EC.SEQUENCIAL_ESPECIE_COMISSAO = TI.SEQUENCIAL_ESPECIE_COMISSAO",
      "  LEFT JOIN KOVRA_FIS.TIPO_RETENCAO_IRRF RI ON RI.ID_TIPO_RETENCAO_IRRF = TI.ID_TIPO_RETENCAO_IRRF",
      filtro,
  };
}

}  // namespace

const TComissaoTabela& TipoComissao() {
  // Detalhe is false since the type is itself the header row and has no owner key to take.
  static const TComissaoTabela tabela = [] {
    TComissaoTabela t = Tabela(kTagLista, "Q_Tipo_Comissao", "KOVRA_FIN.TIPO_COMISSAO", "KOVRA_FIN.SQ_Tipo_comissao",
                               kColunasTipoComissao, SelectTipoComissao());
    t.Detalhe = false;
    // Runs before the type's row is deleted, with its key as :ID_TIPO_COMISSAO, so the taxes
    // holding that type go in the same transaction; the other criterion tables are not touched.
    t.AntesDeExcluir = {std::string("DELETE ") + kTagLista + " FROM KOVRA_FIN.TIPO_COMISSAO_IMPOSTO",
                        " WHERE ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO"};
    // A new type starts with COMPOSICAO "S" and each flag and rate listed here at 0.
    t.Iniciais = {{"COMPOSICAO", "S"},
                  {"TABELA_PRECO", 0},
                  {"ALIQUOTA_IRRF", 0},
                  {"COMISSAO_FIXA", 0},
                  {"COMISSAO_VARIAVEL", 0},
                  {"FATURAMENTO", 0},
                  {"LIQUIDACAO", 0},
                  {"DEDUZ_ALIQUOTA_COMISSAO", 0},
                  {"BONUS_EXTRA", 0},
                  {"COMISSAO_ABAIXO_TABELA", 0},
                  {"EMITE_BOLETO_NOTA", 0},
                  {"ALIQUOTA_SOBREPRECO", 0},
                  {"APLICAR_ALIQUOTA_SOBRE_PRECO", 0}};
    return t;
  }();
  return tabela;
}

const TComissaoTabela& ComissaoFixa() {
  static const TComissaoTabela tabela = [] {
    // A derived table, so a title click orders by the list's own columns; COMISSAO is shown
    // rounded to two places under its own name, and the names of region, client, product, line and
    // price table come by outer joins.
    TComissaoTabela t = Tabela(
        kTagEditor, "Q_Comissao_Fixa", "KOVRA_FIN.CRITERIO_COMISSAO_FIXA", "KOVRA_FIN.sq_criterio_comissao_fixa",
        {"ID_CRITERIO_COMISSAO_FIXA", "ID_TIPO_COMISSAO", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_LINHA",
         "SEQUENCIAL_PRODUTO", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "COMISSAO"},
        Derivada({std::string("SELECT ") + kTagEditor + " CF.ID_CRITERIO_COMISSAO_FIXA, CF.ID_TIPO_COMISSAO,",
         "       CF.SEQUENCIAL_REGIAO_VENDA, CF.SEQUENCIAL_LINHA, CF.SEQUENCIAL_PRODUTO, CF.CODIGO_CLIENTE,",
         "       CF.SEQUENCIAL_TABELA_PRECO, ROUND(CF.COMISSAO, 2) COMISSAO,",
         "       RV.NOME NOME_REGIAO_VENDA, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
         "       PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, LI.CODIGO_LINHA, LI.DESCRICAO DESCRICAO_LINHA,",
         "       TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO", "  FROM KOVRA_FIN.CRITERIO_COMISSAO_FIXA CF",
         "  LEFT JOIN KOVRA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = CF.SEQUENCIAL_REGIAO_VENDA",
         "  LEFT JOIN KOVRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CF.CODIGO_CLIENTE",
         "  LEFT JOIN KOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CF.SEQUENCIAL_PRODUTO",
         "  LEFT JOIN KOVRA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = CF.SEQUENCIAL_LINHA",
         "  LEFT JOIN KOVRA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = CF.SEQUENCIAL_TABELA_PRECO",
         FiltroTipo("CF")}));
    // Only COMISSAO gets a starting value here; key and owner are filled by PreparaDataSet.
    t.Iniciais = {{"COMISSAO", 0}};
    return t;
  }();
  return tabela;
}

const TComissaoTabela& CriterioSobrePreco() {
  static const TComissaoTabela tabela = [] {
    // Not wrapped by Derivada; its list reads the codes and names of the line and of the payment
    // condition by outer joins.
    TComissaoTabela t =
        Tabela(kTagEditor, "Q_Criterio_Sobre_Preco", "KOVRA_FIN.CRITERIO_COMISSAO_SOBRE_PRECO",
               "KOVRA_FIN.sq_criterio_comissao_sobre_pre",
               {"ID_CRITERIO_COMISSAO_SOBRE_PRE", "ID_TIPO_COMISSAO", "SEQUENCIAL_LINHA",
                "SEQUENCIAL_CONDICAO_PAGAMENTO", "PREMIO"},
               {std::string("SELECT ") + kTagEditor + " CS.ID_CRITERIO_COMISSAO_SOBRE_PRE, CS.ID_TIPO_COMISSAO,",
                "       CS.SEQUENCIAL_LINHA, CS.SEQUENCIAL_CONDICAO_PAGAMENTO, CS.PREMIO,",
                "       LI.CODIGO_LINHA, LI.DESCRICAO DESCRICAO_LINHA,",
                "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO",
                "  FROM KOVRA_FIN.CRITERIO_COMISSAO_SOBRE_PRECO CS",
                "  LEFT JOIN KOVRA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = CS.SEQUENCIAL_LINHA",
                "  LEFT JOIN KOVRA_VEN.CONDICAO_PAGAMENTO CP",
                "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO", FiltroTipo("CS")});
    t.Iniciais = {{"PREMIO", 0}};
    return t;
  }();
  return tabela;
}

const TComissaoTabela& CriterioMargem() {
  static const TComissaoTabela tabela = [] {
    // One list serves both the written columns and the select, so the list reads exactly what it
    // writes: Joined gives "CM.ID_CRITERIO_COMISSAO_MARGEM, CM.ID_TIPO_COMISSAO, ...,
    // CM.ALIQUOTA".
    const std::vector<std::string> colunas{"ID_CRITERIO_COMISSAO_MARGEM",
                                           "ID_TIPO_COMISSAO",
                                           "ALIQUOTA_MARGEM_INICIAL",
                                           "ALIQUOTA_MARGEM_FINAL",
                                           "DIAS_VENCIMENTO_INICIAL",
                                           "DIAS_VENCIMENTO_FINAL",
                                           "ALIQUOTA"};
    TComissaoTabela t = Tabela(kTagEditor, "Q_criterio_comissao_margem", "KOVRA_FIN.CRITERIO_COMISSAO_MARGEM",
                               "KOVRA_FIN.sq_criterio_comissao_margem", colunas,
                               Derivada({std::string("SELECT ") + kTagEditor + " " + Joined(colunas, "CM.", ", "),
                                         "  FROM KOVRA_FIN.CRITERIO_COMISSAO_MARGEM CM", FiltroTipo("CM")}));
    // The day limits start at 0; the margin rates and ALIQUOTA start empty.
    t.Iniciais = {{"DIAS_VENCIMENTO_INICIAL", 0}, {"DIAS_VENCIMENTO_FINAL", 0}};
    return t;
  }();
  return tabela;
}

const TComissaoTabela& Impostos() {
  static const TComissaoTabela tabela = [] {
    // The last argument makes the update write the key column too, so its SET holds
    // ID_TIPO_COMISSAO_IMPOSTO = :ID_TIPO_COMISSAO_IMPOSTO while its WHERE still matches
    // :OLD_ID_TIPO_COMISSAO_IMPOSTO.
    TComissaoTabela t =
        Tabela(kTagEditor, "Q_Impostos", "KOVRA_FIN.TIPO_COMISSAO_IMPOSTO", "KOVRA_FIN.SQ_Tipo_Comissao_imposto",
               {"ID_TIPO_COMISSAO_IMPOSTO", "ID_TIPO_COMISSAO", "CODIGO_TIPO_IMPOSTO", "SEQUENCIAL_ESPECIE_COMISSAO",
                "ALIQUOTA", "ID_TIPO_RETENCAO_IRRF"},
               Derivada(SelectImpostos(FiltroTipo("TI"))), true);
    // Reads the applied row back by its key, named after the key column, with the same joins as
    // the list, so the tax, species and retention names show after each apply.
    t.Refresh = SelectImpostos(" WHERE TI.ID_TIPO_COMISSAO_IMPOSTO = :ID_TIPO_COMISSAO_IMPOSTO");
    return t;
  }();
  return tabela;
}

const TComissaoTabela& ComissaoVarVolume() {
  static const TComissaoTabela tabela = [] {
    // Ordered by FAIXA_INICIAL after the type's filter; the CASE turns BASE_CALCULO 'P', 'V' or
    // 'Q' into a description, and any other code into null.
    TComissaoTabela t = Tabela(
        kTagEditor, "qryComissaoVarVolume", "KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME",
        "KOVRA_FIN.SQ_COMISSAO_VARIAVEL_VOLUME",
        {"ID_COMISSAO_VARIAVEL_VOLUME", "ID_TIPO_COMISSAO", "ID_META_VENDA", "FAIXA_INICIAL", "FAIXA_FINAL", "ALIQUOTA",
         "BASE_CALCULO", "SEQUENCIAL_ESPECIE_COMISSAO"},
        {std::string("SELECT ") + kTagEditor + " VV.ID_COMISSAO_VARIAVEL_VOLUME, VV.ID_TIPO_COMISSAO,",
         "       VV.ID_META_VENDA, VV.FAIXA_INICIAL, VV.FAIXA_FINAL, ROUND(VV.ALIQUOTA, 2) ALIQUOTA,",
         "       VV.BASE_CALCULO, VV.SEQUENCIAL_ESPECIE_COMISSAO,",
         "       MV.DESCRICAO META_VENDA_DESCRICAO, EC.NOME ESPECIE_DESCRICAO, EC.CODIGO_ESPECIE ESPECIE_CODIGO,",
         "       CASE VV.BASE_CALCULO WHEN 'P' THEN 'Sobre Peso Vendido'",
         "                            WHEN 'V' THEN 'Sobre Valor Vendido'",
         "                            WHEN 'Q' THEN 'Sobre Quantidade Vendida' END BASE_CALCULO_DESCRICAO",
         "  FROM KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME VV",
         "  LEFT JOIN KOVRA_VEN.META_VENDA MV ON MV.ID_META_VENDA = VV.ID_META_VENDA",
         "  LEFT JOIN KOVRA_FIN.ESPECIE_COMISSAO EC ON EC.SEQUENCIAL_ESPECIE_COMISSAO = VV.SEQUENCIAL_ESPECIE_COMISSAO",
         FiltroTipo("VV"), " ORDER BY VV.FAIXA_INICIAL"});
    // A new band starts on base 'P' with zero limits and rate.
    t.Iniciais = {{"BASE_CALCULO", "P"}, {"FAIXA_INICIAL", 0}, {"FAIXA_FINAL", 0}, {"ALIQUOTA", 0}};
    return t;
  }();
  return tabela;
}

const TComissaoTabela& ComissaoVarIndicador() {
  static const TComissaoTabela tabela = [] {
    // The select reads exactly these columns and is limited by two parameters, the indicator
    // (:id_meta_venda) and the type (:id_tipo_comissao).
    const std::vector<std::string> colunas{"ID_COMISSAO_VARIAVEL_INDICADOR",
                                           "ID_META_VENDA",
                                           "ID_TIPO_COMISSAO",
                                           "FAIXA_INICIAL",
                                           "FAIXA_FINAL",
                                           "ALIQUOTA",
                                           "TIPO_COMISSAO",
                                           "COR"};
    TComissaoTabela t =
        Tabela(kTagEditor, "qryComissaoVarIndicador", "KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR",
               "KOVRA_FIN.SQ_COMISSAO_VARIAVEL_INDICADOR", colunas,
               {std::string("SELECT ") + kTagEditor + " " + Joined(colunas, "CI.", ", "),
                "  FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR CI", " WHERE CI.ID_META_VENDA = :id_meta_venda",
                "   AND CI.ID_TIPO_COMISSAO = :id_tipo_comissao", " ORDER BY CI.FAIXA_INICIAL"});
    // TIPO_COMISSAO starts as "F", the band limits and the rate at 0.
    t.Iniciais = {{"FAIXA_INICIAL", 0}, {"FAIXA_FINAL", 0}, {"ALIQUOTA", 0}, {"TIPO_COMISSAO", "F"}};
    return t;
  }();
  return tabela;
}

const TComissaoTabela& TipoComissaoVariavel() {
  static const TComissaoTabela tabela = [] {
    // The species' code and name come out under quoted aliases, so their fields carry those exact
    // names, case and accent included.
    TComissaoTabela t = Tabela(
        kTagEditor, "Q_Tipo_Comissao_Variavel", "KOVRA_FIN.TIPO_COMISSAO_VARIAVEL",
        "KOVRA_FIN.SQ_Tipo_Comissao_Variavel",
        {"ID_TIPO_COMISSAO_VARIAVEL", "ID_TIPO_COMISSAO", "TIPO", "DESCRICAO", "FAIXA_INICIAL", "FAIXA_FINAL", "PREMIO",
         "SEQUENCIAL_LINHA", "SEQUENCIAL_ESPECIE_COMISSAO", "TIPO_PREMIO", "TIPO_VALOR_PREMIO", "VALOR_PREMIO"},
        {std::string("SELECT ") + kTagEditor + " TV.ID_TIPO_COMISSAO_VARIAVEL, TV.ID_TIPO_COMISSAO, TV.TIPO,",
         "       TV.DESCRICAO, TV.FAIXA_INICIAL, TV.FAIXA_FINAL, TV.PREMIO, TV.SEQUENCIAL_LINHA,",
         "       TV.SEQUENCIAL_ESPECIE_COMISSAO, TV.TIPO_PREMIO, TV.TIPO_VALOR_PREMIO, TV.VALOR_PREMIO,",
         "       LI.DESCRICAO DESCRICAO_LINHA, LI.CODIGO_LINHA,",
         "       EC.CODIGO_ESPECIE \"Código\", EC.NOME \"Espécie\"", "  FROM KOVRA_FIN.TIPO_COMISSAO_VARIAVEL TV",
         "  LEFT JOIN KOVRA_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = TV.SEQUENCIAL_LINHA",
         "  LEFT JOIN KOVRA_FIN.ESPECIE_COMISSAO EC ON EC.SEQUENCIAL_ESPECIE_COMISSAO = TV.SEQUENCIAL_ESPECIE_COMISSAO",
         FiltroTipo("TV")});
    t.Iniciais = {{"PREMIO", 0}, {"TIPO_PREMIO", "F"}, {"TIPO_VALOR_PREMIO", "C"}, {"VALOR_PREMIO", 0}};
    return t;
  }();
  return tabela;
}

// Lists every indicator; for each, a scalar subquery counts its bands for the type.
// :id_tipo_comissao appears twice, once as a column so that each row carries the type. Example: an
// indicator with 3 bands gives INDICADOR 3 and POSSUI_REGRAS "Sim", one with none gives 0 and
// "Não".
const std::vector<std::string>& MetasSql() {
  static const std::vector<std::string> sql{
      std::string("SELECT ") + kTagEditor + " M.*, CASE WHEN M.INDICADOR > 0 THEN 'Sim' ELSE 'Não' END POSSUI_REGRAS",
      "  FROM (SELECT MV.ID_META_VENDA, MV.DESCRICAO, :id_tipo_comissao ID_TIPO_COMISSAO,",
      "               (SELECT COUNT(*) FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR CI",
      "                 WHERE CI.ID_META_VENDA = MV.ID_META_VENDA",
      "                   AND CI.ID_TIPO_COMISSAO = :id_tipo_comissao) INDICADOR",
      "          FROM KOVRA_VEN.META_VENDA MV) M",
      " ORDER BY M.ID_META_VENDA",
  };
  return sql;
}

// ORDER BY 2 names the second column, the composed RAZAO_SOCIAL; only companies for which
// KOVRA.PERMISSAO_EMPRESA returns 1 are listed.
const std::vector<std::string>& EmpresasSql() {
  static const std::vector<std::string> sql{
      std::string("SELECT ") + kTagEditor + " E.CODIGO_EMPRESA,",
      "       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL",
      "  FROM KOVRA_FIS.EMPRESA E",
      " WHERE KOVRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
      " ORDER BY 2",
  };
  return sql;
}

}  // namespace kovra::commission
