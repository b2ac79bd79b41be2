#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/SqlLexer.h"

// The module's Oracle text as the translators of every database target read it: significant tokens with
// words in upper case, and the small vocabulary of looking at them. Failures raise EDatabaseError with
// Oracle's text, as the database would have answered.
namespace vcl::oracle {

using Kind = TSqlTokenKind;

struct Tok {
  Kind kind;
  std::string text;      // upper case for words
  std::string_view raw;  // as written (empty for tokens made by a translator)
};
using Toks = std::vector<Tok>;

[[noreturn]] void Fail(const char* text);
// ORA-03001 naming a construct that the target does not carry.
[[noreturn]] void Unsupported(const std::string& construct);

// The tokens of a statement without blanks and comments, checked as Oracle's parser checks literals,
// quoted names and nesting depth.
Toks Significant(std::string_view sql);

// The text of tokens, with blanks only where tokens would otherwise run together, so that an expression column is
// named as compactly as Oracle names it: COUNT(*), NVL(X,0).
std::string TokensText(const Toks& t);

bool Is(const Toks& t, std::size_t i, std::string_view text);
bool IsOneOf(const Tok& t, std::initializer_list<std::string_view> words);
Tok Word(std::string text);
Tok Symbol(std::string text);
Tok Literal(std::string_view text);
std::string Unquote(std::string_view quoted);

// Index of the ')' that closes the '(' at `open`.
std::size_t MatchParen(const Toks& t, std::size_t open, std::size_t end);
// Index of the END that closes the CASE at `start`.
std::size_t MatchCase(const Toks& t, std::size_t start, std::size_t end);

// A dotted name: part ('.' part)*. Unquoted parts are upper case; quoted ones keep their letters.
struct Name {
  std::vector<std::string> parts;
  bool quoted = false;
  std::size_t tokens = 0;
};
Name ReadName(const Toks& t, std::size_t i, std::size_t end);
// A name as a token: a word, or a quoted name when it was written quoted.
Tok NameToken(const std::string& stored, bool quoted);
bool IsSequenceMember(const std::string& part);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
// The ranges between `separator`s outside parentheses.
std::vector<std::pair<std::size_t, std::size_t>> SplitTopLevel(const Toks& t, std::size_t begin, std::size_t end,
                                                                std::string_view separator);
// Words after which SCHEMA.NAME followed by '(' names a table, not a function call.
bool IsTableContext(const Toks& t, std::size_t i, bool ddl);
// Words that never start an operand of an expression.
bool IsClauseWord(const Tok& t);

}  // namespace vcl::oracle
