/*
 * Finds the labels of a form whose frames, as laid out on screen, overlap an input widget.
 * LabelsOverInputs builds the form's Qt window, shows it off screen so the layout runs, collects
 * all of the form's controls recursively and tests each visible label against each input-type
 * widget, returning one text per pair, the label's name then "over" then the input's name.
 */
#include "platform/qt/FormOverlaps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/qt/QtFormView.h"
#include "platform/ui/StdCtrls.h"

namespace vcl::qt {
namespace {

bool IsInput(const QWidget& widget) {
  return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
         qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget);
}

void Collect(const TWinControl& parent, std::vector<const TControl*>& controls) {
  for (const TControl* child : parent.ControlList()) {
    controls.push_back(child);
    // Recurses into windowed controls so that nested controls are checked too.
    if (auto* win = dynamic_cast<const TWinControl*>(child)) Collect(*win, controls);
  }
}

// The widget's frame in the window's coordinates, or an empty one when it does not show.
QRect FrameInWindow(const QWidget* widget, const QWidget& window) {
  // Hidden widgets give an empty frame, which intersects nothing, so they never count as
  // overlapping.
  if (!widget || !widget->isVisibleTo(&window)) return {};
  return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

}  // namespace

std::vector<std::string> LabelsOverInputs(TForm& form) {
  TQtFormView view(form);
  QDialog& window = view.Window();
  // Shown without appearing on screen, then pending events are processed so that the widgets have
  // their final sizes and positions before they are measured.
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.show();
  QCoreApplication::processEvents();
  std::vector<const TControl*> controls;
  Collect(form, controls);
  std::vector<std::string> overlaps;
  for (const TControl* label : controls) {
    if (!dynamic_cast<const TLabel*>(label)) continue;
    const QRect labelFrame = FrameInWindow(view.WidgetOf(*label), window);
    if (labelFrame.isEmpty()) continue;
    for (const TControl* input : controls) {
      const QWidget* widget = view.WidgetOf(*input);
      if (!widget || !IsInput(*widget) || !labelFrame.intersects(FrameInWindow(widget, window))) continue;
      overlaps.push_back(label->Name() + " over " + input->Name());
    }
  }
  window.hide();
  return overlaps;
}

}  // namespace vcl::qt
