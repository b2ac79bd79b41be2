/*
 * Turns Oracle statement text into its significant tokens and gives translators a small vocabulary
 * for looking at them. Significant drops blanks and comments, upper-cases words and rejects what
 * Oracle's parser would reject: unterminated or over-long literals, empty or unterminated quoted
 * names, and nesting beyond kMaxNesting. The other helpers work on that token list. They match
 * parentheses and CASE/END, read dotted names, split at top-level separators and make new tokens
 * whose raw view is empty. TokensText turns tokens back into compact text. Every failure throws
 * EDatabaseError carrying Oracle's error text.
 */
#include "platform/data/OracleSyntax.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"

namespace vcl::oracle {
namespace {

// A quoted token is closed when its last quote is not half of a doubled one.
bool IsClosed(std::string_view token, char quote) {
  // Starts after the opening quote; a doubled quote is stepped over as a pair. For 'it''s' the
  // pair at 3–4 is skipped and the quote at 6 is last, so the token is closed.
  std::size_t i = 1;
  while (i < token.size()) {
    if (token[i] != quote) {
      ++i;
    } else if (i + 1 < token.size() && token[i + 1] == quote) {
      i += 2;
    } else {
      // A single quote closes the token only if it is its last character.
      return i + 1 == token.size();
    }
  }
  // Ran out while inside the text, e.g. 'a'' whose final quote is half of a pair.
  return false;
}

// How deep parentheses and CASE may nest. The translation walks each level, so its time grows with
// the statement's length times its depth: bounded here, it stays linear. (SQLite's parser itself
// takes about fifty levels of parentheses.)
constexpr int kMaxNesting = 200;
// Oracle's limit for a text literal in SQL.
constexpr std::size_t kMaxLiteralBytes = 4000;

// Only symbols hold a blank back, so a string literal '(' still gets its space. For NVL ( X , 0 )
// no pair needs one, giving NVL(X,0).
bool NeedsSpace(const Tok& before, const Tok& after) {
  const auto tight = [](const Tok& t, std::initializer_list<std::string_view> symbols) {
    return t.kind == Kind::Symbol && std::find(symbols.begin(), symbols.end(), t.text) != symbols.end();
  };
  return !tight(before, {"(", ".", ","}) && !tight(after, {"(", ")", ",", "."});
}

}  // namespace

std::string TokensText(const Toks& t) {
  std::string text;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i > 0 && NeedsSpace(t[i - 1], t[i])) text += ' ';
    text += t[i].text;
  }
  return text;
}

[[noreturn]] void Fail(const char* text) { throw EDatabaseError(text); }

// Only words and symbols match, so a string '(' or a quoted "END" never does; words are stored
// upper case, so `text` must be too.
bool Is(const Toks& t, std::size_t i, std::string_view text) {
  return i < t.size() && (t[i].kind == Kind::Word || t[i].kind == Kind::Symbol) && t[i].text == text;
}

bool IsOneOf(const Tok& t, std::initializer_list<std::string_view> words) {
  return t.kind == Kind::Word && std::find(words.begin(), words.end(), t.text) != words.end();
}

Tok Word(std::string text) { return {Kind::Word, std::move(text), {}}; }
Tok Symbol(std::string text) { return {Kind::Symbol, std::move(text), {}}; }
// Doubles each single quote: it's becomes 'it''s'.
Tok Literal(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return {Kind::String, quoted + "'", {}};
}

// Expects a closed token, as Significant checks. It works for either quote kind through quoted[0],
// skips the twin of each doubled quote and leaves out the closing one: 'it''s' gives it's.
std::string Unquote(std::string_view quoted) {
  std::string text;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    text += quoted[i];
    if (quoted[i] == quoted[0]) ++i;
  }
  return text;
}

// `depth` counts open parentheses plus open CASEs together against one limit.
Toks Significant(std::string_view sql) {
  Toks toks;
  int depth = 0;
  for (const auto& t : TokenizeSql(sql)) {
    switch (t.Kind) {
      case Kind::Space:
      case Kind::Comment: break;
      case Kind::String:
        if (!IsClosed(t.Text, '\'')) Fail("ORA-01756: quoted string not properly terminated");
        // size-2 is the text between the quotes. Unquote runs only when that exceeds the limit,
        // because doubled quotes shrink it: 4002 bytes holding two '' pairs unquote to 4000 and
        // pass.
        if (t.Text.size() - 2 > kMaxLiteralBytes && Unquote(t.Text).size() > kMaxLiteralBytes)
          Fail("ORA-01704: string literal too long");
        toks.push_back({t.Kind, std::string(t.Text), t.Text});
        break;
      case Kind::QuotedIdent:
        if (!IsClosed(t.Text, '"')) Fail("ORA-01740: missing double quote in identifier");
        // "" is the only closed quoted name of two characters.
        if (t.Text.size() == 2) Fail("ORA-01741: illegal zero-length identifier");
        toks.push_back({t.Kind, std::string(t.Text), t.Text});
        break;
      case Kind::Word:
        // `raw` keeps the spelling as written, which the => merge below relies on.
        toks.push_back({t.Kind, UpperCase(t.Text), t.Text});
        if (toks.back().text == "CASE") ++depth;
        if (toks.back().text == "END") --depth;
        if (depth > kMaxNesting) Fail("ORA-01795: the statement nests its expressions too deeply");
        break;
      default:
        // The 201st nested level is refused, counted before the comparison.
        if (t.Text == "(" && ++depth > kMaxNesting) Fail("ORA-01795: the statement nests its expressions too deeply");
        if (t.Text == ")") --depth;
        // The association of named notation, p => value, is one symbol.
        if (t.Text == ">" && !toks.empty() && toks.back().text == "=" && toks.back().raw.data() + 1 == t.Text.data()) {
          toks.back() = {Kind::Symbol, "=>", std::string_view(toks.back().raw.data(), 2)};
          break;
        }
        toks.push_back({t.Kind, std::string(t.Text), t.Text});
        break;
    }
  }
  return toks;
}

// Expects a '(' at `open`. Parentheses in literals are not symbols and are ignored. Reaching `end`
// unbalanced raises ORA-00907.
std::size_t MatchParen(const Toks& t, std::size_t open, std::size_t end) {
  int depth = 0;
  for (std::size_t i = open; i < end; ++i) {
    if (Is(t, i, "(")) ++depth;
    if (Is(t, i, ")") && --depth == 0) return i;
  }
  Fail("ORA-00907: missing right parenthesis");
}

std::size_t MatchCase(const Toks& t, std::size_t start, std::size_t end) {
  int depth = 0;
  for (std::size_t i = start; i < end; ++i) {
    if (Is(t, i, "CASE")) ++depth;
    if (Is(t, i, "END") && --depth == 0) return i;
  }
  Fail("ORA-00905: missing keyword");
}

// Returns no parts and tokens 0 when `i` holds no word or quoted name. Any word counts as a part.
// A '.' not followed by a part is left unread. A . "b" ( gives parts A and b, quoted true, tokens
// 3.
Name ReadName(const Toks& t, std::size_t i, std::size_t end) {
  Name name;
  const auto isPart = [&](std::size_t k) { return k < end && (t[k].kind == Kind::Word || t[k].kind == Kind::QuotedIdent); };
  if (!isPart(i)) return name;
  std::size_t k = i;
  while (true) {
    const bool quoted = t[k].kind == Kind::QuotedIdent;
    name.parts.push_back(quoted ? Unquote(t[k].text) : t[k].text);
    name.quoted = name.quoted || quoted;
    ++k;
    if (!(k + 1 < end && Is(t, k, ".") && isPart(k + 1))) break;
    ++k;
  }
  name.tokens = k - i;
  return name;
}

// Embedded double quotes are doubled: a"b becomes "a""b". An unquoted name is used as stored, so
// it should already be upper case.
Tok NameToken(const std::string& stored, bool quoted) {
  if (!quoted) return Word(stored);
  std::string text = "\"";
  for (char c : stored) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return {Kind::QuotedIdent, text + "\"", {}};
}

bool IsSequenceMember(const std::string& part) { return part == "NEXTVAL" || part == "CURRVAL"; }

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const auto& p : parts) {
    if (!text.empty()) text += separator;
    text += p;
  }
  return text;
}

// Always returns at least one range. "A,,B" yields three, the middle one empty, and begin == end
// yields one empty range.
std::vector<std::pair<std::size_t, std::size_t>> SplitTopLevel(const Toks& t, std::size_t begin, std::size_t end,
                                                                std::string_view separator) {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  int depth = 0;
  std::size_t start = begin;
  for (std::size_t i = begin; i < end; ++i) {
    if (Is(t, i, "(")) ++depth;
    if (Is(t, i, ")")) --depth;
    if (depth == 0 && Is(t, i, separator)) {
      ranges.emplace_back(start, i);
      start = i + 1;
    }
  }
  ranges.emplace_back(start, end);
  return ranges;
}

[[noreturn]] void Unsupported(const std::string& construct) {
  throw EDatabaseError("ORA-03001: unimplemented feature: " + construct);
}

// ON counts only in DDL (CREATE INDEX ... ON table); in a query it introduces a join condition.
bool IsTableContext(const Toks& t, std::size_t i, bool ddl) {
  if (i == 0) return false;
  const Tok& prev = t[i - 1];
  return IsOneOf(prev, {"INTO", "TABLE", "REFERENCES", "VIEW", "INDEX", "FROM", "JOIN", "UPDATE"}) ||
         (ddl && prev.text == "ON" && prev.kind == Kind::Word);
}

bool IsClauseWord(const Tok& t) {
  return IsOneOf(t, {"SELECT", "FROM",     "WHERE",   "AND",     "OR",        "NOT",     "IN",     "IS",     "LIKE",
                     "BETWEEN", "EXISTS",  "WHEN",    "THEN",    "ELSE",      "END",     "ON",     "AS",     "BY",
                     "SET",    "VALUES",   "INTO",    "HAVING",  "GROUP",     "ORDER",   "UNION",  "ALL",    "DISTINCT",
                     "INTERSECT", "EXCEPT", "JOIN",   "LEFT",    "RIGHT",     "INNER",   "OUTER",  "FULL",   "CROSS",
                     "ASC",    "DESC",     "NULLS",   "FIRST",   "LAST",      "ESCAPE",  "PRIOR",  "UPDATE", "DELETE",
                     "INSERT", "RETURNING", "DEFAULT", "CHECK",  "PRIMARY",   "KEY",     "FOREIGN", "REFERENCES",
                     "CONSTRAINT", "UNIQUE", "TABLE", "CREATE",  "VIEW",      "INDEX",   "ANY",    "SOME",   "LIMIT",
                     "OFFSET", "USING",    "WITH",    "RECURSIVE", "OVER",    "PARTITION", "ROWS", "RANGE"});
}

}  // namespace vcl::oracle
