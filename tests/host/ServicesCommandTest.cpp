/*
 * Runs the services and check commands end to end against a freshly created database file and the
 * module at KOVRA_MODULE_PATH, then searches what they print. Each test gets its own temporary
 * folder holding the database. KOVRA_CONFIG points into that same folder, and as the refusal
 * message shows, the command reads servicos.conf from there, so a test can write that file. Run
 * builds the shared --db and --module options for any command and captures the exit code and both
 * streams. The destructor unsets the variable and deletes the folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/DatabaseFile.h"
#include "host/CheckCommand.h"
#include "host/CommandLine.h"
#include "host/services/ServicesCommand.h"

namespace kovra::host {
namespace {

namespace fs = std::filesystem;

// The outcome of one command run: its exit code and everything it wrote to each stream.
struct TRun {
  int code;
  std::string out;
  std::string err;
};

// A database and the installation's settings folder of the test's own, removed with it.
class ServicesCommandTest : public ::testing::Test {
 protected:
  ServicesCommandTest() {
    std::string pattern = (fs::temp_directory_path() / "kovra-services-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and so needs a writable buffer, hence data() on a
    // string. A null return means no folder was made, and throwing stops the test before folder_
    // is used.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    database::CreateDatabaseFile(folder_ / "kovra.db", database::DemoScale{}, "HOST2024ROLE");
    // The final 1 overwrites any value already set, so each test sees its own folder.
    setenv("KOVRA_CONFIG", (folder_ / "modulo.conf").c_str(), 1);
  }
  ~ServicesCommandTest() override {
    unsetenv("KOVRA_CONFIG");
    std::error_code ignored;
    // Removal errors go into ignored instead of throwing, since a destructor must not throw.
    fs::remove_all(folder_, ignored);
  }

  TRun Run(TCommand command, const std::string& name, const std::vector<std::string>& arguments = {}) {
    // The global options come first, then the command name, then the extra arguments.
    std::vector<std::string> args{"--db", (folder_ / "kovra.db").string(), "--module", KOVRA_MODULE_PATH, name};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::ostringstream out, err;
    // command is any callable that takes the parsed line and two streams and returns an exit code,
    // so services and check share this path.
    const int code = command(ParseCommandLine(args), out, err);
    return {code, out.str(), err.str()};
  }
  TRun Services(const std::vector<std::string>& arguments) { return Run(ServicesCommand, "services", arguments); }

  fs::path folder_;
};

void ExpectLines(const std::string& text, const std::vector<std::string>& lines) {
  // Each expected line must appear followed by a newline somewhere in the text. Neither order nor
  // position is checked.
  for (const std::string& line : lines) EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
}

TEST_F(ServicesCommandTest, OnePortTypeIsPrintedWithItsOperationsAndTheirXmlInformation) {
  const TRun run = Services({"ICargas"});
  EXPECT_EQ(run.code, kSuccess) << run.err;
  ExpectLines(run.out, {"port type ICargas (unit WSCargas)", "  namespace: http://tempuri.org/",
                        "  SOAP action: http://tempuri.org/ICargas/%operationName%", "  style: document",
                        "  encoding: utf-8", "  address: (none)", "  operations: 101", "    GerarEncaixeRetira(…)",
                        "    AdicionarCarga(cargaIntegracao: CargaIntegracao2): RetornoOfProtocolosVQbIXuKl2",
                        "      return element: [ReturnName=\"AdicionarCargaResult\"], flags 5 (optional, nillable)",
                        "      numeroBooking: flags 4 (nillable)",
                        "      forma: [Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\"], "
                        "flags 0"});
  // Naming one port type prints only that port type and no types section.
  EXPECT_EQ(run.out.find("port type INFe"), std::string::npos);
  EXPECT_EQ(run.out.find("types of unit"), std::string::npos);
}

TEST_F(ServicesCommandTest, TheWholeCatalogueGoesUnitByUnitWithTheUnitsTypesAfterItsPortTypes) {
  const TRun run = Services({});
  EXPECT_EQ(run.code, kSuccess) << run.err;
  ExpectLines(run.out, {"port type WSTransacional (unit WS_PamCard)", "  SOAP action: (none)", "  encoding: (none)",
                        "    execute(arg0: requestTO): responseTO",
                        "      return: [ArrayItemName=\"fields\"], flags 8 (unqualified)", "types of unit WS_PamCard",
                        "  class requestTO (TRemotable) as requestTO in http://tempuri.org/",
                        "    context: string, optional", "  property requestTO.fields: [ArrayItemName=\"fields\"]",
                        "port type ATMWebSvrPortType (unit U_AverbacaoSeguroATM)", "  style: RPC",
                        "  encoding: ISO-8859-1", "    listaErros(usuario: string; senha: string; codatm: string): string",
                        "  enumeration TipoDocumentoRetorno (Nenhum, PDF, XML, Todos) as TipoDocumentoRetorno in "
                        "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores"});
  const std::size_t ravex = run.out.find("port type SiviraFullWebServiceHttpPost");
  const std::size_t ravexTypes = run.out.find("types of unit WSIntegracaoRavex");
  const std::size_t pamcard = run.out.find("port type WSTransacional");
  // find returns npos when a heading is absent, so a missing first or middle heading makes these
  // comparisons fail. Together they require each unit's types after its port types, and one unit
  // after the other.
  EXPECT_LT(ravex, ravexTypes);
  EXPECT_LT(ravexTypes, pamcard);
  // A unit whose contract carries no data types has no such heading.
  EXPECT_EQ(run.out.find("types of unit WSMDFe"), std::string::npos);
}

TEST_F(ServicesCommandTest, AnUnknownPortTypeOrARefusedSettingsFileFails) {
  const TRun unknown = Services({"ICarga"});
  EXPECT_EQ(unknown.code, kFailure);
  EXPECT_NE(unknown.err.find("no port type ICarga"), std::string::npos) << unknown.err;

  // The temporary ofstream is flushed and closed at the end of this statement, before the command
  // reads the one-line file it refuses.
  std::ofstream(folder_ / "servicos.conf") << "NAMESPACE TMS\n";
  const TRun refused = Services({"IMDFe"});
  EXPECT_EQ(refused.code, kFailure);
  // Output written before the refusal stays: the namespace is printed, then the command fails with
  // the file's path and line on err.
  EXPECT_NE(refused.out.find("  namespace: http://tempuri.org/\n"), std::string::npos) << refused.out;
  EXPECT_NE(refused.err.find((folder_ / "servicos.conf").string() + ": a linha 1"), std::string::npos)
      << refused.err;

  // The failure outlives the module that raised it.
  const TRun check = Run(CheckCommand, "check");
  EXPECT_EQ(check.code, kFailure);
  EXPECT_NE(check.err.find("servicos.conf: a linha 1"), std::string::npos) << check.err;
}

}  // namespace
}  // namespace kovra::host
