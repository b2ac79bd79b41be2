/*
 * TScriptedUser drives one form's controls, checks each precondition through the window system's
 * Fail, and runs every action through RunUserAction. TScriptedWindowSystem answers each dialog
 * with the front entry of a queue of expectations; a mismatch is recorded and thrown. A modal form
 * runs its script inside ShowModal. An expected modeless form's script is stored in shown_scripts_
 * and run by RunShownForms after the user action that showed it (each Do ends with that call).
 * Modeless forms are tracked in open_ through a change subscription, so a destroyed form is
 * forgotten.
 */
#include "platform/ui/ScriptedWindowSystem.h"

#include <algorithm>

#include "platform/core/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/cxGrid.h"

namespace vcl {

void TScriptedUser::Missing(const std::string& name) {
  TComponent* found = form_.FindComponent(name);
  // The found part tells what the form does hold under that name, for example "a TEdit" when a
  // button was asked for, or "none". Fail never returns, so Get needs no return after Missing.
  script_.Fail("a component " + name + " of the kind asked for on form " + form_.Name(),
               found ? "a " + found->ClassName() : "none");
}

void TScriptedUser::RequireClickable(const TControl& control) {
  // Hidden is checked before disabled, so a control that is both reports "it hidden".
  if (!control.Showing()) script_.Fail(control.Name() + " of form " + form_.Name() + " shown", "it hidden");
  if (!control.EffectivelyEnabled()) script_.Fail(control.Name() + " of form " + form_.Name() + " enabled", "it disabled");
}

std::string TScriptedUser::Unfocusable(const TWinControl& control) {
  // Gives the "found" part of a focus failure, with the same priority as RequireClickable.
  if (!control.Showing()) return "it hidden";
  if (!control.EffectivelyEnabled()) return "it disabled";
  return "a " + control.ClassName() + " that takes no focus";
}

void TScriptedUser::Do(const std::function<void()>& action) {
  // An action on a closed form fails before anything runs.
  if (closed_) script_.Fail("form " + form_.Name() + " open", "it closed");
  // A modeless form may free itself during the action, so only a modal one is looked at afterwards.
  const bool modal = form_.Modal();
  RunUserAction(&form_, action);
  // Once a modal form has its result, closed_ makes every later action on this user fail.
  if (modal && form_.ModalFinished()) closed_ = true;
  // Scripts of expected modeless forms shown during the action run now; they may show further
  // forms, which RunShownForms also picks up.
  script_.RunShownForms();
}

void TScriptedUser::Click(const std::string& name) {
  // Menu items are looked up first, so a name that matches a menu item never reaches the control
  // lookup.
  if (auto* item = form_.Find<TMenuItem>(name)) {
    if (!item->Enabled() || !item->Visible())
      script_.Fail("menu item " + name + " enabled and shown", item->Visible() ? "it disabled" : "it hidden");
    Do([item] { item->Click(); });
    return;
  }
  auto& control = Get<TControl>(name);
  RequireClickable(control);
  Do([&control] {
    // The focus moves before the click so the exit handling of the previously focused control runs
    // first; a control that cannot take the focus is still clicked.
    if (auto* win = dynamic_cast<TWinControl*>(&control); win && win->CanFocus()) win->SetFocus();
    control.Click();
  });
}

void TScriptedUser::DblClick(const std::string& name) {
  auto& control = Get<TControl>(name);
  RequireClickable(control);
  Do([&control] {
    if (auto* win = dynamic_cast<TWinControl*>(&control); win && win->CanFocus()) win->SetFocus();
    control.DblClick();
  });
}

void TScriptedUser::Focus(const std::string& name) {
  auto& control = Get<TWinControl>(name);
  if (!control.CanFocus())
    script_.Fail(name + " of form " + form_.Name() + " able to take the focus", Unfocusable(control));
  Do([&control] { control.SetFocus(); });
}

void TScriptedUser::Type(const std::string& name, const std::string& text) {
  auto& control = Get<TWinControl>(name);
  Focus(name);
  // Focus already ran one action; when the exit handling kept the focus elsewhere, nothing is
  // typed and nothing fails.
  if (form_.ActiveControl() != &control) return;  // the control that had the focus kept it
  Do([this, &control, &text] {
    // Only edits have their text selected; other controls receive the keys as they are.
    if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) edit->SelectAll();
    form_.TypeText(text);
  });
}

void TScriptedUser::TypeText(const std::string& text) {
  Do([this, &text] { form_.TypeText(text); });
}

void TScriptedUser::Press(Word key, TShiftState shift) {
  // The key goes to the form, whose keyboard routing picks the receiver, as with a real key press.
  Do([this, key, shift] { form_.KeyDown(key, shift); });
}

void TScriptedPreviewUser::Press(Word key, TShiftState shift) {
  if (closed_) script_.Fail("the preview open", "it closed");
  // Unmodified Esc closes without confirming and never reaches the adjustment; Shift+Esc goes to
  // the adjustment like any other key.
  if (key == VK_ESCAPE && shift == ssNone) {
    closed_ = true;
    return;
  }
  RunUserAction(nullptr, [&] {
    if (key == VK_RETURN && shift == ssNone)
      confirmed_ = closed_ = adjustment_.Confirm();
    else
      adjustment_.KeyDown(key, shift);
  });
}

void TScriptedUser::Tick(const std::string& name, bool checked) {
  auto& box = Get<TCheckBox>(name);
  // An already matching box is left alone: no Do, and so no modeless scripts run.
  if (box.Checked() != checked) Click(name);
}

void TScriptedUser::Choose(const std::string& name, const std::string& item) {
  auto& control = Get<TWinControl>(name);
  auto choose = [&](const std::vector<std::string>& items, auto select) {
    // Matching ignores case and the first matching item wins.
    const auto found =
        std::find_if(items.begin(), items.end(), [&item](const std::string& text) { return SameText(text, item); });
    if (found == items.end()) script_.Fail("an item \"" + item + "\" in " + name + " of form " + form_.Name(), "none");
    const int index = static_cast<int>(found - items.begin());
    // The item is found before the focus moves, so a missing item fails without any focus change;
    // if the focus is refused, nothing is selected and nothing fails.
    Focus(name);
    if (form_.ActiveControl() == &control) Do([&] { select(index); });
  };
  if (auto* combo = dynamic_cast<TComboBox*>(&control))
    choose(combo->Items().Strings(), [combo](int i) { combo->Select(i); });
  else if (auto* list = dynamic_cast<TListBox*>(&control))
    choose(list->Items().Strings(), [list](int i) { list->Select(i); });
  else if (auto* group = dynamic_cast<TRadioGroup*>(&control))
    choose(group->Items().Strings(), [group](int i) { group->Select(i); });
  else if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(&control))
    choose(lookup->ListItems(), [lookup](int i) { lookup->Select(i); });
  else
    script_.Fail(name + " of form " + form_.Name() + " with items to choose from", "a " + control.ClassName());
}

void TScriptedUser::PickRow(const std::string& gridName, int row, TShiftState shift) {
  auto& grid = Get<TWinControl>(gridName);
  auto* dbGrid = dynamic_cast<TDBGrid*>(&grid);
  auto* cxGrid = dynamic_cast<TcxGrid*>(&grid);
  // A grid-pack grid without an active view counts as not a grid.
  if (!dbGrid && !(cxGrid && cxGrid->ActiveView()))
    script_.Fail(gridName + " of form " + form_.Name() + " a grid", "a " + grid.ClassName());
  const int rows = dbGrid ? dbGrid->RowCount() : cxGrid->ActiveView()->RowCount();
  // Rows are 1-based: with 5 rows, 1 to 5 pass and 0 or 6 fail, before any focus change.
  if (row < 1 || row > rows)
    script_.Fail("a row " + std::to_string(row) + " in " + gridName + " of form " + form_.Name(),
                 std::to_string(rows) + " rows");
  Focus(gridName);
  if (form_.ActiveControl() != &grid) return;
  Do([&] {
    // Only the data grid gets the shift state; the grid-pack view's click takes none.
    if (dbGrid)
      dbGrid->ClickRow(row, shift);
    else
      cxGrid->ActiveView()->ClickRow(row);
  });
}

void TScriptedUser::ClickTitle(const std::string& gridName, int column) {
  auto& grid = Get<TDBGrid>(gridName);
  // Columns are 0-based, and the title is clicked without focusing the grid.
  if (column < 0 || column >= grid.ColumnCount())
    script_.Fail("a column " + std::to_string(column) + " in " + gridName + " of form " + form_.Name(),
                 std::to_string(grid.ColumnCount()) + " columns");
  Do([&grid, column] { grid.ClickTitle(column); });
}

void TScriptedUser::SelectPage(const std::string& tabSheetName) {
  auto& sheet = Get<TTabSheet>(tabSheetName);
  // The check fails when the sheet is in no page control, its tab is hidden, or the page control
  // is not showing.
  if (!sheet.PageControl() || !sheet.TabVisible() || !sheet.PageControl()->Showing())
    script_.Fail("the tab of " + tabSheetName + " of form " + form_.Name() + " shown", "it hidden");
  Do([&sheet] { sheet.PageControl()->SelectPage(&sheet); });
}

void TScriptedUser::Close() {
  // The form closes for this user only if Close sets a modal result, which Do then sees.
  Do([this] { form_.Close(); });
}

TScriptedWindowSystem& TScriptedWindowSystem::Install() {
  auto windowSystem = std::make_unique<TScriptedWindowSystem>();
  // The reference is taken before ownership moves into SetWindowSystem; it stays valid while this
  // system is installed.
  TScriptedWindowSystem& result = *windowSystem;
  SetWindowSystem(std::move(windowSystem));
  return result;
}

TScriptedWindowSystem::~TScriptedWindowSystem() {
  // Forms still open are unsubscribed so that their listeners do not call into this freed object.
  for (const TOpenForm& open : open_) open.form->UnsubscribeChanges(open.listener);
}

void TScriptedWindowSystem::ExpectForm(const std::string& name, TFormScript script) {
  // The positional order is kind, text, script, flags, answer, input, inspect, inspectMessage; an
  // empty flags value accepts any flags.
  expected_.push_back({TKind::Form, name, std::move(script), {}, 0, {}, {}, {}});
}

void TScriptedWindowSystem::ExpectMessage(const std::string& text, int answer) {
  expected_.push_back({TKind::Message, text, {}, {}, answer, {}, {}, {}});
}

void TScriptedWindowSystem::ExpectMessage(const std::string& text, int answer,
                                          std::function<void(const TShownDialog&)> inspect) {
  expected_.push_back({TKind::Message, text, {}, {}, answer, {}, {}, std::move(inspect)});
}

void TScriptedWindowSystem::ExpectMessageWithFlags(const std::string& text, int flags, int answer) {
  expected_.push_back({TKind::Message, text, {}, flags, answer, {}, {}, {}});
}

void TScriptedWindowSystem::ExpectInput(const std::string& caption, std::optional<std::string> answer) {
  expected_.push_back({TKind::Input, caption, {}, {}, 0, std::move(answer), {}, {}});
}

void TScriptedWindowSystem::ExpectPreview(std::function<void(const TCellDocument&)> inspect) {
  expected_.push_back({TKind::Preview, {}, {}, {}, 0, {}, std::move(inspect), {}});
}

void TScriptedWindowSystem::ExpectAdjustablePreview(TPreviewScript script) {
  // The members after inspect keep their defaults, and adjust is set afterwards.
  TExpectation expectation{TKind::AdjustablePreview, {}, {}, {}, 0, {}, {}};
  expectation.adjust = std::move(script);
  expected_.push_back(std::move(expectation));
}

void TScriptedWindowSystem::ExpectAhead(const std::function<void()>& stating) {
  const auto waiting = static_cast<std::ptrdiff_t>(expected_.size());
  stating();
  // For example, with [A, B] waiting and C, D stated, the queue is [A, B, C, D]; rotating at 2
  // gives [C, D, A, B].
  std::rotate(expected_.begin(), expected_.begin() + waiting, expected_.end());
}

void TScriptedWindowSystem::ExpectReportPreview(std::function<void(TQuickRep&)> inspect) {
  TExpectation expectation{TKind::ReportPreview, {}, {}, {}, 0, {}, {}};
  expectation.inspectReport = std::move(inspect);
  expected_.push_back(std::move(expectation));
}

void TScriptedWindowSystem::ExpectReportPrint(std::function<void(TQuickRep&)> inspect) {
  TExpectation expectation{TKind::ReportPrint, {}, {}, {}, 0, {}, {}};
  expectation.inspectReport = std::move(inspect);
  expected_.push_back(std::move(expectation));
}

std::string TScriptedWindowSystem::Describe(const TExpectation& e) {
  switch (e.kind) {
    case TKind::Form: return "form " + e.text;
    case TKind::Message: return "message \"" + e.text + "\"";
    case TKind::Input: return "input box \"" + e.text + "\"";
    case TKind::Preview: return "preview";
    case TKind::AdjustablePreview: return "adjustable preview";
    case TKind::ReportPreview: return "report preview";
    case TKind::ReportPrint: return "report print";
  }
  return {};
}

void TScriptedWindowSystem::Fail(const std::string& expected, const std::string& found) {
  const std::string problem = "expected " + expected + ", found " + found;
  // The failure is stored before the throw, so VerifyDone still reports it even when the exception
  // was caught.
  failures_.push_back(problem);
  throw EWindowSystemError(problem);
}

TScriptedWindowSystem::TExpectation TScriptedWindowSystem::Next(TKind kind, const std::string& text,
                                                               const std::string& what) {
  if (expected_.empty()) Fail("no dialog", what);
  // Only forms, messages and input boxes are matched by text, exactly and with case; previews and
  // reports match by kind alone.
  const bool named = kind == TKind::Form || kind == TKind::Message || kind == TKind::Input;
  if (expected_.front().kind != kind || (named && expected_.front().text != text))
    Fail(Describe(expected_.front()), what);
  // The entry is removed only after it matches; Fail throws first, so a mismatch leaves it
  // waiting.
  TExpectation next = std::move(expected_.front());
  expected_.pop_front();
  return next;
}

TModalResult TScriptedWindowSystem::ShowModal(TForm& form) {
  // The dialog is recorded before the check, so one that fails still shows in Shown().
  shown_.push_back({"form", form.Name(), form.Caption(), 0});
  TExpectation expectation = Next(TKind::Form, form.Name(), "form " + form.Name());
  TScriptedUser user(*this, form);
  // A form that already has its modal result counts as closed, so it passes even without a script.
  user.closed_ = form.ModalFinished();
  if (expectation.script) expectation.script(user);
  // The script has to end the form; otherwise ShowModal would return with the form still open.
  if (!user.closed_) Fail("form " + form.Name() + " closed by its script", "it still open");
  return form.ModalResult();
}

void TScriptedWindowSystem::Show(TForm& form) {
  shown_.push_back({"modeless form", form.Name(), form.Caption(), 0});
  // Lookup is by name, ignoring case, so a form already open is not subscribed twice.
  if (!OpenForm(form.Name())) {
    const int listener = form.SubscribeChanges([this](TComponent& sender, std::string_view property) {
      // On destruction the form is dropped from open_ and shown_scripts_, so neither keeps a
      // dangling pointer.
      if (property == "Destroying") Forget(static_cast<TForm&>(sender));
    });
    open_.push_back({&form, listener});
  }
  // An unexpected modeless form consumes nothing. When modeless forms must be expected, Next below
  // fails for it.
  const bool expected = !expected_.empty() && expected_.front().kind == TKind::Form && expected_.front().text == form.Name();
  if (!expected && !modeless_expected_) return;
  TExpectation expectation = Next(TKind::Form, form.Name(), "form " + form.Name());
  // The script is deferred until RunShownForms, after the action that showed the form.
  if (expectation.script) shown_scripts_.push_back({&form, std::move(expectation.script)});
}

void TScriptedWindowSystem::Hide(TForm& form) { Forget(form); }

void TScriptedWindowSystem::Forget(TForm& form) {
  // Hiding a form also drops its pending script.
  std::erase_if(shown_scripts_, [&form](const TShownScript& shown) { return shown.form == &form; });
  const auto open = std::find_if(open_.begin(), open_.end(), [&form](const TOpenForm& o) { return o.form == &form; });
  if (open == open_.end()) return;
  form.UnsubscribeChanges(open->listener);
  open_.erase(open);
}

TForm* TScriptedWindowSystem::OpenForm(const std::string& name) const {
  for (const TOpenForm& open : open_)
    if (SameText(open.form->Name(), name)) return open.form;
  return nullptr;
}

void TScriptedWindowSystem::RunShownForms() {
  while (!shown_scripts_.empty()) {
    TShownScript shown = std::move(shown_scripts_.front());
    // The entry is taken out before its script runs, so forms shown by the script join the back of
    // the list and run in turn.
    shown_scripts_.erase(shown_scripts_.begin());
    TScriptedUser user(*this, *shown.form);
    shown.script(user);
  }
}

int TScriptedWindowSystem::MessageBox(const std::string& text, const std::string& caption, int flags) {
  shown_.push_back({"message", text, caption, flags});
  TExpectation expectation = Next(TKind::Message, text, "message \"" + text + "\"");
  // Flags are compared only when the expectation stated them.
  if (expectation.flags && *expectation.flags != flags)
    Fail("message \"" + text + "\" with flags " + std::to_string(*expectation.flags), "flags " + std::to_string(flags));
  // The inspector sees the entry just added to shown_.
  if (expectation.inspectMessage) expectation.inspectMessage(shown_.back());
  if (!MessageBoxOffers(flags, expectation.answer))
    Fail("a button for the answer " + std::to_string(expectation.answer) + " on message \"" + text + "\"", "none");
  return expectation.answer;
}

bool TScriptedWindowSystem::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  shown_.push_back({"input", caption, prompt, 0});
  TExpectation expectation = Next(TKind::Input, caption, "input box \"" + caption + "\"");
  // A cancelled answer returns false and leaves value unchanged.
  if (!expectation.input) return false;
  value = *expectation.input;
  return true;
}

void TScriptedWindowSystem::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  cursor_history_.push_back(cursor);
}

void TScriptedWindowSystem::ShowPreview(const TCellDocument& document) {
  shown_.push_back({"preview", document.Title, {}, 0});
  // The title serves only the failure text; previews match by kind.
  TExpectation expectation = Next(TKind::Preview, document.Title, "preview \"" + document.Title + "\"");
  if (expectation.inspect) expectation.inspect(document);
}

bool TScriptedWindowSystem::ShowAdjustablePreview(TPreviewAdjustment& adjustment) {
  const std::string title = adjustment.Document().Title;
  shown_.push_back({"adjustable preview", title, {}, 0});
  TExpectation expectation = Next(TKind::AdjustablePreview, title, "adjustable preview \"" + title + "\"");
  TScriptedPreviewUser user(*this, adjustment);
  if (expectation.adjust) expectation.adjust(user);
  // The script must press Enter (accepted by the adjustment) or Esc.
  if (!user.Closed()) Fail("preview \"" + title + "\" closed by its script (Enter or Esc)", "it still open");
  return user.Confirmed();
}

void TScriptedWindowSystem::ShowReportPreview(TQuickRep& report) {
  shown_.push_back({"report preview", {}, {}, 0});
  TExpectation expectation = Next(TKind::ReportPreview, {}, "report preview");
  if (expectation.inspectReport) expectation.inspectReport(report);
}

void TScriptedWindowSystem::PrintReport(TQuickRep& report) {
  shown_.push_back({"report print", {}, {}, 0});
  TExpectation expectation = Next(TKind::ReportPrint, {}, "report print");
  if (expectation.inspectReport) expectation.inspectReport(report);
}

void TScriptedWindowSystem::BeginProgress(const std::string&, int) { cancelled_ = false; }

void TScriptedWindowSystem::StepProgress(int position) {
  // Once the position reaches the mark, the job stays cancelled until the next BeginProgress
  // clears the flag.
  if (cancel_at_ && position >= *cancel_at_) cancelled_ = true;
}

void TScriptedWindowSystem::EndProgress() {}

std::string TScriptedWindowSystem::Failures() const {
  std::string result;
  for (const auto& failure : failures_) result += failure + "\n";
  return result;
}

void TScriptedWindowSystem::VerifyDone() {
  // Leftover expectations become failures and the queue is cleared; failures_ is kept, so a second
  // call throws again.
  for (const auto& expectation : expected_) failures_.push_back("expected " + Describe(expectation) + ", found it never shown");
  expected_.clear();
  if (!failures_.empty()) throw EWindowSystemError(Failures());
}

}  // namespace vcl
