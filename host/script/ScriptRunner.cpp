/*
 * Runs a parsed script against the host through a scripted window system. Leading setting steps
 * adjust the options, locale and clock before anything starts. The first other step starts a
 * session and its GUI, and the remaining steps run against the main form. Steps marked as answers
 * that follow an action are registered ahead as expected forms, messages, inputs, previews or
 * reports, and each is handled by a callback that runs its nested block or checks. Every failure
 * goes through Fail, which keeps the first one and throws it, so a failure that something
 * swallowed still stops the script after its step.
 */
#include "host/script/ScriptRunner.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "host/fretes/PrintExports.h"
#include "host/script/ScriptProperties.h"
#include "platform/core/StrUtils.h"
#include "platform/print/CellGrid.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/TextMetrics.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/WindowSystem.h"

namespace kovra::host {
namespace {

using TShownDialog = vcl::TScriptedWindowSystem::TShownDialog;

// Pairs a script word with the window-system constant it stands for, so one table serves lookups
// in both directions.
struct TNamedFlag {
  const char* name;
  int value;
};

// Answer words for a message, mapped to the dialog result that the scripted user returns.
constexpr TNamedFlag kAnswers[] = {{"ok", vcl::IDOK},       {"cancel", vcl::IDCANCEL}, {"yes", vcl::IDYES},
                                   {"no", vcl::IDNO},       {"abort", vcl::IDABORT},   {"retry", vcl::IDRETRY},
                                   {"ignore", vcl::IDIGNORE}};
// Icon words; `none` is 0, so a dialog with no icon bit reads back as none.
constexpr TNamedFlag kIcons[] = {{"none", 0},
                                 {"error", vcl::MB_ICONERROR},
                                 {"question", vcl::MB_ICONQUESTION},
                                 {"warning", vcl::MB_ICONWARNING},
                                 {"information", vcl::MB_ICONINFORMATION}};
// Button-set words, compared against the dialog's flags under the buttons mask.
constexpr TNamedFlag kButtons[] = {{"ok", vcl::MB_OK},         {"okcancel", vcl::MB_OKCANCEL},
                                   {"abortretryignore", vcl::MB_ABORTRETRYIGNORE},
                                   {"yesnocancel", vcl::MB_YESNOCANCEL}, {"yesno", vcl::MB_YESNO},
                                   {"retrycancel", vcl::MB_RETRYCANCEL}};

// Linear search by word. An unknown word yields 0, which in the icon table is the value of `none`.
template <std::size_t N>
int FlagOf(const TNamedFlag (&flags)[N], const std::string& name) {
  for (const TNamedFlag& flag : flags)
    if (name == flag.name) return flag.value;
  return 0;
}

// Returns the first word with this value. A value not in the table is shown as its decimal number,
// so a report still says what was found.
template <std::size_t N>
std::string NameOf(const TNamedFlag (&flags)[N], int value) {
  for (const TNamedFlag& flag : flags)
    if (value == flag.value) return flag.name;
  return std::to_string(value);
}

// A message step's word after `option`, or `fallback` when the step leaves it out.
std::string Option(const TScriptStep& message, const std::string& option, const std::string& fallback = {}) {
  // Arguments after the first are read as word/value pairs. For example, with Args [text, title,
  // Erro, answer, yes], i=1 gives title→Erro and i=3 gives answer→yes. An unpaired trailing word
  // is ignored because i+1 must stay below the size.
  for (std::size_t i = 1; i + 1 < message.Args.size(); i += 2)
    if (message.Args[i].Text == option) return message.Args[i + 1].Text;
  return fallback;
}

// No escaping: a quote inside the text is shown as it is.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A Null is shown as the bare word null, the same word a script writes to expect one.
std::string Shown(const std::optional<std::string>& value) { return value ? Quoted(*value) : "null"; }
// A token is shown as the script wrote it, quoted or bare.
std::string Shown(const TScriptToken& token) { return token.Quoted ? Quoted(token.Text) : token.Text; }

// The whole text must parse as a double. For example, "12" gives 12, but "12abc" stops before the
// end and yields nullopt.
std::optional<double> Number(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A text in quotes must be found exactly; a bare word matches a number equal to it, `null` only a Null, and any
// other bare word a text equal to it without regard to case.
bool Same(const TScriptToken& expected, const std::optional<std::string>& found) {
  // A Null never equals quoted text, since the optional is empty.
  if (expected.Quoted) return found == expected.Text;
  if (expected.Text == "null") return !found;
  if (!found) return false;
  // Both sides must be numbers for a numeric compare. For example, "1.5" and "1.50" differ as text
  // but match here.
  const auto expectedNumber = Number(expected.Text), foundNumber = Number(*found);
  if (expectedNumber && foundNumber) return std::abs(*expectedNumber - *foundNumber) < 1e-9;
  return vcl::SameText(expected.Text, *found);
}

// Names an answer step for the report that says it never came.
std::string Describe(const TScriptStep& answer) {
  if (answer.Word == "form") return "form " + answer.Args[0].Text;
  if (answer.Word == "input") return "input box " + Quoted(answer.Args[0].Text);
  return answer.Word + " " + Quoted(answer.Args[0].Text);
}

// A preview block that presses keys or reads the status bar answers a preview that the keyboard adjusts.
bool Adjusts(const TScriptStep& preview) {
  return std::any_of(preview.Body.begin(), preview.Body.end(), [](const TScriptStep& step) {
    // Any other step in a preview body is read as a page check, which needs no keyboard.
    return step.Word == "press" || (step.Word == "check" && step.Args[0].Text == "status");
  });
}

// Without a line break, find gives npos and the whole text is kept.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A report is one line: the line breaks of a message's text are shown as the script writes them.
std::string OneLine(const std::string& text) {
  std::string line;
  // For example, a\nb becomes a, backslash, n, b, so a failure report never spans lines.
  for (const char c : text) line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
  return line;
}

// A Null database value becomes nullopt, so a bare `null` in the script can match it.
std::optional<std::string> ValueText(const vcl::Variant& value) {
  if (value.IsNull()) return std::nullopt;
  return value.AsString();
}

// The text of `length` characters from a cell of a page on.
std::string CellText(const vcl::TCellGrid& grid, int line, int column, const std::string& expected) {
  std::string text;
  for (std::size_t i = 0; i < expected.size(); ++i)
    if ((static_cast<unsigned char>(expected[i]) & 0xC0) != 0x80) text += grid.Cell(line, column++);
  return text;
}

}  // namespace

// The copied options get fixed defaults for user, company and language; setting steps before the
// session may replace them. The locale starts as "C".
TScriptRunner::TScriptRunner(const THostOptions& options) : options_(options), locale_("C") {
  options_.User = "ADMIN";
  options_.DefaultCompany = "1";
  options_.Language = "1";
  windows_ = &vcl::TScriptedWindowSystem::Install();
}

// A script that failed leaves its windows as they were; closing them may still ask something, which nobody answers.
TScriptRunner::~TScriptRunner() {
  try {
    gui_.reset();
    if (session_) session_->Exit();
  } catch (...) {
  }
  session_.reset();
  // Clears the installed window system. LC_ALL is restored only when StartSession has saved it.
  vcl::SetWindowSystem(nullptr);
  if (savedLocale_) setenv("LC_ALL", savedLocale_->c_str(), 1);
}

// Leading steps are settings until the first action, sql, check or window step. A script made only
// of settings starts no session.
void TScriptRunner::Run(const TScript& script) {
  const std::vector<TScriptStep>& steps = script.Steps;
  std::size_t first = 0;
  for (; first < steps.size() && !IsAction(steps[first].Word) && steps[first].Word != "sql" &&
         steps[first].Word != "check" && steps[first].Word != "window";
       ++first)
    Setting(steps[first]);
  if (first == steps.size()) return;
  // A session that fails to start is reported at the line of the first real step.
  StartSession(steps[first].Line);
  vcl::TScriptedUser main = windows_->User(gui_->MainForm());
  RunSteps({steps.begin() + static_cast<std::ptrdiff_t>(first), steps.end()}, main);
  // A step's EndLine is used when it is nonzero; otherwise its Line.
  EndSession(steps.back().EndLine ? steps.back().EndLine : steps.back().Line);
}

// Groups each step with the Answer steps right after it. For example, [click, message, form,
// check], with message and form marked Answer, runs click with answers [message, form], then check
// with none.
void TScriptRunner::RunSteps(const std::vector<TScriptStep>& steps, vcl::TScriptedUser& user) {
  for (std::size_t i = 0; i < steps.size();) {
    std::size_t next = i + 1;
    while (next < steps.size() && steps[next].Answer) ++next;
    RunStep(steps[i], std::span(steps).subspan(i + 1, next - i - 1), user);
    i = next;
  }
}

// `clock` is the one setting handled mid-run. Any other word that no branch names falls through to
// RunAction.
void TScriptRunner::RunStep(const TScriptStep& step, std::span<const TScriptStep> answers, vcl::TScriptedUser& user) {
  try {
    if (step.Word == "clock")
      Setting(step);
    else if (step.Word == "sql")
      Sql(step);
    else if (step.Word == "check" && !step.Args[0].Quoted && step.Args[0].Text == "sql")
      CheckSql(step);
    else if (step.Word == "check")
      Check(step, user.Form());
    else if (step.Word == "window")
      OpenFormBlock(step);
    else
      RunAction(step, answers, user);
  } catch (const EScriptFailure&) {
    // A script failure already carries its line and reason, so it passes through unchanged.
    throw;
  } catch (const vcl::EWindowSystemError& e) {
    // Window-system errors are already worded "expected ..., found ...", so they become the reason
    // as they are.
    Fail(step.Line, e.what());
  } catch (const std::exception& e) {
    Fail(step.Line, "expected the step to run, found the error " + Quoted(FirstLine(e.what())));
  }
  // Something on the way may have caught a failure and gone on; the script stops all the same.
  if (failure_) throw *failure_;
  // Failures the window system recorded during the step are reported at this step's line, first
  // line only.
  if (!windows_->Failures().empty()) Fail(step.Line, FirstLine(windows_->Failures()));
}

void TScriptRunner::Setting(const TScriptStep& step) {
  const std::string& value = step.Args[0].Text;
  if (step.Word == "user") {
    options_.User = value;
  } else if (step.Word == "company") {
    options_.DefaultCompany = value;
  } else if (step.Word == "language") {
    options_.Language = value;
  } else if (step.Word == "locale") {
    // Only checks that the locale exists and frees it at once. The name takes effect through
    // LC_ALL when the session starts.
    locale_t installed = newlocale(LC_ALL_MASK, value.c_str(), static_cast<locale_t>(0));
    // Fail throws, so freelocale runs only on a locale that was created.
    if (!installed) Fail(step.Line, "expected an installed locale " + value + ", found none");
    freelocale(installed);
    locale_ = value;
  } else if (step.Word == "clock") {
    clock_ = *ParseClockOffset(value);
    // A clock set mid-session reaches the live connection at once. Before a session, StartSession
    // applies the stored value.
    if (session_) vcl::sqlite::SetServerClockOffset(session_->Database().Connection(), clock_);
  }
}

// The locale is the process's, as the host's environment gives it to the module when it loads.
void TScriptRunner::StartSession(int line) {
  // The previous value is kept for the destructor; an unset LC_ALL is kept as an empty text.
  const char* saved = std::getenv("LC_ALL");
  savedLocale_ = saved ? saved : "";
  setenv("LC_ALL", locale_.c_str(), 1);
  try {
    // Order matters: the GUI is built on the session, after it has synced and had its clock offset
    // set.
    session_ = std::make_unique<THostSession>(options_);
    session_->Sync();
    vcl::sqlite::SetServerClockOffset(session_->Database().Connection(), clock_);
    gui_ = std::make_unique<THostGui>(*session_, options_);
    gui_->MainForm().Show();
    windows_->SetModelessFormsExpected(true);
  } catch (const EScriptFailure&) {
    throw;
  } catch (const vcl::EWindowSystemError& e) {
    Fail(line, e.what());
  } catch (const std::exception& e) {
    Fail(line, "expected the host session to start, found the error " + Quoted(FirstLine(e.what())));
  }
}

// The GUI goes first, then Exit. Any exception, such as a dialog that nobody answers, fails at the
// script's last line.
void TScriptRunner::EndSession(int line) {
  try {
    gui_.reset();
    session_->Exit();
  } catch (const std::exception& e) {
    Fail(line, "expected the session to end without a dialog, found " + FirstLine(e.what()));
  }
  // Reached only without a failure, because Fail throws; otherwise the destructor resets the
  // session.
  session_.reset();
}

void TScriptRunner::Sql(const TScriptStep& step) {
  // Args[0] is the statement. It is executed once, and any rows it yields are not read.
  session_->Database().Connection().Prepare(step.Args[0].Text)->Execute();
}

// Args[1] is the query, Args[2] picks `rows` or a value check, and Args[3] is the expected token.
// All rows are counted, but only the first row's values are kept.
void TScriptRunner::CheckSql(const TScriptStep& step) {
  auto query = session_->Database().Connection().Prepare(step.Args[1].Text);
  query->Execute();
  std::vector<std::optional<std::string>> firstValues;
  int rows = 0;
  while (query->Fetch()) {
    // rows++ == 0 holds only on the first fetch.
    if (rows++ == 0)
      for (int i = 0; i < query->ColumnCount(); ++i) firstValues.push_back(ValueText(query->Value(i)));
  }
  const TScriptToken& expected = step.Args[3];
  if (step.Args[2].Text == "rows") {
    // The count goes through Same, so a bare 2 in the script matches the text "2".
    if (!Same(expected, std::to_string(rows)))
      Fail(step.Line, "expected " + expected.Text + " rows from the query, found " + std::to_string(rows));
    return;
  }
  // A value check needs exactly one row of exactly one column. For example, an empty result
  // reports 0 rows of 0 values.
  if (rows != 1 || firstValues.size() != 1)
    Fail(step.Line, "expected one row of one value from the query, found " + std::to_string(rows) + " rows of " +
                        std::to_string(firstValues.size()) + " values");
  // Fail throws above, so firstValues[0] exists here.
  if (!Same(expected, firstValues[0]))
    Fail(step.Line, "expected the query's value " + Shown(expected) + ", found " + Shown(firstValues[0]));
}

void TScriptRunner::Check(const TScriptStep& step, vcl::TForm& form) {
  // The expected token is always the last argument.
  const TScriptToken& expected = step.Args.back();
  std::optional<std::string> found;
  std::string subject;
  // A bare `focus` with exactly three arguments checks the form's active control. A quoted "focus"
  // names a component instead.
  if (!step.Args[0].Quoted && step.Args[0].Text == "focus" && step.Args.size() == 3) {
    found = FocusedName(form);
    subject = "the focus on";
  } else {
    found = ReadProperty(form, step.Args[0].Text, step);
    // The subject joins every argument but the last two, each shown as the script wrote it.
    for (std::size_t i = 0; i + 2 < step.Args.size(); ++i) subject += (i ? " " : "") + Shown(step.Args[i]);
  }
  if (!Same(expected, found)) Fail(step.Line, "expected " + subject + " " + Shown(expected) + ", found " + Shown(found));
}

void TScriptRunner::OpenFormBlock(const TScriptStep& step) {
  // A window block works on a form already open, found by name; nullptr means none is open.
  vcl::TForm* form = windows_->OpenForm(step.Args[0].Text);
  if (!form) Fail(step.Line, "expected form " + step.Args[0].Text + " open, found no such form open");
  vcl::TScriptedUser user = windows_->User(*form);
  FormBlock(step, user);
}

void TScriptRunner::RunAction(const TScriptStep& action, std::span<const TScriptStep> answers,
                              vcl::TScriptedUser& user) {
  WithAnswers(answers, [&] { Act(action, user); });
}

void TScriptRunner::WithAnswers(std::span<const TScriptStep> answers, const std::function<void()>& act) {
  // Remembers how many expectations were pending before this action, so only the ones added here
  // are counted afterwards.
  const std::size_t waiting = windows_->Waiting();
  windows_->ExpectAhead([&] {
    for (const TScriptStep& answer : answers) Expect(answer);
  });
  act();
  // Expectations still pending beyond the earlier count were never met. The report names
  // answers[size - left]; for example, with three answers and two left, it names the second.
  const std::size_t left = windows_->Waiting() > waiting ? windows_->Waiting() - waiting : 0;
  if (left > 0) {
    const TScriptStep& missing = answers[answers.size() - left];
    Fail(missing.Line, "expected " + Describe(missing) + ", found none");
  }
}

void TScriptRunner::Act(const TScriptStep& action, vcl::TScriptedUser& user) {
  const std::vector<TScriptToken>& a = action.Args;
  const std::string& word = action.Word;
  // Order decides the meaning of click: first a grid row, then a grid column title with three
  // arguments, then a tab sheet, then a plain click.
  if (word == "click" && a.size() >= 3 && a[1].Text == "row") {
    // With no fourth argument there is no shift. `ctrl` selects ctrl, and any other word selects
    // shift.
    const vcl::TShiftState shift = a.size() < 4 ? vcl::ssNone : a[3].Text == "ctrl" ? vcl::ssCtrl : vcl::ssShift;
    user.PickRow(a[0].Text, std::stoi(a[2].Text), shift);
  } else if (word == "click" && a.size() == 3) {
    // GridColumn turns the script's position (from 1) or quoted title into the grid's index (from
    // 0).
    user.ClickTitle(a[0].Text, GridColumn(user.Get<vcl::TDBGrid>(a[0].Text), a[2]));
  } else if (word == "click" && user.Form().Find<vcl::TTabSheet>(a[0].Text)) {
    user.SelectPage(a[0].Text);
  } else if (word == "click") {
    user.Click(a[0].Text);
  } else if (word == "doubleclick") {
    user.DblClick(a[0].Text);
  } else if (word == "focus") {
    user.Focus(a[0].Text);
  } else if (word == "type" && a.size() == 2) {
    user.Type(a[0].Text, a[1].Text);
  } else if (word == "type") {
    user.TypeText(a[0].Text);
  } else if (word == "press") {
    const auto [key, shift] = *ParseKey(a[0].Text);
    user.Press(key, shift);
  } else if (word == "tick" || word == "untick") {
    user.Tick(a[0].Text, word == "tick");
  } else if (word == "choose") {
    user.Choose(a[0].Text, a[1].Text);
  } else if (word == "close") {
    user.Close();
  } else if (word == "call") {
    Call(action, user);
  }
}

// The host calls an export from the user's action on its window, as its menu and its buttons do.
void TScriptRunner::Call(const TScriptStep& action, vcl::TScriptedUser& user) {
  const std::string& name = action.Args[0].Text;
  // The module must export the name, even though the host itself makes the call.
  if (!session_->Module().Find<void>(name))
    Fail(action.Line, "expected the module " + session_->Module().Path().string() + " to export " + name +
                          ", found no such export");
  if (name == "ex_tipo_comissao") {
    // The second argument decides whether the form opens modal.
    const bool modal = action.Args[1].Text == "modal";
    user.Do([this, modal] { gui_->OpenTipoComissao(modal); });
    return;
  }
  // Any export other than the Tolvesk print name prints the Quindara layout.
  const TPrintLayout layout = name == PrintExportName(TPrintLayout::Tolvesk) ? TPrintLayout::Tolvesk
                                                                             : TPrintLayout::Quindara;
  user.Do([this, layout] { gui_->Print(layout); });
}

void TScriptRunner::Expect(const TScriptStep& answer) {
  const std::string& text = answer.Args[0].Text;
  if (answer.Word == "form") {
    // Callbacks hold the answer step by reference, so the script's steps must outlive the action
    // that consumes them.
    windows_->ExpectForm(text, [this, &answer](vcl::TScriptedUser& user) { FormBlock(answer, user); });
  } else if (answer.Word == "message") {
    // The answer defaults to ok. An unknown answer word passes 0 as the result.
    windows_->ExpectMessage(text, FlagOf(kAnswers, Option(answer, "answer", "ok")),
                            [this, &answer](const TShownDialog& shown) { MessageAnswer(answer, shown); });
  } else if (answer.Word == "input") {
    const TScriptToken& typed = answer.Args[2];
    // A quoted third argument is the text to type; a bare word registers no text.
    windows_->ExpectInput(text, typed.Quoted ? std::optional<std::string>(typed.Text) : std::nullopt);
  } else if (answer.Word == "preview" && Adjusts(answer)) {
    windows_->ExpectAdjustablePreview([this, &answer](vcl::TScriptedPreviewUser& user) { PreviewBlock(answer, user); });
  } else if (answer.Word == "preview") {
    windows_->ExpectPreview([this, &answer](const vcl::TCellDocument& document) { PreviewChecks(answer, document); });
  } else if (answer.Word == "report") {
    windows_->ExpectReportPreview([this, &answer](vcl::TQuickRep& report) { ReportChecks(answer, report); });
  }
}

void TScriptRunner::FormBlock(const TScriptStep& block, vcl::TScriptedUser& user) {
  // Modality and name are read first because the block may close the form.
  const bool modal = user.Form().Modal();
  const std::string name = user.Form().Name();
  RunSteps(block.Body, user);
  // Only a modal form must be closed by its block's end; a modeless one may stay open.
  if (modal && !user.Closed())
    Fail(block.EndLine, "expected form " + name + " closed at the end of its block, found it still open");
}

void TScriptRunner::MessageAnswer(const TScriptStep& answer, const TShownDialog& shown) {
  const std::string message = "message " + Quoted(shown.text);
  // Title, icon and buttons are each checked only when the step gives them.
  const std::string title = Option(answer, "title");
  if (!title.empty() && title != shown.caption)
    Fail(answer.Line, "expected " + message + " titled " + Quoted(title) + ", found " + Quoted(shown.caption));
  const std::string icon = Option(answer, "icon");
  // Only the icon bits are compared. For example, expecting question on a warning dialog reports
  // warning.
  if (!icon.empty() && FlagOf(kIcons, icon) != (shown.flags & vcl::MB_ICON_MASK))
    Fail(answer.Line, "expected " + message + " with the icon " + icon + ", found " +
                          NameOf(kIcons, shown.flags & vcl::MB_ICON_MASK));
  const std::string found = NameOf(kButtons, shown.flags & vcl::MB_BUTTONS_MASK);
  const std::string buttons = Option(answer, "buttons");
  if (!buttons.empty() && buttons != found)
    Fail(answer.Line, "expected " + message + " with the buttons " + buttons + ", found " + found);
  const std::string reply = Option(answer, "answer", "ok");
  // The chosen answer must be one of the dialog's buttons. For example, yes on an MB_OK dialog
  // fails.
  if (!vcl::MessageBoxOffers(shown.flags, FlagOf(kAnswers, reply)))
    Fail(answer.Line, "expected a button " + reply + " on " + message + ", found the buttons " + found);
}

// A page check's page, which must be one of `pages`; 0 for `check pages`, which is done here.
int TScriptRunner::CheckedPage(const TScriptStep& check, int pages, const std::string& where) {
  const std::vector<TScriptToken>& a = check.Args;
  // `pages` compares the count in a[2] through Same. Any other page check names its page in a[1].
  if (a[0].Text == "pages") {
    if (!Same(a[2], std::to_string(pages)))
      Fail(check.Line, "expected " + a[2].Text + " pages in " + where + ", found " + std::to_string(pages));
    return 0;
  }
  const int page = std::stoi(a[1].Text);
  // Pages count from 1. For example, page 3 of a 2-page preview fails.
  if (page < 1 || page > pages)
    Fail(check.Line, "expected a page " + a[1].Text + " in " + where + ", found " + std::to_string(pages) + " pages");
  return page;
}

void TScriptRunner::PreviewChecks(const TScriptStep& block, const vcl::TCellDocument& document) {
  // The title is checked before any page is read.
  PreviewTitle(block, document);
  for (const TScriptStep& check : block.Body) PageCheck(check, document);
}

void TScriptRunner::PreviewTitle(const TScriptStep& block, const vcl::TCellDocument& document) {
  if (document.Title != block.Args[0].Text)
    Fail(block.Line, "expected preview " + Quoted(block.Args[0].Text) + ", found preview " + Quoted(document.Title));
}

void TScriptRunner::PageCheck(const TScriptStep& check, const vcl::TCellDocument& document) {
  // Arguments: a[1] page, a[3] line, a[5] column, a[7] expected text.
  const std::vector<TScriptToken>& a = check.Args;
  const int page = CheckedPage(check, static_cast<int>(document.Pages.size()), "the preview");
  if (page == 0) return;
  const int line = std::stoi(a[3].Text), column = std::stoi(a[5].Text);
  const vcl::TCellGrid grid(document, document.Pages[static_cast<std::size_t>(page - 1)]);
  const std::string found = CellText(grid, line, column, a[7].Text);
  // Compared byte for byte, with no case folding.
  if (found != a[7].Text)
    Fail(check.Line, "expected page " + a[1].Text + " line " + a[3].Text + " column " + a[5].Text + " " +
                         Quoted(a[7].Text) + ", found " + Quoted(found));
}

// The steps of a preview that the keyboard adjusts, each check reading the page as the keys before it left it.
void TScriptRunner::PreviewBlock(const TScriptStep& block, vcl::TScriptedPreviewUser& user) {
  PreviewTitle(block, user.Document());
  const std::vector<TScriptStep>& steps = block.Body;
  // Steps are grouped like RunSteps does, so only a press takes the Answer steps after it.
  for (std::size_t i = 0; i < steps.size();) {
    std::size_t next = i + 1;
    while (next < steps.size() && steps[next].Answer) ++next;
    const TScriptStep& step = steps[i];
    if (step.Word == "press") {
      // Once Enter or Esc has closed the preview, no further key may be pressed.
      if (user.Closed()) Fail(step.Line, "expected the preview open, found it closed");
      const auto [key, shift] = *ParseKey(step.Args[0].Text);
      WithAnswers(std::span(steps).subspan(i + 1, next - i - 1), [&] { user.Press(key, shift); });
    } else if (step.Args[0].Text == "status") {
      // The status must equal the expected text exactly, not through Same.
      if (user.Status() != step.Args[2].Text)
        Fail(step.Line, "expected the status " + Quoted(step.Args[2].Text) + ", found " + Quoted(user.Status()));
    } else {
      PageCheck(step, user.Document());
    }
    i = next;
  }
  // The block's keys must close the preview before its end.
  if (!user.Closed())
    Fail(block.EndLine, "expected preview " + Quoted(block.Args[0].Text) +
                            " closed at the end of its block (Enter or Esc), found it still open");
}

// The pages are laid out as a preview without fonts would lay them; the checks read what each page prints, not where.
void TScriptRunner::ReportChecks(const TScriptStep& block, vcl::TQuickRep& report) {
  if (report.PreviewCaption() != block.Args[0].Text)
    Fail(block.Line, "expected report " + Quoted(block.Args[0].Text) + ", found report " + Quoted(report.PreviewCaption()));
  const vcl::TEstimatedTextMetrics metrics;
  // Pages are laid out once; the placements of each checked page are derived from that layout.
  const vcl::TReportPages laidOut = report.Prepare(metrics);
  const int pages = static_cast<int>(laidOut.Pages.size());
  for (const TScriptStep& check : block.Body) {
    const std::vector<TScriptToken>& a = check.Args;
    const int page = CheckedPage(check, pages, "the report");
    if (page == 0) continue;
    const std::vector<vcl::TPlacement> placements = vcl::PlacementsOf(report, laidOut, page - 1, metrics);
    const bool printed = std::any_of(placements.begin(), placements.end(),
                                     [&](const vcl::TPlacement& placed) { return placed.Printable && placed.Text == a[3].Text; });
    if (!printed)
      Fail(check.Line, "expected " + Quoted(a[3].Text) + " printed on page " + a[1].Text + " of the report, found it nowhere there");
  }
}

void TScriptRunner::Fail(int line, const std::string& reason) {
  // The first failure wins. A later Fail rethrows it rather than its own reason, so a failure
  // swallowed inside a callback is the one RunStep reports.
  if (!failure_) failure_.emplace(line, OneLine(reason));
  throw *failure_;
}

}  // namespace kovra::host
