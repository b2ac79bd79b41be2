#include "host/listing/ListingCommand.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "database/Database.h"
#include "database/DatabaseAddress.h"
#include "framework/U_Listagem5.h"
#include "host/gui/QtWindows.h"
#include "host/listing/ListingRequest.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/qt/ReportPainter.h"
#include "platform/postgres/PostgresConnection.h"
#include "platform/qt/ReportPdfExport.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowSystem.h"

namespace kovra::host {
namespace {

namespace fs = std::filesystem;

// Wide enough for the bold title and the longest of the first rows' texts, within what a page can hold.
constexpr int kRowsMeasured = 200;
constexpr int kNarrowestColumn = 30;
constexpr int kWidestColumn = 400;

// The host's connection for reading only, registered with the session for as long as this lives. A server's
// database is opened as the host opens it, its session then set to read only, so that a statement that writes is
// refused there as in a file (the session's own temporary rows stay writable).
class TReadOnlyDatabase {
 public:
  explicit TReadOnlyDatabase(const fs::path& file) {
    if (vcl::postgres::IsServerAddress(file.string())) {
      connection_ = database::OpenDatabaseAt(file.string());
      vcl::postgres::ExecuteNative(*connection_, "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
      handle_ = vcl::Session().RegisterConnection(*connection_);
      return;
    }
    std::error_code error;
    if (!fs::is_regular_file(file, error)) throw std::runtime_error("the database " + file.string() + " does not exist");
    database::InstallRoutines();
    connection_ = vcl::sqlite::ConnectReadOnly(file.string());
    handle_ = vcl::Session().RegisterConnection(*connection_);
  }
  ~TReadOnlyDatabase() { vcl::Session().UnregisterConnection(handle_); }
  TReadOnlyDatabase(const TReadOnlyDatabase&) = delete;
  TReadOnlyDatabase& operator=(const TReadOnlyDatabase&) = delete;

  vcl::hDBIDb Handle() const { return handle_; }

 private:
  std::unique_ptr<vcl::IDriverConnection> connection_;
  vcl::hDBIDb handle_ = nullptr;
};

// Qt for the listing: the window system with a display when there is one, so that the preview and the export's
// progress show on the screen; otherwise only what draws a PDF.
class TListingQt {
 public:
  TListingQt(bool needsScreen, int language) {
    if (needsScreen || HasDisplay()) {
      windows_.emplace(language);
      return;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    application_ = std::make_unique<QApplication>(argc_, argv_);
  }

 private:
  static bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
      if (const char* value = std::getenv(name); value && *value) return true;
    return false;
  }
  std::optional<TQtWindows> windows_;
  int argc_ = 1;
  char program_[11] = "kovra-host";
  char* argv_[2] = {program_, nullptr};
  std::unique_ptr<QApplication> application_;
};

void SizeColumns(vcl::TDBGrid& grid, vcl::TDataSet& dataSet, const vcl::TFont& font) {
  const vcl::qt::TQtTextMetrics metrics;
  vcl::TFont bold = font;
  bold.Style |= vcl::fsBold;
  std::vector<double> widest(static_cast<std::size_t>(grid.ColumnCount()));
  for (int i = 0; i < grid.ColumnCount(); ++i) widest[i] = metrics.TextWidth(bold, grid.Columns(i).TitleCaption());
  dataSet.DisableControls();
  int rows = 0;
  for (dataSet.First(); !dataSet.Eof() && rows < kRowsMeasured; dataSet.Next(), ++rows)
    for (int i = 0; i < grid.ColumnCount(); ++i)
      if (const vcl::TField* field = grid.Columns(i).Field())
        widest[i] = std::max(widest[i], metrics.TextWidth(font, field->DisplayText()));
  dataSet.First();
  dataSet.EnableControls();
  for (int i = 0; i < grid.ColumnCount(); ++i)
    grid.Columns(i).SetWidth(std::clamp(static_cast<int>(std::ceil(widest[i])) + 2, kNarrowestColumn, kWidestColumn));
}

// Writes the PDF with the window system's progress; false when the user cancelled.
bool ExportWithProgress(TF_Listagem5& listagem, const fs::path& file) {
  const vcl::TReportPages pages = listagem.Prepare(vcl::qt::TQtTextMetrics());
  vcl::WindowSystem& screen = vcl::CurrentWindowSystem();
  screen.BeginProgress("Gerando o PDF da listagem", static_cast<int>(pages.Pages.size()));
  bool written = false;
  try {
    written = vcl::qt::ExportReportPdf(listagem, pages, file.string(), [&](int done, int) {
      screen.StepProgress(done);
      return !screen.ProgressCancelled();
    });
  } catch (...) {
    screen.EndProgress();
    throw;
  }
  screen.EndProgress();
  return written;
}

}  // namespace

int ListingCommand(const TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  TListingRequest request;
  try {
    request = ParseListingRequest(commandLine.Arguments);
  } catch (const std::invalid_argument& e) {
    err << "kovra-host listing: " << e.what() << '\n';
    return kUsageError;
  }
  try {
    const TListingQt qt(request.Output == TListingOutput::Preview, LanguageNumber(commandLine.Options));
    const TReadOnlyDatabase connection(commandLine.Options.Database);
    const vcl::TFormatSettings settings = vcl::SystemFormatSettings();
    vcl::TDatabase database;
    database.SetDatabaseName("Data_Base");
    database.SetFormatSettings(&settings);
    database.SetHandle(connection.Handle());
    vcl::TQuery company;
    company.SetDatabaseName("Data_Base");
    company.SQL().Add("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;");
    company.ParamByName("empresa").SetAsFloat(std::stod(commandLine.Options.DefaultCompany));
    company.ExecSQL();

    vcl::TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add(request.Sql);
    query.Open();
    vcl::TDataSource source;
    source.SetDataSet(&query);
    vcl::TApplication application;
    auto* grid = new vcl::TDBGrid(&application);
    grid->SetDataSource(&source);
    TF_Listagem5 listagem(&application);
    SizeColumns(*grid, query, listagem.Font());
    listagem.CriaRelatorio(grid);
    listagem.QRLabel1->SetCaption("Listagem " + request.Title);
    if (request.Output == TListingOutput::Preview) {
      listagem.Preview();
    } else if (!ExportWithProgress(listagem, request.File)) {
      err << "kovra-host listing: cancelled; " << request.File.string() << " was not written\n";
      return kFailure;
    } else {
      out << request.File.string() << '\n';
    }
    database.SetHandle(nullptr);
  } catch (const std::exception& e) {
    err << "kovra-host listing: " << e.what() << '\n';
    return kFailure;
  }
  return kSuccess;
}

}  // namespace kovra::host
