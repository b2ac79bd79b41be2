#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kovra::services {

// How a value is written into the boleto service's JSON.
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One field of the service's JSON: the data-set column that supplies its value (empty when none), the service's
// field name (empty in the lists whose keys already are the service's names), and how the value is written.
class TDeDadosParaJSON {
 public:
  TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
      : nome_coluna_data_set_(std::move(ANomeColunaDataSet)),
        nome_coluna_api_(std::move(ANomeColunaAPI)),
        tipo_do_campo_json_(ATipoDoCampoJSon) {}

  const std::string& NomeColunaDataSet() const { return nome_coluna_data_set_; }
  void SetNomeColunaDataSet(std::string value) { nome_coluna_data_set_ = std::move(value); }
  const std::string& NomeColunaAPI() const { return nome_coluna_api_; }
  void SetNomeColunaAPI(std::string value) { nome_coluna_api_ = std::move(value); }
  TJSONTipoCampo TipoDoCampoJSON() const { return tipo_do_campo_json_; }
  void SetTipoDoCampoJSON(TJSONTipoCampo value) { tipo_do_campo_json_ = value; }

 private:
  std::string nome_coluna_data_set_;
  std::string nome_coluna_api_;
  TJSONTipoCampo tipo_do_campo_json_;
};

// Keys in order, each with the mapping object it owns. Keys may repeat and may be empty, so a consumer walks the
// list rather than looking fields up by key.
class TListaDeDadosParaJSON {
 public:
  void Add(std::string key, std::unique_ptr<TDeDadosParaJSON> object) {
    entries_.emplace_back(std::move(key), std::move(object));
  }
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Strings(int index) const { return entries_.at(static_cast<std::size_t>(index)).first; }
  TDeDadosParaJSON& Objects(int index) const { return *entries_.at(static_cast<std::size_t>(index)).second; }
  // The first entry whose key equals `key` without regard to ASCII case; -1 when there is none.
  int IndexOf(const std::string& key) const;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> entries_;
};

}  // namespace kovra::services
