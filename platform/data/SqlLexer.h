#pragma once

#include <string_view>
#include <vector>

namespace vcl {

enum class TSqlTokenKind {
  Space,        // blanks, tabs, line breaks
  Comment,      // -- to end of line, or /* ... */
  String,       // '...' with '' inside
  QuotedIdent,  // "..." with "" inside
  Param,        // :name or :1, the colon included
  Word,         // identifier or keyword: letters, digits, _, $, #
  Number,       // 12, 12.5, .5, 1e3
  Symbol,       // operators and punctuation; "||", "<=", ">=", "<>", "!=", ":=" are one token
};

struct TSqlToken {
  TSqlTokenKind Kind;
  std::string_view Text;  // a view into the tokenized text
};

// Splits Oracle SQL or PL/SQL text into tokens. Lossless: the texts of the tokens, joined, are the input.
// An unterminated string, identifier or comment runs to the end of the text.
std::vector<TSqlToken> TokenizeSql(std::string_view sql);

}  // namespace vcl
