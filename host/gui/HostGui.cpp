#include "host/gui/HostGui.h"

#include "freight_print/FormAlignment.h"
#include "freight_print/PrintOffsets.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "host/fretes/PrintExports.h"

namespace kovra::host {
namespace {

constexpr const char* kHostDatabaseName = "Kovra_Host";

std::string SessionText(const THostOptions& options) {
  return "Banco de dados: " + options.Database.filename().string() + "    Empresa: " + options.DefaultCompany +
         "    Usuário: " + (options.User.empty() ? "KOVRA" : options.User);
}

}  // namespace

THostGui::THostGui(THostSession& session, const THostOptions& options)
    : session_(session), company_(std::stod(options.DefaultCompany)), settings_(vcl::SystemFormatSettings()) {
  database_.SetDatabaseName(kHostDatabaseName);
  database_.SetFormatSettings(&settings_);
  database_.SetHandle(session_.Database().Handle());
  application_.SetTitle("Kovra");
  THostMainActions actions;
  if (session_.Module().Find<TTipoComissao>("ex_tipo_comissao"))
    actions.TipoComissao = [this](bool modal) { OpenTipoComissao(modal); };
  actions.Fretes = [this] { OpenFretes(); };
  main_ = new THostMainForm(&application_, SessionText(options), std::move(actions));
}

THostGui::~THostGui() {
  delete main_;
  database_.SetHandle(nullptr);
}

THostFretesForm& THostGui::Fretes() {
  if (!fretes_) {
    fretes_ = new THostFretesForm(main_, kHostDatabaseName, settings_);
    fretes_->OnDestroy = [this](vcl::TComponent*) { fretes_ = nullptr; };
    fretes_->OnImprime = [this](TPrintLayout layout) { Print(layout); };
    fretes_->OnAlinha = [this](TPrintLayout layout) { Align(layout); };
    fretes_->DBLookupComboBox1->SetKeyValue(company_);
    fretes_->ShowWholePeriod();
    fretes_->AtualizaFretes();
  }
  return *fretes_;
}

void THostGui::OpenFretes() { Fretes().Show(); }

bool THostGui::OpenTipoComissao(bool modal) {
  auto* tipoComissao = session_.Module().Find<TTipoComissao>("ex_tipo_comissao");
  if (!tipoComissao) return false;
  tipoComissao(nullptr, modal);
  return true;
}

// The preview's title names the layout, so that the user (and a PDF made of it) can tell the two apart.
void THostGui::Print(TPrintLayout layout) {
  auto* print = session_.Module().Resolve<TPrintExport>(PrintExportName(layout));
  THostFretesForm& form = Fretes();
  form.RDprint1->Titulo =
      layout == TPrintLayout::Tolvesk ? "Emissão dos Fretes - Tolvesk" : "Emissão dos Fretes - Quindara";
  freight_print::ApplyKeptPrintOffset(*form.RDprint1, LayoutName(layout));
  TF_Fretes_CTRC* formRef = &form;
  print(&formRef);
}

void THostGui::Align(TPrintLayout layout) {
  const freight_print::TFreightLayout& chosen =
      layout == TPrintLayout::Tolvesk ? freight_print::TolveskLayout() : freight_print::QuindaraLayout();
  freight_print::AlignForm(*Fretes().RDprint1, chosen, LayoutName(layout));
}

}  // namespace kovra::host
