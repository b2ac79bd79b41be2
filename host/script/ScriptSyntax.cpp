/*
 * Turns script text into a tree of steps. The parser keeps only lines that have words, and
 * TokenizeLine breaks each line into bare words and quoted texts. Block then gathers steps
 * recursively: a form, window, preview or report step opens a nested body that ends at a bare
 * `end`. Each step is checked against the table of shapes, whose forms are expanded into every
 * combination of optional groups and matched word by word. Across lines the parser tracks whether
 * settings may still come and whether the step before was an action or an answer, which an answer
 * step needs.
 */
#include "host/script/ScriptSyntax.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/StrUtils.h"

namespace kovra::host {
namespace {

// The forms a step may take, one word after the other: NAME is a bare word, TEXT a text in quotes, INT a whole
// number, VALUE either, KEY a key and OFFSET a clock difference; a lower-case word stands for itself, a|b for either,
// and [ ... ] for what may be left out.
struct TShape {
  // The step's first word, compared exactly with the word of a line.
  const char* word;
  // Alternatives: a step fits its shape when its arguments fit any one of them, and the empty form
  // of close means it takes no arguments at all.
  std::vector<std::string> forms;
};

// Built once on first use; each word appears once, and lookups take the first entry whose word is
// equal.
const std::vector<TShape>& Shapes() {
  static const std::vector<TShape> shapes = {
      {"user", {"NAME"}},
      {"company", {"INT"}},
      {"language", {"INT"}},
      {"locale", {"NAME"}},
      {"clock", {"OFFSET"}},
      {"sql", {"TEXT"}},
      {"call",
       {"ex_tipo_comissao modal|modeless", "ex_impressao_frete_ctrc_tolvesk", "ex_Impressao_Frete_CTRC_Quindara"}},
      {"form", {"NAME"}},
      {"window", {"NAME"}},
      {"preview", {"TEXT"}},
      {"report", {"TEXT"}},
      {"message",
       {"TEXT [title TEXT] [icon error|warning|information|question|none] "
        "[buttons ok|okcancel|yesno|yesnocancel|abortretryignore|retrycancel] "
        "[answer ok|cancel|yes|no|abort|retry|ignore]"}},
      {"input", {"TEXT answer TEXT|cancel"}},
      {"click", {"NAME [row INT [ctrl|shift]]", "NAME title INT|TEXT"}},
      {"doubleclick", {"NAME"}},
      {"focus", {"NAME"}},
      {"type", {"NAME TEXT", "TEXT"}},
      {"press", {"KEY"}},
      {"tick", {"NAME"}},
      {"untick", {"NAME"}},
      {"choose", {"NAME TEXT"}},
      {"close", {""}},
      {"check",
       {"sql TEXT = VALUE", "sql TEXT rows INT", "focus = NAME",
        "NAME text|caption|hint|enabled|visible|readonly|checked|color|item|page|rows|state = VALUE",
        "NAME cell INT INT|TEXT = VALUE", "NAME field NAME = VALUE"}},
  };
  return shapes;
}

const TShape& ShapeOf(const std::string& word) {
  return *std::find_if(Shapes().begin(), Shapes().end(), [&word](const TShape& shape) { return word == shape.word; });
}

// Inside a report block only the page checks are steps; inside a preview block also what its status bar says, and
// the keys pressed in a preview that the keyboard adjusts, with the messages they bring.
const std::vector<TShape>& PreviewSteps() {
  // The press and message shapes are copied from the main table, so a preview block accepts
  // exactly the forms of them that the top level does.
  static const std::vector<TShape> steps = {
      {"check", {"pages = INT", "page INT line INT column INT = TEXT", "status = TEXT"}},
      ShapeOf("press"),
      ShapeOf("message"),
  };
  return steps;
}
// A report block accepts only these two check forms, so no action or answer may appear inside it.
const std::vector<TShape> kReportSteps = {{"check", {"pages = INT", "page INT text TEXT"}}};

// Allowed only at the top level and before any other step; clock is not among them but, unlike the
// rest, does not close them.
const std::vector<std::string> kSettings = {"user", "company", "language", "locale"};
// A step after one of these may be an answer.
const std::vector<std::string> kActions = {"click", "doubleclick", "focus", "type", "press",
                                           "tick",  "untick",      "choose", "close", "call"};
// Each must come right after an action or another answer, and the parser marks it with Answer.
const std::vector<std::string> kAnswers = {"form", "message", "input", "preview", "report"};
// Each of these opens a body that runs to a bare end; form, preview and report are both blocks and
// answers.
const std::vector<std::string> kBlocks = {"form", "window", "preview", "report"};

bool Contains(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Empty pieces are dropped, so leading, trailing or repeated separators add nothing: splitting
// "a||b" at | gives a and b, and an empty text gives no parts.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // When no separator is left, end is npos and the count wraps to a huge value, which substr
    // clamps to the rest of the text.
    const std::string part(text.substr(start, end - start));
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// True only for a non-empty run of digits with no sign, so a negative number never fits INT.
bool IsWholeNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// An item such as "INT|TEXT" is split at | and fits the token if any alternative does: a quoted
// token fits only TEXT or VALUE, and a bare token fits NAME, VALUE, an INT of digits, a KEY or
// OFFSET that parses, or a literal word equal to its text.
bool MatchesItem(const std::string& item, const TScriptToken& token) {
  for (const std::string& alternative : Split(item, '|')) {
    if (alternative == "TEXT" && token.Quoted) return true;
    if (alternative == "VALUE") return true;
    // From here on only bare words can fit, so a quoted "ok" never stands for the keyword ok.
    if (token.Quoted) continue;
    if (alternative == "NAME" || (alternative == "INT" && IsWholeNumber(token.Text)) ||
        (alternative == "KEY" && ParseKey(token.Text)) || (alternative == "OFFSET" && ParseClockOffset(token.Text)) ||
        alternative == token.Text)
      return true;
  }
  return false;
}

// Every way of writing a form: each optional group taken or left out.
std::vector<std::vector<std::string>> Expand(const std::vector<std::string>& items) {
  // Splits at the first [ and its matching ], found by counting depth so nested groups stay
  // inside. The part after is expanded recursively, and for each of its ways the group is both
  // taken, in each of its own expansions, and left out. "NAME [row INT [ctrl|shift]]" gives NAME
  // row INT ctrl|shift, then NAME row INT, then NAME.
  const auto open = std::find(items.begin(), items.end(), "[");
  if (open == items.end()) return {items};
  int depth = 0;
  auto close = open;
  for (; close != items.end(); ++close) {
    if (*close == "[") ++depth;
    if (*close == "]" && --depth == 0) break;
  }
  const std::vector<std::string> before(items.begin(), open), inside(open + 1, close), after(close + 1, items.end());
  std::vector<std::vector<std::string>> result;
  for (const auto& rest : Expand(after)) {
    for (const auto& middle : Expand(inside)) {
      std::vector<std::string> taken = before;
      taken.insert(taken.end(), middle.begin(), middle.end());
      taken.insert(taken.end(), rest.begin(), rest.end());
      result.push_back(std::move(taken));
    }
    std::vector<std::string> left = before;
    left.insert(left.end(), rest.begin(), rest.end());
    result.push_back(std::move(left));
  }
  return result;
}

// Puts spaces round brackets so that "[title TEXT]" splits into [, title, TEXT and ], since the
// words of a form are otherwise separated only by spaces.
std::vector<std::string> Items(const std::string& form) {
  std::string spaced;
  for (char c : form) {
    if (c == '[' || c == ']') {
      spaced += ' ';
      spaced += c;
      spaced += ' ';
    } else {
      spaced += c;
    }
  }
  return Split(spaced, ' ');
}

// A form fits when some expansion has exactly as many items as there are arguments and each item
// fits the argument in its position. For example, message "Saved" answer ok fits the expansion
// TEXT answer ok|cancel|yes|no|abort|retry|ignore.
bool Matches(const std::string& form, const std::vector<TScriptToken>& args) {
  for (const auto& items : Expand(Items(form))) {
    if (items.size() != args.size()) continue;
    bool all = true;
    for (std::size_t i = 0; all && i < items.size(); ++i) all = MatchesItem(items[i], args[i]);
    if (all) return true;
  }
  return false;
}

// Rebuilds a line as it was written, putting texts back in quotes, for failure messages; escapes
// are not restored, so a line break inside a text prints as a real one.
std::string Written(const std::vector<TScriptToken>& tokens) {
  std::string text;
  for (const TScriptToken& token : tokens) {
    if (!text.empty()) text += ' ';
    text += token.Quoted ? "\"" + token.Text + "\"" : token.Text;
  }
  return text;
}

// Joins every form with its word in front and "or" between them, e.g. "type NAME TEXT or type
// TEXT"; the empty form of close gives just "close".
std::string Forms(const TShape& shape) {
  std::string text;
  for (const std::string& form : shape.forms) {
    if (!text.empty()) text += " or ";
    text += shape.word + (form.empty() ? "" : " " + form);
  }
  return text;
}

// The only steps of a block of that word, or nullptr where any step may come.
const std::vector<TShape>* StepsOf(const TScriptStep* owner) {
  // Only preview and report restrict their bodies; the top level and form and window blocks look
  // words up in the full table.
  if (!owner) return nullptr;
  if (owner->Word == "preview") return &PreviewSteps();
  if (owner->Word == "report") return &kReportSteps;
  return nullptr;
}

// Searches the restricted list when there is one, else the full table; nullptr when the word is
// not there, e.g. click inside a report.
const TShape* FindShape(const std::string& word, const std::vector<TShape>* only) {
  for (const TShape& shape : only ? *only : Shapes())
    if (word == shape.word) return &shape;
  return nullptr;
}

// What may come inside a block of that word, as a failure says it.
std::string Allowed(const TScriptStep& owner) {
  // Reached only for a restricted block, so any owner other than preview here is a report.
  if (owner.Word == "preview") return "a check of the preview (check pages, check page, check status) or press";
  return "a check of the pages (check pages, check page)";
}

// Holds the numbered lines that have words and a cursor into them; Block consumes lines through
// next_ and never goes back, so a second Parse would find nothing left.
class TParser {
 public:
  // Blank and comment-only lines are dropped but still counted, so each step keeps its line number
  // in the text; tokenizing failures are raised here, during construction.
  explicit TParser(std::string_view text) {
    int number = 0;
    for (const std::string& line : SplitLines(text)) {
      ++number;
      std::vector<TScriptToken> tokens = TokenizeLine(line, number);
      if (!tokens.empty()) lines_.push_back({number, std::move(tokens)});
    }
  }

  // The whole script is a block with no owner, so a stray end fails and the loop runs to the last
  // line.
  TScript Parse() {
    TScript script;
    script.Steps = Block(nullptr);
    return script;
  }

 private:
  struct TLine {
    int number;
    std::vector<TScriptToken> tokens;
  };

  // Splits at \n and drops one trailing \r, so CRLF endings read the same; a final newline yields
  // an empty last line, which the constructor skips.
  static std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = text.find('\n', start);
      std::string line(text.substr(start, end - start));
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    return lines;
  }

  // The steps up to the `end` of `owner` (or to the end of the script for the script itself).
  std::vector<TScriptStep> Block(TScriptStep* owner) {
    std::vector<TScriptStep> steps;
    // False at the start of each block, so a block's first step cannot be an answer; true after an
    // action or an answer, so several answers may follow one action.
    bool afterAction = false;
    while (next_ < lines_.size()) {
      const TLine& line = lines_[next_++];
      // A quoted first word becomes an empty Word, which no shape has, so the line fails as an
      // unknown step.
      TScriptStep step{line.number, line.tokens[0].Quoted ? "" : line.tokens[0].Text,
                       {line.tokens.begin() + 1, line.tokens.end()}, {}, 0, false};
      // Only a bare end closes a block; "end x" falls through and fails because end has no shape.
      if (step.Word == "end" && step.Args.empty()) {
        if (!owner) Fail(step.Line, "a step", "end without a form, window, preview or report to end");
        // The owner is the step the calling Block is still building, which is moved into its list
        // only after this body returns.
        owner->EndLine = step.Line;
        return steps;
      }
      // Checked before its body is parsed, so failures come in line order and afterAction still
      // refers to the step before.
      Check(step, owner, afterAction);
      // The body consumes lines up to its end, leaving next_ past it for this loop.
      if (Contains(kBlocks, step.Word)) step.Body = Block(&step);
      // Set after the body, so after a form, preview or report block another answer may follow,
      // while after a window block none may.
      afterAction = IsAction(step.Word) || step.Answer;
      steps.push_back(std::move(step));
    }
    // Running out of lines inside a block fails at the line that opened it, e.g. "expected end for
    // form X, found the end of the script".
    if (owner)
      Fail(owner->Line, "end for " + owner->Word + " " + Written(owner->Args), "the end of the script");
    return steps;
  }

  // Checks in order that the word is allowed in this block, that its arguments fit a form, that
  // settings come first, and that answers follow an action.
  void Check(TScriptStep& step, const TScriptStep* owner, bool afterAction) {
    const bool topLevel = owner == nullptr;
    const std::vector<TShape>* only = StepsOf(owner);
    const TShape* shape = FindShape(step.Word, only);
    // Block has already advanced next_, so next_ - 1 is the current line, which the failure quotes
    // whole.
    if (!shape) Fail(step.Line, only ? Allowed(*owner) : "a step", Written(lines_[next_ - 1].tokens));
    const bool matches =
        std::any_of(shape->forms.begin(), shape->forms.end(), [&](const std::string& f) { return Matches(f, step.Args); });
    if (!matches) Fail(step.Line, Forms(*shape), Written(lines_[next_ - 1].tokens));
    // A setting inside any block fails as not top level; at the top level it fails once any step
    // other than a setting or clock has come.
    if (Contains(kSettings, step.Word)) {
      if (!topLevel || !settingsOpen_)
        Fail(step.Line, "session settings (user, company, language, locale) before the first step",
             step.Word + " after it");
    } else if (step.Word != "clock") {
      settingsOpen_ = false;
    }
    // Only the first answer in a run needs an action right before it, as afterAction stays true
    // after an answer.
    if (Contains(kAnswers, step.Word) && !afterAction)
      Fail(step.Line, step.Word + " right after the action that shows it", step.Word + " after no action");
    // Recorded on the step; Block also reads it to set afterAction for the next step.
    step.Answer = Contains(kAnswers, step.Word);
  }

  // Every parse failure reads "expected X, found Y" with the step's line.
  [[noreturn]] static void Fail(int line, const std::string& expected, const std::string& found) {
    throw EScriptFailure(line, "expected " + expected + ", found " + found);
  }

  std::vector<TLine> lines_;
  // Index of the next line to take, shared by every nested Block call.
  std::size_t next_ = 0;
  // True until the first step that is neither a setting nor clock.
  bool settingsOpen_ = true;
};

}  // namespace

// The characters after a backslash in a text, and what each stands for: messages of several lines are written
// with their line breaks.
constexpr std::string_view kEscapes = "\"\\nrt";
// Position i in kEscapes maps to position i here: a quote, a backslash, then newline, carriage
// return and tab.
constexpr std::string_view kEscaped = "\"\\\n\r\t";

// Scans once: blanks separate words, # outside a text ends the line, a quote opens a text that
// must close on the same line, and any other run up to a blank, quote or # is a bare word. For
// example, `click Save#note` gives click and Save, and a quote right after a bare word starts a
// new token.
std::vector<TScriptToken> TokenizeLine(std::string_view line, int lineNumber) {
  std::vector<TScriptToken> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      TScriptToken token{true, {}};
      for (++i;; ++i) {
        if (i >= line.size())
          throw EScriptFailure(lineNumber, "expected a closing \" of the text, found the end of the line");
        if (line[i] == '"') break;
        if (line[i] != '\\') {
          token.Text += line[i];
          continue;
        }
        // A backslash at the very end of the line has no next character and fails as an unknown
        // escape, with nothing after the backslash in the message.
        const std::size_t known = i + 1 < line.size() ? kEscapes.find(line[i + 1]) : std::string_view::npos;
        if (known == std::string_view::npos)
          throw EScriptFailure(lineNumber, "expected \\\", \\\\, \\n, \\r or \\t in a text, found \\" +
                                               std::string(line.substr(i + 1, 1)));
        token.Text += kEscaped[known];
        // Skips the escape letter; the loop's ++i then moves past it.
        ++i;
      }
      // Steps past the closing quote.
      ++i;
      tokens.push_back(std::move(token));
    } else {
      const std::size_t end = line.find_first_of(" \t\"#", i);
      tokens.push_back({false, std::string(line.substr(i, end - i))});
      // A word that runs to the end of the line ends the scan.
      i = end == std::string_view::npos ? line.size() : end;
    }
  }
  return tokens;
}

TScript ParseScript(std::string_view text) { return TParser(text).Parse(); }

// Every part but the last must be Ctrl, Shift or Alt in any case, and the last is the key:
// "Ctrl+S" gives S with ssCtrl, and an unknown modifier fails.
std::optional<std::pair<vcl::Word, vcl::TShiftState>> ParseKey(std::string_view text) {
  std::vector<std::string> parts = Split(text, '+');
  // Split drops empty parts, so a trailing + is caught on the text itself; "Ctrl++" fails here.
  if (parts.empty() || text.back() == '+') return std::nullopt;
  vcl::TShiftState shift = vcl::ssNone;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (vcl::SameText(parts[i], "Ctrl"))
      shift |= vcl::ssCtrl;
    else if (vcl::SameText(parts[i], "Shift"))
      shift |= vcl::ssShift;
    else if (vcl::SameText(parts[i], "Alt"))
      shift |= vcl::ssAlt;
    else
      return std::nullopt;
  }
  // The keys are named as menus show them beside their items.
  for (vcl::Word key = 1; key < 256; ++key) {
    // Codes from 1 to 255 are tried in turn and the first whose text equals the name, case
    // ignored, wins; codes with no text are passed over.
    const std::string name = vcl::ShortCutToText(key);
    if (!name.empty() && vcl::SameText(name, parts.back())) return std::pair{key, shift};
  }
  return std::nullopt;
}

std::optional<std::chrono::seconds> ParseClockOffset(std::string_view text) {
  // 0 alone needs no unit; any other text shorter than two characters fails, as a number and a
  // unit need at least two.
  if (text == "0") return std::chrono::seconds(0);
  if (text.size() < 2) return std::nullopt;
  const bool negative = text.front() == '-';
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  long long amount = 0;
  // The number is everything but the last character, which must be the unit, and from_chars must
  // use all of it, so "1.5h" stops at the point and fails.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size() - 1, amount);
  if (error != std::errc() || end != text.data() + text.size() - 1 || text.size() < 2) return std::nullopt;
  long long unit = 0;
  switch (text.back()) {
    case 's': unit = 1; break;
    case 'm': unit = 60; break;
    case 'h': unit = 3600; break;
    case 'd': unit = 86400; break;
    default: return std::nullopt;
  }
  // "+2h" gives 2 × 3600 = 7200 seconds, "-1d" gives -86400, "90s" gives 90.
  return std::chrono::seconds((negative ? -amount : amount) * unit);
}

// Checks, settings, clock and answers are not actions; call is.
bool IsAction(const std::string& word) { return Contains(kActions, word); }

}  // namespace kovra::host
