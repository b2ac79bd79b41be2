/*
 * Splits SQL text into tokens with a single forward scanner. Run asks ScanOne for the kind,
 * choosing it from the current character and the one or two after it, and takes the slice between
 * the positions before and after. Every branch moves at least one character, so the loop ends and
 * the slices cover the text with no gaps. Tokens are views into the caller's text and are valid
 * only while that text lives.
 */
#include "platform/data/SqlLexer.h"

#include <array>
#include <cctype>

namespace vcl {
namespace {

// Any byte with the high bit set counts as a letter, so UTF-8 encoded letters stay inside a word.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
bool IsWordPart(char c) { return IsWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '#'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::vector<TSqlToken> Run() {
    std::vector<TSqlToken> tokens;
    while (pos_ < text_.size()) {
      const std::size_t start = pos_;
      const TSqlTokenKind kind = ScanOne();
      tokens.push_back({kind, text_.substr(start, pos_ - start)});
    }
    return tokens;
  }

 private:
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  TSqlTokenKind ScanOne() {
    const char c = At(pos_);
    if (IsSpace(c)) return While(IsSpace, TSqlTokenKind::Space);
    // The comment stops before the line break, which then starts the following Space token.
    if (c == '-' && At(pos_ + 1) == '-') return LineComment();
    if (c == '/' && At(pos_ + 1) == '*') return BlockComment();
    if (c == '\'') return Quoted('\'', TSqlTokenKind::String);
    if (c == '"') return Quoted('"', TSqlTokenKind::QuotedIdent);
    // A colon opens a parameter only before a word character, so ":=" and a lone ":" fall through
    // to Symbol.
    if (c == ':' && (IsWordPart(At(pos_ + 1)))) {
      ++pos_;
      return While(IsWordPart, TSqlTokenKind::Param);
    }
    if (IsWordStart(c)) return While(IsWordPart, TSqlTokenKind::Word);
    // A dot starts a number only before a digit: ".5" is one Number, while "t.col" gives Word,
    // Symbol and Word.
    if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) return Number();
    return Symbol();
  }

  TSqlTokenKind While(bool (*accept)(char), TSqlTokenKind kind) {
    while (pos_ < text_.size() && accept(text_[pos_])) ++pos_;
    return kind;
  }

  TSqlTokenKind LineComment() {
    const auto end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end;
    return TSqlTokenKind::Comment;
  }

  TSqlTokenKind BlockComment() {
    const auto end = text_.find("*/", pos_ + 2);
    pos_ = end == std::string_view::npos ? text_.size() : end + 2;
    return TSqlTokenKind::Comment;
  }

  // A doubled quote inside stands for one quote and does not end the token.
  TSqlTokenKind Quoted(char quote, TSqlTokenKind kind) {
    ++pos_;
    while (pos_ < text_.size()) {
      if (text_[pos_++] != quote) continue;
      // For 'it''s', the quote after t is followed by another quote, so both are passed and the
      // scan goes on. The last quote is followed by the end of the text (At gives '\0'), so the
      // token ends there.
      if (At(pos_) != quote) return kind;
      ++pos_;
    }
    return kind;
  }

  TSqlTokenKind Number() {
    While(IsDigit, TSqlTokenKind::Number);
    if (At(pos_) == '.' && IsDigit(At(pos_ + 1))) {
      ++pos_;
      While(IsDigit, TSqlTokenKind::Number);
    } else if (At(pos_) == '.' && !IsWordStart(At(pos_ + 1)) && At(pos_ + 1) != '.') {
      ++pos_;
    }
    const char e = At(pos_);
    // An exponent is taken only when digits follow it, with an optional sign: "1e3" and "1E-3" are
    // one Number, while in "1e" the "e" is left to become a Word.
    if ((e == 'e' || e == 'E') && (IsDigit(At(pos_ + 1)) || ((At(pos_ + 1) == '+' || At(pos_ + 1) == '-') && IsDigit(At(pos_ + 2))))) {
      pos_ += IsDigit(At(pos_ + 1)) ? 1 : 2;
      While(IsDigit, TSqlTokenKind::Number);
    }
    return TSqlTokenKind::Number;
  }

  TSqlTokenKind Symbol() {
    // Two-character operators are tried before a single character. Near the end of the text,
    // substr returns a shorter view, which matches none of them.
    static constexpr std::array<std::string_view, 6> pairs{"||", "<=", ">=", "<>", "!=", ":="};
    for (auto pair : pairs) {
      if (text_.substr(pos_, 2) == pair) {
        pos_ += 2;
        return TSqlTokenKind::Symbol;
      }
    }
    ++pos_;
    return TSqlTokenKind::Symbol;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<TSqlToken> TokenizeSql(std::string_view sql) { return Scanner(sql).Run(); }

}  // namespace vcl
