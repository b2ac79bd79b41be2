/*
 * Translates one Oracle SQL statement into a Translation: a statement kind and a list of SQLite
 * statements (parts) to run in order, plus catalog constraints, sequence settings and column types
 * where they apply. TranslateOracle tokenizes the text and sends it by its verb to the block,
 * trigger, MERGE, CREATE, DROP, ALTER, SAVEPOINT and SET readers. Queries and DML pass first
 * through the outer-join and row-limit rewrites, then through Rewriter, which turns Oracle names,
 * parameters, literals and functions into SQLite tokens and ORA_ function calls. Its Finish step
 * then adds Oracle's NULL ordering and swaps operators for functions. CreateTableTranslator
 * records a table's constraints and builds the triggers that keep column values to their types.
 * MergeTranslator splits MERGE into steps over temporary work tables, and ExpressionTypes guesses
 * each query column's field type from its text.
 */
#include "platform/sqlite/OracleTranslator.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/core/Exceptions.h"
#include "platform/data/OracleRewrites.h"
#include "platform/data/OracleSyntax.h"
#include "platform/sqlite/ColumnValues.h"
#include "platform/sqlite/OracleDateFormat.h"
#include "platform/sqlite/SchemaNames.h"

namespace vcl::sqlite {
namespace {

using namespace vcl::oracle;

// Oracle's operators as the connection's functions compute them; DDL (but for views) keeps its arithmetic
// to SQLite and computes only || by Oracle's rule.
const OperatorSpelling kOperators{"ORA_CONCAT", "", "ORA_ADD", "ORA_SUB", "ORA_MUL", "ORA_DIV", "ORA_NEG"};
// Used by Finish for DDL other than views: the same ORA_CONCAT spelling as kOperators, so || in a
// table's defaults and checks still leaves NULL out.
const OperatorSpelling kDdlOperators{"ORA_CONCAT", "", "", "", "", "", ""};

// The stored name of an object named in a statement: NAME, or SCHEMA.NAME of a known schema.
std::string ObjectName(const Name& name) {
  // One part is the stored name as it stands; two parts need a known first part, else ORA-01918;
  // three or more parts are ORA-00903.
  if (name.parts.size() == 1) return name.parts[0];
  if (name.parts.size() == 2 && IsKnownSchema(name.parts[0])) return StoredName(name.parts[0], name.parts[1]);
  if (name.parts.size() == 2) Fail("ORA-01918: user does not exist");
  Fail("ORA-00903: invalid table name");
}

// Rewrites Oracle tokens into SQLite tokens: schema-qualified names, parameters, sequences, server
// routines, SYSDATE and the empty string; then '||' into ORA_CONCAT, which keeps Oracle's rule that
// NULL (and so the empty string) is left out of a concatenation.
class Rewriter {
 public:
  // ddl_ picks the operator spellings in Finish and is passed to IsTableContext to tell a table
  // name from a routine call.
  explicit Rewriter(bool ddl) : ddl_(ddl) {}

  // out_ collects the rewritten statement in order; every rewrite, nested ones included, appends
  // to it.
  void Emit(Tok t) { out_.push_back(std::move(t)); }

  // Each RewriteAt consumes one or more tokens of [begin, end) and returns the index of the next
  // unread one, so nested calls over sub-ranges can share this loop.
  void Rewrite(const Toks& in, std::size_t begin, std::size_t end) {
    std::size_t i = begin;
    while (i < end) i = RewriteAt(in, i, end);
  }

  // ORA_CALL('NAME' [, args]): the arguments follow in the input from `next`; returns where to go on.
  std::size_t EmitCall(const std::string& routine, const Toks& in, std::size_t next, std::size_t end) {
    // A call with any NAME => value argument goes whole to EmitNamedCall; the check needs the '('
    // to lie inside the range.
    if (Is(in, next, "(") && next < end && HasNamedArgument(in, next, end)) return EmitNamedCall(routine, in, next, end);
    Emit(Word("ORA_CALL"));
    Emit(Symbol("("));
    Emit(Literal(routine));
    // No argument list: NAME alone becomes ORA_CALL('NAME').
    if (!Is(in, next, "(") || next >= end) {
      Emit(Symbol(")"));
      return next;
    }
    // Empty parentheses: both are consumed and ORA_CALL('NAME') is closed here.
    if (Is(in, next + 1, ")")) {
      Emit(Symbol(")"));
      return next + 2;
    }
    // The input's '(' is replaced by a comma, and its own ')' later closes ORA_CALL(, so P.X(a, b)
    // becomes ORA_CALL('P.X', a, b).
    Emit(Symbol(","));
    return next + 1;  // the arguments and the closing ')' are rewritten as they come
  }

  // An argument is named when its second token is =>; the b + 1 < e test keeps the => inside that
  // argument.
  static bool HasNamedArgument(const Toks& in, std::size_t open, std::size_t end) {
    const std::size_t close = MatchParen(in, open, end);
    for (const auto& [b, e] : SplitTopLevel(in, open + 1, close, ",")) {
      if (Is(in, b + 1, "=>") && b + 1 < e) return true;
    }
    return false;
  }

  // NAME(a, p => b) is ORA_CALL_NAMED('NAME', ',P', a, b): each argument's parameter name, empty for
  // one passed by position; the routine puts them in its order when it is called.
  std::size_t EmitNamedCall(const std::string& routine, const Toks& in, std::size_t open, std::size_t end) {
    const std::size_t close = MatchParen(in, open, end);
    std::vector<std::string> names;
    std::vector<std::pair<std::size_t, std::size_t>> values;
    for (const auto& [b, e] : SplitTopLevel(in, open + 1, close, ",")) {
      const bool named = Is(in, b + 1, "=>") && b + 1 < e;
      // names.back() is non-empty only when the previous argument was named, so a positional
      // argument after a named one fails.
      if (!named && !names.empty() && !names.back().empty())
        Fail("ORA-06550: PLS-00312: a positional parameter association may not follow a named association");
      // Only a plain or quoted identifier may stand before =>.
      if (named && !(in[b].kind == Kind::Word || in[b].kind == Kind::QuotedIdent))
        Fail("ORA-06550: PLS-00103: Encountered the symbol \"=>\"");
      // Positional arguments get an empty name; a quoted name is unquoted, and a plain word is
      // used as its token reads.
      const std::string name = named ? (in[b].kind == Kind::QuotedIdent ? Unquote(in[b].text) : in[b].text) : std::string{};
      // Each parameter may be named only once.
      if (named && std::find(names.begin(), names.end(), name) != names.end())
        Fail("ORA-06550: PLS-00703: multiple instances of named argument in list");
      // A named argument needs a token after its =>, and a positional one at least one token.
      if ((named ? b + 2 : b) >= e) Fail("ORA-00936: missing expression");
      names.push_back(name);
      values.emplace_back(named ? b + 2 : b, e);
    }
    Emit(Word("ORA_CALL_NAMED"));
    Emit(Symbol("("));
    Emit(Literal(routine));
    Emit(Symbol(","));
    std::string list;
    // Names are joined with commas, an empty one for each positional argument: names "" and "P"
    // give ",P".
    for (std::size_t k = 0; k < names.size(); ++k) list += (k > 0 ? "," : "") + names[k];
    Emit(Literal(list));
    // Values are rewritten in their own ranges, so names, parameters and nested calls inside them
    // are translated too.
    for (const auto& [b, e] : values) {
      Emit(Symbol(","));
      Rewrite(in, b, e);
    }
    Emit(Symbol(")"));
    // The input's ')' is skipped, since the ')' emitted above already closes the call.
    return close + 1;
  }

  // Meant to run once per Rewriter: it moves params_ out. NULL ordering runs on the raw output
  // first, then operators are rewritten.
  SqlitePart Finish(std::string verb) {
    SqlitePart part;
    const Toks ordered = NullsOrderedAsOracle(out_);
    // Create turns CREATE OR REPLACE VIEW into CREATE VIEW, so the second output token tells a
    // view.
    const bool view = Is(out_, 1, "VIEW");  // a view computes as a query does
    const Toks tokens = RewriteOperators(ordered, ddl_ && !view ? kDdlOperators : kOperators);
    part.sql = TokensText(tokens);
    part.params = std::move(params_);
    part.verb = std::move(verb);
    return part;
  }

 private:
  // One step of Rewrite: returns the index after the tokens it consumed.
  std::size_t RewriteAt(const Toks& in, std::size_t i, std::size_t end) {
    const Tok& t = in[i];
    switch (t.kind) {
      case Kind::String:
        // Oracle treats '' as NULL, so the empty string literal is written as NULL.
        Emit(t.text == "''" ? Word("NULL") : t);
        return i + 1;
      case Kind::Param:
        // The parameter's name, without its leading marker and uppercased, gets a numbered
        // placeholder: :a, :B, :a become ?1, ?2, ?1.
        Emit({Kind::Param, "?" + std::to_string(ParamIndex(UpperAscii(t.text.substr(1)))), {}});
        return i + 1;
      case Kind::Word:
      case Kind::QuotedIdent: return RewriteName(in, i, end);
      default:
        // => is only valid inside a server routine's call, which EmitCall handles before its
        // arguments are reached.
        if (t.text == "=>") Unsupported("named notation (=>) outside a call of a server routine");
        Emit(t);
        return i + 1;
    }
  }

  // Reads a dotted name starting at `i` and decides whether it is a sequence member, routine call,
  // schema-qualified object, keyword to rewrite or plain name.
  std::size_t RewriteName(const Toks& in, std::size_t i, std::size_t end) {
    const Name name = ReadName(in, i, end);
    const std::size_t next = i + name.tokens;
    const auto& p = name.parts;
    if (p.size() >= 2 && IsKnownSchema(p[0])) {
      // SCHEMA.SEQ.NEXTVAL or CURRVAL reads the sequence by its stored name.
      if (p.size() == 3 && IsSequenceMember(p[2])) return EmitSequence(StoredName(p[0], p[1]), p[2], next);
      // Any other three-part name with a known schema is taken as SCHEMA.PACKAGE.ROUTINE and
      // called.
      if (p.size() == 3) return EmitCall(Join(p, "."), in, next, end);
      if (p.size() > 3) Fail("ORA-00904: invalid identifier");
      // SCHEMA.NAME( outside a table context is a routine call; otherwise the name is the stored
      // name of a table or view.
      if (Is(in, next, "(") && !IsTableContext(in, i, ddl_)) return EmitCall(Join(p, "."), in, next, end);
      Emit(NameToken(StoredName(p[0], p[1]), name.quoted));
      return next;
    }
    // SEQ.NEXTVAL unqualified; the member must be a bare word, which with the one dot puts it at i
    // + 2.
    if (p.size() == 2 && IsSequenceMember(p[1]) && in[i + 2].kind == Kind::Word) return EmitSequence(p[0], p[1], next);
    if (p.size() == 1 && in[i].kind == Kind::Word && p[0] == "MINUS") {
      Emit(Word("EXCEPT"));
      return next;
    }
    // CAST, TRIM and EXTRACT only get special handling when written as plain words followed by
    // '('.
    if (p.size() == 1 && in[i].kind == Kind::Word && Is(in, next, "(")) {
      if (p[0] == "CAST") return RewriteCast(in, next, end);
      if (p[0] == "TRIM") return RewriteTrim(in, next, end);
      if (p[0] == "EXTRACT") return RewriteExtract(in, next, end);
    }
    // A DATE 'YYYY-MM-DD' literal becomes the text ParseDate gives for it, as a literal.
    if (p.size() == 1 && in[i].kind == Kind::Word && p[0] == "DATE" && next < end && in[next].kind == Kind::String) {
      Emit(Literal(ParseDate(Unquote(in[next].text), "YYYY-MM-DD")));
      return next + 1;
    }
    if (p.size() == 1 && in[i].kind == Kind::Word && p[0] == "SYSDATE") {
      // 'O' tells the one word from the two symbols: SYSDATE becomes ORA_SYSDATE().
      for (const char* s : {"ORA_SYSDATE", "(", ")"}) Emit(s[0] == 'O' ? Word(s) : Symbol(s));
      return next;
    }
    // Anything else is copied token for token, dots and quoting included.
    for (std::size_t k = i; k < next; ++k) Emit(in[k]);
    return next;
  }

  // A number token at `at` is copied; anything else, such as * in NUMBER(*, 2), or a position past
  // the input, gives NULL.
  void EmitNumberOrNull(const Toks& in, std::size_t at) {
    Emit(at < in.size() && in[at].kind == Kind::Number ? in[at] : Word("NULL"));
  }

  // CAST(x AS NUMBER(p, s)) rounds and checks as the column type does: ORA_NUMBER(x, p, s).
  std::size_t RewriteCast(const Toks& in, std::size_t open, std::size_t end) {
    const std::size_t close = MatchParen(in, open, end);
    std::size_t as = open + 1;
    // Finds AS at the top level of the parentheses, so an AS inside a nested call of the
    // expression is passed over.
    for (int depth = 0; as < close && !(depth == 0 && Is(in, as, "AS")); ++as) {
      if (Is(in, as, "(")) ++depth;
      if (Is(in, as, ")")) --depth;
    }
    const bool numeric = as + 1 < close && IsOneOf(in[as + 1], {"NUMBER", "INTEGER", "INT", "DECIMAL", "NUMERIC", "SMALLINT"});
    // Casts to other types stay CAST, with the whole parenthesised argument rewritten.
    if (!numeric) {
      Emit(Word("CAST"));
      Rewrite(in, open, close + 1);
      return close + 1;
    }
    Emit(Word("ORA_NUMBER"));
    Emit(Symbol("("));
    Rewrite(in, open + 1, as);
    Emit(Symbol(","));
    const std::size_t typeOpen = as + 2;
    // INTEGER, INT and SMALLINT are NUMBER(38, 0).
    if (!IsOneOf(in[as + 1], {"NUMBER", "DECIMAL", "NUMERIC"})) {
      for (const char* s : {"38", ",", "0"}) Emit(s[0] == ',' ? Symbol(s) : Tok{Kind::Number, s, {}});
    } else if (!Is(in, typeOpen, "(")) {
      for (const char* s : {"NULL", ",", "NULL"}) Emit(s[0] == ',' ? Symbol(s) : Word(s));
    } else {
      // NUMBER(10, 2) gives ORA_NUMBER(x, 10, 2); NUMBER(5) has scale 0 and gives ORA_NUMBER(x, 5,
      // 0).
      EmitNumberOrNull(in, typeOpen + 1);
      Emit(Symbol(","));
      if (Is(in, typeOpen + 2, ",")) {
        EmitNumberOrNull(in, typeOpen + 3);
      } else {
        Emit(Tok{Kind::Number, "0", {}});
      }
    }
    Emit(Symbol(")"));
    return close + 1;
  }

  // TRIM([LEADING | TRAILING | BOTH] [c] FROM s) is ORA_TRIM(s, c, side); TRIM(s) stays.
  std::size_t RewriteTrim(const Toks& in, std::size_t open, std::size_t end) {
    const std::size_t close = MatchParen(in, open, end);
    std::size_t from = open + 1;
    // Finds FROM at the top level, so a FROM inside a subquery of the argument does not count.
    for (int depth = 0; from < close && !(depth == 0 && Is(in, from, "FROM")); ++from) {
      if (Is(in, from, "(")) ++depth;
      if (Is(in, from, ")")) --depth;
    }
    Emit(Word(from < close ? "ORA_TRIM" : "TRIM"));
    // No FROM: TRIM(s) is kept, its argument rewritten.
    if (from == close) {
      Rewrite(in, open, close + 1);
      return close + 1;
    }
    std::size_t character = open + 1;
    std::string side = "BOTH";
    // The side keyword, when given, is passed as written and skipped; BOTH is the default.
    if (IsOneOf(in[character], {"LEADING", "TRAILING", "BOTH"})) side = in[character++].text;
    Emit(Symbol("("));
    Rewrite(in, from + 1, close);
    Emit(Symbol(","));
    // No character between the side and FROM: a space is trimmed, so TRIM(LEADING FROM x) becomes
    // ORA_TRIM(x, ' ', 'LEADING').
    if (character == from) {
      Emit(Literal(" "));
    } else {
      Rewrite(in, character, from);
    }
    Emit(Symbol(","));
    Emit(Literal(side));
    Emit(Symbol(")"));
    return close + 1;
  }

  // EXTRACT(YEAR FROM d) is ORA_EXTRACT('YEAR', d).
  std::size_t RewriteExtract(const Toks& in, std::size_t open, std::size_t end) {
    const std::size_t close = MatchParen(in, open, end);
    // The field must be a single word right before FROM; anything else is refused with ORA-00907.
    if (!(open + 2 < close && in[open + 1].kind == Kind::Word && Is(in, open + 2, "FROM")))
      Fail("ORA-00907: missing right parenthesis");
    Emit(Word("ORA_EXTRACT"));
    Emit(Symbol("("));
    Emit(Literal(in[open + 1].text));
    Emit(Symbol(","));
    Rewrite(in, open + 3, close);
    Emit(Symbol(")"));
    return close + 1;
  }

  std::size_t EmitSequence(const std::string& sequence, const std::string& member, std::size_t next) {
    // IsSequenceMember picked the member: NEXTVAL gives ORA_NEXTVAL, any other member ORA_CURRVAL,
    // the sequence passed as a literal.
    Emit(Word(member == "NEXTVAL" ? "ORA_NEXTVAL" : "ORA_CURRVAL"));
    Emit(Symbol("("));
    Emit(Literal(sequence));
    Emit(Symbol(")"));
    return next;
  }

  // Parameters are numbered from 1 in order of first use; a repeated name reuses its number.
  std::size_t ParamIndex(const std::string& name) {
    const auto found = std::find(params_.begin(), params_.end(), name);
    if (found != params_.end()) return static_cast<std::size_t>(found - params_.begin()) + 1;
    params_.push_back(name);
    return params_.size();
  }

  // Oracle sorts NULL after every value when ascending and before them when descending; SQLite
  // does the opposite. Each ORDER BY term that does not say NULLS FIRST or LAST gets Oracle's order.
  static Toks NullsOrderedAsOracle(const Toks& in) {
    Toks out;
    // Every ORDER BY is handled, one in a subquery or window included, since the outer loop keeps
    // scanning after each clause.
    for (std::size_t i = 0; i < in.size(); ++i) {
      out.push_back(in[i]);
      if (!(Is(in, i, "ORDER") && Is(in, i + 1, "BY"))) continue;
      out.push_back(in[++i]);
      int depth = 0;
      bool hasNulls = false;
      // Closes a term: unless it said NULLS itself, NULLS FIRST follows DESC and NULLS LAST
      // anything else.
      const auto endTerm = [&] {
        if (!hasNulls) {
          const bool descending = Is(out, out.size() - 1, "DESC");
          out.push_back(Word("NULLS"));
          out.push_back(Word(descending ? "FIRST" : "LAST"));
        }
        hasNulls = false;
      };
      while (i + 1 < in.size()) {
        const Tok& t = in[i + 1];
        // A ')' at depth 0 closes the enclosing subquery or window; FOR, ROWS, RANGE, GROUPS and
        // LIMIT start the next clause.
        if (depth == 0 && (Is(in, i + 1, ")") || IsOneOf(t, {"FOR", "ROWS", "RANGE", "GROUPS", "LIMIT"}))) break;
        // NULLS is placed before each top-level comma: ORDER BY a DESC, b becomes ORDER BY a DESC
        // NULLS FIRST, b NULLS LAST.
        if (depth == 0 && Is(in, i + 1, ",")) endTerm();
        if (Is(in, i + 1, "(")) ++depth;
        if (Is(in, i + 1, ")")) --depth;
        if (depth == 0 && Is(in, i + 1, "NULLS")) hasNulls = true;
        out.push_back(t);
        ++i;
      }
      // The last term; the stop token is copied by the outer loop on its next turn.
      endTerm();
    }
    return out;
  }

  // ddl_ is fixed at construction, out_ grows with every Emit, and params_ holds parameter names
  // in placeholder order.
  bool ddl_;
  Toks out_;
  std::vector<std::string> params_;
};

// The table an INSERT, UPDATE or DELETE writes, as the rewritten statement names it.
std::string TargetTable(const Toks& t, std::size_t begin, std::size_t end) {
  // Skips INTO or FROM after the verb; UPDATE names its table directly, as does DELETE without
  // FROM.
  std::size_t at = begin + 1;
  if (Is(t, at, "INTO") || Is(t, at, "FROM")) ++at;
  const Name name = ReadName(t, at, end);
  // Returns empty when no name can be read, or the name has two parts without a known schema or
  // three or more parts.
  if (name.parts.empty()) return {};
  if (name.parts.size() == 2 && IsKnownSchema(name.parts[0])) return StoredName(name.parts[0], name.parts[1]);
  return name.parts.size() == 1 ? name.parts[0] : std::string{};
}

// UPDATE and DELETE may name their table with an alias ("UPDATE T A SET A.X = ..."): SQLite wants
// AS before it and no alias on the columns being set.
Toks WithTargetAlias(const Toks& t, std::size_t begin, std::size_t end) {
  // Works on a copy of the statement, so the caller's tokens are left as they are.
  Toks out(t.begin() + static_cast<std::ptrdiff_t>(begin), t.begin() + static_cast<std::ptrdiff_t>(end));
  std::size_t at = Is(out, 1, "FROM") ? 2 : 1;
  const Name table = ReadName(out, at, out.size());
  at += table.tokens;
  // No alias when the name is followed by nothing, by a non-word, or by SET, WHERE or AS.
  if (table.parts.empty() || at >= out.size() || out[at].kind != Kind::Word || IsOneOf(out[at], {"SET", "WHERE", "AS"}))
    return out;
  const std::string alias = out[at].text;
  // AS goes right after the table name; the alias now sits at at + 1, and the SET clause starts at
  // at + 2.
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), Word("AS"));
  // DELETE needs only AS; UPDATE also loses the alias on the columns it sets.
  if (out[0].text != "UPDATE") return out;
  int depth = 0;
  bool assignmentStart = false;
  for (std::size_t i = at + 2; i < out.size(); ++i) {
    if (Is(out, i, "(")) ++depth;
    if (Is(out, i, ")")) --depth;
    if (depth == 0 && Is(out, i, "WHERE")) break;
    // SET and each top-level comma start an assignment; WHERE ends the scan.
    if (depth == 0 && (Is(out, i, "SET") || Is(out, i, ","))) {
      assignmentStart = true;
      continue;
    }
    // Only the first token of an assignment loses alias and dot: UPDATE T A SET A.X = A.Y becomes
    // UPDATE T AS A SET X = A.Y.
    if (assignmentStart && out[i].kind == Kind::Word && out[i].text == alias && Is(out, i + 1, ".")) {
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    assignmentStart = false;
  }
  return out;
}

// Rewrites tokens [begin, end) as one statement; `ddl` picks the operator spellings.
SqlitePart RewriteStatement(const Toks& t, std::size_t begin, std::size_t end, bool ddl = false) {
  if (Is(t, begin, "UPDATE") || Is(t, begin, "DELETE")) {
    const Toks aliased = WithTargetAlias(t, begin, end);
    // Recurses only when WithTargetAlias added AS; on the copy AS is then present, so the size
    // stays the same and there is no further recursion.
    if (aliased.size() != end - begin) return RewriteStatement(aliased, 0, aliased.size(), ddl);
  }
  Rewriter r(ddl);
  std::size_t from = begin;
  const std::string verb = t[begin].text;
  // Oracle lets DELETE omit FROM; SQLite does not, so DELETE T becomes DELETE FROM T.
  if (verb == "DELETE" && !Is(t, begin + 1, "FROM")) {
    r.Emit(Word("DELETE"));
    r.Emit(Word("FROM"));
    from = begin + 1;
  }
  r.Rewrite(t, from, end);
  SqlitePart part = r.Finish(verb);
  // The target table is read from the tokens as given, before rewriting.
  if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE") part.table = TargetTable(t, begin, end);
  return part;
}

std::vector<std::string> ColumnList(const Toks& t, std::size_t open, std::size_t end) {
  // A column list must be parenthesised and each item a single-part name, else ORA-00906 or
  // ORA-00904.
  if (!Is(t, open, "(")) Fail("ORA-00906: missing left parenthesis");
  const std::size_t close = MatchParen(t, open, end);
  std::vector<std::string> columns;
  for (const auto& [b, e] : SplitTopLevel(t, open + 1, close, ",")) {
    const Name name = ReadName(t, b, e);
    if (name.parts.size() != 1) Fail("ORA-00904: invalid identifier");
    columns.push_back(name.parts[0]);
  }
  return columns;
}


// Reads one CREATE TABLE, or an ALTER TABLE ADD, over the tokens t_ refers to, so it must not
// outlive them. Column definitions and table constraints are read into SQLite elements, the
// constraints recorded for the catalog, and typed columns recorded for the value-check triggers.
class CreateTableTranslator {
 public:
  // The table is named at nameAt and its parentheses must follow; only an ON COMMIT clause of a
  // temporary table may come after them.
  CreateTableTranslator(const Toks& t, std::size_t nameAt, bool temporary) : t_(t), temporary_(temporary) {
    const Name name = ReadName(t, nameAt, t.size());
    if (name.parts.empty()) Fail("ORA-00903: invalid table name");
    table_ = ObjectName(name);
    quoted_ = name.quoted;
    open_ = nameAt + name.tokens;
    if (!Is(t, open_, "(")) Fail("ORA-00906: missing left parenthesis");
    close_ = MatchParen(t, open_, t.size());
    CheckTrailer();
  }

  // For ALTER TABLE name ADD: the table exists, only its new columns are read.
  CreateTableTranslator(const Toks& t, const Name& name) : t_(t), temporary_(false), table_(ObjectName(name)), quoted_(name.quoted) {}

  // ADD column or ADD (column, ...): SQLite adds one column at a time. The new columns' values are checked by
  // triggers of their own, named after the first of them, that go with the table when it is dropped.
  Translation AddColumns(std::size_t b, std::size_t e) {
    std::vector<std::pair<std::size_t, std::size_t>> columns{{b, e}};
    // Either the rest is one column, or a parenthesised list that spans it exactly, split at
    // top-level commas.
    if (Is(t_, b, "(") && MatchParen(t_, b, e) == e - 1) columns = SplitTopLevel(t_, b + 1, e - 1, ",");
    Translation tr;
    tr.kind = StatementKind::Ddl;
    for (const auto& [cb, ce] : columns) {
      if (cb >= ce) Fail("ORA-00904: invalid identifier");
      if (IsOneOf(t_[cb], {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"}))
        Unsupported("ALTER TABLE ... ADD CONSTRAINT (a table's constraints are declared by its CREATE TABLE)");
      Toks statement{Word("ALTER"), Word("TABLE"), NameToken(table_, quoted_), Word("ADD"), Word("COLUMN")};
      // ColumnDefinition also records the column's constraints and its type check, so the test
      // below sees what it added.
      const Toks column = InListsAsComparisons(ColumnDefinition(cb, ce));
      // constraints_ grows over the loop, so a key or unique constraint in any earlier new column
      // also refuses the statement.
      if (std::any_of(constraints_.begin(), constraints_.end(), [](const auto& c) { return c.kind == 'P' || c.kind == 'U'; }))
        Unsupported("ALTER TABLE ... ADD of a PRIMARY KEY or UNIQUE column");
      statement.insert(statement.end(), column.begin(), column.end());
      // Each column becomes its own ALTER TABLE ... ADD COLUMN, rewritten as DDL.
      tr.parts.push_back(RewriteStatement(statement, 0, statement.size(), true));
    }
    if (!checked_.empty()) {
      // checked_ holds only the new columns, so these triggers check only them; the first column's
      // name keeps their names apart from the table's own triggers and those of other additions.
      const std::string first = "_" + checked_.front().column;
      const bool quoted = checked_.front().name.starts_with('"');
      tr.parts.push_back({ValuesTrigger("INSERT" + first, "INSERT", quoted), {}, "CREATE", {}});
      tr.parts.push_back({ValuesTrigger("UPDATE" + first, "UPDATE OF " + CheckedColumnList(), quoted), {}, "CREATE", {}});
    }
    tr.constraints = std::move(constraints_);
    return tr;
  }

  Translation Run() {
    std::vector<Toks> elements;
    // Element records constraints and types as it reads, which the steps after it depend on.
    for (const auto& [b, e] : SplitTopLevel(t_, open_ + 1, close_, ",")) elements.push_back(Element(b, e));
    // Runs after every element is read, since a table PRIMARY KEY may come after the columns it
    // names.
    for (auto& element : elements) AddPrimaryKeyNotNull(element);
    // Runs after all columns are declared, since a table check may name a column declared after
    // it.
    NameTableCheckColumns();
    // Oracle takes the table's constraints among its columns; SQLite only after them.
    std::stable_partition(elements.begin(), elements.end(), [](const Toks& element) { return !IsTableConstraint(element); });

    Toks statement{Word("CREATE")};
    if (temporary_) statement.push_back(Word("TEMP"));
    statement.push_back(Word("TABLE"));
    // IF NOT EXISTS lets the statement run again on a connection that already holds the table.
    if (temporary_) {
      for (const char* w : {"IF", "NOT", "EXISTS"}) statement.push_back(Word(w));
    }
    statement.push_back(NameToken(table_, quoted_));
    statement.push_back(Symbol("("));
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (i > 0) statement.push_back(Symbol(","));
      statement.insert(statement.end(), elements[i].begin(), elements[i].end());
    }
    statement.push_back(Symbol(")"));

    Translation tr;
    tr.kind = temporary_ ? StatementKind::CreateTemporaryTable : StatementKind::Ddl;
    tr.parts.push_back(RewriteStatement(statement, 0, statement.size(), true));
    // Only permanent tables get the value-check triggers.
    if (!temporary_ && !checked_.empty()) {
      tr.parts.push_back({ValuesTrigger("INSERT", "INSERT"), {}, "CREATE", {}});
      tr.parts.push_back({ValuesTrigger("UPDATE", "UPDATE OF " + CheckedColumnList()), {}, "CREATE", {}});
    }
    tr.constraints = std::move(constraints_);
    // A temporary table's name goes back with the translation, for its caller.
    if (temporary_) tr.objectName = table_;
    return tr;
  }

 private:
  void CheckTrailer() const {
    const std::size_t rest = close_ + 1;
    if (rest == t_.size()) return;
    // The only trailer allowed is exactly ON COMMIT PRESERVE ROWS or ON COMMIT DELETE ROWS, and
    // only on a temporary table; anything else is ORA-00922.
    const bool onCommit = rest + 4 == t_.size() && Is(t_, rest, "ON") && Is(t_, rest + 1, "COMMIT") &&
                          (Is(t_, rest + 2, "PRESERVE") || Is(t_, rest + 2, "DELETE")) && Is(t_, rest + 3, "ROWS");
    if (!temporary_ || !onCommit) Fail("ORA-00922: missing or invalid option");
  }

  // One comma-separated element: a table constraint, with an optional CONSTRAINT name, or a column
  // definition.
  Toks Element(std::size_t b, std::size_t e) {
    std::string constraintName;
    std::size_t at = b;
    if (Is(t_, at, "CONSTRAINT")) {
      constraintName = ConstraintName(at + 1, e);
      // Skips CONSTRAINT and the one-token name that ConstraintName accepted.
      at += 2;
    }
    if (at < e && IsOneOf(t_[at], {"PRIMARY", "UNIQUE", "FOREIGN", "CHECK"})) {
      TableConstraint(constraintName, at, e);
      // A table constraint keeps its text as written, apart from IN lists.
      return InListsAsComparisons(
          Toks(t_.begin() + static_cast<std::ptrdiff_t>(b), t_.begin() + static_cast<std::ptrdiff_t>(e)));
    }
    return InListsAsComparisons(ColumnDefinition(b, e));
  }

  // SQLite tests `column IN (a, b, c)` against three or more constants through a temporary index it builds each
  // time a statement runs, so a check written so would cost every insert and update of the table a temporary
  // table. Comparisons joined by OR answer alike, NULL included (and a NULL passes a check, as in Oracle); the
  // constraint keeps its name, so a violation reads the same. Only a bare column between a '(', AND, OR or NOT
  // and the list's end before a ')', AND or OR is rewritten, where no operator can bind to the list alone.
  static Toks InListsAsComparisons(const Toks& element) {
    Toks out;
    for (std::size_t i = 0; i < element.size(); ++i) {
      const std::size_t close = ConstantInListAt(element, i);
      if (close == 0) {
        out.push_back(element[i]);
        continue;
      }
      out.push_back(Symbol("("));
      // The constants sit at every other token from i + 3, commas between them.
      for (std::size_t k = i + 3; k < close; k += 2) {
        if (k > i + 3) out.push_back(Word("OR"));
        out.insert(out.end(), {element[i], Symbol("="), element[k]});
      }
      out.push_back(Symbol(")"));
      i = close;
    }
    return out;
  }

  // The ')' closing a list of constants that the column at `i` is tested IN, or 0.
  static std::size_t ConstantInListAt(const Toks& t, std::size_t i) {
    // The tested item must be an identifier that is not a clause word, after '(' or AND, OR or
    // NOT.
    const bool column = (t[i].kind == Kind::Word && !IsClauseWord(t[i])) || t[i].kind == Kind::QuotedIdent;
    if (!column || i == 0 || !(Is(t, i - 1, "(") || IsOneOf(t[i - 1], {"AND", "OR", "NOT"}))) return 0;
    if (!Is(t, i + 1, "IN") || !Is(t, i + 2, "(")) return 0;
    std::size_t k = i + 3;
    // Walks constant, comma, constant, ... and stops at the first constant not followed by a
    // comma.
    for (; k < t.size() && (t[k].kind == Kind::String || t[k].kind == Kind::Number); k += 2) {
      if (!Is(t, k + 1, ",")) break;
    }
    const std::size_t close = k + 1;
    // The list must end with a constant followed by ')'.
    if (k >= t.size() || !(t[k].kind == Kind::String || t[k].kind == Kind::Number) || !Is(t, close, ")")) return 0;
    // The list's ')' must be followed by ')', AND or OR; in (X IN (1, 2)) the list's ')' is at i +
    // 6 and the check's ')' follows it.
    const bool ends = close + 1 < t.size() && (Is(t, close + 1, ")") || IsOneOf(t[close + 1], {"AND", "OR"}));
    return ends ? close : 0;
  }

  // A constraint of a table in a schema is named in the same schema: table SCHEMA<separator>T and
  // constraint C give SCHEMA<separator>C.
  std::string ConstraintName(std::size_t at, std::size_t end) const {
    const Name name = ReadName(t_, at, end);
    if (name.parts.size() != 1) Fail("ORA-02253: constraint not allowed here");
    const auto cut = table_.find(kSchemaSeparator);
    return cut == std::string::npos ? name.parts[0] : table_.substr(0, cut) + std::string(kSchemaSeparator) + name.parts[0];
  }

  void TableConstraint(const std::string& name, std::size_t at, std::size_t e) {
    // Starts as a check ('C'); the branches below change the kind for keys.
    ConstraintDefinition c{table_, name, 'C', {}, {}};
    if (Is(t_, at, "PRIMARY") || Is(t_, at, "UNIQUE")) {
      c.kind = Is(t_, at, "PRIMARY") ? 'P' : 'U';
      // PRIMARY KEY (cols) has its list two tokens on, UNIQUE (cols) one.
      c.columns = ColumnList(t_, Is(t_, at, "PRIMARY") ? at + 2 : at + 1, e);
      if (c.kind == 'P') primaryKey_ = c.columns;
    } else if (Is(t_, at, "FOREIGN")) {
      c.kind = 'R';
      c.columns = ColumnList(t_, at + 2, e);
      // REFERENCES must come right after the FOREIGN KEY column list; the referenced table is
      // recorded by its stored name.
      const std::size_t close = MatchParen(t_, at + 2, e);
      if (!Is(t_, close + 1, "REFERENCES")) Fail("ORA-00905: missing keyword");
      c.referencedTable = ObjectName(ReadName(t_, close + 2, e));
    } else {
      // The check's columns are found later; this keeps its index, which is the position it gets
      // in constraints_ below, and the range of its condition after CHECK.
      tableChecks_.push_back({constraints_.size(), at + 1, e});
    }
    constraints_.push_back(std::move(c));
  }

  // A check of the table tests the columns its condition names, whether declared before or after it.
  void NameTableCheckColumns() {
    for (const auto& check : tableChecks_) {
      auto& columns = constraints_[check.constraint].columns;
      for (const auto& column : declared_) {
        // A column counts when its name appears in the condition as a plain word or, unquoted, as
        // a quoted identifier; columns are added in declared order.
        const bool named = std::any_of(t_.begin() + static_cast<std::ptrdiff_t>(check.begin),
                                       t_.begin() + static_cast<std::ptrdiff_t>(check.end), [&](const Tok& k) {
                                         return (k.kind == Kind::Word && k.text == column) ||
                                                (k.kind == Kind::QuotedIdent && Unquote(k.text) == column);
                                       });
        if (named) columns.push_back(column);
      }
      // A check whose condition names none of the declared columns is refused.
      if (columns.empty()) Unsupported("CHECK constraints that test no column of their table");
    }
  }

  // Copies a column definition for SQLite and records its constraints and type check; declared_
  // keeps every column, typed or not.
  Toks ColumnDefinition(std::size_t b, std::size_t e) {
    const Name column = ReadName(t_, b, e);
    if (column.parts.size() != 1) Fail("ORA-00904: invalid identifier");
    declared_.push_back(column.parts[0]);
    Toks out{t_[b]};
    std::size_t i = b + 1;
    // A type is present when the word after the name starts no constraint; only a typed column is
    // checked.
    if (i < e && t_[i].kind == Kind::Word && !IsConstraintWord(t_[i])) {
      CheckedColumn(t_[b], column.parts[0], i, e);
      out.push_back(t_[i++]);
      if (Is(t_, i, "(")) {
        const std::size_t close = MatchParen(t_, i, e);
        // Type arguments are copied without CHAR or BYTE, which SQLite does not take: VARCHAR2(10
        // CHAR) becomes VARCHAR2(10).
        for (std::size_t k = i; k <= close; ++k) {
          if (!IsOneOf(t_[k], {"CHAR", "BYTE"})) out.push_back(t_[k]);
        }
        i = close + 1;
      }
    }
    // A CONSTRAINT name applies to the constraint keyword that follows it.
    std::string constraintName;
    while (i < e) {
      if (Is(t_, i, "CONSTRAINT")) {
        constraintName = ConstraintName(i + 1, e);
        // CONSTRAINT and its one-token name are copied as written.
        out.push_back(t_[i++]);
        out.push_back(t_[i++]);
        continue;
      }
      if (Is(t_, i, "PRIMARY") || Is(t_, i, "UNIQUE")) {
        const char kind = Is(t_, i, "PRIMARY") ? 'P' : 'U';
        constraints_.push_back({table_, constraintName, kind, {column.parts[0]}, {}});
        if (kind == 'P') primaryKey_ = {column.parts[0]};
      } else if (Is(t_, i, "REFERENCES")) {
        constraints_.push_back({table_, constraintName, 'R', {column.parts[0]}, ObjectName(ReadName(t_, i + 1, e))});
      } else if (Is(t_, i, "CHECK")) {
        constraints_.push_back({table_, constraintName, 'C', {column.parts[0]}, {}});
      } else if (Is(t_, i, "DEFAULT") && Is(t_, i + 1, "SYSDATE")) {
        // SQLite takes only constant expressions as defaults; its own clock gives the same text.
        out.push_back(t_[i]);
        // DEFAULT SYSDATE becomes DEFAULT (DATETIME('now', 'localtime')); the leading quote marks
        // strings, D the function name, the rest symbols.
        for (const char* s : {"(", "DATETIME", "(", "'now'", ",", "'localtime'", ")", ")"}) {
          out.push_back(s[0] == '\'' ? Tok{Kind::String, s, {}} : (s[0] == 'D' ? Word(s) : Symbol(s)));
        }
        i += 2;
        continue;
      }
      // Any constraint keyword uses up a pending name, so an unnamed constraint after it does not
      // take the name too.
      if (IsOneOf(t_[i], {"PRIMARY", "UNIQUE", "REFERENCES", "CHECK", "NOT", "NULL", "DEFAULT"})) constraintName.clear();
      out.push_back(t_[i++]);
    }
    return out;
  }

  // A column holds only values of its type: a NUMBER(p, s) its value rounded to s places, and
  // none with more than p - s integer digits (ORA-01438) or that is no number (ORA-01722); a DATE a
  // date, text written to it read by the session's NLS_DATE_FORMAT; a VARCHAR2(n) or CHAR(n) at most
  // n bytes, or n characters when declared so (ORA-12899). SQLite stores what it is given, so a
  // trigger after each write puts the row right, and only when it is not.
  struct Checked {
    // The column name as written, with its quoting, for trigger text.
    std::string name;  // as the statement writes it
    ColumnKind kind;
    // Size and scale are kept as SQL text, "NULL" when absent, so they go into trigger text
    // unchanged.
    std::string size;  // NULL when the type gives none
    std::string scale;
    std::string column;  // its name, for the error texts
  };

  void CheckedColumn(const Tok& name, const std::string& column, std::size_t type, std::size_t e) {
    // Sized when the type is followed by '(' and a number.
    const bool sized = Is(t_, type + 1, "(") && type + 2 < e && t_[type + 2].kind == Kind::Number;
    const std::string size = sized ? t_[type + 2].text : "NULL";
    if (IsOneOf(t_[type], {"NUMBER", "DECIMAL", "NUMERIC"})) {
      const bool scaled = sized && Is(t_, type + 3, ",") && type + 4 < e && t_[type + 4].kind == Kind::Number;
      // NUMBER(5, 2) gives size 5 and scale 2, NUMBER(5) size 5 and scale 0, and bare NUMBER NULL
      // for both.
      checked_.push_back({name.text, ColumnKind::Number, size, scaled ? t_[type + 4].text : sized ? "0" : "NULL", column});
    } else if (Is(t_, type, "DATE")) {
      checked_.push_back({name.text, ColumnKind::Date, "NULL", "NULL", column});
    } else if (IsOneOf(t_[type], {"VARCHAR2", "VARCHAR", "NVARCHAR2", "CHAR", "NCHAR"})) {
      // Counted in characters when declared with CHAR, as in VARCHAR2(10 CHAR), or for NVARCHAR2
      // and NCHAR; otherwise in bytes.
      const bool characters = (sized && Is(t_, type + 3, "CHAR")) || t_[type].text[0] == 'N';
      checked_.push_back({name.text, characters ? ColumnKind::Characters : ColumnKind::Bytes,
                          sized ? size : IsOneOf(t_[type], {"CHAR", "NCHAR"}) ? "1" : "NULL", "NULL", column});
    }
  }

  // The checked columns for UPDATE OF, so a trigger fires only when one of them is written.
  std::string CheckedColumnList() const {
    std::string list;
    for (const auto& c : checked_) list += (list.empty() ? "" : ", ") + c.name;
    return list;
  }

  // A column in ORA_VALUES_FIT's description of the columns.
  static std::string TypeOf(const Checked& c) {
    const auto given = [](const std::string& n) { return n == "NULL" ? std::string() : n; };
    switch (c.kind) {
      case ColumnKind::Number: return "N" + given(c.size) + (c.scale == "NULL" ? "" : "," + c.scale);
      case ColumnKind::Date: return "D";
      case ColumnKind::Bytes: return "B" + given(c.size) + ":" + c.column;
      case ColumnKind::Characters: return "C" + given(c.size) + ":" + c.column;
    }
    return {};
  }

  // The check runs on every row written, and SQLite sets up a trigger's whole body for each, so
  // the body holds only the corrections: a text too long is refused by the check itself.
  std::string ValuesTrigger(const std::string& suffix, const std::string& event, bool quotedSuffix = false) const {
    // The SQLite name for the trigger's text, and the Oracle name as a literal for the error
    // messages.
    const std::string table = NameToken(table_, quoted_).text;
    const std::string oracleTable = Literal(OracleName(table_, true)).text;
    std::string fits;
    // SQLite passes 127 arguments at most: one call for each hundred columns.
    for (std::size_t from = 0; from < checked_.size(); from += 100) {
      std::string types;
      std::string values;
      for (std::size_t k = from; k < std::min(from + 100, checked_.size()); ++k) {
        types += (types.empty() ? "" : ";") + TypeOf(checked_[k]);
        values += ", NEW." + checked_[k].name;
      }
      // The calls are joined by AND, so the trigger fires when any batch has a value that does not
      // fit.
      fits += (fits.empty() ? "" : " AND ") + ("ORA_VALUES_FIT(" + oracleTable + ", " + Literal(types).text + values + ")");
    }
    std::string assignments;
    // Only numbers and dates are corrected in place; character columns get no assignment.
    for (const auto& c : checked_) {
      if (c.kind == ColumnKind::Number) {
        assignments += (assignments.empty() ? "" : ", ") + c.name + " = ORA_NUMBER(" + c.name + ", " + c.size + ", " + c.scale + ")";
      } else if (c.kind == ColumnKind::Date) {
        assignments += (assignments.empty() ? "" : ", ") + c.name + " = ORA_DATE_VALUE(" + c.name + ")";
      }
    }
    // When there is nothing to correct, the body is SELECT 1; so the trigger has a statement to
    // run.
    const std::string body = assignments.empty() ? "SELECT 1;" : "UPDATE " + table + " SET " + assignments + " WHERE ROWID = NEW.ROWID;";
    // For table T the trigger is T<separator>VALUES_INSERT, run AFTER INSERT ON T FOR EACH ROW
    // WHEN NOT (ORA_VALUES_FIT('T', 'N5,2;D', NEW.A, NEW.B)).
    return "CREATE TRIGGER " + NameToken(table_ + std::string(kSchemaSeparator) + "VALUES_" + suffix, quoted_ || quotedSuffix).text +
           " AFTER " + event + " ON " + table + " FOR EACH ROW WHEN NOT (" + fits + ") BEGIN " + body + " END";
  }

  // An element starting with a constraint keyword is a table constraint, not a column.
  static bool IsTableConstraint(const Toks& element) {
    return !element.empty() && IsOneOf(element[0], {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"});
  }

  // Words that start a column constraint, telling a column with no type from one whose type
  // follows.
  static bool IsConstraintWord(const Tok& t) {
    return IsOneOf(t, {"CONSTRAINT", "PRIMARY", "UNIQUE", "REFERENCES", "CHECK", "NOT", "NULL", "DEFAULT"});
  }

  // Oracle keys never hold NULL; SQLite lets a key that is not an INTEGER PRIMARY KEY do so.
  void AddPrimaryKeyNotNull(Toks& element) const {
    // Elements starting with a symbol are skipped; the first token is the column name, unquoted
    // for comparison.
    if (element.empty() || element[0].kind == Kind::Symbol) return;
    const std::string column = element[0].kind == Kind::QuotedIdent ? Unquote(element[0].text) : element[0].text;
    if (std::find(primaryKey_.begin(), primaryKey_.end(), column) == primaryKey_.end()) return;
    if (IsTableConstraint(element)) return;
    // Nothing is added when the column already says NOT NULL.
    for (std::size_t i = 0; i + 1 < element.size(); ++i) {
      if (Is(element, i, "NOT") && Is(element, i + 1, "NULL")) return;
    }
    element.push_back(Word("NOT"));
    element.push_back(Word("NULL"));
  }

  // A reference to the caller's tokens; every index stored in this object points into them.
  const Toks& t_;
  bool temporary_;
  std::string table_;
  bool quoted_ = false;
  std::size_t open_ = 0;
  std::size_t close_ = 0;
  std::vector<std::string> primaryKey_;
  std::vector<ConstraintDefinition> constraints_;
  std::vector<Checked> checked_;
  std::vector<std::string> declared_;  // the columns, in their order
  struct TableCheck {
    std::size_t constraint;  // in constraints_
    std::size_t begin, end;  // its condition
  };
  std::vector<TableCheck> tableChecks_;
};

// An optional leading minus sign, then one number token that must parse whole as a 64-bit integer;
// "1.5" or a value out of range gives ORA-01722.
std::int64_t ReadInteger(const Toks& t, std::size_t i) {
  bool negative = false;
  if (Is(t, i, "-")) {
    negative = true;
    ++i;
  }
  std::int64_t value = 0;
  if (i >= t.size() || t[i].kind != Kind::Number) Fail("ORA-01722: invalid number");
  const auto& text = t[i].text;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) Fail("ORA-01722: invalid number");
  return negative ? -value : value;
}

// Reads CREATE SEQUENCE name and its options into tr.sequence; nothing is run here, so there are
// no parts.
Translation CreateSequence(const Toks& t) {
  const Name name = ReadName(t, 2, t.size());
  if (name.parts.empty()) Fail("ORA-02277: invalid sequence name");
  Translation tr;
  tr.kind = StatementKind::CreateSequence;
  tr.sequence.name = ObjectName(name);
  bool startGiven = false;
  std::size_t i = 2 + name.tokens;
  while (i < t.size()) {
    // The index of the number after START WITH or INCREMENT BY, past a minus sign when there is
    // one.
    const std::size_t valueAt = Is(t, i + 2, "-") ? i + 3 : i + 2;
    if (Is(t, i, "START") && Is(t, i + 1, "WITH")) {
      tr.sequence.start = ReadInteger(t, i + 2);
      startGiven = true;
      i = valueAt + 1;
    } else if (Is(t, i, "INCREMENT") && Is(t, i + 1, "BY")) {
      tr.sequence.increment = ReadInteger(t, i + 2);
      if (tr.sequence.increment == 0) Fail("ORA-04002: INCREMENT must be a non-zero integer");
      i = valueAt + 1;
    } else if (IsOneOf(t[i], {"MINVALUE", "MAXVALUE", "CACHE"})) {
      // MINVALUE, MAXVALUE and CACHE must carry an integer, which is checked and then ignored.
      ReadInteger(t, i + 1);
      i += Is(t, i + 1, "-") ? 3 : 2;
    } else if (IsOneOf(t[i], {"NOCACHE", "ORDER", "NOORDER", "CYCLE", "NOCYCLE", "NOMAXVALUE", "NOMINVALUE"})) {
      ++i;
    } else {
      Fail("ORA-00933: SQL command not properly ended");
    }
  }
  // A descending sequence without START WITH starts at -1: INCREMENT BY -1 gives -1, -2, ...
  if (!startGiven && tr.sequence.increment < 0) tr.sequence.start = -1;
  return tr;
}

// SAVEPOINT name; ROLLBACK [WORK] TO [SAVEPOINT] name.
Translation Savepoint(const Toks& t) {
  Translation tr;
  std::size_t at = 1;
  if (t[0].text == "ROLLBACK") {
    tr.kind = StatementKind::RollbackTo;
    // ROLLBACK WORK TO puts the name at 3, ROLLBACK TO at 2; an optional SAVEPOINT word comes
    // first.
    at = Is(t, 1, "WORK") ? 3 : 2;
    if (Is(t, at, "SAVEPOINT")) ++at;
  } else {
    tr.kind = StatementKind::Savepoint;
  }
  const Name name = ReadName(t, at, t.size());
  // The savepoint must be one name ending the statement.
  if (name.parts.size() != 1 || at + name.tokens != t.size()) Fail("ORA-00933: SQL command not properly ended");
  tr.objectName = name.parts[0];
  return tr;
}

// Sends CREATE TABLE, GLOBAL TEMPORARY TABLE and SEQUENCE to their readers; indexes and views are
// rewritten as DDL.
Translation Create(const Toks& t) {
  if (Is(t, 1, "TABLE")) return CreateTableTranslator(t, 2, false).Run();
  if (Is(t, 1, "GLOBAL") && Is(t, 2, "TEMPORARY") && Is(t, 3, "TABLE")) return CreateTableTranslator(t, 4, true).Run();
  if (Is(t, 1, "SEQUENCE")) return CreateSequence(t);
  Translation tr;
  tr.kind = StatementKind::Ddl;
  if (Is(t, 1, "UNIQUE") && Is(t, 2, "INDEX")) {
    const Name index = ReadName(t, 3, t.size());
    const std::size_t on = 3 + index.tokens;
    if (index.parts.empty() || !Is(t, on, "ON")) Fail("ORA-00969: missing ON keyword");
    const Name table = ReadName(t, on + 1, t.size());
    // A unique index is recorded as a 'U' constraint of its table, named by the index and over its
    // columns, and the statement itself is still sent below.
    tr.constraints.push_back({ObjectName(table), ObjectName(index), 'U', ColumnList(t, on + 1 + table.tokens, t.size()), {}});
  } else if (Is(t, 1, "OR") && Is(t, 2, "REPLACE") && Is(t, 3, "VIEW")) {
    // SQLite has no CREATE OR REPLACE: the statement goes as CREATE VIEW, which is also what
    // Finish looks for.
    Toks plain{t[0]};
    plain.insert(plain.end(), t.begin() + 3, t.end());
    tr.parts.push_back(RewriteStatement(plain, 0, plain.size(), true));
    return tr;
  } else if (!Is(t, 1, "INDEX") && !Is(t, 1, "VIEW")) {
    const std::size_t what = Is(t, 1, "OR") && Is(t, 2, "REPLACE") ? 3 : 1;
    // Known objects that cannot be translated are refused by name; other words are ORA-00901.
    if (what < t.size() && IsOneOf(t[what], {"TRIGGER", "PROCEDURE", "FUNCTION", "PACKAGE", "TYPE", "SYNONYM",
                                             "MATERIALIZED", "DATABASE", "USER", "ROLE", "TABLESPACE"}))
      Unsupported("CREATE " + t[what].text);
    Fail("ORA-00901: invalid CREATE command");
  }
  tr.parts.push_back(RewriteStatement(t, 0, t.size(), true));
  return tr;
}

// Reads DROP SEQUENCE, TRIGGER, TABLE, INDEX or VIEW; other objects are ORA-00950.
Translation Drop(const Toks& t) {
  Translation tr;
  if (Is(t, 1, "SEQUENCE")) {
    tr.kind = StatementKind::DropSequence;
    // A dropped sequence is only named; nothing is run here.
    tr.sequence.name = ObjectName(ReadName(t, 2, t.size()));
    return tr;
  }
  if (Is(t, 1, "TRIGGER")) {
    const Name name = ReadName(t, 2, t.size());
    if (name.parts.empty() || 2 + name.tokens != t.size()) Fail("ORA-04070: invalid trigger name");
    tr.kind = StatementKind::Ddl;
    // An Oracle trigger may be kept as up to three SQLite triggers, one per event, so each is
    // dropped IF EXISTS.
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
      tr.parts.push_back({"DROP TRIGGER IF EXISTS " + NameToken(ObjectName(name) + std::string(kSchemaSeparator) + event, name.quoted).text,
                          {}, "DROP", {}});
    }
    return tr;
  }
  if (!Is(t, 1, "TABLE") && !Is(t, 1, "INDEX") && !Is(t, 1, "VIEW")) Fail("ORA-00950: invalid DROP option");
  const Name name = ReadName(t, 2, t.size());
  if (name.parts.empty()) Fail("ORA-00903: invalid table name");
  std::size_t end = 2 + name.tokens;
  // CASCADE CONSTRAINTS is read only for tables, then PURGE; nothing else may follow.
  const bool cascade = Is(t, 1, "TABLE") && Is(t, end, "CASCADE") && Is(t, end + 1, "CONSTRAINTS");
  if (cascade) end += 2;
  if (Is(t, 1, "TABLE") && Is(t, end, "PURGE")) ++end;
  if (end != t.size()) Fail("ORA-00933: SQL command not properly ended");
  tr.kind = StatementKind::Ddl;
  tr.objectName = Is(t, 1, "TABLE") ? ObjectName(name) : std::string{};
  if (Is(t, 1, "TABLE")) {
    // SQLite would drop a table that other tables' foreign keys reference and leave those tables unusable; Oracle
    // refuses, or with CASCADE CONSTRAINTS drops the keys, which SQLite cannot take out of a table that exists.
    const std::string refusal = cascade ? "ORA-03001: unimplemented feature: DROP TABLE ... CASCADE CONSTRAINTS of a "
                                          "table that other tables' foreign keys reference"
                                        : "ORA-02449: unique/primary keys in table referenced by foreign keys";
    const std::string table = Literal(tr.objectName).text;
    // Runs before the drop: raises when another table's foreign key references this one; a table's
    // references to itself do not stop it.
    tr.parts.push_back({"SELECT ORA_RAISE(" + Literal(refusal).text + ") FROM SYS__CONSTRAINTS WHERE KIND = 'R' AND " +
                            "REFERENCED_TABLE = " + table + " AND TABLE_NAME <> " + table + " LIMIT 1",
                        {}, "SELECT", {}});
  }
  // The DROP itself, without CASCADE CONSTRAINTS or PURGE.
  tr.parts.push_back(RewriteStatement(t, 0, 2 + name.tokens, true));
  if (Is(t, 1, "INDEX")) {
    // A unique index is a constraint of the catalog: a later one on the same columns is named by its own name.
    tr.parts.push_back({"DELETE FROM SYS__CONSTRAINTS WHERE KIND = 'U' AND CONSTRAINT_NAME = " + Literal(ObjectName(name)).text,
                        {}, "DELETE", {}});
  }
  return tr;
}

// ALTER TABLE name ADD columns, or DROP COLUMN name: the table's other changes would leave the catalog of
// constraints, or the triggers that check its values, behind it (SQLite can neither change a table's
// constraints nor rename a trigger), so they are refused by name.
Translation AlterTable(const Toks& t) {
  const Name name = ReadName(t, 2, t.size());
  if (name.parts.empty()) Fail("ORA-00903: invalid table name");
  const std::size_t at = 2 + name.tokens;
  // Each connection makes its own copy of a temporary table from the definition kept when it was created.
  const SqlitePart notTemporary{"SELECT ORA_RAISE('ORA-03001: unimplemented feature: ALTER TABLE of a temporary table') "
                                "FROM SYS__TEMPORARY_TABLES WHERE NAME = " + Literal(ObjectName(name)).text,
                                {}, "SELECT", {}};
  if (Is(t, at, "ADD")) {
    // ADD reads only the new columns; the check for a temporary table runs first.
    Translation tr = CreateTableTranslator(t, name).AddColumns(at + 1, t.size());
    tr.parts.insert(tr.parts.begin(), notTemporary);
    return tr;
  }
  if (!(Is(t, at, "DROP") && Is(t, at + 1, "COLUMN"))) {
    if (at >= t.size()) Fail("ORA-01735: invalid ALTER TABLE option");
    std::string what = "ALTER TABLE ... " + t[at].text;
    // Refused with the verb and, after DROP or RENAME, the next word: ALTER TABLE ... RENAME
    // COLUMN.
    if (at + 1 < t.size() && IsOneOf(t[at], {"DROP", "RENAME"})) what += " " + t[at + 1].text;
    Unsupported(what);
  }
  const Name column = ReadName(t, at + 2, t.size());
  // DROP COLUMN takes one single-part name ending the statement.
  if (column.parts.size() != 1 || at + 2 + column.tokens != t.size()) Fail("ORA-00904: invalid identifier");
  Translation tr;
  tr.kind = StatementKind::Ddl;
  tr.parts.push_back(notTemporary);
  tr.parts.push_back(RewriteStatement(t, 0, t.size(), true));
  // SQLite drops a column only when no constraint but a check of its own names it: that check goes too.
  tr.parts.push_back({"DELETE FROM SYS__CONSTRAINTS WHERE KIND = 'C' AND TABLE_NAME = " + Literal(ObjectName(name)).text +
                          " AND COLUMNS = " + Literal(column.parts[0]).text,
                      {}, "DELETE", {}});
  return tr;
}

// ReadSetRole reads the role and its password from the tokens.
Translation SetRole(const Toks& t) {
  Translation tr;
  tr.kind = StatementKind::SetRole;
  auto [role, password] = ReadSetRole(t);
  tr.role = std::move(role);
  tr.password = std::move(password);
  return tr;
}

// A procedure call inside a block: name [ ( args ) ], run as SELECT ORA_CALL('NAME', args).
SqlitePart CallStatement(const Toks& t, std::size_t b, std::size_t e) {
  RefuseUnsupported(Toks(t.begin() + static_cast<std::ptrdiff_t>(b), t.begin() + static_cast<std::ptrdiff_t>(e)));
  const Name name = ReadName(t, b, e);
  if (name.parts.empty() || name.quoted) Fail("ORA-06550: PLS-00103: Encountered an unexpected symbol");
  const std::size_t next = b + name.tokens;
  // After the name there is either nothing or one argument list closing the statement.
  if (next != e && !(Is(t, next, "(") && MatchParen(t, next, e) == e - 1))
    Fail("ORA-06550: PLS-00103: Encountered an unexpected symbol");
  Rewriter r(false);
  r.Emit(Word("SELECT"));
  // EmitCall writes ORA_CALL and returns where the remaining tokens, arguments and ')', start.
  r.Rewrite(t, r.EmitCall(Join(name.parts, "."), t, next, e), e);
  return r.Finish("CALL");
}

// END alone or END followed by one word, as its label.
bool IsBlockEnd(const Toks& t, std::size_t b, std::size_t e) {
  return Is(t, b, "END") && (e == b + 1 || (e == b + 2 && t[b + 1].kind == Kind::Word));
}

// The statements of a BEGIN ... END; from `i` (after BEGIN) as parts: DML, procedure calls, NULL.
std::vector<SqlitePart> BlockStatements(const Toks& t, std::size_t i);

Translation Block(const Toks& t) {
  // Only BEGIN ... END blocks are read; a DECLARE section is refused.
  if (Is(t, 0, "DECLARE")) Fail("ORA-06550: PLS-00103: declarations are not supported in an anonymous block");
  Translation tr;
  tr.kind = StatementKind::Block;
  tr.parts = BlockStatements(t, 1);
  return tr;
}

// Splits the block at top-level semicolons and translates each statement, until END.
std::vector<SqlitePart> BlockStatements(const Toks& t, std::size_t i) {
  std::vector<SqlitePart> parts;
  while (true) {
    std::size_t j = i;
    int depth = 0;
    while (j < t.size() && !(depth == 0 && Is(t, j, ";"))) {
      if (Is(t, j, "(")) ++depth;
      if (Is(t, j, ")")) --depth;
      ++j;
    }
    // After END there may be nothing or just its semicolon; more tokens are ORA-00911.
    if (IsBlockEnd(t, i, j)) {
      if (j + 1 < t.size()) Fail("ORA-00911: invalid character");
      return parts;
    }
    // Tokens ran out before END.
    if (j >= t.size()) Fail("ORA-06550: PLS-00103: Encountered the symbol \"end-of-file\"");
    if (i == j) Fail("ORA-06550: PLS-00103: Encountered the symbol \";\"");
    if (IsOneOf(t[i], {"INSERT", "UPDATE", "DELETE"})) {
      RefuseUnsupported(Toks(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(j)));
      // DML runs as its own statement, with its own parameter numbering.
      parts.push_back(RewriteStatement(t, i, j));
    } else if (!(Is(t, i, "NULL") && j == i + 1)) {
      if (Is(t, i, "MERGE")) Unsupported("MERGE inside a block (run it as a statement of its own)");
      if (IsOneOf(t[i], {"BEGIN", "DECLARE", "IF", "LOOP", "FOR", "WHILE", "SELECT", "EXECUTE", "COMMIT", "ROLLBACK",
                         "RAISE", "RETURN", "EXCEPTION"}))
        Fail("ORA-06550: PLS-00103: unsupported statement in an anonymous block");
      // Any other statement is taken as a procedure call.
      parts.push_back(CallStatement(t, i, j));
    }
    i = j + 1;
  }
}

// CREATE [OR REPLACE] TRIGGER name {BEFORE | AFTER} event [OR event ...] ON table FOR EACH ROW
// [WHEN (condition)] BEGIN ... END; with events INSERT, DELETE and UPDATE [OF columns], and a body
// of DML and procedure calls that read :NEW.column and :OLD.column. SQLite keeps one trigger per
// event, named after the Oracle trigger and the event.
Translation CreateTrigger(Toks t, std::size_t at, bool replace) {
  // A parameter followed by a dot is a row reference: :NEW.X becomes NEW.X, SQLite's spelling; any
  // other name is ORA-04074.
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i].kind == Kind::Param && Is(t, i + 1, ".")) {
      const std::string row = UpperAscii(t[i].text.substr(1));
      if (row != "NEW" && row != "OLD") Fail("ORA-04074: invalid REFERENCING name");
      t[i] = Word(row);
    }
  }
  const Name name = ReadName(t, at, t.size());
  if (name.parts.empty()) Fail("ORA-04070: invalid trigger name");
  const std::string trigger = ObjectName(name);
  std::size_t i = at + name.tokens;
  if (!Is(t, i, "BEFORE") && !Is(t, i, "AFTER")) Unsupported("triggers other than BEFORE or AFTER row triggers");
  const std::string timing = t[i++].text;
  std::vector<std::pair<std::string, std::string>> events;  // name, SQLite event
  while (i < t.size() && IsOneOf(t[i], {"INSERT", "UPDATE", "DELETE"})) {
    std::string event = t[i].text;
    const std::string kind = event;
    ++i;
    // UPDATE OF a, b is kept as SQLite's UPDATE OF a, b, word by word up to OR or ON.
    if (kind == "UPDATE" && Is(t, i, "OF")) {
      event += " OF";
      for (++i; i < t.size() && t[i].kind == Kind::Word && !IsOneOf(t[i], {"OR", "ON"}); ++i) {
        event += " " + t[i].text;
        if (Is(t, i + 1, ",")) {
          event += ",";
          ++i;
        }
      }
    }
    // kind names the SQLite trigger; event is the clause it fires on.
    events.emplace_back(kind, event);
    if (!Is(t, i, "OR")) break;
    ++i;
  }
  if (events.empty() || !Is(t, i, "ON")) Fail("ORA-04071: missing BEFORE, AFTER or INSTEAD OF keyword");
  const Name table = ReadName(t, i + 1, t.size());
  i += 1 + table.tokens;
  if (!(Is(t, i, "FOR") && Is(t, i + 1, "EACH") && Is(t, i + 2, "ROW"))) Unsupported("statement triggers (without FOR EACH ROW)");
  i += 3;
  std::string when;
  if (Is(t, i, "WHEN")) {
    if (!Is(t, i + 1, "(")) Fail("ORA-00906: missing left parenthesis");
    const std::size_t close = MatchParen(t, i + 1, t.size());
    Toks condition{Word("SELECT")};
    condition.insert(condition.end(), t.begin() + static_cast<std::ptrdiff_t>(i + 1), t.begin() + static_cast<std::ptrdiff_t>(close + 1));
    // The condition is rewritten as SELECT (condition) and the SELECT cut off, so SYSDATE, '' and
    // the operators are translated as in a query.
    when = " WHEN " + RewriteStatement(condition, 0, condition.size()).sql.substr(std::string_view("SELECT").size());
    i = close + 1;
  }
  if (!Is(t, i, "BEGIN")) Unsupported("trigger bodies other than BEGIN ... END");
  std::string body;
  for (const SqlitePart& part : BlockStatements(t, i + 1)) {
    // A part with parameters means a bind variable was left in the body, which a trigger cannot be
    // given.
    if (!part.params.empty()) Fail("ORA-04082: NEW or OLD references not allowed in table level triggers");
    body += part.sql + "; ";
  }
  Translation tr;
  tr.kind = StatementKind::Ddl;
  const std::string stored = NameToken(ObjectName(table), table.quoted).text;
  for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
    const std::string each = NameToken(trigger + std::string(kSchemaSeparator) + event, name.quoted).text;
    // With OR REPLACE, triggers of all three events go first, so an event left out of the new
    // version does not keep an old trigger.
    if (replace) tr.parts.push_back({"DROP TRIGGER IF EXISTS " + each, {}, "DROP", {}});
  }
  for (const auto& [kind, event] : events) {
    const std::string each = NameToken(trigger + std::string(kSchemaSeparator) + kind, name.quoted).text;
    // One trigger per event: BEFORE INSERT OR UPDATE ON T gives NAME<separator>INSERT and
    // NAME<separator>UPDATE, each with the same body; an empty body is SELECT 1.
    tr.parts.push_back({"CREATE TRIGGER " + each + " " + timing + " " + event + " ON " + stored + " FOR EACH ROW" + when +
                            " BEGIN " + (body.empty() ? "SELECT 1; " : body) + "END",
                        {}, "CREATE", {}});
  }
  return tr;
}

// MERGE INTO target [alias] USING {table | (query)} [alias] ON (condition)
//   WHEN MATCHED THEN UPDATE SET column = value, ... [WHERE condition] [DELETE WHERE condition]
//   WHEN NOT MATCHED THEN INSERT [(columns)] VALUES (values) [WHERE condition]
// runs as Oracle's does, in steps inside one unit: the source is read once into a work table, and
// the pairs of target and source rows that the ON condition matches are recorded before anything
// is written, so that neither the update nor the delete changes which source rows are inserted.
// A target row matched by two source rows is ORA-30926; the ON condition's columns cannot be set
// (ORA-38104). The work tables live in the connection's TEMP schema for the statement only.
class MergeTranslator {
 public:
  explicit MergeTranslator(const Toks& t) : t_(t) {}

  // The steps run in the order pushed: copy the source, record matches, check duplicates, update,
  // delete, insert, drop the work tables.
  Translation Run() {
    ReadHeader();
    while (i_ < t_.size()) ReadClause();
    if (!matched_ && !notMatched_) Fail("ORA-00905: missing keyword");
    // Runs after both clauses are read, since it needs the columns the update sets.
    CheckOnColumns();
    Translation tr;
    tr.kind = StatementKind::Merge;
    // Numbered, since SQLite's UPDATE ... FROM does not see the row ids of the tables it reads.
    tr.parts.push_back(Part(Concat({Words("CREATE TEMP TABLE " + std::string(kSource) + " AS SELECT *, ROW_NUMBER() OVER () AS " +
                                          kSourceRow + " FROM"),
                                    source_})));
    // One row for each target and source pair the ON condition joins, with a flag that is 1 when
    // the update's WHERE holds (1 = 1 without one).
    tr.parts.push_back(Part(Concat({Words("CREATE TEMP TABLE " + std::string(kMatch) + " AS SELECT"), Ref(targetKey_, "ROWID"),
                                    Words("AS " + std::string(kTargetRow) + ","), Ref(sourceKey_, kSourceRow),
                                    Words("AS " + std::string(kSourceRow) + ", CASE WHEN"), Parenthesised(updateWhere_, "1 = 1"),
                                    Words("THEN 1 ELSE 0 END AS " + std::string(kUpdates) + " FROM"), target_,
                                    {Word(targetKey_), Word("JOIN")}, SourceTable(), Words("ON"), on_})));
    if (matched_) {
      // Only pairs the update applies to count: a target row updated from two source rows raises
      // ORA-30926.
      tr.parts.push_back(Part(Words("SELECT ORA_RAISE('ORA-30926: unable to get a stable set of rows in the source tables') FROM TEMP." +
                                    std::string(kMatch) + " WHERE " + kUpdates + " = 1 GROUP BY " + kTargetRow +
                                    " HAVING COUNT(*) > 1 LIMIT 1")));
      // UPDATE target AS alias SET ... FROM the source and the matches, for each recorded pair
      // with the flag set.
      tr.parts.push_back(Part(Concat({Words("UPDATE"), target_, {Word("AS"), Word(targetKey_), Word("SET")}, set_, Words("FROM"),
                                      SourceTable(), Words(", TEMP." + std::string(kMatch) + " AS " + kMatch + " WHERE"),
                                      MatchesOf(), Words("AND " + std::string(kMatch) + "." + kUpdates + " = 1")})));
      if (!deleteWhere_.empty()) {
        // Runs after the update, so its condition reads the updated values, and deletes only rows
        // the update touched.
        SqlitePart remove = Part(Concat({Words("DELETE FROM"), target_, {Word("AS"), Word(targetKey_)},
                                         Words("WHERE EXISTS ( SELECT 1 FROM TEMP." + std::string(kMatch) + " AS " + kMatch + ", "),
                                         SourceTable(), Words("WHERE"), MatchesOf(),
                                         Words("AND " + std::string(kMatch) + "." + kUpdates + " = 1 AND"), Parenthesised(deleteWhere_, ""),
                                         Words(")")}));
        remove.verb = "MERGE";  // the rows it deletes were counted as updated
        tr.parts.push_back(std::move(remove));
      }
    }
    if (notMatched_) {
      // Inserts the source rows with no recorded match, read before any write, so the update and
      // delete cannot change which rows are inserted.
      tr.parts.push_back(Part(Concat({Words("INSERT INTO"), target_, insertColumns_, Words("SELECT"), values_, Words("FROM"),
                                      SourceTable(),
                                      Words("WHERE NOT EXISTS ( SELECT 1 FROM TEMP." + std::string(kMatch) + " AS " + kMatch + " WHERE " +
                                            kMatch + "." + kSourceRow + " ="),
                                      Ref(sourceKey_, kSourceRow), Words(") AND"), Parenthesised(insertWhere_, "1 = 1")})));
    }
    for (const char* table : {kMatch, kSource}) tr.parts.push_back(Part(Words("DROP TABLE TEMP." + std::string(table))));
    return tr;
  }

 private:
  // Names of the work tables and of their added columns.
  static constexpr const char* kSource = "ORA_MERGE_SOURCE";
  static constexpr const char* kMatch = "ORA_MERGE_MATCH";
  static constexpr const char* kTargetRow = "ORA_MERGE_TARGET_ROW";
  static constexpr const char* kSourceRow = "ORA_MERGE_SOURCE_ROW";
  static constexpr const char* kUpdates = "ORA_MERGE_UPDATES";

  // Tokens of the translator's own text, which does not outlive them.
  static Toks Words(const std::string& text) {
    Toks tokens = Significant(text);
    for (Tok& k : tokens) k.raw = {};
    return tokens;
  }

  static Toks Concat(std::initializer_list<Toks> pieces) {
    Toks out;
    for (const Toks& p : pieces) out.insert(out.end(), p.begin(), p.end());
    return out;
  }

  Toks Slice(std::size_t b, std::size_t e) const {
    return Toks(t_.begin() + static_cast<std::ptrdiff_t>(b), t_.begin() + static_cast<std::ptrdiff_t>(e));
  }

  // key.column, as in alias.ROWID.
  static Toks Ref(const std::string& key, const char* column) { return {Word(key), Symbol("."), Word(column)}; }

  // A missing condition becomes `otherwise`, so the update's absent WHERE reads (1 = 1).
  static Toks Parenthesised(const Toks& condition, const std::string& otherwise) {
    return Concat({{Symbol("(")}, condition.empty() ? Words(otherwise) : condition, {Symbol(")")}});
  }

  // The source's work table, under the source's alias.
  Toks SourceTable() const { return Concat({Words("TEMP." + std::string(kSource) + " AS"), {Word(sourceKey_)}}); }

  // The condition joining a match row to its target row and its source row.
  Toks MatchesOf() const {
    return Concat({Words(std::string(kMatch) + "." + kTargetRow + " ="), Ref(targetKey_, "ROWID"),
                   Words("AND " + std::string(kMatch) + "." + kSourceRow + " ="), Ref(sourceKey_, kSourceRow)});
  }

  // Each step passes through the statement rewriter as a query or DML.
  static SqlitePart Part(const Toks& tokens) { return RewriteStatement(tokens, 0, tokens.size()); }

  // A name and its alias: returns the alias (or the name's last part) and moves past them.
  std::string ReadAlias(const std::string& otherwise, std::string_view next) {
    if (i_ < t_.size() && (t_[i_].kind == Kind::Word || t_[i_].kind == Kind::QuotedIdent) && !Is(t_, i_, next)) {
      return t_[i_].kind == Kind::QuotedIdent ? Unquote(t_[i_++].text) : t_[i_++].text;
    }
    return otherwise;
  }

  void ReadHeader() {
    if (!Is(t_, 1, "INTO")) Fail("ORA-00925: missing INTO keyword");
    const Name target = ReadName(t_, 2, t_.size());
    if (target.parts.empty()) Fail("ORA-00903: invalid table name");
    i_ = 2 + target.tokens;
    target_ = Slice(2, i_);
    targetKey_ = ReadAlias(target.parts.back(), "USING");
    if (!Is(t_, i_, "USING")) Fail("ORA-00905: missing keyword");
    ++i_;
    // A subquery source keeps its parentheses; without an alias it is known by the work table's
    // name.
    if (Is(t_, i_, "(")) {
      const std::size_t close = MatchParen(t_, i_, t_.size());
      source_ = Slice(i_, close + 1);
      i_ = close + 1;
      sourceKey_ = ReadAlias(kSource, "ON");
    } else {
      const Name source = ReadName(t_, i_, t_.size());
      if (source.parts.empty()) Fail("ORA-00903: invalid table name");
      source_ = Slice(i_, i_ + source.tokens);
      i_ += source.tokens;
      sourceKey_ = ReadAlias(source.parts.back(), "ON");
    }
    if (!Is(t_, i_, "ON")) Fail("ORA-00969: missing ON keyword");
    if (!Is(t_, i_ + 1, "(")) Fail("ORA-00906: missing left parenthesis");
    const std::size_t close = MatchParen(t_, i_ + 1, t_.size());
    // The ON condition keeps its parentheses.
    on_ = Slice(i_ + 1, close + 1);
    i_ = close + 1;
  }

  // Where the clause that starts at `from` ends: at the next WHEN [NOT] MATCHED of the top level.
  std::size_t ClauseEnd(std::size_t from) const {
    int depth = 0;
    for (std::size_t k = from; k < t_.size(); ++k) {
      if (Is(t_, k, "(")) ++depth;
      if (Is(t_, k, ")")) --depth;
      if (depth == 0 && Is(t_, k, "WHEN") && (Is(t_, k + 1, "MATCHED") || (Is(t_, k + 1, "NOT") && Is(t_, k + 2, "MATCHED"))))
        return k;
    }
    return t_.size();
  }

  // The first `word` at the top level in [from, end), or end.
  std::size_t FindTop(std::size_t from, std::size_t end, std::string_view word) const {
    int depth = 0;
    for (std::size_t k = from; k < end; ++k) {
      if (Is(t_, k, "(")) ++depth;
      if (Is(t_, k, ")")) --depth;
      if (depth == 0 && Is(t_, k, word)) return k;
    }
    return end;
  }

  void ReadClause() {
    // Each clause may appear once; a repeat finds no branch and is ORA-00905.
    if (Is(t_, i_, "WHEN") && Is(t_, i_ + 1, "MATCHED") && Is(t_, i_ + 2, "THEN") && Is(t_, i_ + 3, "UPDATE") &&
        Is(t_, i_ + 4, "SET") && !matched_) {
      matched_ = true;
      const std::size_t end = ClauseEnd(i_ + 5);
      // SET runs up to a top-level WHERE, the update's condition up to DELETE WHERE, and the
      // delete's condition to the clause's end.
      const std::size_t remove = FindTopDelete(i_ + 5, end);
      const std::size_t where = FindTop(i_ + 5, remove, "WHERE");
      ReadAssignments(i_ + 5, where);
      if (where < remove) updateWhere_ = Slice(where + 1, remove);
      if (remove < end) {
        // DELETE must be followed by WHERE and a condition.
        if (!Is(t_, remove + 1, "WHERE") || remove + 2 >= end) Fail("ORA-00905: missing keyword");
        deleteWhere_ = Slice(remove + 2, end);
      }
      i_ = end;
      return;
    }
    if (Is(t_, i_, "WHEN") && Is(t_, i_ + 1, "NOT") && Is(t_, i_ + 2, "MATCHED") && Is(t_, i_ + 3, "THEN") &&
        Is(t_, i_ + 4, "INSERT") && !notMatched_) {
      notMatched_ = true;
      const std::size_t end = ClauseEnd(i_ + 5);
      std::size_t k = i_ + 5;
      if (Is(t_, k, "(")) {
        const std::size_t close = MatchParen(t_, k, end);
        // Checks the column list is one of single-part names; the tokens are kept as written.
        ColumnList(t_, k, end);
        insertColumns_ = Slice(k, close + 1);
        k = close + 1;
      }
      if (!Is(t_, k, "VALUES")) Fail("ORA-00926: missing VALUES keyword");
      if (!Is(t_, k + 1, "(")) Fail("ORA-00906: missing left parenthesis");
      const std::size_t close = MatchParen(t_, k + 1, end);
      values_ = Slice(k + 2, close);
      if (values_.empty()) Fail("ORA-00936: missing expression");
      RefuseTargetColumns(values_);
      if (close + 1 < end) {
        // Only WHERE and a condition may follow the values.
        if (!Is(t_, close + 1, "WHERE") || close + 2 >= end) Fail("ORA-00933: SQL command not properly ended");
        insertWhere_ = Slice(close + 2, end);
      }
      i_ = end;
      return;
    }
    Fail("ORA-00905: missing keyword");
  }

  // The first top-level DELETE followed by WHERE; a DELETE without WHERE is passed over.
  std::size_t FindTopDelete(std::size_t from, std::size_t end) const {
    for (std::size_t k = FindTop(from, end, "DELETE"); k < end; k = FindTop(k + 1, end, "DELETE")) {
      if (Is(t_, k + 1, "WHERE")) return k;
    }
    return end;
  }

  void ReadAssignments(std::size_t b, std::size_t e) {
    for (const auto& [ab, ae] : SplitTopLevel(t_, b, e, ",")) {
      const Name column = ReadName(t_, ab, ae);
      const std::size_t equals = ab + column.tokens;
      if (column.parts.empty() || !Is(t_, equals, "=") || equals + 1 >= ae) Fail("ORA-00927: missing equal sign");
      // A column may be qualified only by the target's alias.
      if (column.parts.size() > 2 || (column.parts.size() == 2 && column.parts[0] != targetKey_))
        Fail("ORA-00904: invalid identifier");
      if (!set_.empty()) set_.push_back(Symbol(","));
      // SQLite's SET takes bare column names, so the alias is dropped and the name kept with its
      // quoting.
      set_.push_back(NameToken(column.parts.back(), column.quoted));
      set_.push_back(Symbol("="));
      const Toks value = Slice(equals + 1, ae);
      set_.insert(set_.end(), value.begin(), value.end());
      setColumns_.push_back(column.parts.back());
    }
  }

  // Oracle does not let an INSERT's values read the target row, which does not exist.
  void RefuseTargetColumns(const Toks& values) const {
    for (std::size_t k = 0; k + 2 < values.size(); ++k) {
      // alias.column, not itself after a dot, so a longer dotted name whose middle part equals the
      // alias is passed over.
      if (values[k].kind == Kind::Word && values[k].text == targetKey_ && Is(values, k + 1, ".") &&
          (k == 0 || !Is(values, k - 1, ".")))
        Fail(("ORA-38101: Invalid column in the INSERT VALUES Clause: \"" + targetKey_ + "\".\"" + values[k + 2].text + "\"").c_str());
    }
  }

  // The columns of the ON condition may not be set. A column the condition names alone is the
  // target's (or, when the source has one of the name too, ambiguous; Oracle would say ORA-00918).
  void CheckOnColumns() const {
    // Skips the outer parentheses, then reads each name and moves past it.
    for (std::size_t k = 1; k + 1 < on_.size(); ++k) {
      const Name name = ReadName(on_, k, on_.size() - 1);
      if (name.parts.empty()) continue;
      const std::string& column = name.parts.back();
      // A bare name not followed by '(' counts as the target's column; a two-part name counts when
      // qualified by the target's alias.
      const bool target = name.parts.size() == 1 ? !Is(on_, k + name.tokens, "(") : name.parts.size() == 2 && name.parts[0] == targetKey_;
      if (target && std::find(setColumns_.begin(), setColumns_.end(), column) != setColumns_.end())
        Fail(("ORA-38104: Columns referenced in the ON Clause cannot be updated: \"" + targetKey_ + "\".\"" + column + "\"").c_str());
      k += name.tokens - 1;
    }
  }

  const Toks& t_;
  std::size_t i_ = 0;
  Toks target_;
  std::string targetKey_;
  Toks source_;
  std::string sourceKey_;
  Toks on_;
  bool matched_ = false;
  bool notMatched_ = false;
  Toks set_;
  std::vector<std::string> setColumns_;
  Toks updateWhere_;
  Toks deleteWhere_;
  Toks insertColumns_;
  Toks values_;
  Toks insertWhere_;
};

// The field type that an expression's text shows: a literal, an operator, a function's result.
class ExpressionTypes {
 public:
  // One type per select item: text by its expression, else what Of finds; empty when the items
  // cannot be told.
  static std::vector<TFieldType> OfQuery(const Toks& t, std::size_t b, std::size_t e) {
    std::vector<TFieldType> types;
    for (const auto& [ib, ie] : SelectItems(t, b, e)) {
      const std::size_t ee = ExpressionEnd(t, ib, ie);
      types.push_back(IsText(t, ib, ee) ? TFieldType::ftString : Of(t, ib, ee));
    }
    return types;
  }

  // The columns that are text by their expression alone, whatever their values look like.
  static std::vector<bool> TextColumns(const Toks& t, std::size_t b, std::size_t e) {
    std::vector<bool> text;
    for (const auto& [ib, ie] : SelectItems(t, b, e)) text.push_back(IsText(t, ib, ExpressionEnd(t, ib, ie)));
    return text;
  }

 private:
  // The select list's items of the query, none where its columns cannot be told from its text (a star, T.*).
  static std::vector<std::pair<std::size_t, std::size_t>> SelectItems(const Toks& t, std::size_t b, std::size_t e) {
    if (!Is(t, b, "SELECT")) return {};
    // Needs SELECT and a top-level FROM; a query starting with WITH gives no items.
    const std::size_t from = TopLevel(t, b + 1, e, "FROM");
    if (from >= e) return {};
    const std::size_t list = Is(t, b + 1, "DISTINCT") || Is(t, b + 1, "ALL") ? b + 2 : b + 1;
    auto items = SplitTopLevel(t, list, from, ",");
    // SELECT * FROM (subquery) alone takes the subquery's items; with a comma or JOIN after it the
    // columns cannot be told.
    if (items.size() == 1 && IsStar(t, items[0].first, items[0].second)) {
      // The module wraps statements as SELECT * FROM ( ... ) X: the columns are the inner ones.
      if (!Is(t, from + 1, "(")) return {};
      const std::size_t close = MatchParen(t, from + 1, e);
      if (TopLevel(t, close + 1, e, ",") < e || TopLevel(t, close + 1, e, "JOIN") < e) return {};
      return SelectItems(t, from + 2, close);
    }
    for (const auto& [ib, ie] : items)
      if (IsStar(t, ib, ie) || (ie - ib == 3 && Is(t, ie - 1, "*"))) return {};
    return items;
  }

  // The first `word` outside parentheses in [b, e), or e.
  static std::size_t TopLevel(const Toks& t, std::size_t b, std::size_t e, std::string_view word) {
    int depth = 0;
    for (std::size_t i = b; i < e; ++i) {
      if (Is(t, i, "(")) ++depth;
      if (Is(t, i, ")")) --depth;
      if (depth == 0 && Is(t, i, word)) return i;
    }
    return e;
  }

  static bool IsStar(const Toks& t, std::size_t b, std::size_t e) { return e - b == 1 && Is(t, b, "*"); }

  // Where the expression of a select item ends, before its alias.
  static std::size_t ExpressionEnd(const Toks& t, std::size_t b, std::size_t e) {
    // "A + 1 AS X" ends before AS, "A X" and "F(A) X" before the last word, and "A.B" keeps its
    // last word, since '.' comes before it.
    if (e - b < 2 || (t[e - 1].kind != Kind::Word && t[e - 1].kind != Kind::QuotedIdent)) return e;
    const Tok& before = t[e - 2];
    if (before.kind == Kind::Word && before.text == "AS") return e - 2;
    if (before.kind == Kind::Symbol && before.text != ")") return e;
    return e - 1;
  }

  static TFieldType Of(const Toks& t, std::size_t b, std::size_t e) {
    if (b >= e) return TFieldType::ftUnknown;
    if (e - b == 1) return Single(t[b]);
    int depth = 0;
    bool arithmetic = false;
    for (std::size_t i = b; i < e; ++i) {
      if (Is(t, i, "(")) ++depth;
      if (Is(t, i, ")")) --depth;
      // Only top-level symbols count; || anywhere there makes text.
      if (depth != 0 || t[i].kind != Kind::Symbol) continue;
      if (t[i].text == "||") return TFieldType::ftString;
      // An operator in first place is a sign, so -1 is not arithmetic.
      arithmetic = arithmetic || (i > b && (t[i].text == "+" || t[i].text == "-" || t[i].text == "*" || t[i].text == "/"));
    }
    if (arithmetic) return TFieldType::ftFloat;
    if (Is(t, b, "(") && MatchParen(t, b, e) == e - 1) return Of(t, b + 1, e - 1);
    // CASE takes the type of its first THEN result, up to the next WHEN, ELSE or END.
    if (Is(t, b, "CASE")) {
      const std::size_t then = TopLevel(t, b, e, "THEN");
      std::size_t stop = then + 1;
      while (stop < e && !IsOneOf(t[stop], {"WHEN", "ELSE", "END"})) ++stop;
      return Of(t, then + 1, stop);
    }
    // A function call spanning the whole expression.
    if (t[b].kind == Kind::Word && Is(t, b + 1, "(") && MatchParen(t, b + 1, e) == e - 1) return Function(t, b, e);
    return TFieldType::ftUnknown;
  }

  // A text literal, a concatenation, a character function, TO_CHAR, CAST to a character type, or
  // NVL, DECODE or CASE whose result (its first argument, first result or first branch) is one.
  static bool IsText(const Toks& t, std::size_t b, std::size_t e) {
    if (b >= e) return false;
    // '' is NULL in Oracle, so it is not text.
    if (e - b == 1) return t[b].kind == Kind::String && t[b].text != "''";
    int depth = 0;
    for (std::size_t i = b; i < e; ++i) {
      if (Is(t, i, "(")) ++depth;
      if (Is(t, i, ")")) --depth;
      if (depth == 0 && t[i].kind == Kind::Symbol && t[i].text == "||") return true;
      // Top-level arithmetic makes a number, unless || came earlier.
      if (depth == 0 && t[i].kind == Kind::Symbol && i > b && (t[i].text == "+" || t[i].text == "-" || t[i].text == "*" || t[i].text == "/"))
        return false;
    }
    if (Is(t, b, "(") && MatchParen(t, b, e) == e - 1) return IsText(t, b + 1, e - 1);
    if (Is(t, b, "CASE")) {
      const std::size_t then = TopLevel(t, b, e, "THEN");
      std::size_t stop = then + 1;
      while (stop < e && !IsOneOf(t[stop], {"WHEN", "ELSE", "END"})) ++stop;
      return IsText(t, then + 1, stop);
    }
    // Past this point only a single function call spanning the expression can be text.
    if (t[b].kind != Kind::Word || !Is(t, b + 1, "(") || MatchParen(t, b + 1, e) != e - 1) return false;
    const Tok& name = t[b];
    if (IsOneOf(name, {"TO_CHAR", "SUBSTR", "UPPER", "LOWER", "INITCAP", "LPAD", "RPAD", "TRIM", "LTRIM", "RTRIM",
                       "REPLACE", "TRANSLATE", "CHR", "CONCAT"}))
      return true;
    const auto args = SplitTopLevel(t, b + 2, e - 1, ",");
    if (name.text == "CAST") {
      const std::size_t as = TopLevel(t, b + 2, e - 1, "AS");
      return as + 1 < e - 1 && (t[as + 1].text.rfind("VARCHAR", 0) == 0 || t[as + 1].text == "CHAR");
    }
    // NVL and COALESCE are text when their first argument is; NVL2 never is here.
    if (IsOneOf(name, {"NVL", "NVL2", "COALESCE"})) return IsText(t, args[0].first, args[0].second) && name.text != "NVL2";
    // DECODE(x, s1, r1, ...) is text when its first result r1 is.
    if (name.text == "DECODE" && args.size() >= 3) return IsText(t, args[2].first, args[2].second);
    return false;
  }

  static TFieldType Single(const Tok& t) {
    if (t.kind == Kind::Number) return TFieldType::ftFloat;
    if (t.kind == Kind::String && t.text != "''") return TFieldType::ftString;
    // SYSDATE alone is a date; any other single word is unknown.
    if (t.kind == Kind::Word && t.text == "SYSDATE") return TFieldType::ftDateTime;
    return TFieldType::ftUnknown;
  }

  static TFieldType Function(const Toks& t, std::size_t b, std::size_t e) {
    const Tok& name = t[b];
    if (IsOneOf(name, {"ROUND", "COUNT", "SUM", "AVG", "ABS", "MOD", "FLOOR", "CEIL", "POWER", "SIGN", "LENGTH", "INSTR",
                       "TO_NUMBER", "REMAINDER", "BITAND", "ASCII", "MONTHS_BETWEEN", "EXTRACT"}))
      return TFieldType::ftFloat;
    if (IsOneOf(name, {"TO_CHAR", "SUBSTR", "UPPER", "LOWER", "INITCAP", "LPAD", "RPAD", "TRIM", "LTRIM", "RTRIM",
                       "REPLACE", "TRANSLATE", "CHR", "CONCAT"}))
      return TFieldType::ftString;
    if (IsOneOf(name, {"TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY"})) return TFieldType::ftDateTime;
    const auto args = SplitTopLevel(t, b + 2, e - 1, ",");
    if (name.text == "CAST") {
      const std::size_t as = TopLevel(t, b + 2, e - 1, "AS");
      if (as + 1 >= e - 1) return TFieldType::ftUnknown;
      const std::string& type = t[as + 1].text;
      if (IsOneOf(t[as + 1], {"NUMBER", "INTEGER", "FLOAT", "DECIMAL", "NUMERIC"})) return TFieldType::ftFloat;
      if (type.rfind("VARCHAR", 0) == 0 || type == "CHAR") return TFieldType::ftString;
      return type == "DATE" ? TFieldType::ftDateTime : TFieldType::ftUnknown;
    }
    std::size_t first = 0;
    std::size_t step = 1;
    // DECODE's results are every other argument from the third; NVL2's from its second; the other
    // listed functions take the type of their first typed argument.
    if (name.text == "DECODE") {
      first = 2;
      step = 2;
    } else if (name.text == "NVL2") {
      first = 1;
    } else if (!IsOneOf(name, {"NVL", "COALESCE", "GREATEST", "LEAST", "MAX", "MIN", "TRUNC"})) {
      return TFieldType::ftUnknown;
    }
    for (std::size_t i = first; i < args.size(); i += step) {
      const TFieldType type = Of(t, args[i].first, args[i].second);
      if (type != TFieldType::ftUnknown) return type;
      // DECODE(x, 1, 'a', 2, 'b', 'c') has six arguments: at i = 4 the default 'c' comes next and
      // is tried too.
      if (name.text == "DECODE" && i + 1 == args.size() - 1) return Of(t, args.back().first, args.back().second);
    }
    return TFieldType::ftUnknown;
  }
};

}  // namespace

Translation TranslateOracle(std::string_view oracleSql) {
  // kMaxStatementBytes is the limit named in the message.
  if (oracleSql.size() > kMaxStatementBytes) Unsupported("statements longer than 256 KB");
  Toks t = Significant(oracleSql);
  if (t.empty()) Fail("ORA-00900: invalid SQL statement");
  // Blocks keep their semicolons, which separate their statements.
  if (Is(t, 0, "BEGIN") || Is(t, 0, "DECLARE")) return Block(t);
  // Stored program units hold semicolons of their own: named before the statement's end is read.
  const std::size_t unit = Is(t, 1, "OR") && Is(t, 2, "REPLACE") ? 3 : 1;
  // Trigger bodies hold semicolons of their own, so triggers are read before a semicolon can be
  // refused.
  if (Is(t, 0, "CREATE") && Is(t, unit, "TRIGGER")) return CreateTrigger(t, unit + 1, unit == 3);
  if (Is(t, 0, "CREATE") && unit < t.size() && IsOneOf(t[unit], {"PROCEDURE", "FUNCTION", "PACKAGE", "TYPE"}))
    Unsupported("CREATE " + t[unit].text);
  // One semicolon is allowed only as the last token and is removed; one anywhere else is
  // ORA-00911.
  const auto semicolon = std::find_if(t.begin(), t.end(), [](const Tok& k) { return k.kind == Kind::Symbol && k.text == ";"; });
  if (semicolon != t.end()) {
    if (semicolon + 1 != t.end()) Fail("ORA-00911: invalid character");
    t.erase(semicolon);
  }
  if (t.empty() || t[0].kind != Kind::Word) Fail("ORA-00900: invalid SQL statement");
  const std::string& verb = t[0].text;
  Translation tr;
  if (verb == "MERGE") {
    RefuseUnsupported(t);
    // MERGE passes the same refusals and rewrites as a query before it is split into steps.
    if (HasOuterJoinMarker(t)) t = RewriteOuterJoins(t);
    return MergeTranslator(RewriteRowLimits(t)).Run();
  }
  if (IsOneOf(t[0], {"GRANT", "REVOKE", "TRUNCATE", "LOCK", "EXPLAIN", "COMMENT", "RENAME", "ANALYZE",
                     "FLASHBACK", "PURGE", "AUDIT", "NOAUDIT", "CALL", "EXEC", "EXECUTE"}))
    Unsupported(verb);
  if (verb == "ALTER" && Is(t, 1, "SESSION")) Unsupported("ALTER SESSION");
  // ROLLBACK TO and ROLLBACK WORK TO go to a savepoint; plain ROLLBACK is handled below.
  if (verb == "SAVEPOINT" || (verb == "ROLLBACK" && (Is(t, 1, "TO") || Is(t, 2, "TO")))) return Savepoint(t);
  if (verb == "SELECT" || verb == "WITH") {
    tr.kind = StatementKind::Query;
  } else if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE") {
    tr.kind = StatementKind::Dml;
  } else if (verb == "CREATE") {
    return Create(t);
  } else if (verb == "DROP") {
    return Drop(t);
  } else if (verb == "ALTER") {
    if (!Is(t, 1, "TABLE")) Fail("ORA-00940: invalid ALTER command");
    return AlterTable(t);
  } else if (verb == "SET") {
    return SetRole(t);
  } else if ((verb == "COMMIT" || verb == "ROLLBACK") && (t.size() == 1 || (t.size() == 2 && Is(t, 1, "WORK")))) {
    tr.kind = verb == "COMMIT" ? StatementKind::Commit : StatementKind::Rollback;
    return tr;
  } else {
    Fail("ORA-00900: invalid SQL statement");
  }
  if (tr.kind != StatementKind::Ddl) {
    // Queries and DML are checked and their outer-join (+) markers and row limits rewritten before
    // the types are read.
    RefuseUnsupported(t);
    if (HasOuterJoinMarker(t)) t = RewriteOuterJoins(t);
    t = RewriteRowLimits(t);
  }
  if (tr.kind == StatementKind::Query) {
    // Types are read before Rewriter runs, while the Oracle function names are still in the
    // tokens.
    tr.expressionTypes = ExpressionTypes::OfQuery(t, 0, t.size());
    tr.textColumns = ExpressionTypes::TextColumns(t, 0, t.size());
  }
  // Only queries and DML reach here, each as one part.
  tr.parts.push_back(RewriteStatement(t, 0, t.size(), tr.kind == StatementKind::Ddl));
  return tr;
}

}  // namespace vcl::sqlite
