/*
 * Gives the editor's volume, award and variable band datasets their event handlers. Volume bands
 * are checked before each post and their deletions are stored at once. Award bands take their
 * parameters from the header row and the indicator list, and are stored after each post or
 * deletion. Variable bands get a description on insert and have their keys resolved before each
 * post. GravaJa decides whether a change is stored now or left to the dialog's own save, and
 * GravaExclusao puts a deleted row back when storing fails. LigaRegrasVariaveis needs the editor's
 * datasets to exist already.
 */
#include "commission/RegrasVariaveis.h"

#include <map>

#include "commission/ComissaoDataSet.h"
#include "commission/RegrasCampos.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Database.h"

namespace kovra::commission {
namespace {

// Database alias the indicator query opens on.
constexpr const char* kDataBase = "Data_Base";

// The limits in a refusal read the same whatever the user's locale.
std::string Limite(const vcl::TField& field) {
  return vcl::FormatFloat("########0.00", field.AsFloat(), vcl::TFormatSettings{});
}

// Emptiness is checked before the comparisons, so each comparison sees two given limits. Equal
// limits get their own message, so a band needs its final limit strictly above the initial one: 10
// to 5 gives the "Menor" refusal, and 10 to 10 gives the "Igual" one.
void ValidaLimites(const vcl::TDataSet& faixa) {
  const vcl::TField& inicial = faixa.FieldByName("FAIXA_INICIAL");
  const vcl::TField& final = faixa.FieldByName("FAIXA_FINAL");
  if (Vazio(inicial)) RecusaAtencao("Atenção! É obrigatório informar a Faixa Inicial.");
  if (Vazio(final)) RecusaAtencao("Atenção! É obrigatório informar a Faixa Final.");
  if (inicial.AsFloat() > final.AsFloat())
    RecusaAtencao("Atenção! A Faixa Final [" + Limite(final) + "] não pode ser Menor que a Faixa Inicial [" +
                  Limite(inicial) + "].");
  if (inicial.AsFloat() == final.AsFloat())
    RecusaAtencao("Atenção! A Faixa Final [" + Limite(final) + "] não pode ser Igual a Faixa Inicial [" +
                  Limite(inicial) + "].");
}

// Maps a base code to the text stored in BASE_CALCULO_DESCRICAO: "V" gives "Sobre Valor Vendido".
// Any code outside P, V and Q gives Null, which clears the description.
vcl::Variant DescricaoBase(const std::string& base) {
  static const std::map<std::string, std::string> descricoes{
      {"P", "Sobre Peso Vendido"}, {"V", "Sobre Valor Vendido"}, {"Q", "Sobre Quantidade Vendida"}};
  const auto descricao = descricoes.find(base);
  return descricao == descricoes.end() ? vcl::Variant::Null() : vcl::Variant(descricao->second);
}

// The first indicator among the type's stored bands decides, the band being posted counted as stored as it was:
// a type's bands are either all tied to indicators or all without one.
void ValidaIndicador(const vcl::TDataSet& faixa) {
  // Grouped by ID_META_VENDA, the query yields one row per distinct indicator of the type's stored
  // bands, with a null indicator forming its own group; only the first row is read.
  vcl::TQuery indicadores;
  indicadores.SetDatabaseName(kDataBase);
  for (const char* linha : {
           "SELECT /*PRG#4746*/ VV.ID_META_VENDA",
           "  FROM KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME VV",
           " WHERE VV.ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO",
           " GROUP BY VV.ID_META_VENDA",
       })
    indicadores.SQL().Add(linha);
  // The type key comes from the band itself, so bands of other types never count.
  indicadores.ParamByName("ID_TIPO_COMISSAO").SetValue(faixa.FieldByName("ID_TIPO_COMISSAO").Value());
  indicadores.Open();
  // A type with no stored band accepts a first band with or without an indicator.
  if (indicadores.IsEmpty()) return;
  const bool existentesComIndicador = !indicadores.FieldByName("ID_META_VENDA").IsNull();
  const bool comIndicador = !Vazio(faixa.FieldByName("ID_META_VENDA"));
  if (!existentesComIndicador && comIndicador)
    RecusaAtencao(
        "Atenção! Não é permitido informar registro com \"Indicador Comercial\" quando existe registro sem "
        "\"Indicador Comercial\" informado.");
  if (existentesComIndicador && !comIndicador)
    RecusaAtencao(
        "Atenção! Não é permitido informar registro sem \"Indicador Comercial\" quando existe registro com "
        "\"Indicador Comercial\" informado.");
}

// A deletion that cannot be stored is undone in the cache, so the row is listed again as the database still has it.
void GravaExclusao(vcl::TQuery& query) {
  // The exception is rethrown after the cache is restored, so the caller still sees the failed
  // deletion.
  try {
    GravaJa(query);
  } catch (...) {
    query.CancelUpdates();
    throw;
  }
}

void LigaVolume(vcl::TQuery& volume) {
  volume.BeforePost = [](vcl::TDataSet& faixa) { ValidaFaixaVolume(faixa); };
  // Unlike the award bands, no AfterPost is bound here, so only deletions are stored at once.
  volume.AfterDelete = [&volume](vcl::TDataSet&) { GravaExclusao(volume); };
  FormataAoAbrir(volume, {"ALIQUOTA"}, "0.00");
  // The leading comma in ",0.00" adds thousands grouping to the limits, which the rate's "0.00"
  // lacks.
  FormataAoAbrir(volume, {"FAIXA_INICIAL", "FAIXA_FINAL"}, ",0.00");
}

// The award bands are those of the indicator list's current row for the type being edited.
void LigaPremios(vcl::TQuery& premios, vcl::TDataSource& cabecalho, vcl::TDataSet& metas) {
  // Bound to BeforeOpen, the parameters are read anew on every open, so a reopen follows the
  // header's current type and the indicator list's current row. With that list closed or empty,
  // the indicator parameter is Null.
  premios.BeforeOpen = [&cabecalho, &metas](vcl::TDataSet& dataSet) {
    // The handler is only bound on premios, a TQuery, so the cast holds.
    auto& query = static_cast<vcl::TQuery&>(dataSet);
    query.ParamByName("id_tipo_comissao").SetValue(cabecalho.DataSet()->FieldByName("ID_TIPO_COMISSAO").Value());
    query.ParamByName("id_meta_venda")
        .SetValue(metas.Active() && !metas.IsEmpty() ? metas.FieldByName("ID_META_VENDA").Value()
                                                     : vcl::Variant::Null());
  };
  premios.AfterPost = [&premios](vcl::TDataSet&) { GravaJa(premios); };
  premios.AfterDelete = [&premios](vcl::TDataSet&) { GravaExclusao(premios); };
  FormataAoAbrir(premios, {"ALIQUOTA", "FAIXA_INICIAL", "FAIXA_FINAL"}, "0.00");
}

void LigaVariaveis(vcl::TQuery& variaveis) {
  // Added through Encadeia, unlike the other handlers here, which are assigned outright.
  Encadeia(variaveis.AfterInsert, [](vcl::TDataSet& faixa) {
    faixa.FieldByName("DESCRICAO").SetAsString(DescricaoTipoVariavel(faixa.FieldByName("TIPO").AsString()));
  });
  variaveis.BeforePost = [](vcl::TDataSet& faixa) { ResolveFaixaVariavel(faixa); };
  FormataAoAbrir(variaveis, {"FAIXA_INICIAL", "FAIXA_FINAL", "PREMIO"}, "##0.00");
  // The award amount shows as currency; the limits and the award rate show as plain numbers with
  // two decimals.
  FormataAoAbrir(variaveis, {"VALOR_PREMIO"}, "R$###,##0.00");
}

}  // namespace

void ValidaFaixaVolume(vcl::TDataSet& faixa) {
  ValidaLimites(faixa);
  if (Vazio(faixa.FieldByName("ALIQUOTA"))) RecusaAtencao("Atenção! É obrigatório informar o \"Aliquota Comissão\".");
  const vcl::TField& base = faixa.FieldByName("BASE_CALCULO");
  if (Vazio(base)) RecusaAtencao("Atenção! É obrigatório informar a Base Cálculo.");
  ValidaAliquotaComissao(faixa.FieldByName("ALIQUOTA").AsFloat());
  // The description is written after every refusal except the indicator one, so a refused
  // indicator still leaves it written on the row being edited.
  faixa.FieldByName("BASE_CALCULO_DESCRICAO").SetValue(DescricaoBase(base.AsString()));
  ValidaIndicador(faixa);
}

std::string DescricaoTipoVariavel(const std::string& tipo) {
  static const std::map<std::string, std::string> descricoes{
      {"IN", "Inadimplência"},
      {"CO", "Cobertura de Cadastro"},
      {"CA", "Cobertura de Cota"},
      {"VI", "Positivação de Visitas"},
      {"LU", "Margem de Lucro(Tabela Preços)"},
      {"EX", "Cobertura Cota - Prêmio Extra"},
  };
  const auto descricao = descricoes.find(tipo);
  // Any kind outside the six listed, the empty one included, falls back to "Cobertura Cota - MIX".
  return descricao == descricoes.end() ? "Cobertura Cota - MIX" : descricao->second;
}

void ResolveFaixaVariavel(vcl::TDataSet& faixa) {
  // Both keys are rewritten on every post, so a changed code also changes its key. The line code
  // is looked up by CODIGO_LINHA in KOVRA_VEN.LINHA, and the species code, from the field named
  // Código, by CODIGO_ESPECIE in KOVRA_FIN.ESPECIE_COMISSAO.
  faixa.FieldByName("SEQUENCIAL_LINHA")
      .SetValue(Chave(faixa.FieldByName("CODIGO_LINHA"), "KOVRA_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA"));
  faixa.FieldByName("SEQUENCIAL_ESPECIE_COMISSAO")
      .SetValue(Chave(faixa.FieldByName("Código"), "KOVRA_FIN.ESPECIE_COMISSAO", "SEQUENCIAL_ESPECIE_COMISSAO",
                      "CODIGO_ESPECIE"));
}

void GravaJa(vcl::TQuery& query) {
  vcl::TDatabase* database = query.Database();
  // A query with no database is treated as outside a transaction and applied at once.
  if (database && database->InTransaction()) return;
  AplicaAtualizacoes(query);
}

void LigaRegrasVariaveis(TF_Tipo_Comissao_Detalhe& editor) {
  // The award bands need the header's data source and the indicator list, whose current rows feed
  // their parameters.
  LigaVolume(*editor.qryComissaoVarVolume);
  LigaPremios(*editor.qryComissaoVarIndicador, *editor.DSQ_Tipo_Comissao, *editor.qryMetas);
  LigaVariaveis(*editor.Q_Tipo_Comissao_Variavel);
}

}  // namespace kovra::commission
