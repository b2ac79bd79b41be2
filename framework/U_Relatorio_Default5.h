#pragma once

#include <string>

#include "platform/report/QuickRep.h"

namespace kovra {

// The frame of every printed listing of the second generation: as the first one's, titled "Visualização", printed
// even without records, with the logo also asked for by the page header before it prints.
class TF_Relatorio_Default5 : public vcl::TQuickRep {
 public:
  explicit TF_Relatorio_Default5(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_Relatorio_Default5"; }

  vcl::TQRBand* QRBand2 = nullptr;  // page header
  vcl::TQRImage* QRImage1 = nullptr;
  vcl::TQRLabel* QRLabel1 = nullptr;
  vcl::TQRShape* QRShape2 = nullptr;
  vcl::TQRBand* QRBand4 = nullptr;  // page footer
  vcl::TQRShape* ShapeRodape = nullptr;
  vcl::TQRLabel* QRLabel4 = nullptr;
  vcl::TQRLabel* QRLabel5 = nullptr;
  vcl::TQRSysData* QRSysData1 = nullptr;
  vcl::TQRLabel* QRLabel6 = nullptr;
  vcl::TQRSysData* QRSysData2 = nullptr;

 protected:
  void CarregaLogotipo();

 private:
  void QuickRepBeforePrint(vcl::TQuickRep& Sender, bool& PrintReport);
  void QRBand2BeforePrint(vcl::TQRBand& Sender, bool& PrintBand);
};

}  // namespace kovra
