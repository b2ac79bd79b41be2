#include "platform/postgres/PostgresTranslator.h"

#include <algorithm>

#include "platform/core/StrUtils.h"
#include "platform/data/OracleRewrites.h"
#include "platform/data/OracleSyntax.h"

namespace vcl::postgres {
namespace {

using namespace vcl::oracle;

// PostgreSQL's || gives NULL when an operand is NULL and writes 2.50 for a
// NUMBER(7,2); its / divides integers without a remainder. The helper functions
// compute them as Oracle does.
const OperatorSpelling kOperators{"ORA_CONCAT", "ORA_TEXT", "", "", "", "ORA_DIV", ""};

Toks Slice(const Toks& t, std::size_t b, std::size_t e) {
  return Toks(t.begin() + static_cast<std::ptrdiff_t>(b), t.begin() + static_cast<std::ptrdiff_t>(e));
}

std::size_t FindTop(const Toks& t, std::size_t from, std::string_view word) {
  int depth = 0;
  for (std::size_t i = from; i < t.size(); ++i) {
    if (Is(t, i, "(")) ++depth;
    if (Is(t, i, ")")) --depth;
    if (depth == 0 && t[i].kind == Kind::Word && t[i].text == word) return i;
  }
  return t.size();
}

// PostgreSQL names an unquoted column in lower case and an expression by its
// function ("coalesce", "?column?"). Each column of the first select list
// without an alias gets the name Oracle gives it.
class ColumnNames {
 public:
  static Toks Named(const Toks& t) {
    if (!Is(t, 0, "SELECT")) return t;
    std::size_t begin = 1;
    if (Is(t, begin, "DISTINCT") || Is(t, begin, "ALL")) ++begin;
    const std::size_t from = FindTop(t, begin, "FROM");
    if (from == t.size()) return t;
    Toks out = Slice(t, 0, begin);
    const auto items = SplitTopLevel(t, begin, from, ",");
    for (std::size_t k = 0; k < items.size(); ++k) {
      const auto [b, e] = items[k];
      if (k > 0) out.push_back(Symbol(","));
      const Toks item = Slice(t, b, e);
      out.insert(out.end(), item.begin(), item.end());
      if (!HasAlias(item) && !Is(item, item.size() - 1, "*")) {
        out.push_back(Word("AS"));
        out.push_back(NameToken(OracleName(item), true));
      }
    }
    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(from), t.end());
    return out;
  }

 private:
  static bool HasAlias(const Toks& item) {
    if (item.size() < 2) return false;
    const Tok& last = item.back();
    const bool name = last.kind == Kind::QuotedIdent || (last.kind == Kind::Word && !IsClauseWord(last));
    return name && !Is(item, item.size() - 2, ".");
  }

  static std::string OracleName(const Toks& item) {
    const Name name = ReadName(item, 0, item.size());
    if (name.tokens == item.size()) return name.parts.back();
    return TokensText(item);
  }
};

// PostgreSQL wants a name for every derived table; Oracle lets "FROM (SELECT ...)" go without one.
class DerivedTables {
 public:
  static Toks Named(const Toks& t) {
    Toks out;
    int count = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      out.push_back(t[i]);
      if (!IsDerivedTable(t, i)) continue;
      const std::size_t close = MatchParen(t, i, t.size());
      const Toks inner = Named(Slice(t, i + 1, close));
      out.insert(out.end(), inner.begin(), inner.end());
      out.push_back(t[close]);
      i = close;
      if (!HasAlias(t, close + 1)) {
        out.push_back(Word("AS"));
        out.push_back(Word("ORA_DERIVADA_" + std::to_string(++count)));
      }
    }
    return out;
  }

 private:
  static bool IsDerivedTable(const Toks& t, std::size_t open) {
    if (!Is(t, open, "(") || !(Is(t, open + 1, "SELECT") || Is(t, open + 1, "WITH")) || open == 0) return false;
    if (Is(t, open - 1, "FROM") || Is(t, open - 1, "JOIN")) return true;
    if (!Is(t, open - 1, ",")) return false;
    int depth = 0;
    for (std::size_t k = open; k-- > 0;) {
      if (Is(t, k, ")")) ++depth;
      if (Is(t, k, "(") && depth-- == 0) return false;
      if (depth == 0 && t[k].kind == Kind::Word && IsClauseWord(t[k]) && !Is(t, k, "AS"))
        return Is(t, k, "FROM") || Is(t, k, "JOIN");
    }
    return false;
  }

  static bool HasAlias(const Toks& t, std::size_t at) {
    return at < t.size() && (t[at].kind == Kind::QuotedIdent || Is(t, at, "AS") ||
                             (t[at].kind == Kind::Word && !IsClauseWord(t[at]) && !IsOneOf(t[at], {"MINUS"})));
  }
};

// Rewrites Oracle tokens into PostgreSQL tokens: parameters, the empty string,
// sequences, package members, SYSDATE, MINUS, NVL, DECODE of bare literals and
// Oracle's conversions (PostgresFormats.h).
class Rewriter {
 public:
  explicit Rewriter(const TemporaryTables& temporaryTables) : temporaryTables_(temporaryTables) {}

  void Rewrite(const Toks& in, std::size_t begin, std::size_t end) {
    std::size_t i = begin;
    while (i < end) i = RewriteAt(in, i, end);
  }

  PostgresPart Finish() { return {TokensText(RewriteOperators(out_, kOperators)), std::move(params_)}; }

 private:
  void Emit(Tok t) { out_.push_back(std::move(t)); }

  std::size_t RewriteAt(const Toks& in, std::size_t i, std::size_t end) {
    const Tok& t = in[i];
    switch (t.kind) {
      case Kind::String:
        Emit(t.text == "''" ? Word("NULL") : t);
        return i + 1;
      case Kind::Param:
        Emit({Kind::Param, "$" + std::to_string(ParamIndex(t.text.substr(1))), {}});
        return i + 1;
      case Kind::Word:
      case Kind::QuotedIdent:
        return RewriteName(in, i, end);
      default:
        Emit(t);
        return i + 1;
    }
  }

  std::size_t RewriteName(const Toks& in, std::size_t i, std::size_t end) {
    const Name name = ReadName(in, i, end);
    const std::size_t next = i + name.tokens;
    const auto& p = name.parts;
    const bool word = in[i].kind == Kind::Word;
    if (p.size() <= 3 && Is(in, next - 1, "ROWID")) return RewriteRowid(in, i, next, end);
    if (p.size() >= 2 && IsSequenceMember(p.back()) && !name.quoted) {
      Emit(Word(p.back() == "NEXTVAL" ? "NEXTVAL" : "CURRVAL"));
      Emit(Symbol("("));
      Emit(Literal(Join({p.begin(), p.end() - 1}, ".")));
      Emit(Symbol(")"));
      return next;
    }
    if (p.size() == 3) {
      Emit(Word(p[0]));
      Emit(Symbol("."));
      Emit(Word(p[1] + "__" + p[2]));
      if (!Is(in, next, "(") || next >= end) {
        Emit(Symbol("("));
        Emit(Symbol(")"));
      }
      return next;
    }
    if (p.size() > 3) Fail("ORA-00904: invalid identifier");
    if (p.size() == 2 && !name.quoted && temporaryTables_.count(p[0] + "." + p[1])) {
      for (const Tok& k : {Word("PG_TEMP"), Symbol("."), Word(p[0] + "__" + p[1])}) Emit(k);
      return next;
    }
    if (p.size() == 1 && word && p[0] == "MINUS") {
      Emit(Word("EXCEPT"));
      return next;
    }
    if (p.size() == 1 && word && p[0] == "SYSDATE") {
      for (const Tok& k : {Word("PUBLIC"), Symbol("."), Word("ORA_SYSDATE"), Symbol("("), Symbol(")")}) Emit(k);
      return next;
    }
    if (p.size() == 1 && word && Is(in, next, "(") && next < end) {
      if (p[0] == "NVL") {
        Emit(Word("COALESCE"));
        return next;
      }
      if (p[0] == "DECODE") return RewriteDecode(in, next, end);
      if (p[0] == "TO_CHAR" || p[0] == "TO_DATE" || p[0] == "TO_NUMBER") {
        Emit(Word("ORA_" + p[0]));
        return next;
      }
    }
    for (std::size_t k = i; k < next; ++k) Emit(QuotedAsStored(in[k]));
    return next;
  }

  // Oracle's ROWID names a row for as long as the row is there. PostgreSQL's ctid only tells where the row's current
  // version lies: an UPDATE writes the row elsewhere and, once vacuumed, the old place may hold another row. A ROWID
  // is therefore the place together with the transaction that wrote that version (xmin), as the text
  // "block.item.xmin": a value read before its row changed finds no row, never another row. "ROWID = value" as a
  // condition of its own goes to the place directly (a TID scan) and then checks the whole value.
  std::size_t RewriteRowid(const Toks& in, std::size_t i, std::size_t next, std::size_t end) {
    const auto column = [&](const char* name) {
      for (std::size_t k = i; k + 1 < next; ++k) Emit(QuotedAsStored(in[k]));
      Emit(Word(name));
    };
    const auto call = [&](const char* function) {
      for (const Tok& k : {Word("PUBLIC"), Symbol("."), Word(function), Symbol("(")}) Emit(k);
    };
    const auto rowid = [&] {
      call("ORA_ROWID");
      column("CTID");
      Emit(Symbol(","));
      column("XMIN");
      Emit(Symbol(")"));
    };
    if (!IsRowidLookup(in, i, next, end)) {
      rowid();
      if (IsSelectItem(in, i, next)) {
        Emit(Word("AS"));
        Emit(QuotedAsStored(NameToken("ROWID", true)));
      }
      return next;
    }
    Emit(Symbol("("));
    column("CTID");
    Emit(Symbol("="));
    call("ORA_ROWID_LINHA");
    Rewrite(in, next + 1, next + 2);
    for (const Tok& k : {Symbol(")"), Word("AND")}) Emit(k);
    rowid();
    Emit(Symbol("="));
    Rewrite(in, next + 1, next + 2);
    Emit(Symbol(")"));
    return next + 2;
  }

  // A column of a select list by itself, such as the derived table's "SELECT ROWID, ..." that the first list's
  // naming does not reach.
  static bool IsSelectItem(const Toks& in, std::size_t i, std::size_t next) {
    if (i == 0 || !(Is(in, next, ",") || Is(in, next, "FROM"))) return false;
    if (IsOneOf(in[i - 1], {"SELECT", "DISTINCT", "ALL"})) return true;
    if (!Is(in, i - 1, ",")) return false;
    int depth = 0;
    for (std::size_t k = i - 1; k-- > 0;) {
      if (Is(in, k, ")")) ++depth;
      if (Is(in, k, "(") && depth-- == 0) return false;
      if (depth == 0 && in[k].kind == Kind::Word && IsClauseWord(in[k]))
        return IsOneOf(in[k], {"SELECT", "DISTINCT", "ALL"});
    }
    return false;
  }

  // [T.]ROWID = :value (or a literal) standing as a condition of its own.
  static bool IsRowidLookup(const Toks& in, std::size_t i, std::size_t next, std::size_t end) {
    if (!Is(in, next, "=") || next + 1 >= end) return false;
    if (in[next + 1].kind != Kind::Param && in[next + 1].kind != Kind::String) return false;
    const bool opens =
        i == 0 || Is(in, i - 1, "(") || IsOneOf(in[i - 1], {"WHERE", "AND", "OR", "NOT", "ON", "WHEN", "HAVING"});
    const std::size_t after = next + 2;
    const bool closes = after >= end || Is(in, after, ")") ||
                        IsOneOf(in[after], {"AND", "OR", "THEN", "ORDER", "GROUP", "HAVING", "UNION", "MINUS",
                                            "INTERSECT", "FOR"});
    return opens && closes;
  }

  // Oracle stores an unquoted name in upper case and PostgreSQL in lower case: "NAME" in upper case is the
  // unquoted NAME of both, and a name with a lower-case letter stays as it is written.
  static Tok QuotedAsStored(const Tok& t) {
    if (t.kind != Kind::QuotedIdent || UpperCase(t.text) != t.text) return t;
    return {Kind::QuotedIdent, LowerCase(t.text), {}};
  }

  // DECODE(x, 'A', 'a', ...): PostgreSQL cannot type a polymorphic call whose
  // arguments are all bare literals; DECODE(COUNT(*), 0, ...) neither, a bigint
  // beside an integer: a selector searched for numbers is compared as NUMERIC.
  std::size_t RewriteDecode(const Toks& in, std::size_t open, std::size_t end) {
    const std::size_t close = MatchParen(in, open, end);
    Emit(Word("DECODE"));
    Emit(Symbol("("));
    const auto arguments = SplitTopLevel(in, open + 1, close, ",");
    const auto bare = [&](std::size_t b, std::size_t e) {
      return e == b + 1 && (in[b].kind == Kind::String || Is(in, b, "NULL"));
    };
    const auto search = [&](std::size_t k) { return k % 2 == 1 && k + 1 < arguments.size(); };
    const auto number = [&](std::size_t k) {
      return arguments[k].second == arguments[k].first + 1 && in[arguments[k].first].kind == Kind::Number;
    };
    bool numericSearch = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) numericSearch = numericSearch || (search(k) && number(k));
    const bool untypedSelector = bare(arguments[0].first, arguments[0].second);
    for (std::size_t k = 0; k < arguments.size(); ++k) {
      const auto [b, e] = arguments[k];
      if (k > 0) Emit(Symbol(","));
      const bool asNumber = numericSearch && (k == 0 || (search(k) && number(k)));
      if (asNumber) {
        Emit(Word("CAST"));
        Emit(Symbol("("));
      }
      if (!asNumber && bare(b, e) && (untypedSelector || in[b].kind == Kind::String) && in[b].text != "''") {
        for (const Tok& t : {Word("CAST"), Symbol("("), in[b], Word("AS"), Word("TEXT"), Symbol(")")}) Emit(t);
      } else {
        Rewrite(in, b, e);
      }
      if (asNumber) {
        Emit(Word("AS"));
        Emit(Word("NUMERIC"));
        Emit(Symbol(")"));
      }
    }
    Emit(Symbol(")"));
    return close + 1;
  }

  std::size_t ParamIndex(const std::string& written) {
    const std::string name = UpperCase(written);
    const auto found = std::find(params_.begin(), params_.end(), name);
    if (found != params_.end()) return static_cast<std::size_t>(found - params_.begin()) + 1;
    params_.push_back(name);
    return params_.size();
  }

  const TemporaryTables& temporaryTables_;
  Toks out_;
  std::vector<std::string> params_;
};

// Oracle's column types in CREATE TABLE: orafce has VARCHAR2 and DATE; the
// others take PostgreSQL's names. A CLOB is text of the domain kClobDomain,
// by which the driver tells it from a VARCHAR2 (the server describes a
// domain's column by its base type).
Toks WithPostgresTypes(const Toks& t) {
  Toks out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (IsOneOf(t[i], {"NUMBER"})) {
      out.push_back(Word("NUMERIC"));
    } else if (IsOneOf(t[i], {"CLOB", "NCLOB", "LONG"})) {
      for (const Tok& k : {Word("PUBLIC"), Symbol("."), Word("ORA_CLOB")}) out.push_back(k);
    } else if (IsOneOf(t[i], {"BLOB"})) {
      out.push_back(Word("BYTEA"));
    } else if (IsOneOf(t[i], {"NOCACHE", "NOORDER", "ORDER"}) && Is(t, 1, "SEQUENCE")) {
      continue;
    } else if (IsOneOf(t[i], {"NOCYCLE"})) {
      out.push_back(Word("NO"));
      out.push_back(Word("CYCLE"));
    } else {
      out.push_back(t[i]);
    }
  }
  return out;
}

StatementKind KindOf(const Toks& t) {
  const std::string& verb = t[0].text;
  if (verb == "SELECT" || verb == "WITH") return StatementKind::Query;
  if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE") return StatementKind::Dml;
  if ((verb == "COMMIT" || verb == "ROLLBACK") && (t.size() == 1 || (t.size() == 2 && Is(t, 1, "WORK"))))
    return verb == "COMMIT" ? StatementKind::Commit : StatementKind::Rollback;
  if (verb == "CREATE" && Is(t, 1, "GLOBAL") && Is(t, 2, "TEMPORARY")) return StatementKind::CreateTemporaryTable;
  if (verb == "CREATE" && Is(t, 1, "TEMPORARY")) Fail("ORA-14451: unsupported feature with temporary table");
  if (verb == "CREATE" && (Is(t, 1, "TRIGGER") || Is(t, 3, "TRIGGER"))) return StatementKind::CreateTrigger;
  if (verb == "CREATE" || verb == "DROP" || verb == "ALTER") return StatementKind::Ddl;
  if (verb == "BEGIN") return StatementKind::Block;
  if (verb == "DECLARE") Unsupported("DECLARE sections on PostgreSQL");
  if (verb == "SET" && Is(t, 1, "ROLE")) return StatementKind::SetRole;
  if (verb == "MERGE" || verb == "SET" || verb == "SAVEPOINT") Unsupported(verb + " on PostgreSQL");
  Fail("ORA-00900: invalid SQL statement");
}

// UPDATE T A SET A.X = ...: PostgreSQL takes no alias on the columns being set.
void RefuseUpdateAlias(const Toks& t) {
  if (!Is(t, 0, "UPDATE")) return;
  const Name table = ReadName(t, 1, t.size());
  const std::size_t after = 1 + table.tokens;
  if (after < t.size() && t[after].kind == Kind::Word && !Is(t, after, "SET"))
    Unsupported("an alias on the table of an UPDATE");
}

// A query or DML statement.
PostgresPart Statement(Toks t, const TemporaryTables& temporaryTables) {
  const bool query = Is(t, 0, "SELECT") || Is(t, 0, "WITH");
  RefuseUnsupported(t);
  RefuseUpdateAlias(t);
  if (HasOuterJoinMarker(t)) t = RewriteOuterJoins(t);
  t = RewriteRowLimits(t);
  if (query) t = ColumnNames::Named(t);
  t = DerivedTables::Named(t);
  if (Is(t, 0, "DELETE") && !Is(t, 1, "FROM")) t.insert(t.begin() + 1, Word("FROM"));
  Rewriter r(temporaryTables);
  r.Rewrite(t, 0, t.size());
  return r.Finish();
}

// CREATE TABLE / SEQUENCE / VIEW SCHEMA.NAME: Oracle's schema is its user, there before its objects; PostgreSQL's
// is created when it is missing. An index lives in its table's schema and is named without one.
std::vector<PostgresPart> Ddl(Toks t, const TemporaryTables& temporaryTables) {
  t = WithPostgresTypes(t);
  if (Is(t, 0, "DROP") && Is(t, 1, "TABLE")) {
    const Name dropped = ReadName(t, 2, t.size());
    if (dropped.parts.size() == 2 && temporaryTables.count(dropped.parts[0] + "." + dropped.parts[1]))
      Unsupported("dropping a global temporary table on PostgreSQL");
  }
  std::vector<PostgresPart> parts;
  std::size_t at = Is(t, 1, "OR") && Is(t, 2, "REPLACE") ? 3 : 1;
  if (Is(t, at, "UNIQUE")) ++at;
  const bool creates = Is(t, 0, "CREATE") && at < t.size() && IsOneOf(t[at], {"TABLE", "SEQUENCE", "VIEW", "INDEX"});
  const Name name = creates ? ReadName(t, at + 1, t.size()) : Name{};
  if (name.parts.size() == 2 && Is(t, at, "INDEX")) {
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(at + 1), t.begin() + static_cast<std::ptrdiff_t>(at + 3));
  } else if (name.parts.size() == 2) {
    parts.push_back({"CREATE SCHEMA IF NOT EXISTS " + TokensText({NameToken(name.parts[0], name.quoted)}), {}});
  }
  Rewriter r(temporaryTables);
  r.Rewrite(t, 0, t.size());
  parts.push_back(r.Finish());
  return parts;
}

// CREATE GLOBAL TEMPORARY TABLE SCHEMA.NAME (...): its definition is kept for the connections to come, and this
// connection creates its own table now.
PostgresText CreateTemporaryTable(const Toks& t, const TemporaryTables& temporaryTables) {
  const Name name = ReadName(t, 4, t.size());
  if (name.parts.size() != 2 || name.quoted) Unsupported("a temporary table outside a schema on PostgreSQL");
  const std::string oracleName = name.parts[0] + "." + name.parts[1];
  if (temporaryTables.count(oracleName)) Fail("ORA-00955: name is already used by an existing object");
  Toks create{Word("CREATE"), Word("TEMPORARY"), Word("TABLE"), Word(name.parts[0] + "__" + name.parts[1])};
  const Toks rest = WithPostgresTypes(Slice(t, 4 + name.tokens, t.size()));
  create.insert(create.end(), rest.begin(), rest.end());
  // Oracle's global temporary table empties at each commit unless it says otherwise.
  if (std::none_of(rest.begin(), rest.end(), [](const Tok& k) { return k.kind == Kind::Word && k.text == "COMMIT"; })) {
    for (const char* w : {"ON", "COMMIT", "DELETE", "ROWS"}) create.push_back(Word(w));
  }
  Rewriter r(temporaryTables);
  r.Rewrite(create, 0, create.size());
  PostgresPart table = r.Finish();
  const std::string catalog = kTemporaryTableDefinitions;
  PostgresPart keep{"INSERT INTO " + catalog + " (nome, definicao) VALUES (" + Literal(oracleName).text + ", " +
                        Literal(table.sql).text + ")",
                    {}};
  return {StatementKind::CreateTemporaryTable,
          {{"CREATE TABLE IF NOT EXISTS " + catalog + " (nome text PRIMARY KEY, definicao text NOT NULL)", {}},
           keep,
           table},
          oracleName,
          {}};
}

// BEGIN s; s; ... END;: each statement on its own, a routine call as the SELECT of its function.
std::vector<PostgresPart> Block(const Toks& t, const TemporaryTables& temporaryTables) {
  if (!Is(t, t.size() - 2, "END") || !Is(t, t.size() - 1, ";"))
    Fail("ORA-06550: PLS-00103: Encountered the end of input");
  std::vector<PostgresPart> parts;
  for (const auto& [b, e] : SplitTopLevel(t, 1, t.size() - 2, ";")) {
    if (b == e || (e == b + 1 && Is(t, b, "NULL"))) continue;
    if (IsOneOf(t[b], {"IF", "FOR", "WHILE", "LOOP", "BEGIN", "DECLARE", "CASE", "RAISE", "RETURN", "EXCEPTION",
                       "COMMIT", "ROLLBACK", "SAVEPOINT"}))
      Unsupported(t[b].text + " inside a block on PostgreSQL");
    Toks statement = Slice(t, b, e);
    if (IsOneOf(statement[0], {"INSERT", "UPDATE", "DELETE"})) {
      parts.push_back(Statement(statement, temporaryTables));
      continue;
    }
    const Name routine = ReadName(statement, 0, statement.size());
    if (routine.parts.empty()) Fail("ORA-06550: PLS-00103: Encountered a symbol");
    // A procedure called without arguments is written without parentheses, which PostgreSQL reads as a column.
    if (routine.tokens == statement.size() && routine.parts.size() < 3) {
      statement.push_back(Symbol("("));
      statement.push_back(Symbol(")"));
    }
    statement.insert(statement.begin(), Word("SELECT"));
    Rewriter r(temporaryTables);
    r.Rewrite(statement, 0, statement.size());
    parts.push_back(r.Finish());
  }
  return parts;
}

// CREATE [OR REPLACE] TRIGGER SCHEMA.NAME {BEFORE | AFTER} events ON table FOR EACH ROW [WHEN (...)] BEGIN ... END;
// PostgreSQL's trigger runs a function: SCHEMA.NAME holds the body, its calls as PERFORM, :NEW and :OLD as NEW
// and OLD; the trigger itself is named without the schema (it lives in its table's).
std::vector<PostgresPart> CreateTrigger(Toks t, const TemporaryTables& temporaryTables) {
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i].kind != Kind::Param || !Is(t, i + 1, ".")) continue;
    const std::string row = UpperCase(t[i].text.substr(1));
    if (row != "NEW" && row != "OLD") Fail("ORA-04074: invalid REFERENCING name");
    t[i] = Word(row);
  }
  const bool replace = Is(t, 1, "OR");
  const std::size_t at = replace ? 4 : 2;
  const Name name = ReadName(t, at, t.size());
  if (name.parts.size() != 2) Unsupported("a trigger outside a schema on PostgreSQL");
  const std::size_t header = at + name.tokens;
  std::size_t begin = header;
  while (begin < t.size() && !Is(t, begin, "BEGIN")) ++begin;
  const Toks head = Slice(t, header, begin);
  if (begin == t.size()) Unsupported("trigger bodies other than BEGIN ... END");
  if (std::none_of(head.begin(), head.end(), [](const Tok& k) { return k.kind == Kind::Word && k.text == "EACH"; }))
    Unsupported("statement triggers (without FOR EACH ROW)");
  std::string body;
  for (PostgresPart& part : Block(Slice(t, begin, t.size()), temporaryTables)) {
    if (!part.params.empty()) Fail("ORA-04082: NEW or OLD references not allowed in table level triggers");
    if (part.sql.rfind("SELECT ", 0) == 0) part.sql.replace(0, 6, "PERFORM");
    body += part.sql + "; ";
  }
  const std::string function =
      TokensText({NameToken(name.parts[0], name.quoted), Symbol("."), NameToken(name.parts[1], name.quoted)});
  Rewriter r(temporaryTables);
  r.Rewrite(head, 0, head.size());
  return {
      {"CREATE OR REPLACE FUNCTION " + function + "() RETURNS trigger LANGUAGE plpgsql AS $ora$ BEGIN " + body +
           "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $ora$",
       {}},
      {std::string(replace ? "CREATE OR REPLACE TRIGGER " : "CREATE TRIGGER ") +
           NameToken(name.parts[1], name.quoted).text + " " + r.Finish().sql + " EXECUTE FUNCTION " + function + "()",
       {}}};
}

}  // namespace

PostgresText TranslateForPostgres(std::string_view oracleSql, const TemporaryTables& temporaryTables) {
  Toks t = Significant(oracleSql);
  if (t.empty() || t[0].kind != Kind::Word) Fail("ORA-00900: invalid SQL statement");
  const StatementKind kind = KindOf(t);
  if (kind == StatementKind::Block) return {kind, Block(t, temporaryTables), {}, {}};
  if (kind == StatementKind::CreateTrigger) return {kind, CreateTrigger(t, temporaryTables), {}, {}};

  const auto semicolon =
      std::find_if(t.begin(), t.end(), [](const Tok& k) { return k.kind == Kind::Symbol && k.text == ";"; });
  if (semicolon != t.end()) {
    if (semicolon + 1 != t.end()) Fail("ORA-00911: invalid character");
    t.erase(semicolon);
  }
  switch (kind) {
    case StatementKind::Commit:
    case StatementKind::Rollback:
      return {kind, {}, {}, {}};
    case StatementKind::CreateTemporaryTable:
      return CreateTemporaryTable(t, temporaryTables);
    case StatementKind::SetRole: {
      return {kind, {}, {}, ReadSetRole(t)};
    }
    case StatementKind::Ddl:
      return {kind, Ddl(t, temporaryTables), {}, {}};
    default:
      return {kind, {Statement(t, temporaryTables)}, {}, {}};
  }
}

}  // namespace vcl::postgres
