/*
 * Shows a model form and its controls as Qt widgets and keeps both sides in step. Build walks the
 * control tree, making one widget per control and recording a binding (widget, child container,
 * change listener) per component, plus a reverse map from Qt objects to controls that the event
 * filter reads. Model changes arrive in PropertyChanged, which syncs, lays out again, rebuilds or
 * unbinds the widgets concerned. Clicks, keys and choices mostly reach the model through Deliver,
 * which then moves Qt's focus to the model's active control. The syncing_ flag marks the view's
 * own writes to widgets, so that the signals those writes raise are not sent back to the model.
 */
#include "platform/qt/QtFormView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "platform/core/BuiltInTexts.h"
#include "platform/core/DateUtils.h"
#include "platform/qt/CalculatorButton.h"
#include "platform/qt/DatePopup.h"
#include "platform/qt/DropDownPlace.h"
#include "platform/qt/FooterTableView.h"
#include "platform/qt/GridCellEditor.h"
#include "platform/qt/GridControlModels.h"
#include "platform/qt/QtConversions.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEditors.h"
#include "platform/ui/cxGrid.h"

namespace vcl::qt {

namespace {

// A memo's text separates its lines with CR LF; the Qt editor with LF.
std::string WithoutCarriageReturns(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  // Only CR is dropped, so a CR LF pair becomes one LF and a lone CR vanishes without leaving a
  // line break.
  for (char c : text)
    if (c != '\r') result += c;
  return result;
}

// The model's text in front of the byte offset, with its CRs dropped, is what the Qt editor holds
// in front of that point; the prefix is cut at zero for a negative offset.
int MemoQtOffset(const std::string& text, int byteOffset) {
  return Utf16Offset(WithoutCarriageReturns(text.substr(0, static_cast<std::size_t>(std::max(byteOffset, 0)))),
                     byteOffset);
}

// Turns the editor's UTF-16 offset into a byte count in the CR-less shown text, then walks the
// model text counting only non-CR bytes until that many are passed. For model "a\r\nb" shown as
// "a\nb", Qt offset 2 gives 2 bytes: 'a' counts 1, '\r' is skipped, '\n' counts 2, so the answer
// is 3, the index of 'b'.
int MemoModelOffset(const std::string& text, const QString& shown, int qtOffset) {
  const int plainBytes = Utf8Offset(shown, qtOffset);
  int seen = 0;
  std::size_t i = 0;
  // The walk stops at the model text's end, so a count past it yields the text's length.
  for (; i < text.size() && seen < plainBytes; ++i)
    if (text[i] != '\r') ++seen;
  return static_cast<int>(i);
}

// A caption's & marks the accelerator; a label that moves no focus shows the text without it.
QString WithoutAccelerator(const std::string& caption) {
  QString result;
  const QString text = ToQString(caption);
  // An & followed by another character is dropped and that character kept, so "Save && &Exit"
  // becomes "Save & Exit"; a trailing & is dropped.
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    else if (text[i] == '&') continue;
    result += text[i];
  }
  return result;
}

// The model answers a caption's accelerator (TForm::IsAccelerator) when Alt and the key reach the form's keyboard
// routing; the shortcut Qt makes of the & would click the button a second way, past the form's key handlers.
void SetButtonText(QAbstractButton& button, const QString& text) {
  button.setText(text);
  // This must follow setText, because setting a text with an & is what makes Qt create the
  // shortcut that the empty key sequence removes.
  button.setShortcut(QKeySequence());
}

// An auto-sized label is as wide as its text, as the form designer drew it: the frame given to the model would lie
// over the control beside it and take its clicks. A right-justified one keeps its right edge.
QRect LabelPlace(const TLabel& label, const QLabel& widget) {
  const QRect given(label.Left(), label.Top(), label.Width(), label.Height());
  // A label that is not auto-sized, or that wraps its words, keeps the frame the model gives.
  if (!label.AutoSize() || label.WordWrap()) return given;
  // The width comes from the widget's size hint, so the text has to be set on the widget before
  // this is called.
  const int width = widget.sizeHint().width();
  // Right-justified: a frame at left 100, width 80 has right() 179; a text 50 wide starts at 179 +
  // 1 - 50 = 130, so the right edge stays at 179.
  const int left = label.Alignment() == TAlignment::taRightJustify ? given.right() + 1 - width : given.left();
  return QRect(left, given.top(), width, given.height());
}

bool IsMemo(const TControl& control) {
  return dynamic_cast<const TMemo*>(&control) || dynamic_cast<const TDBMemo*>(&control);
}

// A TDBEdit answers by whether its data can be changed; another TCustomEdit by its ReadOnly; any
// other control counts as writable.
bool ControlReadOnly(const TControl& control) {
  if (auto* edit = dynamic_cast<const TDBEdit*>(&control)) return !edit->CanModify();
  if (auto* edit = dynamic_cast<const TCustomEdit*>(&control)) return edit->ReadOnly();
  return false;
}

// The grid pack's footer row: each visible column's summary under it.
void SyncFooter(const TcxGridDBTableView& view, TFooterTableView& table, const TGridControlModel& model) {
  // A hidden footer keeps whatever texts it had before.
  table.SetFooterVisible(view.Footer());
  if (!view.Footer()) return;
  QStringList texts;
  // Table column i may show a different source column, so each summary is looked up through
  // SourceColumn, in the order the table shows the columns.
  for (int i = 0; i < model.columnCount(); ++i) texts << ToQString(view.FooterText(view.Columns(model.SourceColumn(i))));
  table.SetFooterTexts(texts);
}

// A grid with multiple selection shows the model's selected rows, whatever Qt's own click handling made of them. The
// rows come in dataset order, so a run of neighbours is one range.
void SyncSelectedRows(const TDBGrid& grid, const TDataSet& dataSet, QTableView& table) {
  QAbstractItemModel& model = *table.model();
  const int lastColumn = model.columnCount() - 1;
  QItemSelection selection;
  int first = -1;
  int last = -1;
  auto flush = [&] {
    if (first >= 0) selection.select(model.index(first, 0), model.index(last, lastColumn));
  };
  // Example: selected records on rows 2, 3, 4 and 7 give two ranges, rows 2 to 4 and row 7 alone;
  // the first flush happens when 7 breaks the run, the last after the loop.
  for (const TBookmark& bookmark : grid.SelectedRows().Bookmarks()) {
    // RecNo counts from 1 and table rows from 0; a bookmark whose record is not among the model's
    // rows is skipped.
    const int row = dataSet.RecNoOf(bookmark) - 1;
    if (row < 0 || row >= model.rowCount()) continue;
    // A new run starts on the first row kept and on any row that does not follow the last one.
    if (row != last + 1 || first < 0) {
      flush();
      first = row;
    }
    last = row;
  }
  flush();
  // ClearAndSelect replaces whatever Qt selected with exactly the model's rows.
  table.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// What a multiple-selection grid says under its rows, so that the user knows how many rows an action will take.
QString SelectedRowsText(int count) {
  // The count picks one of three built-in texts; only the plural one is given the number.
  if (count == 0) return ToQString(BuiltInText("SSelectedRowsNone"));
  if (count == 1) return ToQString(BuiltInText("SSelectedRowsOne"));
  return ToQString(BuiltInText("SSelectedRows", std::to_string(count)));
}

// Keys that move the caret inside an edit: left, right, Home and End in any edit; up, down, Page
// Up and Page Down only in a multi-line one.
bool IsNavigationKey(Word key, bool multiLine) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END: return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: return multiLine;
    default: return false;
  }
}

bool OpensList(const QKeyEvent& event) {
  // The keypad flag is masked out so that Alt with the number pad's arrows still counts; F4 must
  // come with no modifier, the arrows with Alt alone.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return (event.key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
         ((event.key() == Qt::Key_Down || event.key() == Qt::Key_Up) && modifiers == Qt::AltModifier);
}

}  // namespace

// The form's window: its close box asks the form to close instead of closing it, and Esc is the form's key.
class TQtFormView::TWindow : public QDialog {
 public:
  explicit TWindow(std::function<void()> closeRequested) : closeRequested_(std::move(closeRequested)) {}

 protected:
  // The event is refused, so Qt does not close the window itself; the callback hands the request
  // to the form, whose Close decides what happens.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    closeRequested_();
  }
  // QDialog answers Esc by calling reject, which would close it; left empty, Esc does nothing in
  // Qt and only the form's keyboard handling acts on it.
  void reject() override {}

 private:
  std::function<void()> closeRequested_;
};

// Installed on every watched widget: it maps the Qt object to its control and passes key presses,
// focus arrivals, double clicks and container resizes to the view. Objects without a control pass
// through untouched.
class TQtFormView::TInputFilter : public QObject {
 public:
  explicit TInputFilter(TQtFormView& view) : view_(view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    TControl* control = view_.ControlOf(watched);
    if (!control) return false;
    switch (event->type()) {
      // Returning true eats the key so the widget never sees it; KeyPressed decides which keys Qt
      // also gets.
      case QEvent::KeyPress: return view_.KeyPressed(*control, *static_cast<QKeyEvent*>(event));
      // Focus arrivals are reported but never blocked: Qt completes the move and the view corrects
      // it afterwards if the model disagrees.
      case QEvent::FocusIn: view_.FocusEntered(*control, static_cast<QFocusEvent*>(event)->reason()); return false;
      // The double click still reaches the widget after the model's DblClick has run.
      case QEvent::MouseButtonDblClick: view_.Deliver([control] { control->DblClick(); }); return false;
      case QEvent::Resize:
        // Only the container of a bound windowed control lays out its children again; a resize of
        // any other watched object, such as a memo's viewport, is ignored.
        if (auto* win = dynamic_cast<TWinControl*>(control); win && view_.bindings_.count(win) &&
                                                              view_.bindings_.at(win).container == watched)
          view_.Realign(*win);
        return false;
      default: return false;
    }
  }

 private:
  TQtFormView& view_;
};

// The filter exists before Build installs it on the widgets, and the window exists before Build,
// which gives it to the form as both its widget and its container.
TQtFormView::TQtFormView(TForm& form) : form_(form), filter_(std::make_unique<TInputFilter>(*this)) {
  // The close box's request runs through Deliver, so the form's Close runs like any other user
  // action.
  window_ = new TWindow([this] { Deliver([this] { form_.Close(); }); });
  Build(form_, nullptr);
  // The menu bar comes after the controls: it sets the window's top margin, resizes the window and
  // lays out the form's children, which must be bound by then.
  BuildMenuBar();
}

TQtFormView::~TQtFormView() {
  // Each listener is dropped first, so no later change in the model calls into this freed view.
  for (auto& [component, binding] : bindings_)
    const_cast<TComponent*>(component)->UnsubscribeChanges(binding.listener);
  bindings_.clear();
  controls_.clear();
  // Deleting the window also deletes every widget made under it, as Qt children of it.
  delete window_;
}

QWidget* TQtFormView::WidgetOf(const TControl& control) const {
  auto it = bindings_.find(&control);
  return it == bindings_.end() ? nullptr : it->second.widget;
}

// Several Qt objects can map to one control: its widget, a memo's or grid's viewport, an editable
// combo's line edit and a radio group's buttons.
TControl* TQtFormView::ControlOf(QObject* object) const {
  auto it = controls_.find(object);
  return it == controls_.end() ? nullptr : it->second;
}

// Builds the widget for a control and, recursively, for its children, then brings the widget up to
// date and lays out its children.
void TQtFormView::Build(TControl& control, QWidget* parentWidget) {
  TBinding binding;
  // The form gets no new widget: the dialog window serves as both its widget and its container.
  binding.widget = &control == &form_ ? window_ : CreateWidget(control, parentWidget, binding.container);
  if (&control == &form_) binding.container = window_;
  // The listener routes every property change of the control into PropertyChanged for as long as
  // the binding lives.
  binding.listener = control.SubscribeChanges(
      [this](TComponent& sender, std::string_view property) { PropertyChanged(sender, property); });
  // The binding is stored before the children are built and before Sync, because both look
  // controls up in bindings_.
  bindings_[&control] = binding;
  Watch(binding.widget, control);
  if (control.PopupMenu()) {
    binding.widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The window is the connection's context object, so the connection ends when the window is
    // deleted.
    QObject::connect(binding.widget, &QWidget::customContextMenuRequested, window_,
                     [this, &control](const QPoint& position) { PopupMenuAt(control, position); });
  }
  // Children are built only when CreateWidget gave a container; a control without one keeps its
  // children unbound.
  if (auto* win = dynamic_cast<TWinControl*>(&control); win && binding.container)
    for (TControl* child : win->ControlList()) Build(*child, binding.container);
  // Sync runs after the children exist: a page control's tabs are found through its sheets'
  // bindings.
  Sync(control);
  if (auto* win = dynamic_cast<TWinControl*>(&control)) Realign(*win);
}

// Records the widget under the control for ControlOf and routes its events through the filter.
void TQtFormView::Watch(QWidget* widget, TControl& control) {
  controls_[widget] = &control;
  widget->installEventFilter(filter_.get());
}

QWidget* TQtFormView::CreateWidget(TControl& control, QWidget* parentWidget, QWidget*& container) {
  // container stays null unless the widget can hold child controls: tab sheets, page controls,
  // group and radio boxes, panels, tool bars and the plain widget made for other windowed
  // controls.
  container = nullptr;
  // The shared click handler: a focusable control takes the focus first, and the click goes to the
  // model only if that move succeeded. Sync afterwards puts the model's state back over what Qt's
  // button changed on its own, such as a check box Qt toggled.
  auto clicked = [this, &control] {
    Deliver([this, &control] {
      auto* win = dynamic_cast<TWinControl*>(&control);
      if (win && win->CanFocus() && form_.ActiveControl() != win) win->SetFocus();
      // The control that had the focus kept it: the click does not happen.
      if (win && win->CanFocus() && form_.ActiveControl() != win) return;
      control.Click();
    });
    Sync(control);
  };
  if (dynamic_cast<TTabSheet*>(&control)) {
    auto* page = new QWidget(parentWidget);
    container = page;
    return page;
  }
  if (auto* pages = dynamic_cast<TPageControl*>(&control)) {
    auto* tabs = new QTabWidget(parentWidget);
    container = tabs;
    // A tab click asks the model to select the page; SyncPages then shows whatever the model
    // chose.
    QObject::connect(tabs, &QTabWidget::tabBarClicked, window_, [this, pages](int index) {
      if (index >= 0 && index < pages->PageCount()) Deliver([pages, index] { pages->SelectPage(pages->Pages(index)); });
      SyncPages(*pages);
    });
    // The guarded pointer lets the deferred call notice a tab widget deleted before it ran.
    QPointer<QTabWidget> guard(tabs);
    QObject::connect(tabs, &QTabWidget::currentChanged, window_, [this, guard] {
      if (syncing_) return;
      // The tab bar changes the page on its own; the model's choice (OnChanging may refuse) is what stays.
      QTimer::singleShot(0, window_, [this, guard] {
        if (!guard) return;
        // ControlOf finds nothing once the widget was unbound, and then nothing is resynced.
        if (TControl* owner = ControlOf(guard.data())) SyncPages(*owner);
      });
    });
    return tabs;
  }
  if (dynamic_cast<TDBGrid*>(&control) || dynamic_cast<TcxGrid*>(&control)) return CreateGrid(control, parentWidget);
  if (dynamic_cast<TRadioGroup*>(&control) || dynamic_cast<TGroupBox*>(&control)) {
    auto* box = new QGroupBox(parentWidget);
    // Only a radio group gets a grid layout; SyncRadioItems fills it and casts the box's layout to
    // QGridLayout.
    if (dynamic_cast<TRadioGroup*>(&control)) new QGridLayout(box);
    container = box;
    return box;
  }
  if (dynamic_cast<TPanel*>(&control) || dynamic_cast<TToolBar*>(&control)) {
    auto* frame = new QFrame(parentWidget);
    // The background is filled so the panel shows the colour Sync puts into its palette's Window
    // role.
    frame->setAutoFillBackground(true);
    container = frame;
    return frame;
  }
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) {
    if (IsMemo(control)) {
      auto* memo = new QPlainTextEdit(parentWidget);
      // Clicks and double clicks land on the viewport rather than the editor, so the viewport is
      // watched under the same control.
      memo->viewport()->installEventFilter(filter_.get());
      controls_[memo->viewport()] = &control;
      // Qt's caret moves go back as the model's selection, turned from UTF-16 offsets in the
      // CR-less text into byte offsets in the model's CR LF text; while syncing_ the move came
      // from the model and is not sent back.
      QObject::connect(memo, &QPlainTextEdit::cursorPositionChanged, window_, [this, memo, edit] {
        if (syncing_) return;
        const QTextCursor cursor = memo->textCursor();
        const QString shown = memo->toPlainText();
        const int start = MemoModelOffset(edit->Text(), shown, cursor.selectionStart());
        edit->SetSelection(start, MemoModelOffset(edit->Text(), shown, cursor.selectionEnd()) - start);
      });
      return memo;
    }
    auto* line = new QLineEdit(parentWidget);
    // With nothing selected, an empty selection at the caret is sent. Offsets go from UTF-16 units
    // to UTF-8 bytes: after "çã" the caret is at 2 in Qt and 4 in the model, each letter taking
    // two bytes.
    auto pushSelection = [this, line, edit] {
      if (syncing_) return;
      const QString shown = line->text();
      const int from = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
      const int to = line->hasSelectedText() ? line->selectionEnd() : from;
      const int start = Utf8Offset(shown, from);
      edit->SetSelection(start, Utf8Offset(shown, to) - start);
    };
    // Either signal sends the whole current selection, so a moved caret and a changed selection
    // both reach the model.
    QObject::connect(line, &QLineEdit::selectionChanged, window_, pushSelection);
    QObject::connect(line, &QLineEdit::cursorPositionChanged, window_, pushSelection);
    if (auto* calculator = dynamic_cast<TRxDBCalcEdit*>(edit))
      AddCalculatorButton(*line, [this, calculator] { Deliver([calculator] { calculator->DropDown(); }); });
    if (auto* date = dynamic_cast<TcxDateEdit*>(&control)) {
      // The calendar button sits at the edit's trailing end and opens the same popup that F4 and
      // Alt+Down open through KeyPressed.
      QAction* calendar = line->addAction(TDatePopup::ButtonIcon(line->palette()), QLineEdit::TrailingPosition);
      calendar->setToolTip(QStringLiteral("Calendário (Alt+Seta para baixo)"));
      QObject::connect(calendar, &QAction::triggered, window_, [this, date] { OpenCalendar(*date); });
    }
    return line;
  }
  if (dynamic_cast<TButton*>(&control)) {
    auto* button = new QPushButton(parentWidget);
    // Without auto-default a focused button does not become the dialog's default, so Enter is left
    // to the form's keyboard routing instead of clicking it.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, window_, clicked);
    return button;
  }
  if (dynamic_cast<TCheckBox*>(&control)) {
    auto* box = new QCheckBox(parentWidget);
    QObject::connect(box, &QCheckBox::clicked, window_, clicked);
    return box;
  }
  if (dynamic_cast<TRadioButton*>(&control)) {
    auto* radio = new QRadioButton(parentWidget);
    // Qt would uncheck sibling radio buttons by itself; the model decides which one is checked,
    // and Sync shows it.
    radio->setAutoExclusive(false);
    QObject::connect(radio, &QRadioButton::clicked, window_, clicked);
    return radio;
  }
  if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
    auto* box = new QComboBox(parentWidget);
    // activated comes only from the user's choice. The combo takes the focus first and the index
    // reaches the model only if the combo is then the active control; Sync afterwards shows the
    // model's index again if the choice was refused.
    QObject::connect(box, &QComboBox::activated, window_, [this, combo](int index) {
      Deliver([this, combo, index] {
        if (form_.ActiveControl() != combo && combo->CanFocus()) combo->SetFocus();
        if (form_.ActiveControl() == combo) combo->Select(index);
      });
      Sync(*combo);
    });
    return box;
  }
  if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(&control)) {
    auto* box = new QComboBox(parentWidget);
    QObject::connect(box, &QComboBox::activated, window_, [this, lookup](int index) {
      Deliver([this, lookup, index] {
        if (form_.ActiveControl() != lookup && lookup->CanFocus()) lookup->SetFocus();
        if (form_.ActiveControl() == lookup) lookup->Select(index);
      });
      Sync(*lookup);
    });
    return box;
  }
  if (auto* list = dynamic_cast<TListBox*>(&control)) {
    auto* widget = new QListWidget(parentWidget);
    QObject::connect(widget, &QListWidget::currentRowChanged, window_, [this, list](int row) {
      // Sync's own clearing and reselecting raise this signal too, and syncing_ keeps those out; a
      // row of -1 means no current row and is not a choice.
      if (syncing_ || row < 0) return;
      Deliver([list, row] { list->Select(row); });
      Sync(*list);
    });
    return widget;
  }
  if (auto* tool = dynamic_cast<TToolButton*>(&control);
      tool && (tool->Style() == TToolButtonStyle::tbsSeparator || tool->Style() == TToolButtonStyle::tbsDivider)) {
    auto* line = new QFrame(parentWidget);
    // A divider draws a vertical line; a separator is only an empty gap of its width.
    line->setFrameShape(tool->Style() == TToolButtonStyle::tbsDivider ? QFrame::VLine : QFrame::NoFrame);
    line->setFrameShadow(QFrame::Sunken);
    return line;
  }
  if (dynamic_cast<TSpeedButton*>(&control) || dynamic_cast<TToolButton*>(&control)) {
    auto* button = new QToolButton(parentWidget);
    // These buttons never take Qt's focus, so clicking one leaves the focus and caret where they
    // were.
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, window_, clicked);
    return button;
  }
  if (auto* plain = dynamic_cast<TLabel*>(&control)) {
    auto* label = new QLabel(parentWidget);
    // A caption takes no clicks unless its form asks for them; the control under it does.
    label->setAttribute(Qt::WA_TransparentForMouseEvents, !plain->OnClick && !plain->OnDblClick);
    return label;
  }
  if (dynamic_cast<TDBText*>(&control) || dynamic_cast<TImage*>(&control)) return new QLabel(parentWidget);
  if (dynamic_cast<TBevel*>(&control)) return new QFrame(parentWidget);
  auto* widget = new QWidget(parentWidget);
  // Any other windowed control gets a plain widget that holds its children; a non-windowed one
  // gets a widget without a container.
  if (dynamic_cast<TWinControl*>(&control)) container = widget;
  return widget;
}

// Builds a row-selecting table for a TDBGrid or a grid pack control, with a hidden empty-data
// label and, when there is a source, a model over its data.
QWidget* TQtFormView::CreateGrid(TControl& control, QWidget* parentWidget) {
  auto* grid = dynamic_cast<TDBGrid*>(&control);
  auto* cx = dynamic_cast<TcxGrid*>(&control);
  auto* table = new TFooterTableView(parentWidget);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Read-only by default; only the grid pack's editable cells get edit triggers below.
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have one fixed height, the font's line height plus 4; SyncGrid divides the viewport by it
  // to tell the model how many rows fit.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  table->verticalHeader()->hide();
  // The selection stays as plain when the window is not the active one: it is what a print button prints.
  QPalette palette = table->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  table->setPalette(palette);
  // The label lives in the viewport and is found again by its object name in SyncGrid, which sizes
  // and shows it.
  auto* empty = new QLabel(ToQString(BuiltInText("scxGridNoDataInfoText")), table->viewport());
  empty->setObjectName(QStringLiteral("NoDataInfo"));
  empty->setAlignment(Qt::AlignCenter);
  empty->setAttribute(Qt::WA_TransparentForMouseEvents);
  empty->hide();
  // Clicks land on the viewport, so it is watched as the grid itself.
  Watch(table->viewport(), control);
  // A TDBGrid is its own source; for the grid pack the active view is, and without one the table
  // keeps no model.
  TComponent* source = grid ? static_cast<TComponent*>(grid) : cx->ActiveView();
  if (!source) return table;
  auto* model = new TGridControlModel(*source, table);
  table->setModel(model);
  if (cx) {
    // The editable cells of the pack's view are changed in place, by a double click, a click on the current cell
    // or F2.
    table->setItemDelegate(new TGridCellEditor(*cx->ActiveView(), *model, table));
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed);
  }
  // Any data change resyncs the whole control: widths, footer, status text, selection and current
  // row.
  model->OnDataChanged = [this, &control] { Sync(control); };
  QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, window_, [this, grid, model](int section) {
    // Title clicks reach the model only for a TDBGrid, translated from the shown section to its
    // source column.
    if (grid) Deliver([grid, model, section] { grid->ClickTitle(model->SourceColumn(section)); });
  });
  // A click on a row is the model's row click (with its Ctrl and Shift selection); keys move through the form's
  // keyboard routing and the view follows the dataset.
  QObject::connect(table, &QTableView::pressed, window_, [this, &control, grid, cx, model](const QModelIndex& index) {
    // The modifiers are read at the press, before Deliver, so Ctrl and Shift clicks select as the
    // model's grid does.
    const TShiftState shift = ShiftStateOf(QGuiApplication::keyboardModifiers());
    const int column = model->SourceColumn(index.column());
    // The model counts rows from 1, hence index.row() + 1.
    Deliver([this, &control, grid, cx, shift, column, row = index.row() + 1] {
      auto& win = static_cast<TWinControl&>(control);
      if (form_.ActiveControl() != &win && win.CanFocus()) win.SetFocus();
      if (grid) {
        grid->ClickRow(row, shift);
        grid->SetSelectedIndex(column);
      } else if (cx->ActiveView()) {
        cx->ActiveView()->ClickRow(row);
      }
    });
    // Sync afterwards replaces the selection and current cell Qt set on the press with the
    // model's.
    Sync(control);
  });
  return table;
}

void TQtFormView::SyncGrid(TControl& control, TFooterTableView& table) {
  auto* grid = dynamic_cast<TDBGrid*>(&control);
  auto* cx = dynamic_cast<TcxGrid*>(&control);
  const bool multiSelect = grid && (grid->Options() & dgMultiSelect);
  // Extended selection only for a TDBGrid with dgMultiSelect; the rows shown as selected still
  // come from the model through SyncSelectedRows.
  table.setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  // Titles hide only for a TDBGrid without dgTitles; the grid pack's view keeps them.
  table.horizontalHeader()->setVisible(!grid || (grid->Options() & dgTitles));
  auto* model = dynamic_cast<TGridControlModel*>(table.model());
  // A grid pack without an active view has no model, so nothing more is shown.
  if (!model) return;
  const bool autoWidth = cx && cx->ActiveView() && cx->ActiveView()->ColumnAutoWidth();
  table.horizontalHeader()->setSectionResizeMode(autoWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
  // With auto width the columns stretch and the model's widths are ignored; otherwise each shown
  // column gets its source column's width, set only when positive and different from the current
  // one.
  for (int i = 0; i < model->columnCount() && !autoWidth; ++i) {
    const int width = grid ? grid->Columns(model->SourceColumn(i)).Width()
                           : cx->ActiveView()->Columns(model->SourceColumn(i)).Width();
    if (width > 0 && table.columnWidth(i) != width) table.setColumnWidth(i, width);
  }
  if (cx && cx->ActiveView()) SyncFooter(*cx->ActiveView(), table, *model);
  table.SetStatusText(multiSelect ? SelectedRowsText(grid->SelectedRows().Count()) : QString());
  if (auto* empty = table.viewport()->findChild<QLabel*>(QStringLiteral("NoDataInfo"))) {
    // The empty-data text spans the viewport's width and two rows' height, and shows only when
    // there are no rows.
    empty->setGeometry(0, 0, table.viewport()->width(), table.verticalHeader()->defaultSectionSize() * 2);
    empty->setVisible(model->rowCount() == 0);
  }
  // The model learns how many rows fit: a 200-pixel viewport with 20-pixel rows holds 10. A
  // viewport with no height yet is skipped.
  if (grid && table.viewport()->height() > 0)
    grid->SetVisibleRowCount(table.viewport()->height() / table.verticalHeader()->defaultSectionSize());
  TDataSet* dataSet = grid ? grid->DataSet() : cx->ActiveView() ? cx->ActiveView()->DataSet() : nullptr;
  if (multiSelect && dataSet) SyncSelectedRows(*grid, *dataSet, table);
  // With no current record, or one beyond the rows the model shows, the current cell stays as it
  // is.
  if (!dataSet || dataSet->RecNo() < 1 || dataSet->RecNo() > model->rowCount()) return;
  const QModelIndex current = table.currentIndex();
  // A TDBGrid keeps its selected column in the model, and a negative table column falls back to
  // the first; the grid pack keeps the column Qt has.
  const int column = grid ? std::max(model->TableColumn(grid->SelectedIndex()), 0) : std::max(current.column(), 0);
  // Nothing moves when the current cell is already right, so a sync does not scroll the table each
  // time.
  if (current.isValid() && current.row() == dataSet->RecNo() - 1 && current.column() == column) return;
  const QModelIndex target = model->index(dataSet->RecNo() - 1, column);
  // In multiple selection the current cell moves without touching the selection SyncSelectedRows
  // just set; otherwise the current row becomes the only selected one.
  table.selectionModel()->setCurrentIndex(target, multiSelect ? QItemSelectionModel::NoUpdate
                                                              : QItemSelectionModel::ClearAndSelect |
                                                                    QItemSelectionModel::Rows);
  table.scrollTo(target);
}

// Routes one model change to the narrowest update: teardown, unbinding, rebuilding under a new
// parent, building new children, the form's focus, modal result, menu or size, a new layout for
// another control's geometry, or else a Sync of the sender.
void TQtFormView::PropertyChanged(TComponent& sender, std::string_view property) {
  // An empty map means the view already let go of the form, so late notices are ignored.
  if (bindings_.empty()) return;
  // A form being freed frees its components first; from the first of them on nothing of it is drawn any more.
  if (form_.Destroying() || (property == "Destroying" && &sender == &form_)) {
    for (auto& [component, binding] : bindings_)
      const_cast<TComponent*>(component)->UnsubscribeChanges(binding.listener);
    bindings_.clear();
    controls_.clear();
    // Not now: hiding repaints and moves Qt's focus, and the controls being freed may already be half gone.
    QTimer::singleShot(0, window_, [window = window_] { window->hide(); });
    // OnFormDestroyed runs after the bindings are gone, so nothing it starts can reach the form's
    // widgets through this view.
    if (OnFormDestroyed) OnFormDestroyed();
    return;
  }
  // Another component being destroyed takes its widget and the widgets inside it along.
  if (property == "Destroying") return Unbind(sender);
  auto* control = dynamic_cast<TControl*>(&sender);
  // Changes of non-controls and of unbound controls have nothing to show.
  if (!control || !bindings_.count(control)) return;
  if (property == "Parent") return ParentChanged(*control);
  if (property == "Children") return ChildrenChanged(static_cast<TWinControl&>(*control));
  if (&sender == &form_) {
    if (property == "ActiveControl") return SyncFocus();
    if (property == "ModalResult") {
      // The modal result is acted on after the current event, and only if the form still has one
      // and the view was not torn down meanwhile.
      if (form_.ModalResult() != mrNone)
        QTimer::singleShot(0, window_, [this] {
          if (!bindings_.empty() && OnModalResult && form_.ModalResult() != mrNone) OnModalResult();
        });
      return;
    }
    if (property == "Menu") return BuildMenuBar();
    // Size and border changes resize the window; the form's other properties fall through to Sync.
    if (property == "Width" || property == "Height" || property == "ClientWidth" || property == "ClientHeight" ||
        property == "BorderStyle") {
      ResizeWindow();
      return;
    }
  } else if (property == "Left" || property == "Top" || property == "Width" || property == "Height" ||
             property == "Align" || property == "Visible") {
    // A tab sheet's place and visibility belong to the tab widget, so the page control's tabs are
    // rebuilt instead of laid out.
    if (auto* sheet = dynamic_cast<TTabSheet*>(control)) {
      if (sheet->PageControl()) SyncPages(*sheet->PageControl());
      return;
    }
    // Any other control's place depends on its siblings' alignment, so its whole parent is laid
    // out again.
    if (control->Parent()) Realign(*control->Parent());
    return;
  }
  // A sheet's caption and enabled state show on its tab, so the tabs are rebuilt before the sheet
  // itself syncs.
  if (auto* sheet = dynamic_cast<TTabSheet*>(control); sheet && sheet->PageControl()) SyncPages(*sheet->PageControl());
  Sync(*control);
}

void TQtFormView::ParentChanged(TControl& control) {
  // The old widget and every widget inside it go and are built again under the new parent's
  // container; a control moved to no parent, or to an unbound or container-less one, is left
  // without a widget.
  Unbind(control);
  TWinControl* parent = control.Parent();
  if (!parent) return;
  auto it = bindings_.find(parent);
  if (it == bindings_.end() || !it->second.container) return;
  Build(control, it->second.container);
  // A sheet moved into a page control becomes a tab only when the tabs are rebuilt.
  if (dynamic_cast<TPageControl*>(parent)) SyncPages(*parent);
  Realign(*parent);
}

void TQtFormView::ChildrenChanged(TWinControl& control) {
  QWidget* container = bindings_.at(&control).container;
  if (!container) return;
  // Only children without a binding are built; bound ones keep their widgets.
  for (TControl* child : control.ControlList())
    if (!bindings_.count(child)) Build(*child, container);
  if (dynamic_cast<TPageControl*>(&control)) SyncPages(control);
  Realign(control);
}

void TQtFormView::Unbind(const TComponent& component) {
  auto it = bindings_.find(&component);
  // The form is never unbound here; its teardown runs through the Destroying path in
  // PropertyChanged.
  if (it == bindings_.end() || &component == &form_) return;
  QWidget* widget = it->second.widget;
  // Every binding whose widget is this one or lies inside it goes, with its listener, so the
  // controls below stop being notified too.
  for (auto b = bindings_.begin(); b != bindings_.end();) {
    if (b->second.widget == widget || widget->isAncestorOf(b->second.widget)) {
      const_cast<TComponent*>(b->first)->UnsubscribeChanges(b->second.listener);
      b = bindings_.erase(b);
    } else {
      ++b;
    }
  }
  // controls_ also holds viewports, line edits and radio buttons; those inside the widget are
  // erased along with the widget itself.
  std::erase_if(controls_, [widget](const auto& entry) {
    auto* w = qobject_cast<const QWidget*>(entry.first);
    return entry.first == widget || (w && widget->isAncestorOf(w));
  });
  widget->hide();
  // Deleted once the event being handled is over: the widget may be the one whose signal runs now.
  widget->deleteLater();
}

// Pushes the control's common properties into its widget, then the kind-specific ones through
// SyncKind, with syncing_ set so that the signals these setters raise are not sent back to the
// model.
void TQtFormView::Sync(TControl& control) {
  auto it = bindings_.find(&control);
  if (it == bindings_.end()) return;
  QWidget& widget = *it->second.widget;
  // syncing_ is restored rather than cleared, because Sync can run inside another sync.
  const bool wasSyncing = syncing_;
  syncing_ = true;
  // Sync never disables the form's window.
  if (&control != &form_) widget.setEnabled(control.Enabled());
  widget.setToolTip(ToQString(control.Hint()));
  widget.setFont(ToQFont(control.Font()));
  QPalette palette = widget.palette();
  const QColor face = ToQColor(control.Color());
  const QColor text = ToQColor(control.Font().Color);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  // Edits and list boxes show the control's colour in their text area (Base); other widgets show
  // it as their face.
  if (dynamic_cast<TCustomEdit*>(&control) || dynamic_cast<TListBox*>(&control)) palette.setColor(QPalette::Base, face);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Text, text);
  widget.setPalette(palette);
  // Only a control whose cursor is not the default sets one on its widget.
  if (control.Cursor() != crDefault) widget.setCursor(ToQtCursor(control.Cursor()));
  SyncKind(control, widget);
  syncing_ = wasSyncing;
}

// The widget kinds are tried in an order that matters: QLabel, QPlainTextEdit, QListWidget and
// table views are all QFrames in Qt, so the plain-frame case comes last.
void TQtFormView::SyncKind(TControl& control, QWidget& widget) {
  const QString caption = ToQString(control.Caption());
  // For the form only the window title and background are synced.
  if (&control == &form_) {
    window_->setWindowTitle(caption);
    window_->setAutoFillBackground(true);
    return;
  }
  if (auto* table = dynamic_cast<TFooterTableView*>(&widget)) {
    SyncGrid(control, *table);
    return;
  }
  if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
    auto& edit = static_cast<TCustomEdit&>(control);
    // The text is set only when it differs, since Qt's setText moves the caret and clears undo.
    if (line->text() != caption) line->setText(caption);
    line->setReadOnly(ControlReadOnly(control));
    line->setAlignment(dynamic_cast<const TCustomDBNumEdit*>(&control) ? Qt::AlignRight | Qt::AlignVCenter
                                                                       : Qt::AlignLeft | Qt::AlignVCenter);
    // A limit of 0 or less in the model becomes 32767, Qt's own default.
    line->setMaxLength(edit.MaxLength() > 0 ? edit.MaxLength() : 32767);
    if (auto* calculator = dynamic_cast<const TRxDBCalcEdit*>(&control))
      ShowCalculatorButton(*line, calculator->ButtonVisible());
    // An empty date box shows its mask's blanks, so that the user sees what to type.
    if (auto* date = dynamic_cast<TcxDateEdit*>(&control))
      line->setPlaceholderText(ToQString(date->EditMask()).replace(QLatin1Char('9'), QLatin1Char('_')));
    // The model's byte selection becomes UTF-16 positions; an empty one only places the caret.
    const int start = Utf16Offset(edit.Text(), edit.SelStart());
    const int end = Utf16Offset(edit.Text(), edit.SelStart() + edit.SelLength());
    if (end > start) line->setSelection(start, end - start);
    else line->setCursorPosition(start);
    return;
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(&widget)) {
    auto& edit = static_cast<TCustomEdit&>(control);
    const QString shown = ToQString(WithoutCarriageReturns(edit.Text()));
    // Compared in CR-less form, as the editor holds it; replacing the text only on a difference
    // keeps the editor's undo history.
    if (memo->toPlainText() != shown) memo->setPlainText(shown);
    memo->setReadOnly(ControlReadOnly(control));
    QTextCursor cursor = memo->textCursor();
    // The anchor goes to the selection's start and the caret to its end, both turned into editor
    // offsets.
    cursor.setPosition(MemoQtOffset(edit.Text(), edit.SelStart()));
    cursor.setPosition(MemoQtOffset(edit.Text(), edit.SelStart() + edit.SelLength()), QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    return;
  }
  if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
    auto& check = static_cast<TCheckBox&>(control);
    SetButtonText(*box, caption);
    // Tristate when the model allows grayed or is grayed already, so that state can be shown.
    box->setTristate(check.AllowGrayed() || check.State() == TCheckBoxState::cbGrayed);
    box->setCheckState(check.State() == TCheckBoxState::cbChecked   ? Qt::Checked
                       : check.State() == TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                                   : Qt::Unchecked);
    return;
  }
  if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
    SetButtonText(*radio, caption);
    radio->setChecked(static_cast<TRadioButton&>(control).Checked());
    return;
  }
  if (auto* button = qobject_cast<QPushButton*>(&widget)) {
    SetButtonText(*button, caption);
    return;
  }
  if (auto* button = qobject_cast<QToolButton*>(&widget)) {
    SetButtonText(*button, caption);
    QPixmap glyph;
    if (auto* speed = dynamic_cast<TSpeedButton*>(&control)) {
      button->setAutoRaise(speed->Flat());
      // The glyph is read from the model's bytes; an empty or unreadable one leaves a null pixmap
      // and a text-only button.
      if (!speed->Glyph().bytes.empty())
        glyph.loadFromData(reinterpret_cast<const uchar*>(speed->Glyph().bytes.data()),
                           static_cast<uint>(speed->Glyph().bytes.size()));
    } else {
      // Tool buttons that are not speed buttons are always flat.
      button->setAutoRaise(true);
    }
    button->setIcon(glyph.isNull() ? QIcon() : QIcon(glyph));
    button->setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    QStringList items;
    int index = -1;
    if (auto* box = dynamic_cast<TComboBox*>(&control)) {
      for (const auto& item : box->Items().Strings()) items << ToQString(item);
      index = box->ItemIndex();
      const bool editable = box->Style() == TComboBoxStyle::csDropDown;
      // Editability changes only when the model's style differs. When the combo becomes editable
      // Qt gives it a line edit, which is watched as the combo and sends each edit to the model's
      // text.
      if (combo->isEditable() != editable) {
        combo->setEditable(editable);
        if (editable) {
          Watch(combo->lineEdit(), control);
          QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, window_, [this, box](const QString& typed) {
            Deliver([box, typed] { box->SetText(FromQString(typed)); });
          });
        }
      }
      // At least one item is listed, whatever the model asks.
      combo->setMaxVisibleItems(std::max(1, box->DropDownCount()));
    } else if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(&control)) {
      for (const auto& item : lookup->ListItems()) items << ToQString(item);
      index = lookup->ItemIndex();
    }
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    // The items are replaced only when they differ, since clearing loses the current index and
    // raises Qt's change signals.
    if (shown != items) {
      combo->clear();
      combo->addItems(items);
    }
    // An index of -1 leaves no item chosen.
    combo->setCurrentIndex(index);
    // An editable combo shows the model's caption as its text.
    if (combo->isEditable() && combo->currentText() != caption) combo->setEditText(caption);
    return;
  }
  if (auto* list = qobject_cast<QListWidget*>(&widget)) {
    auto& box = static_cast<TListBox&>(control);
    QStringList items;
    for (const auto& item : box.Items().Strings()) items << ToQString(item);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    if (shown != items) {
      list->clear();
      list->addItems(items);
    }
    // The model's item index becomes the current row; syncing_ keeps the row change from going
    // back to the model.
    list->setCurrentRow(box.ItemIndex());
    return;
  }
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    group->setTitle(caption);
    // A plain group box has no items; SyncRadioItems acts only for a radio group.
    SyncRadioItems(control, *group);
    return;
  }
  if (qobject_cast<QTabWidget*>(&widget)) {
    SyncPages(control);
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    if (auto* image = dynamic_cast<TImage*>(&control)) {
      QPixmap picture;
      // An empty picture leaves a null pixmap, which clears the label.
      if (!image->Picture().bytes.empty())
        picture.loadFromData(reinterpret_cast<const uchar*>(image->Picture().bytes.data()),
                             static_cast<uint>(image->Picture().bytes.size()));
      label->setPixmap(picture);
      label->setScaledContents(image->Stretch());
      return;
    }
    // A label with a focus control keeps its & and becomes that control's buddy, so Qt's mnemonic
    // moves the focus to it; without one the & is removed from the text.
    auto* focus = dynamic_cast<TLabel*>(&control) ? static_cast<TLabel&>(control).FocusControl() : nullptr;
    QWidget* buddy = focus ? WidgetOf(*focus) : nullptr;
    label->setBuddy(buddy);
    label->setText(buddy ? caption : WithoutAccelerator(control.Caption()));
    if (auto* plain = dynamic_cast<TLabel*>(&control)) {
      label->setWordWrap(plain->WordWrap());
      label->setAlignment(plain->Alignment() == TAlignment::taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                          : plain->Alignment() == TAlignment::taCenter     ? Qt::AlignCenter
                                                                           : Qt::AlignLeft | Qt::AlignVCenter);
      // A label of the parent's colour lets the parent show through, as it does on a tab page drawn by the style.
      label->setAutoFillBackground(!plain->Transparent() && control.Color() != clBtnFace);
      // A free-standing label is placed again here because its width follows the text just set;
      // aligned labels are placed by Realign.
      if (plain->Align() == TAlign::alNone) label->setGeometry(LabelPlace(*plain, *label));
    }
    return;
  }
  if (auto* frame = qobject_cast<QFrame*>(&widget)) {
    if (auto* panel = dynamic_cast<TPanel*>(&control)) {
      // A panel gets a frame when it has an outer bevel or a single border; only a lowered outer
      // bevel draws sunken.
      const bool bevelled = panel->BevelOuter() != TBevelCut::bvNone || panel->BorderStyle() == TBorderStyle::bsSingle;
      frame->setFrameShape(bevelled ? QFrame::Panel : QFrame::NoFrame);
      frame->setFrameShadow(panel->BevelOuter() == TBevelCut::bvLowered ? QFrame::Sunken : QFrame::Raised);
    } else if (auto* bevel = dynamic_cast<TBevel*>(&control)) {
      const TBevelShape shape = bevel->Shape();
      frame->setFrameShape(shape == TBevelShape::bsTopLine || shape == TBevelShape::bsBottomLine ? QFrame::HLine
                           : shape == TBevelShape::bsLeftLine || shape == TBevelShape::bsRightLine ? QFrame::VLine
                           : shape == TBevelShape::bsSpacer                                         ? QFrame::NoFrame
                                                                                                    : QFrame::Box);
      frame->setFrameShadow(bevel->Style() == TBevelCut::bvRaised ? QFrame::Raised : QFrame::Sunken);
    }
  }
}

void TQtFormView::SyncRadioItems(TControl& control, QWidget& box) {
  auto* group = dynamic_cast<TRadioGroup*>(&control);
  if (!group) return;
  auto* layout = static_cast<QGridLayout*>(box.layout());
  QList<QRadioButton*> buttons = box.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  // Buttons are rebuilt only when their count differs from the items'; deleting a button takes it
  // out of the layout, and controls_ forgets it first.
  if (buttons.size() != group->Items().Count()) {
    for (QRadioButton* button : buttons) {
      controls_.erase(button);
      delete button;
    }
    buttons.clear();
    // Items fill columns top to bottom: 5 items in 2 columns give 3 rows, items 0 to 2 in the
    // first column and 3 and 4 in the second.
    const int columns = std::max(1, group->Columns());
    const int rows = (group->Items().Count() + columns - 1) / columns;
    for (int i = 0; i < group->Items().Count(); ++i) {
      auto* button = new QRadioButton(&box);
      button->setAutoExclusive(false);
      layout->addWidget(button, i % std::max(rows, 1), i / std::max(rows, 1));
      Watch(button, control);
      // A click focuses the group first and selects the item if the group became active or cannot
      // take focus at all; Sync then shows the model's item over Qt's own check.
      QObject::connect(button, &QRadioButton::clicked, window_, [this, group, i] {
        Deliver([this, group, i] {
          if (form_.ActiveControl() != group && group->CanFocus()) group->SetFocus();
          if (form_.ActiveControl() == group || !group->CanFocus()) group->Select(i);
        });
        Sync(*group);
      });
      buttons << button;
    }
  }
  // Texts and checks are refreshed on every sync, whether the buttons were rebuilt or not.
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    buttons[i]->setText(ToQString(group->Items()[i]));
    buttons[i]->setChecked(i == group->ItemIndex());
    buttons[i]->setFont(box.font());
  }
}

void TQtFormView::SyncPages(TControl& control) {
  auto* pages = dynamic_cast<TPageControl*>(&control);
  auto it = bindings_.find(&control);
  if (!pages || it == bindings_.end()) return;
  auto* tabs = static_cast<QTabWidget*>(it->second.widget);
  const bool wasSyncing = syncing_;
  syncing_ = true;
  // All tabs are removed and added again in the model's order; removeTab leaves the page widgets
  // alive, and syncing_ keeps the currentChanged handler from reacting.
  for (int i = tabs->count() - 1; i >= 0; --i) tabs->removeTab(i);
  for (int i = 0; i < pages->PageCount(); ++i) {
    TTabSheet* sheet = pages->Pages(i);
    QWidget* page = WidgetOf(*sheet);
    // A sheet whose widget is not built yet gets no tab.
    if (!page) continue;
    const int index = tabs->addTab(page, ToQString(sheet->Caption()));
    tabs->setTabVisible(index, sheet->TabVisible());
    tabs->setTabEnabled(index, sheet->Enabled());
    // The model's active page becomes the current tab.
    if (sheet == pages->ActivePage()) tabs->setCurrentIndex(index);
  }
  syncing_ = wasSyncing;
}

// The client size (when the form gives one) leaves room for the menu bar above it; a single, dialog or tool-window
// border keeps the size the form gives.
void TQtFormView::ResizeWindow() {
  // The top margin is the menu bar's height set by BuildMenuBar: a client height of 300 with a
  // 22-pixel bar makes the window 322 high.
  const int menuHeight = window_->contentsMargins().top();
  const QSize size(form_.ClientWidth() > 0 ? form_.ClientWidth() : form_.Width(),
                   form_.ClientHeight() > 0 ? form_.ClientHeight() + menuHeight : form_.Height());
  switch (form_.BorderStyle()) {
    case TBorderStyle::bsSingle:
    case TBorderStyle::bsDialog:
    case TBorderStyle::bsToolWindow: window_->setFixedSize(size); break;
    default:
      // A resizable border first lifts any fixed size set before.
      window_->setMinimumSize(0, 0);
      window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      window_->resize(size);
  }
}

// Lays out a container's children as the model's Align asks: top, bottom, left and right strips
// are cut in that order from the free area, client children take what is left, and free-standing
// ones keep their own frames.
void TQtFormView::Realign(const TWinControl& parent) {
  auto it = bindings_.find(&parent);
  // A page control's sheets are laid out by the tab widget.
  if (it == bindings_.end() || !it->second.container || dynamic_cast<const TPageControl*>(&parent)) return;
  QWidget* container = it->second.container;
  // The form's menu bar fills the window's top margin.
  if (&parent == &form_ && menu_bar_) menu_bar_->setGeometry(0, 0, window_->width(), window_->contentsMargins().top());
  QRect free = container->contentsRect();
  auto* toolBar = dynamic_cast<const TToolBar*>(&parent);
  int flowLeft = free.left();
  // Within each pass the children go in ControlList order, so the first top-aligned child sits
  // highest.
  for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient,
                      TAlign::alNone}) {
    for (TControl* child : parent.ControlList()) {
      auto binding = bindings_.find(child);
      if (binding == bindings_.end() || child->Align() != pass) continue;
      QWidget* widget = binding->second.widget;
      // A hidden child is hidden and takes no space.
      if (!child->Visible()) {
        widget->hide();
        continue;
      }
      const int width = child->Width();
      const int height = child->Height();
      QRect place;
      // In a 400 by 300 area, a top child 30 high takes rows 0 to 29 and a bottom child 20 high
      // takes rows 280 to 299, leaving rows 30 to 279 (250 high) for the client child.
      switch (pass) {
        case TAlign::alTop:
          place = QRect(free.left(), free.top(), free.width(), height);
          free.setTop(free.top() + height);
          break;
        case TAlign::alBottom:
          place = QRect(free.left(), free.bottom() - height + 1, free.width(), height);
          free.setBottom(free.bottom() - height);
          break;
        case TAlign::alLeft:
          place = QRect(free.left(), free.top(), width, free.height());
          free.setLeft(free.left() + width);
          break;
        case TAlign::alRight:
          place = QRect(free.right() - width + 1, free.top(), width, free.height());
          free.setRight(free.right() - width);
          break;
        // Every client-aligned child gets the same remaining area.
        case TAlign::alClient: place = free; break;
        case TAlign::alNone:
          if (toolBar) {
            // A tool bar lines its buttons up from the left, in order.
            const int buttonWidth = width > 0 ? width : toolBar->ButtonWidth();
            // A width or height of 0 takes the tool bar's ButtonWidth or ButtonHeight.
            place = QRect(flowLeft, free.top(), buttonWidth, height > 0 ? height : toolBar->ButtonHeight());
            flowLeft += buttonWidth;
          } else if (auto* label = dynamic_cast<const TLabel*>(child)) {
            // A label's frame follows its text width, as in LabelPlace.
            place = LabelPlace(*label, static_cast<const QLabel&>(*widget));
          } else {
            place = QRect(child->Left(), child->Top(), width, height);
          }
          break;
      }
      widget->setGeometry(place);
      // Each placed child is shown, so one made visible again reappears.
      widget->show();
    }
  }
}

void TQtFormView::PopupMenuAt(TControl& control, const QPoint& position) {
  TPopupMenu* popup = control.PopupMenu();
  auto it = bindings_.find(&control);
  if (!popup || it == bindings_.end()) return;
  // The menu is built afresh from the model's items each time and lives only while exec runs,
  // which blocks until it closes.
  QMenu menu(window_);
  FillMenu(menu, popup->Items());
  // position is in the widget's coordinates; the menu opens at the matching screen point.
  menu.exec(it->second.widget->mapToGlobal(position));
}

void TQtFormView::FillMenu(QMenu& menu, const TMenuItem& parent) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    // Invisible items are left out; items with children become submenus filled the same way.
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    if (item->Count() > 0) {
      QMenu* sub = menu.addMenu(ToQString(item->Caption()));
      sub->setEnabled(item->Enabled());
      FillMenu(*sub, *item);
      continue;
    }
    // The shortcut is only written beside the caption: the key itself goes through the form's keyboard routing.
    QString text = ToQString(item->Caption());
    if (item->ShortCut() != scNone) text += "\t" + ToQString(ShortCutToText(item->ShortCut()));
    QAction* action = menu.addAction(text);
    action->setEnabled(item->Enabled());
    // Only a checked item is made checkable, so an unchecked one shows no check mark.
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    action->setToolTip(ToQString(item->Hint()));
    // Choosing an item runs the model's Click as a user action.
    QObject::connect(action, &QAction::triggered, window_, [this, item] { Deliver([item] { item->Click(); }); });
  }
}

// The bar shows the top-level items as they stand when it is built (with the window, and again when the form gets
// another menu); what lies under each of them is read anew every time it opens.
void TQtFormView::BuildMenuBar() {
  // The old bar goes and the margin is reset, so a form without a menu leaves no gap.
  delete menu_bar_;
  menu_bar_ = nullptr;
  window_->setContentsMargins(0, 0, 0, 0);
  TMainMenu* menu = form_.Menu();
  if (menu) {
    menu_bar_ = new QMenuBar(window_);
    const TMenuItem& items = menu->Items();
    for (int i = 0; i < items.Count(); ++i) {
      TMenuItem* item = items.Items(i);
      // A top-level item without children becomes an action on the bar itself.
      if (!item->Visible() || item->IsSeparator()) continue;
      if (item->Count() == 0) {
        QAction* action = menu_bar_->addAction(ToQString(item->Caption()));
        action->setEnabled(item->Enabled());
        QObject::connect(action, &QAction::triggered, window_, [this, item] { Deliver([item] { item->Click(); }); });
        continue;
      }
      QMenu* sub = menu_bar_->addMenu(ToQString(item->Caption()));
      sub->setEnabled(item->Enabled());
      // Each opening clears the submenu and fills it from the model, so later changes under it
      // show.
      QObject::connect(sub, &QMenu::aboutToShow, window_, [this, sub, item] {
        sub->clear();
        FillMenu(*sub, *item);
      });
    }
    menu_bar_->show();
    // The bar's height becomes the window's top margin, which Realign and ResizeWindow read as the
    // space above the client area.
    window_->setContentsMargins(0, menu_bar_->sizeHint().height(), 0, 0);
  }
  // The window grows by the new margin and the form's children move below the bar.
  ResizeWindow();
  Realign(form_);
}

// Returns true when Qt's widget must not see the key.
bool TQtFormView::KeyPressed(TControl& control, QKeyEvent& event) {
  // F4 and Alt+Down open a combo box's list or a date box's calendar, as on any desktop; there Qt moves, searches
  // and chooses, and the choice comes back into the model.
  if (auto* combo = qobject_cast<QComboBox*>(WidgetOf(control)); combo && OpensList(event)) {
    combo->showPopup();
    return true;
  }
  if (auto* date = dynamic_cast<TcxDateEdit*>(&control); date && OpensList(event)) {
    OpenCalendar(*date);
    return true;
  }
  const Word key = VirtualKeyOf(event.key());
  // Qt reports Shift+Tab as Backtab; Shift is added so the model sees a shifted key.
  const TShiftState shift = ShiftStateOf(event.modifiers()) | (event.key() == Qt::Key_Backtab ? ssShift : ssNone);
  const QString text = event.text();
  // Printable means text whose first character prints, with neither Ctrl nor Alt held.
  const bool printable = text.size() > 0 && text.at(0).isPrint() && !(shift & (ssCtrl | ssAlt));
  const char typed = key ? KeyToChar(key, shift) : 0;
  // A character the platform's key codes cannot spell (an accented letter, punctuation, a layout's own keys)
  // arrives as typed text.
  const bool asText = printable && (typed == 0 || text != QString(QChar(typed)));
  // A key with no platform code and no text is left to Qt.
  if (!key && !asText) return false;
  // The active edit is taken before the key runs, since the model may move the focus while
  // handling it.
  auto* target = dynamic_cast<TCustomEdit*>(form_.ActiveControl());
  // Text goes to the form as typed characters, everything else as a key down with its shift state.
  Deliver([&] {
    if (asText)
      form_.TypeText(FromQString(text));
    else
      form_.KeyDown(key, shift);
  });
  // The caret moves in Qt's editor; its new place goes back to the model's selection.
  const bool multiLine = IsMemo(control);
  // Qt also gets the key only when it moves the caret in the edit whose widget received it and
  // which is still the model's active control; any other key the model handles alone, and what it
  // types comes back through Sync.
  return !(target && target == &control && IsNavigationKey(key, multiLine) && form_.ActiveControl() == target);
}

void TQtFormView::OpenCalendar(TcxDateEdit& edit) {
  QWidget* line = WidgetOf(edit);
  // Nothing opens for an unbound, disabled or read-only date box.
  if (!line || !edit.Enabled() || edit.ReadOnly()) return;
  QDate shown;
  // A null date opens the calendar with an invalid QDate.
  if (!edit.Date().IsNull()) {
    int year = 0, month = 0, day = 0;
    DecodeDate(edit.Date().AsDateTime(), year, month, day);
    shown = QDate(year, month, day);
  }
  TDatePopup::Open(*line, shown, [this, &edit, guard = QPointer<QWidget>(line)](const QDate& chosen) {
    // The popup may answer after the edit's widget was deleted; the choice is then dropped.
    if (!guard) return;
    Deliver([this, &edit, chosen] {
      // The choice counts only if the date box has or can take the focus; an invalid date clears
      // it to Null.
      if (form_.ActiveControl() != &edit && edit.CanFocus()) edit.SetFocus();
      if (form_.ActiveControl() != &edit) return;
      edit.SetDate(chosen.isValid() ? Variant(EncodeDate(chosen.year(), chosen.month(), chosen.day()))
                                    : Variant::Null());
    });
    // Sync shows the model's date, whether it took the choice or not.
    Sync(edit);
  });
}

void TQtFormView::FocusEntered(TControl& control, Qt::FocusReason reason) {
  auto* win = dynamic_cast<TWinControl*>(&control);
  // Ignored while the view moves the focus itself, for non-windowed controls and the form, and
  // when the model already has this control active.
  if (syncing_ || !win || win == &form_ || form_.ActiveControl() == win) return;
  // While set, SyncFocus postpones itself until Qt has finished this focus change.
  in_focus_event_ = true;
  // Only the user moves the focus (a click, an accelerator); Qt's own choice on activating a window gives way to
  // the model's.
  if (reason != Qt::MouseFocusReason && reason != Qt::ShortcutFocusReason) {
    SyncFocus();
    in_focus_event_ = false;
    return;
  }
  // A user's move asks the model; Deliver ends in SyncFocus, which runs after this event and puts
  // Qt's focus back if the model refused.
  Deliver([win] {
    if (win->CanFocus()) win->SetFocus();
  });
  in_focus_event_ = false;
}

void TQtFormView::SyncFocus() {
  // A deferred call may come after the form was freed; the bindings went with it.
  if (bindings_.empty()) return;
  if (in_focus_event_) {
    // Qt is still handing the focus over; move it once it is done.
    QTimer::singleShot(0, window_, [this] { SyncFocus(); });
    return;
  }
  TWinControl* active = form_.ActiveControl();
  QWidget* widget = active ? WidgetOf(*active) : nullptr;
  // Nothing to do when the active control has no widget or its widget already has Qt's focus.
  if (!widget || widget->hasFocus()) return;
  // In a radio box the focus goes to the checked button, or to the last one when none is checked;
  // an empty box keeps it.
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    const auto buttons = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (QRadioButton* button : buttons)
      if (button->isChecked() || button == buttons.last()) {
        widget = button;
        break;
      }
  }
  const bool wasSyncing = syncing_;
  // syncing_ makes FocusEntered ignore the focus event this move raises.
  syncing_ = true;
  widget->setFocus(Qt::OtherFocusReason);
  // The model moves the focus, not Qt's Tab handling, so the style would take it for a program's move and keep the
  // focus frame of buttons and check boxes hidden; the keyboard user must see where the focus went.
  window_->setAttribute(Qt::WA_KeyboardFocusChange);
  syncing_ = wasSyncing;
}

// Places the window: next to the given control for a drop-down, otherwise by the form's Position.
void TQtFormView::PlaceWindow(const QWidget* dropDownFrom) {
  if (dropDownFrom) {
    // The frame size, title bar included, is what the placement must fit.
    window_->move(DropDownPlace(*dropDownFrom, window_->frameGeometry().size()));
    return;
  }
  switch (form_.Position()) {
    case TPosition::poDefault: return;
    case TPosition::poDesigned: window_->move(form_.Left(), form_.Top()); return;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter:
      // Owner and main-form centring use the active window other than this one; with none, the
      // window is centred on its screen.
      if (QWidget* active = QApplication::activeWindow(); active && active != window_) {
        window_->move(active->geometry().center() - window_->rect().center());
        return;
      }
      break;
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter: break;
  }
  // Centred on the available area of the window's screen.
  if (QScreen* screen = window_->screen())
    window_->move(screen->availableGeometry().center() - window_->rect().center());
}

// Runs a model action for the form through RunUserAction, the path by which clicks, keys and
// choices reach the model here, then makes Qt's focus follow the model's.
void TQtFormView::Deliver(const std::function<void()>& action) {
  try {
    RunUserAction(&form_, action);
  } catch (const std::exception& e) {
    // Only the window system's own failures come this far; Qt's event loop must not see them.
    qCritical("%s", e.what());
  }
  // An action that freed the form has cleared the bindings, and then the focus is left alone.
  if (!bindings_.empty()) SyncFocus();
}

}  // namespace vcl::qt
