#pragma once

#include <string>

#include "platform/report/QuickRep.h"

namespace kovra {

// The frame of every printed listing of the first generation: A4 portrait with 10 mm margins, the company's logo and
// the title in the page header, the system's name, the emission moment and the page number in the page footer. The
// logo is read from the database once per report, just before it is laid out.
class TF_Relatorio_Default : public vcl::TQuickRep {
 public:
  explicit TF_Relatorio_Default(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_Relatorio_Default"; }

  vcl::TQRBand* QRBand2 = nullptr;  // page header
  vcl::TQRImage* QRImage1 = nullptr;
  vcl::TQRLabel* QRLabel1 = nullptr;
  vcl::TQRShape* QRShape1 = nullptr;
  vcl::TQRBand* QRBand4 = nullptr;  // page footer
  vcl::TQRShape* QRShape2 = nullptr;
  vcl::TQRLabel* QRLabel4 = nullptr;
  vcl::TQRLabel* QRLabel5 = nullptr;
  vcl::TQRSysData* QRSysData1 = nullptr;
  vcl::TQRLabel* QRLabel6 = nullptr;
  vcl::TQRSysData* QRSysData2 = nullptr;

 protected:
  void CarregaLogotipo();

 private:
  void F_Relatorio_DefaultBeforePrint(vcl::TQuickRep& Sender, bool& PrintReport);
};

}  // namespace kovra
