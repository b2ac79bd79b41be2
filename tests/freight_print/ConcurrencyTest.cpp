#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commission/ComissaoDataSet.h"
#include "commission/ComissaoTabelas.h"
#include "freight_print/FreightPrintJob.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "host/fretes/HostFretesForm.h"
#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/ScriptedWindowSystem.h"
#include "tests/support/TestDatabase.h"

// Several workstations on one database, each a process with its own connection: two maintain commission types
// (inserting, changing and deleting, the same types among them) while a third prints freight documents.
namespace kovra::freight_print::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 200;
constexpr int kSharedTypes = 20;  // the demo's types, which both writers change and delete

// A commission type's save marks the type and every tax of it with one number, so that a save that went in half
// shows: the header says "Concorrência <marker> <taxes>", each tax's rate is marker / 100.
std::string Descricao(int marker, int taxes) {
  return "Concorrência " + std::to_string(marker) + " " + std::to_string(taxes);
}

// The failures a workstation may meet, each undoing its whole save: a row that another workstation deleted
// meanwhile; a type that still has rules other than its taxes (only the taxes go with a type); two saves waiting
// on each other's rows (the server undoes one); on the embedded database, a workstation that kept the file locked
// past the wait.
bool Documented(const std::string& failure) {
  for (const char* text : {"changed 0 rows instead of exactly one", "ORA-02292", "ORA-00060", "ORA-00054"})
    if (failure.find(text) != std::string::npos) return true;
  return false;
}

// The commission type table and its taxes as the module's screens keep them: datasets with cached updates.
class TTypeScreen {
 public:
  TTypeScreen() {
    commission::PreparaDataSet(types_, typesUpdate_, commission::TipoComissao());
    types_.Open();
  }

  bool Find(int id) { return types_.Locate("ID_TIPO_COMISSAO", id); }
  vcl::TQuery& Types() { return types_; }

  // The taxes of the current type.
  vcl::TQuery& Taxes() {
    taxes_ = std::make_unique<vcl::TQuery>();
    taxesUpdate_ = std::make_unique<vcl::TUpdateSQL>();
    commission::PreparaDataSet(*taxes_, *taxesUpdate_, commission::Impostos(), &types_);
    taxes_->ParamByName("id_tipo_comissao").SetValue(types_.FieldByName("ID_TIPO_COMISSAO").Value());
    taxes_->Open();
    return *taxes_;
  }

  // The type and its taxes in one transaction, as the editor saves a type with its rules; `change` runs first,
  // inside it (a deletion removes the type's taxes as it goes).
  void Save(vcl::TDatabase& database, const std::function<void()>& change = {}) {
    database.StartTransaction();
    try {
      if (change) change();
      commission::AplicaAtualizacoes(types_);
      if (taxes_) commission::AplicaAtualizacoes(*taxes_);
      database.Commit();
    } catch (...) {
      if (database.InTransaction()) database.Rollback();
      throw;
    }
    types_.CommitUpdates();
    if (taxes_) taxes_->CommitUpdates();
  }

 private:
  vcl::TQuery types_;
  vcl::TUpdateSQL typesUpdate_;
  std::unique_ptr<vcl::TQuery> taxes_;
  std::unique_ptr<vcl::TUpdateSQL> taxesUpdate_;
};

class ConcurrencyTest : public ::testing::Test {
 protected:
  ConcurrencyTest() {
    // Every shared type starts marked as saved whole, with marker 0.
    for (const auto& row : database_.Rows(
             "SELECT T.ID_TIPO_COMISSAO, COUNT(I.ID_TIPO_COMISSAO_IMPOSTO) FROM KOVRA_FIN.TIPO_COMISSAO T, "
             "KOVRA_FIN.TIPO_COMISSAO_IMPOSTO I WHERE I.ID_TIPO_COMISSAO (+) = T.ID_TIPO_COMISSAO "
             "GROUP BY T.ID_TIPO_COMISSAO"))
      database_.Exec("UPDATE KOVRA_FIN.TIPO_COMISSAO SET DESCRICAO = :d WHERE ID_TIPO_COMISSAO = :id",
                     {{"d", Descricao(0, std::stoi(row[1]))}, {"id", std::stoi(row[0])}});
    database_.Exec("UPDATE KOVRA_FIN.TIPO_COMISSAO_IMPOSTO SET ALIQUOTA = 0");
    folder_ = fs::temp_directory_path() / ("kovra_concorrencia_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  ~ConcurrencyTest() override { fs::remove_all(folder_); }

  // Runs `work` in a workstation of its own: a process with its own connection, "Data_Base" on it. Each line the
  // work writes goes to the workstation's log.
  pid_t Workstation(const std::string& name, const std::function<void(std::ostream&)>& work) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    std::ofstream log(folder_ / name);
    try {
      auto connection = database_.Connect();
      database_.Database().SetHandle(vcl::Session().RegisterConnection(*connection));
      work(log);
    } catch (const std::exception& e) {
      log << "X " << e.what() << '\n';
    }
    log.close();
    ::_exit(0);
  }

  std::vector<std::string> Log(const std::string& name) {
    std::ifstream file(folder_ / name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  // Writer `w`: each round inserts a type with one to three taxes, or changes a type and all its taxes, or deletes a
  // type with its taxes; half of the changes and deletions fall on the shared types. The log says what committed
  // ("I id marker", "C id marker", "D id") and what failed ("E text").
  void Writer(int w, std::ostream& log) {
    std::mt19937 random(static_cast<unsigned>(w));
    std::vector<int> inserted;
    vcl::TDatabase& database = database_.Database();
    for (int round = 0; round < kRounds; ++round) {
      const int marker = w * 1000 + round + 1;
      const int action = static_cast<int>(random() % 3);
      const bool shared = inserted.empty() || random() % 2 == 0;
      const int id = shared ? 1 + static_cast<int>(random() % kSharedTypes)
                            : inserted[random() % inserted.size()];
      try {
        TTypeScreen screen;
        if (action == 0) {
          const int taxes = 1 + round % 3;
          screen.Types().Insert();
          screen.Types().FieldByName("DESCRICAO").SetAsString(Descricao(marker, taxes));
          screen.Types().Post();
          vcl::TQuery& rates = screen.Taxes();
          for (int t = 0; t < taxes; ++t) {
            rates.Insert();
            rates.FieldByName("CODIGO_TIPO_IMPOSTO").SetAsInteger(1 + t);
            rates.FieldByName("SEQUENCIAL_ESPECIE_COMISSAO").SetAsInteger(8);
            rates.FieldByName("ALIQUOTA").SetAsFloat(marker / 100.0);
            rates.Post();
          }
          const int newId = static_cast<int>(screen.Types().FieldByName("ID_TIPO_COMISSAO").AsInteger());
          screen.Save(database);
          inserted.push_back(newId);
          log << "I " << newId << ' ' << marker << '\n';
        } else if (!screen.Find(id)) {
          log << "G " << id << '\n';  // gone before this workstation read the list
        } else if (action == 1) {
          vcl::TQuery& rates = screen.Taxes();
          screen.Types().Edit();
          screen.Types().FieldByName("DESCRICAO").SetAsString(Descricao(marker, rates.RecordCount()));
          screen.Types().Post();
          for (rates.First(); !rates.Eof(); rates.Next()) {
            rates.Edit();
            rates.FieldByName("ALIQUOTA").SetAsFloat(marker / 100.0);
            rates.Post();
          }
          screen.Save(database);
          log << "C " << id << ' ' << marker << '\n';
        } else {
          screen.Save(database, [&] { screen.Types().Delete(); });
          log << "D " << id << '\n';
        }
      } catch (const vcl::Exception& e) {
        if (database.InTransaction()) database.Rollback();
        log << "E " << e.Message() << '\n';
      }
    }
  }

  // The printer: each round reads the host's list of company 1 again and prints three of its documents, the two
  // layouts in turn, as the preview receives them.
  void Printer(std::ostream& log) {
    vcl::TScriptedWindowSystem& windows = vcl::TScriptedWindowSystem::Install();
    vcl::TFormatSettings settings;
    settings.DecimalSeparator = ",";
    settings.ThousandSeparator = ".";
    vcl::TDatabase host;
    host.SetDatabaseName("Host_Base");
    host.SetFormatSettings(&settings);
    host.SetHandle(database_.Database().Handle());
    host::THostFretesForm form(nullptr, "Host_Base", settings);
    for (int round = 0; round < kRounds; ++round) {
      try {
        form.SetFilters("PIC", 1, vcl::EncodeDate(2025, 1, 1), vcl::EncodeDate(2025, 12, 31));
        vcl::TQuery& list = *form.Q_Fretes;
        list.First();
        for (int i = 0; i < round % 20; ++i) list.Next();
        for (int i = 0; i < 3 && !list.Eof(); ++i, list.Next()) form.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
        std::size_t pages = 0;
        windows.ExpectPreview([&](const vcl::TCellDocument& document) { pages = document.Pages.size(); });
        PrintFreightDocuments(form, round % 2 ? QuindaraLayout() : TolveskLayout(), settings);
        windows.VerifyDone();
        log << "P " << pages << '\n';
      } catch (const vcl::Exception& e) {
        log << "E " << e.Message() << '\n';
      }
    }
    host.SetHandle(nullptr);
  }

  vcl::test::TestDatabase database_{"concorrencia", vcl::test::TestContents::Demo};
  fs::path folder_;
};

TEST_F(ConcurrencyTest, TwoWritersAndAPrinterLeaveEveryCommittedSaveWholeAndOnlyOnce) {
  const std::vector<pid_t> workstations = {
      Workstation("escritor1", [&](std::ostream& log) { Writer(1, log); }),
      Workstation("escritor2", [&](std::ostream& log) { Writer(2, log); }),
      Workstation("impressora", [&](std::ostream& log) { Printer(log); }),
  };
  for (const pid_t workstation : workstations) {
    int status = 0;
    ASSERT_EQ(::waitpid(workstation, &status, 0), workstation);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // What the logs say committed: the types that must be there, with the markers their saves may have left.
  std::map<int, std::set<int>> markers;  // type -> markers of its committed saves (0: as set up)
  for (int id = 1; id <= kSharedTypes; ++id) markers[id] = {0};
  std::set<int> deleted;
  int failures = 0;
  for (const char* writer : {"escritor1", "escritor2"}) {
    const std::vector<std::string> lines = Log(writer);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kRounds)) << writer;
    for (const std::string& line : lines) {
      std::istringstream words(line.substr(2));
      int id = 0, marker = 0;
      words >> id >> marker;
      switch (line[0]) {
        case 'I': EXPECT_TRUE(markers.emplace(id, std::set<int>{marker}).second) << "key " << id << " twice"; break;
        case 'C': markers[id].insert(marker); break;
        case 'D': EXPECT_TRUE(deleted.insert(id).second) << "type " << id << " deleted twice"; break;
        case 'G': break;
        case 'E': EXPECT_TRUE(Documented(line)) << writer << ": " << line; ++failures; break;
        default: ADD_FAILURE() << writer << ": " << line;
      }
    }
  }
  for (const std::string& line : Log("impressora")) {
    if (line[0] == 'E') {
      EXPECT_TRUE(Documented(line)) << "impressora: " << line;
    } else {
      EXPECT_EQ(line, "P 3") << "every round prints its three documents";
    }
  }
  EXPECT_EQ(Log("impressora").size(), static_cast<std::size_t>(kRounds));

  // Every committed type is there exactly once, the deleted ones are gone with their taxes, and each type and its
  // taxes carry the marker of one committed save.
  std::map<int, std::string> descricoes;
  for (const auto& row : database_.Rows("SELECT ID_TIPO_COMISSAO, DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO"))
    EXPECT_TRUE(descricoes.emplace(std::stoi(row[0]), row[1]).second) << "key " << row[0] << " twice";
  std::map<int, std::vector<double>> rates;
  for (const auto& row : database_.Rows("SELECT ID_TIPO_COMISSAO, ALIQUOTA FROM KOVRA_FIN.TIPO_COMISSAO_IMPOSTO"))
    rates[std::stoi(row[0])].push_back(std::stod(row[1]));
  for (const auto& [id, saved] : markers) {
    SCOPED_TRACE("type " + std::to_string(id));
    if (deleted.contains(id)) {
      EXPECT_FALSE(descricoes.contains(id));
      EXPECT_FALSE(rates.contains(id));
      continue;
    }
    ASSERT_TRUE(descricoes.contains(id));
    int marker = -1, taxes = -1;
    std::istringstream(descricoes[id].substr(std::string("Concorrência ").size())) >> marker >> taxes;
    EXPECT_TRUE(saved.contains(marker)) << descricoes[id];
    EXPECT_EQ(rates[id].size(), static_cast<std::size_t>(taxes)) << descricoes[id];
    for (const double rate : rates[id]) EXPECT_EQ(std::lround(rate * 100), marker) << descricoes[id];
  }
  EXPECT_EQ(descricoes.size(), markers.size() - deleted.size()) << "no type that no save committed";
  RecordProperty("documented_failures", failures);
}

// What another workstation deleted after this one read it: the save that would change or delete it fails with the
// data layer's error and leaves the database as it was, the part of the save that had gone through included.
TEST_F(ConcurrencyTest, ASaveThatFindsItsRowDeletedByAnotherWorkstationFailsWhole) {
  struct Case {
    const char* Name;
    const char* DeletedByTheOther;
    bool Deletion;  // this workstation deletes the type; otherwise it changes the type and its tax
  };
  const Case cases[] = {
      {"change of a type whose tax is gone", "DELETE FROM KOVRA_FIN.TIPO_COMISSAO_IMPOSTO WHERE ID_TIPO_COMISSAO = :id",
       false},
      {"change of a type that is gone", "DELETE FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :id", false},
      {"deletion of a type that is gone", "DELETE FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :id", true},
  };
  vcl::TDatabase& database = database_.Database();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TTypeScreen screen;
    screen.Types().Insert();
    screen.Types().FieldByName("DESCRICAO").SetAsString(Descricao(1, 1));
    screen.Types().Post();
    vcl::TQuery& rates = screen.Taxes();
    rates.Insert();
    rates.FieldByName("CODIGO_TIPO_IMPOSTO").SetAsInteger(1);
    rates.FieldByName("SEQUENCIAL_ESPECIE_COMISSAO").SetAsInteger(8);
    rates.FieldByName("ALIQUOTA").SetAsFloat(0.01);
    rates.Post();
    screen.Save(database);
    const int id = static_cast<int>(screen.Types().FieldByName("ID_TIPO_COMISSAO").AsInteger());

    auto other = database_.Connect();
    vcl::test::Exec(*other, "DELETE FROM KOVRA_FIN.TIPO_COMISSAO_IMPOSTO WHERE ID_TIPO_COMISSAO = :id", {{"id", id}});
    vcl::test::Exec(*other, c.DeletedByTheOther, {{"id", id}});
    vcl::test::Exec(*other, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO_IMPOSTO (ID_TIPO_COMISSAO_IMPOSTO, ID_TIPO_COMISSAO, "
                            "CODIGO_TIPO_IMPOSTO, ALIQUOTA) SELECT KOVRA_FIN.SQ_TIPO_COMISSAO_IMPOSTO.NEXTVAL, "
                            "ID_TIPO_COMISSAO, 2, 0.01 FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :id",
                    {{"id", id}});
    const auto before = database_.Rows(
        "SELECT T.DESCRICAO, I.CODIGO_TIPO_IMPOSTO, I.ALIQUOTA FROM KOVRA_FIN.TIPO_COMISSAO T, "
        "KOVRA_FIN.TIPO_COMISSAO_IMPOSTO I WHERE I.ID_TIPO_COMISSAO (+) = T.ID_TIPO_COMISSAO AND T.ID_TIPO_COMISSAO = :id",
        {{"id", id}});

    std::string failure = "(no failure)";
    try {
      if (c.Deletion) {
        screen.Save(database, [&] { screen.Types().Delete(); });
      } else {
        screen.Types().Edit();
        screen.Types().FieldByName("DESCRICAO").SetAsString(Descricao(2, 1));
        screen.Types().Post();
        rates.Edit();
        rates.FieldByName("ALIQUOTA").SetAsFloat(0.02);
        rates.Post();
        screen.Save(database);
      }
    } catch (const vcl::Exception& e) {
      failure = e.Message();
    }
    EXPECT_NE(failure.find("changed 0 rows instead of exactly one"), std::string::npos) << failure;
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(database_.Rows(
                  "SELECT T.DESCRICAO, I.CODIGO_TIPO_IMPOSTO, I.ALIQUOTA FROM KOVRA_FIN.TIPO_COMISSAO T, "
                  "KOVRA_FIN.TIPO_COMISSAO_IMPOSTO I WHERE I.ID_TIPO_COMISSAO (+) = T.ID_TIPO_COMISSAO "
                  "AND T.ID_TIPO_COMISSAO = :id",
                  {{"id", id}}),
              before);
  }
}

}  // namespace
}  // namespace kovra::freight_print::testing
