#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/FormatSettings.h"
#include "platform/data/DataSet.h"
#include "platform/report/QRBand.h"
#include "platform/report/QRPrintable.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/TextMetrics.h"
#include "platform/ui/Component.h"

namespace vcl {

enum class TPrinterOrientation { poPortrait, poLandscape };

// The paper in millimetres as it is held in portrait, its orientation and its margins.
struct TQRPage {
  double PaperWidth = 210;  // A4
  double PaperLength = 297;
  TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
  double LeftMargin = 10;
  double RightMargin = 10;
  double TopMargin = 10;
  double BottomMargin = 10;
};

// Whether the page header prints on the first page too, and the page footer on the last page too.
struct TQROptions {
  bool FirstPageHeader = true;
  bool LastPageFooter = true;
};

// How the preview window opens.
struct TQRPreviewOptions {
  bool Maximized = false;
  bool ZoomToFit = false;
};

// Where Print sends the report: the preview window, or the system's printer without a preview.
enum class TQRDeviceType { dtScreen, dtPrinter };

using TQRBeforePrintEvent = std::function<void(TQuickRep& Sender, bool& PrintReport)>;

// A banded report over a dataset: its bands (each with its printables) are laid out into pages by Prepare, once for
// every record of the dataset, and Preview shows those pages through the window system. Positions are in report
// units (1/96 inch); the paper and its margins in millimetres.
class TQuickRep : public TComponent {
 public:
  explicit TQuickRep(TComponent* AOwner);
  ~TQuickRep() override;
  std::string ClassName() const override { return "TQuickRep"; }

  TDataSet* DataSet() const { return data_set_; }
  void SetDataSet(TDataSet* v) { SetProperty(data_set_, v, "DataSet"); }

  const TQRPage& Page() const { return page_; }
  void SetPage(const TQRPage& page);
  TPrinterOrientation Orientation() const { return page_.Orientation; }
  void SetOrientation(TPrinterOrientation orientation);

  const TQROptions& Options() const { return options_; }
  void SetOptions(const TQROptions& options) { options_ = options; }
  // Whether a report over no records still prints its pages' frame; otherwise it has no page at all.
  bool PrintIfEmpty() const { return print_if_empty_; }
  void SetPrintIfEmpty(bool v) { SetProperty(print_if_empty_, v, "PrintIfEmpty"); }
  // The preview window's caption and the PDF's title.
  const std::string& ReportTitle() const { return report_title_; }
  void SetReportTitle(const std::string& v) { SetProperty(report_title_, v, "ReportTitle"); }
  // The preview window's caption: the title, or "Visualização" for a report without one.
  std::string PreviewCaption() const { return report_title_.empty() ? "Visualização" : report_title_; }
  const TQRPreviewOptions& PreviewOptions() const { return preview_options_; }
  void SetPreviewOptions(const TQRPreviewOptions& v) { preview_options_ = v; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& v) { SetProperty(font_, v, "Font"); }
  TQRDeviceType DeviceType() const { return device_type_; }
  void SetDeviceType(TQRDeviceType v) { SetProperty(device_type_, v, "DeviceType"); }

  // The dataset's settings for dates and numbers, or the defaults without a dataset.
  const TFormatSettings& FormatSettings() const;

  // The paper as it lies by the orientation, and the band width between the margins, in report units.
  double PaperWidth() const;
  double PaperHeight() const;
  int BandWidth() const;

  // The bands in creation order.
  const std::vector<TQRBand*>& Bands() const { return bands_; }
  // The first enabled band of that type, or nullptr.
  TQRBand* BandOf(TQRBandType type) const;

  // Lays the report out into pages with the given metrics: BeforePrint first, then the bands with their
  // BeforePrint events. The dataset comes back to the record it was on. The pages refer to the bands and printables,
  // which must stay as they are while the pages are used. A progress that answers false stops it with EAbort.
  TReportPages Prepare(const TTextMetrics& metrics, const TLayoutProgress& progress = {});
  // Shows the report in the window system's preview; returns when it is closed.
  void Preview();
  // Sends the report to its device: the preview, or the printer; returns when it is closed or printed.
  void Print();

  TQRBeforePrintEvent BeforePrint;

 private:
  friend class TQRBand;
  TDataSet* data_set_ = nullptr;
  TQRPage page_;
  TQROptions options_;
  bool print_if_empty_ = true;
  std::string report_title_;
  TQRPreviewOptions preview_options_;
  TFont font_{"Arial", 10, 0, clBlack};
  TQRDeviceType device_type_ = TQRDeviceType::dtScreen;
  TFormatSettings default_settings_;
  std::vector<TQRBand*> bands_;
};

}  // namespace vcl
