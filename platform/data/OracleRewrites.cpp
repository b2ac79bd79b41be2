/*
 * Rewrites a token list of Oracle SQL into forms other targets accept. Arithmetic and
 * concatenation operators become nested calls named by an OperatorSpelling, "(+)" outer joins
 * become LEFT JOIN, and OFFSET, FETCH FIRST and ROWNUM limits become LIMIT and OFFSET; it also
 * refuses named unsupported constructs and reads SET ROLE. Each rewriter recurses into
 * parenthesised groups before handling the top-level query blocks, so subqueries are rewritten
 * first. OuterJoins supplies the block, clause and condition splitting that RowLimits reuses.
 * Malformed input stops with Fail and an ORA code, or with Unsupported and the construct's name.
 */
#include "platform/data/OracleRewrites.h"

#include <algorithm>

namespace vcl::oracle {
namespace {

// Builds a tree for each run of operands joined by || + - * /, with * and / binding tighter than +
// - and ||, all left to right. It emits the tree as nested calls of the spelled functions, or as
// parenthesised infix where a spelling is empty.
class Operators {
 public:
  // Only a reference is kept, so the OperatorSpelling must outlive this object.
  explicit Operators(const OperatorSpelling& spelling) : spelling_(spelling) {}

  // Tokens that cannot start a run, such as keywords, commas and comparison operators, are copied
  // unchanged. With add spelled ADD and multiply spelled MUL, "A + B * C" becomes "ADD ( A , MUL (
  // B , C ) )".
  Toks Rewrite(const Toks& in, std::size_t begin, std::size_t end) const {
    Toks out;
    std::size_t i = begin;
    while (i < end) {
      if (StartsOperand(in, i, end) || (IsSign(in, i) && StartsOperand(in, i + 1, end))) {
        i = Run(in, i, end, out);
      } else {
        out.push_back(in[i++]);
      }
    }
    return out;
  }

 private:
  // A leaf holds an operand's tokens, already rewritten inside. An operator node has two operands,
  // or up to kMaxConcatOperands for a flattened ||, or one for NEG.
  struct Node {
    Toks leaf;
    std::string op;  // || + - * / or NEG; empty for a leaf
    std::vector<Node> operands;
  };

  static bool IsSign(const Toks& t, std::size_t i) {
    return i < t.size() && t[i].kind == Kind::Symbol && (t[i].text == "-" || t[i].text == "+");
  }

  // A word starts an operand unless IsClauseWord says it is a clause word. CASE is the exception
  // because it opens an expression.
  static bool StartsOperand(const Toks& t, std::size_t i, std::size_t end) {
    if (i >= end) return false;
    switch (t[i].kind) {
      case Kind::Number:
      case Kind::String:
      case Kind::Param:
      case Kind::QuotedIdent: return true;
      case Kind::Word: return !IsClauseWord(t[i]) || t[i].text == "CASE";
      case Kind::Symbol: return t[i].text == "(";
      default: return false;
    }
  }

  // The empty result for any other token is what ends the loop in Run.
  static std::string BinaryOperator(const Toks& t, std::size_t i) {
    if (i >= t.size() || t[i].kind != Kind::Symbol) return {};
    const std::string& op = t[i].text;
    return op == "||" || op == "+" || op == "-" || op == "*" || op == "/" ? op : std::string{};
  }

  // The operand at i (with its signs): returns where it ends.
  std::size_t Operand(const Toks& in, std::size_t i, std::size_t end, Node& node) const {
    // A '+' sign is dropped. A '-' before a bare number stays a literal "- n" leaf. A '-' before
    // anything else becomes a NEG node. Signs nest, so "- - X" gives NEG(NEG(X)), and "- - 5"
    // gives NEG of the leaf "- 5".
    if (IsSign(in, i)) {
      Node inner;
      const std::size_t next = Operand(in, i + 1, end, inner);
      const bool negative = in[i].text == "-";
      if (!negative) {
        node = std::move(inner);
      } else if (inner.op.empty() && inner.leaf.size() == 1 && inner.leaf[0].kind == Kind::Number) {
        node.leaf = {Symbol("-"), inner.leaf[0]};
      } else {
        node.op = "NEG";
        node.operands.push_back(std::move(inner));
      }
      return next;
    }
    // CASE through the token at close is kept as one leaf, and only its inside is rewritten. The
    // run therefore treats the whole CASE as a single operand.
    if (Is(in, i, "CASE") && in[i].kind == Kind::Word) {
      const std::size_t close = MatchCase(in, i, end);
      node.leaf.push_back(in[i]);
      Append(node.leaf, Rewrite(in, i + 1, close));
      node.leaf.push_back(in[close]);
      return close + 1;
    }
    if (Is(in, i, "(")) {
      const std::size_t close = MatchParen(in, i, end);
      node.leaf.push_back(in[i]);
      Append(node.leaf, Rewrite(in, i + 1, close));
      node.leaf.push_back(in[close]);
      return close + 1;
    }
    // Steps over qualified names such as "S.T.C" or "T.*" two tokens at a time, without passing
    // end.
    std::size_t k = i + 1;
    if (in[i].kind == Kind::Word || in[i].kind == Kind::QuotedIdent) {
      while (k + 1 < end && Is(in, k, ".") &&
             (in[k + 1].kind == Kind::Word || in[k + 1].kind == Kind::QuotedIdent || Is(in, k + 1, "*")))
        k += 2;
    }
    node.leaf.assign(in.begin() + static_cast<std::ptrdiff_t>(i), in.begin() + static_cast<std::ptrdiff_t>(k));
    // A word followed by "(" is a function call. Its arguments are rewritten on their own, so the
    // operators inside become calls too.
    if (in[k - 1].kind == Kind::Word && Is(in, k, "(") && k < end) {
      const std::size_t close = MatchParen(in, k, end);
      node.leaf.push_back(in[k]);
      Append(node.leaf, Rewrite(in, k + 1, close));
      node.leaf.push_back(in[close]);
      k = close + 1;
    }
    return k;
  }

  // operand (operator operand)*, written to `out`; returns where it ends.
  std::size_t Run(const Toks& in, std::size_t i, std::size_t end, Toks& out) const {
    // The run is held as operands[0] functions[0] operands[1] and so on, so functions always has
    // one entry fewer than operands.
    std::vector<Node> operands(1);
    std::vector<std::string> functions;
    i = Operand(in, i, end, operands[0]);
    // An operator with no operand after it ends the run. For example, in "A -" before ")", Run
    // returns at the '-' and Rewrite copies it as a plain token.
    for (std::string f = BinaryOperator(in, i); !f.empty() && StartsOperandAfter(in, i + 1, end); f = BinaryOperator(in, i)) {
      // Each operator is a call nested in the next: SQLite refuses a thousand of them.
      if (functions.size() == kMaxOperators) Fail("ORA-01795: the statement nests its expressions too deeply");
      functions.push_back(f);
      operands.emplace_back();
      i = Operand(in, i + 1, end, operands.back());
    }
    // For example, "A || B + C" gives functions {||, +}. Both are additive, so they fold left to
    // right into +(||(A, B), C).
    Emit(Fold(std::move(operands), functions), out);
    return i;
  }

  // This is recursive so that any number of signs may precede the operand, as in "A - - B".
  static bool StartsOperandAfter(const Toks& in, std::size_t i, std::size_t end) {
    return StartsOperand(in, i, end) || (IsSign(in, i) && StartsOperandAfter(in, i + 1, end));
  }

  // Only a node built here as || absorbs further operands; a parenthesised "(A || B)" is a leaf
  // and is not flattened. Take 150 concatenated items: the first node fills to 100 operands. The
  // next item starts a new || node whose operands are that full node and the remaining 50 items,
  // 51 in all.
  static Node Combine(std::string op, Node left, Node right) {
    // A function takes 127 arguments at most in SQLite: a longer concatenation nests.
    if (op == "||" && left.op == op && left.operands.size() < kMaxConcatOperands) {
      left.operands.push_back(std::move(right));
      return left;
    }
    Node node;
    node.op = std::move(op);
    node.operands.push_back(std::move(left));
    node.operands.push_back(std::move(right));
    return node;
  }

  // Works in two passes. First each * or / is combined into the term before it, while the +, - and
  // || operators and the terms between them are collected. Then those are combined left to right.
  // For example, "A - B * C / D + E" gives terms {A, /(*(B, C), D), E} and the result +(-(A,
  // /(*(B, C), D)), E).
  static Node Fold(std::vector<Node> operands, const std::vector<std::string>& functions) {
    std::vector<Node> terms{std::move(operands[0])};
    std::vector<std::string> additive;
    for (std::size_t k = 0; k < functions.size(); ++k) {
      if (functions[k] == "*" || functions[k] == "/") {
        terms.back() = Combine(functions[k], std::move(terms.back()), std::move(operands[k + 1]));
      } else {
        additive.push_back(functions[k]);
        terms.push_back(std::move(operands[k + 1]));
      }
    }
    Node result = std::move(terms[0]);
    for (std::size_t k = 0; k < additive.size(); ++k) result = Combine(additive[k], std::move(result), std::move(terms[k + 1]));
    return result;
  }

  // Any op other than the five binary ones, that is NEG, maps to the negate spelling.
  const std::string& Function(const std::string& op) const {
    if (op == "||") return spelling_.concat;
    if (op == "+") return spelling_.add;
    if (op == "-") return spelling_.subtract;
    if (op == "*") return spelling_.multiply;
    if (op == "/") return spelling_.divide;
    return spelling_.negate;
  }

  // An empty spelling keeps the operator infix inside parentheses, as "( A + B )" or "( - X )". A
  // spelled one gives "name ( A , B )".
  void Emit(const Node& node, Toks& out) const {
    if (node.op.empty()) {
      Append(out, node.leaf);
      return;
    }
    const std::string& function = Function(node.op);
    if (!function.empty()) out.push_back(Word(function));
    out.push_back(Symbol("("));
    if (node.op == "NEG" && function.empty()) out.push_back(Symbol("-"));
    for (std::size_t k = 0; k < node.operands.size(); ++k) {
      if (k > 0) out.push_back(function.empty() ? Symbol(node.op) : Symbol(","));
      EmitOperand(node, node.operands[k], out);
    }
    out.push_back(Symbol(")"));
  }

  // Only the direct operands of a || node are wrapped in concatOperand(...). A nested || node is
  // wrapped as a whole, not item by item.
  void EmitOperand(const Node& parent, const Node& operand, Toks& out) const {
    const bool wrapped = parent.op == "||" && !spelling_.concatOperand.empty();
    if (wrapped) {
      out.push_back(Word(spelling_.concatOperand));
      out.push_back(Symbol("("));
    }
    Emit(operand, out);
    if (wrapped) out.push_back(Symbol(")"));
  }

  static void Append(Toks& out, const Toks& more) { out.insert(out.end(), more.begin(), more.end()); }

  // Run fails when a 1001st operator would join a single run.
  static constexpr std::size_t kMaxOperators = 1000;
  static constexpr std::size_t kMaxConcatOperands = 100;
  const OperatorSpelling& spelling_;
};

// Oracle's old outer join: "FROM A, B WHERE A.X = B.Y(+)" keeps the rows of A that B cannot match.
// Each SELECT whose WHERE marks columns with (+) becomes "FROM A LEFT JOIN B ON A.X = B.Y": the
// conditions that mark a table's columns are its ON clause, the other conditions stay in WHERE.
class OuterJoins {
 public:
  // The three tokens "(" "+" ")" form the marker. Rewrite must not recurse into them as if they
  // were a subquery.
  static bool IsMarker(const Toks& t, std::size_t i) { return Is(t, i, "(") && Is(t, i + 1, "+") && Is(t, i + 2, ")"); }

  // Looks at every depth, so a marker inside a subquery also counts.
  static bool HasMarker(const Toks& t) {
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
      if (IsMarker(t, i)) return true;
    }
    return false;
  }

  // Rewrites every query block of `t`, the innermost first.
  static Toks Rewrite(const Toks& t) {
    // The first pass copies the tokens, replacing the inside of each non-marker parenthesised
    // group with its own rewrite. This handles subqueries before their enclosing block.
    Toks level;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (Is(t, i, "(") && !IsMarker(t, i)) {
        const std::size_t close = MatchParen(t, i, t.size());
        const Toks inner = Rewrite(Toks(t.begin() + static_cast<std::ptrdiff_t>(i + 1), t.begin() + static_cast<std::ptrdiff_t>(close)));
        level.push_back(t[i]);
        level.insert(level.end(), inner.begin(), inner.end());
        level.push_back(t[close]);
        i = close;
      } else {
        level.push_back(t[i]);
      }
    }
    Toks out;
    std::size_t start = 0;
    // In the second pass each top-level SELECT block goes through Block. Anything before the first
    // block, and the set operators between blocks, are copied as they are.
    for (const auto& [b, e] : Blocks(level)) {
      out.insert(out.end(), level.begin() + static_cast<std::ptrdiff_t>(start), level.begin() + static_cast<std::ptrdiff_t>(b));
      const Toks block = Block(Toks(level.begin() + static_cast<std::ptrdiff_t>(b), level.begin() + static_cast<std::ptrdiff_t>(e)));
      out.insert(out.end(), block.begin(), block.end());
      start = e;
    }
    out.insert(out.end(), level.begin() + static_cast<std::ptrdiff_t>(start), level.end());
    return out;
  }

  using Range = std::pair<std::size_t, std::size_t>;

  // The SELECT blocks at the top level of `t` (a compound query has several).
  static std::vector<Range> Blocks(const Toks& t) {
    // depth keeps SELECTs inside parentheses from starting a block here. A block runs to the next
    // top-level UNION, MINUS, INTERSECT or EXCEPT, or to the end. Setting i to e - 1 resumes the
    // scan at that set operator, which stays outside every block.
    std::vector<Range> blocks;
    int depth = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (Is(t, i, "(")) ++depth;
      if (Is(t, i, ")")) --depth;
      if (depth != 0 || !Is(t, i, "SELECT")) continue;
      std::size_t e = i + 1;
      for (int d = 0; e < t.size(); ++e) {
        if (Is(t, e, "(")) ++d;
        if (Is(t, e, ")")) --d;
        if (d == 0 && IsOneOf(t[e], {"UNION", "MINUS", "INTERSECT", "EXCEPT"})) break;
      }
      blocks.emplace_back(i, e);
      i = e - 1;
    }
    return blocks;
  }

  // Returns t.size() when no word is found, and callers test for that to mean "absent".
  static std::size_t FindTop(const Toks& t, std::size_t from, std::initializer_list<std::string_view> words) {
    int depth = 0;
    for (std::size_t i = from; i < t.size(); ++i) {
      if (Is(t, i, "(")) ++depth;
      if (Is(t, i, ")")) --depth;
      if (depth == 0 && IsOneOf(t[i], words)) return i;
    }
    return t.size();
  }

  static Toks Slice(const Toks& t, std::size_t b, std::size_t e) {
    return Toks(t.begin() + static_cast<std::ptrdiff_t>(b), t.begin() + static_cast<std::ptrdiff_t>(e));
  }

  // The conditions of a WHERE clause: its top-level AND operands (the AND of a BETWEEN excepted).
  static std::vector<Toks> Conditions(const Toks& t, std::size_t b, std::size_t e) {
    // A BETWEEN makes the next top-level AND be skipped once, so "A BETWEEN 1 AND 2 AND B = C"
    // yields two conditions. A top-level OR is not split, so "A = B(+) OR C = D" stays one
    // condition. At least one condition, possibly empty, is always returned.
    std::vector<Toks> conditions;
    int depth = 0;
    bool between = false;
    std::size_t start = b;
    for (std::size_t i = b; i < e; ++i) {
      if (Is(t, i, "(")) ++depth;
      if (Is(t, i, ")")) --depth;
      if (depth != 0) continue;
      if (Is(t, i, "BETWEEN")) between = true;
      if (Is(t, i, "AND")) {
        if (between) {
          between = false;
          continue;
        }
        conditions.push_back(Slice(t, start, i));
        start = i + 1;
      }
    }
    conditions.push_back(Slice(t, start, e));
    return conditions;
  }

 private:
  // The table a condition makes optional, with its markers removed; empty when it has none.
  static std::string OptionalTable(Toks& condition) {
    // Each marker must follow "qualifier . column", and every marker in a condition must share
    // that qualifier, or ORA-01416 is raised. Markers are erased as they are found, so "A.X =
    // B.Y(+)" returns "B" and leaves "A.X = B.Y".
    std::string table;
    for (std::size_t i = 0; i + 2 < condition.size(); ++i) {
      if (!IsMarker(condition, i)) continue;
      if (i < 3 || !Is(condition, i - 2, ".") || condition[i - 3].kind != Kind::Word)
        Fail("ORA-01416: two tables cannot be outer-joined to each other");
      const std::string& qualifier = condition[i - 3].text;
      if (!table.empty() && table != qualifier) Fail("ORA-01416: two tables cannot be outer-joined to each other");
      table = qualifier;
      condition.erase(condition.begin() + static_cast<std::ptrdiff_t>(i), condition.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    return table;
  }

  // One item of the FROM list. A Source whose on list stays empty remains in the comma-separated
  // list; the others become LEFT JOINs.
  struct Source {
    Toks tokens;
    std::string key;  // its alias, or its name's last part
    std::vector<Toks> on;
  };

  // True only for a column qualified by the key ("key ."), so an unqualified column ties the
  // condition to no table.
  static bool Mentions(const Toks& condition, const std::string& key) {
    for (std::size_t i = 0; i + 1 < condition.size(); ++i) {
      if (condition[i].kind == Kind::Word && condition[i].text == key && Is(condition, i + 1, ".")) return true;
    }
    return false;
  }

  // Returns t unchanged when there is no marker or no top-level WHERE. Without a FROM, where is
  // also t.size(), so that case is returned unchanged as well.
  static Toks Block(Toks t) {
    if (!HasMarker(t)) return t;
    const std::size_t from = FindTop(t, 0, {"FROM"});
    const std::size_t where = FindTop(t, from, {"WHERE"});
    const std::size_t whereEnd = FindTop(t, where, {"GROUP", "ORDER", "HAVING", "CONNECT", "START"});
    if (where >= t.size()) return t;
    std::vector<Source> sources;
    // Each comma-separated piece between FROM and WHERE becomes a source. Its key is the text of
    // its last token, passed through Unquote when that token is a quoted identifier. So "EMP E" is
    // keyed "E" and "SCOTT.EMP" is keyed "EMP".
    for (const auto& [b, e] : SplitTopLevel(t, from + 1, where, ",")) {
      Source source{Slice(t, b, e), {}, {}};
      if (source.tokens.empty()) Fail("ORA-00903: invalid table name");
      const Tok& last = source.tokens.back();
      source.key = last.kind == Kind::QuotedIdent ? Unquote(last.text) : last.text;
      sources.push_back(std::move(source));
    }
    Toks remaining;
    // A condition with markers joins the ON list of the first source keyed by its qualifier; a
    // qualifier that names no source fails with ORA-00904. All other conditions are joined again
    // with AND into what stays in WHERE.
    for (Toks condition : Conditions(t, where + 1, whereEnd)) {
      const std::string table = OptionalTable(condition);
      const auto optional = std::find_if(sources.begin(), sources.end(), [&](const Source& s) { return s.key == table; });
      if (!table.empty() && optional == sources.end()) Fail("ORA-00904: invalid identifier");
      if (!table.empty()) {
        optional->on.push_back(std::move(condition));
        continue;
      }
      if (!remaining.empty()) remaining.push_back(Word("AND"));
      remaining.insert(remaining.end(), condition.begin(), condition.end());
    }
    // The block up to and including FROM is kept. Then every source without ON conditions is
    // written in its original order, comma-separated, and its key is recorded in placed.
    Toks out = Slice(t, 0, from + 1);
    std::vector<std::string> placed;
    bool first = true;
    for (const auto& s : sources) {
      if (!s.on.empty()) continue;
      if (!first) out.push_back(Symbol(","));
      out.insert(out.end(), s.tokens.begin(), s.tokens.end());
      placed.push_back(s.key);
      first = false;
    }
    // A table joined on another optional table follows it.
    std::vector<const Source*> pending;
    for (const auto& s : sources) {
      if (!s.on.empty()) pending.push_back(&s);
    }
    // Each pass takes the first pending source whose ON conditions mention no unplaced table but
    // itself. It writes "LEFT JOIN source ON (c1) AND (c2)" and marks that source placed. For FROM
    // A, B, C with A.X = B.Y(+) and B.Z = C.W(+), C waits for B, giving "A LEFT JOIN B ON (A.X =
    // B.Y) LEFT JOIN C ON (B.Z = C.W)". A cycle fails, and so does a FROM list in which every
    // source is optional.
    while (!pending.empty()) {
      const auto ready = std::find_if(pending.begin(), pending.end(), [&](const Source* s) {
        for (const auto& other : sources) {
          if (&other == s || std::find(placed.begin(), placed.end(), other.key) != placed.end()) continue;
          for (const auto& c : s->on) {
            if (Mentions(c, other.key)) return false;
          }
        }
        return true;
      });
      if (ready == pending.end() || first) Fail("ORA-01417: a table may be outer joined to at most one other table");
      const Source& s = **ready;
      for (const char* w : {"LEFT", "JOIN"}) out.push_back(Word(w));
      out.insert(out.end(), s.tokens.begin(), s.tokens.end());
      out.push_back(Word("ON"));
      for (std::size_t i = 0; i < s.on.size(); ++i) {
        if (i > 0) out.push_back(Word("AND"));
        out.push_back(Symbol("("));
        out.insert(out.end(), s.on[i].begin(), s.on[i].end());
        out.push_back(Symbol(")"));
      }
      placed.push_back(s.key);
      pending.erase(ready);
    }
    if (!remaining.empty()) {
      out.push_back(Word("WHERE"));
      out.insert(out.end(), remaining.begin(), remaining.end());
    }
    // GROUP BY, ORDER BY and whatever else follows the WHERE clause is appended unchanged.
    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(whereEnd), t.end());
    return out;
  }
};


// Oracle's row limits: OFFSET n ROWS and FETCH FIRST n ROWS ONLY become LIMIT and OFFSET;
// WHERE ROWNUM <= n (< n, = 1) becomes a LIMIT of its query block, and ROWNUM in a select list
// numbers the rows as they come (ROW_NUMBER() OVER ()). ROWNUM is assigned before sorting,
// grouping and DISTINCT, so a limit beside them in the same block is refused: the usual form
// limits a derived table that sorts (SELECT * FROM (SELECT ... ORDER BY ...) WHERE ROWNUM <= n).
class RowLimits {
 public:
  // Fetch runs first, so any LIMIT it writes is seen by Block. Block ends the WHERE clause at that
  // LIMIT and refuses a ROWNUM limit beside it.
  static Toks Rewrite(const Toks& t) { return Rownum(Fetch(t)); }

 private:
  using Range = OuterJoins::Range;

  // A limit's count: a number, a parameter or a parenthesised expression. Returns its end.
  static std::size_t CountEnd(const Toks& t, std::size_t i) {
    // A parenthesised count is kept whole, up to its matching parenthesis.
    if (i < t.size() && (t[i].kind == Kind::Number || t[i].kind == Kind::Param)) return i + 1;
    if (Is(t, i, "(")) return MatchParen(t, i, t.size()) + 1;
    Unsupported("this row limit");
  }

  // "OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY" becomes "LIMIT 5 OFFSET 10": the offset is held in
  // offset until the FETCH writes its LIMIT. An OFFSET with no FETCH right after its ROWS becomes
  // "LIMIT -1 OFFSET n", since SQLite takes OFFSET only after a LIMIT and reads -1 as no limit.
  static Toks Fetch(const Toks& t) {
    Toks out;
    Toks offset;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // An OFFSET that is the list's last token is copied as an ordinary word.
      if (Is(t, i, "OFFSET") && i + 1 < t.size()) {
        const std::size_t end = CountEnd(t, i + 1);
        if (!Is(t, end, "ROW") && !Is(t, end, "ROWS")) Unsupported("OFFSET without ROWS");
        offset.assign(t.begin() + static_cast<std::ptrdiff_t>(i + 1), t.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
        if (!Is(t, i + 1, "FETCH")) {
          for (const char* w : {"LIMIT", "-1", "OFFSET"}) out.push_back(w[0] == '-' ? Tok{Kind::Number, w, {}} : Word(w));
          out.insert(out.end(), offset.begin(), offset.end());
          offset.clear();
        }
        continue;
      }
      if (Is(t, i, "FETCH") && (Is(t, i + 1, "FIRST") || Is(t, i + 1, "NEXT"))) {
        std::size_t at = i + 2;
        // With no count, as in "FETCH FIRST ROW ONLY", the limit is one row.
        Toks count{Tok{Kind::Number, "1", {}}};
        if (!Is(t, at, "ROW") && !Is(t, at, "ROWS")) {
          const std::size_t end = CountEnd(t, at);
          count.assign(t.begin() + static_cast<std::ptrdiff_t>(at), t.begin() + static_cast<std::ptrdiff_t>(end));
          at = end;
        }
        if (!(Is(t, at, "ROW") || Is(t, at, "ROWS")) || !Is(t, at + 1, "ONLY")) Unsupported("FETCH FIRST other than n ROWS ONLY");
        out.push_back(Word("LIMIT"));
        out.insert(out.end(), count.begin(), count.end());
        if (!offset.empty()) {
          out.push_back(Word("OFFSET"));
          out.insert(out.end(), offset.begin(), offset.end());
          offset.clear();
        }
        i = at + 1;
        continue;
      }
      out.push_back(t[i]);
    }
    return out;
  }

  // Looks at every depth, so callers use it to skip lists and blocks that have no ROWNUM anywhere.
  static bool HasRownum(const Toks& t) {
    return std::any_of(t.begin(), t.end(), [](const Tok& k) { return k.kind == Kind::Word && k.text == "ROWNUM"; });
  }

  // Works like OuterJoins::Rewrite. Every parenthesised group is rewritten first, then each
  // top-level block goes through Block, which is told whether the query is compound. Text between
  // blocks is copied.
  static Toks Rownum(const Toks& t) {
    if (!HasRownum(t)) return t;
    Toks level;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (Is(t, i, "(")) {
        const std::size_t close = MatchParen(t, i, t.size());
        const Toks inner = Rownum(OuterJoins::Slice(t, i + 1, close));
        level.push_back(t[i]);
        level.insert(level.end(), inner.begin(), inner.end());
        level.push_back(t[close]);
        i = close;
      } else {
        level.push_back(t[i]);
      }
    }
    const auto blocks = OuterJoins::Blocks(level);
    // ROWNUM found only inside parentheses, with no top-level SELECT, leaves just the inner
    // rewrite.
    if (blocks.empty()) return level;
    Toks out = OuterJoins::Slice(level, 0, blocks[0].first);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
      const auto [b, e] = blocks[k];
      const Toks block = Block(OuterJoins::Slice(level, b, e), blocks.size() > 1);
      out.insert(out.end(), block.begin(), block.end());
      const std::size_t next = k + 1 < blocks.size() ? blocks[k + 1].first : level.size();
      out.insert(out.end(), level.begin() + static_cast<std::ptrdiff_t>(e), level.begin() + static_cast<std::ptrdiff_t>(next));
    }
    return out;
  }

  // The count a condition on ROWNUM limits the rows to, or an empty one when it is no such condition.
  static Toks LimitOf(const Toks& c) {
    // Only a three-token comparison counts, with a number or parameter on one side; with the count
    // first, > and >= are turned around. So "ROWNUM <= 10" limits to 10, "10 > ROWNUM" and "ROWNUM
    // < 10" to "( 10 - 1 )", and "ROWNUM = 1" to 1. Any other "= n", where the count's text is not
    // "1", limits to 0 rows. Any other form returns empty.
    const auto isCount = [](const Tok& k) { return k.kind == Kind::Number || k.kind == Kind::Param; };
    if (c.size() != 3) return {};
    std::string op;
    const Tok* count = nullptr;
    if (Is(c, 0, "ROWNUM") && isCount(c[2])) {
      op = c[1].text;
      count = &c[2];
    } else if (Is(c, 2, "ROWNUM") && isCount(c[0])) {
      op = c[1].text == ">" ? "<" : c[1].text == ">=" ? "<=" : c[1].text;
      count = &c[0];
    }
    if (!count) return {};
    if (op == "<=") return {*count};
    if (op == "<") return {Symbol("("), *count, Symbol("-"), Tok{Kind::Number, "1", {}}, Symbol(")")};
    if (op == "=") return {Tok{Kind::Number, count->text == "1" ? "1" : "0", {}}};
    return {};
  }

  // The caller passes the select list, so this finds an aggregate call there.
  static bool HasAggregate(const Toks& t, std::size_t b, std::size_t e) {
    for (std::size_t i = b; i + 1 < e; ++i) {
      if (IsOneOf(t[i], {"COUNT", "SUM", "AVG", "MIN", "MAX"}) && Is(t, i + 1, "(")) return true;
    }
    return false;
  }

  static Toks Block(const Toks& t, bool compound) {
    if (!HasRownum(t)) return t;
    const std::size_t from = OuterJoins::FindTop(t, 0, {"FROM"});
    const std::size_t where = OuterJoins::FindTop(t, from, {"WHERE"});
    const std::size_t whereEnd = OuterJoins::FindTop(t, where, {"GROUP", "ORDER", "HAVING", "LIMIT"});
    Toks out;
    // Every token before WHERE, or the whole block when there is none, is copied, with each ROWNUM
    // replaced by "ROW_NUMBER ( ) OVER ( )".
    for (std::size_t i = 0; i < std::min(where, t.size()); ++i) {
      if (Is(t, i, "ROWNUM")) {
        for (const char* s : {"ROW_NUMBER", "(", ")", "OVER", "(", ")"}) out.push_back(s[0] == '(' || s[0] == ')' ? Symbol(s) : Word(s));
      } else {
        out.push_back(t[i]);
      }
    }
    Toks limit;
    Toks remaining;
    if (where < t.size()) {
      // A ROWNUM limit is removed from WHERE, and the last one found is kept. Any other condition
      // that mentions ROWNUM is refused. When the limit was the only condition, the WHERE keyword
      // is dropped too.
      for (const Toks& c : OuterJoins::Conditions(t, where + 1, whereEnd)) {
        const Toks count = LimitOf(c);
        if (count.empty() && HasRownum(c)) Unsupported("ROWNUM other than in WHERE ROWNUM <= n");
        if (!count.empty()) {
          limit = count;
          continue;
        }
        if (!remaining.empty()) remaining.push_back(Word("AND"));
        remaining.insert(remaining.end(), c.begin(), c.end());
      }
      if (!remaining.empty()) {
        out.push_back(Word("WHERE"));
        out.insert(out.end(), remaining.begin(), remaining.end());
      }
    }
    // With no WHERE, whereEnd is t.size(), so rest is empty. A ROWNUM in ORDER BY or a later
    // clause is refused here.
    const Toks rest = OuterJoins::Slice(t, std::min(whereEnd, t.size()), t.size());
    if (HasRownum(rest)) Unsupported("ROWNUM other than in WHERE ROWNUM <= n");
    if (!limit.empty()) {
      // Refused in a compound query, and beside a top-level ORDER, GROUP, HAVING, DISTINCT or
      // LIMIT. A LIMIT would be applied after these, while ROWNUM is assigned before them.
      const bool sortsOrGroups = OuterJoins::FindTop(t, 0, {"ORDER", "GROUP", "HAVING", "DISTINCT", "LIMIT"}) < t.size();
      if (compound || sortsOrGroups || HasAggregate(t, 0, from))
        Unsupported("ROWNUM limit beside ORDER BY, GROUP BY, DISTINCT or an aggregate in the same query block "
                    "(limit a derived table instead)");
    }
    out.insert(out.end(), rest.begin(), rest.end());
    // Once a limit passes the checks above, no top-level GROUP, ORDER, HAVING or LIMIT remains, so
    // rest is empty and LIMIT directly follows the WHERE clause.
    if (!limit.empty()) {
      out.push_back(Word("LIMIT"));
      out.insert(out.end(), limit.begin(), limit.end());
    }
    return out;
  }
};

}  // namespace

// The temporary Operators holds the spelling reference only for the length of this call.
Toks RewriteOperators(const Toks& t, const OperatorSpelling& spelling) { return Operators(spelling).Rewrite(t, 0, t.size()); }

bool HasOuterJoinMarker(const Toks& t) { return OuterJoins::HasMarker(t); }

Toks RewriteOuterJoins(const Toks& t) { return OuterJoins::Rewrite(t); }

Toks RewriteRowLimits(const Toks& t) { return RowLimits::Rewrite(t); }

// Constructs of Oracle's SQL that no target carries, refused by name rather than left to fail with a syntax
// error or, worse, to run as something else.
void RefuseUnsupported(const Toks& t) {
  // Scans tokens at every depth, so a construct inside a subquery is refused too. Matching word
  // pairs lets "START" or "FOR" pass on their own.
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (Is(t, i, "CONNECT") && Is(t, i + 1, "BY")) Unsupported("CONNECT BY");
    if (Is(t, i, "START") && Is(t, i + 1, "WITH")) Unsupported("START WITH");
    if (Is(t, i, "FOR") && Is(t, i + 1, "UPDATE")) Unsupported("SELECT ... FOR UPDATE");
    if (IsOneOf(t[i], {"PIVOT", "UNPIVOT", "MODEL"}) && Is(t, i + 1, "(")) Unsupported(t[i].text);
    if (Is(t, i, "WITHIN") && Is(t, i + 1, "GROUP")) Unsupported("WITHIN GROUP");
  }
}

SetRoleStatement ReadSetRole(const Toks& t) {
  // Accepts only "SET ROLE r" (3 tokens) or "SET ROLE r IDENTIFIED BY p" (6 tokens); t[0] itself
  // is not examined. The role is the token's text, passed through Unquote when it is a quoted
  // identifier.
  if (!Is(t, 1, "ROLE") || t.size() < 3 || t[2].kind == Kind::Symbol) Fail("ORA-00922: missing or invalid option");
  SetRoleStatement statement;
  statement.role = t[2].kind == Kind::QuotedIdent ? Unquote(t[2].text) : t[2].text;
  if (t.size() == 3) return statement;
  if (t.size() != 6 || !Is(t, 3, "IDENTIFIED") || !Is(t, 4, "BY")) Fail("ORA-00922: missing or invalid option");
  const Tok& secret = t[5];
  if (secret.kind != Kind::Word && secret.kind != Kind::QuotedIdent && secret.kind != Kind::Number)
    Fail("ORA-00922: missing or invalid option");
  // The password is built from the token's raw field rather than its text, and a quoted
  // identifier's raw form is passed through Unquote.
  statement.password = secret.kind == Kind::QuotedIdent ? Unquote(secret.raw) : std::string(secret.raw);
  return statement;
}

}  // namespace vcl::oracle
