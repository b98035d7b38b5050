/*
 * Produces tokens on demand from a text it does not copy. Next skips blanks and comments, then
 * chooses a lexing method by the first character. Characters are consumed through Take, which
 * keeps line and column in step with the position, while Peek looks ahead without moving. At the
 * end of the text, Next returns EndOfInput however often it is called.
 */
#include "components/streaming/FormTextLexer.h"

#include "components/streaming/EReadError.h"
#include "components/streaming/MessageText.h"
#include "components/streaming/StreamLimits.h"
#include "components/system/Utf8.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string DescribeCharacter(char c) {
  // Without the unsigned step, a byte such as 0xC3 could be negative as a char and print as a huge
  // number.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte <= 0x7E) {
    return std::string("character '") + c + "'";
  }
  return "byte " + FormatHex(byte);
}

}  // namespace

FormTextLexer::FormTextLexer(std::string_view text) : text_(text) { SkipByteOrderMark(); }

FormToken FormTextLexer::Next() {
  SkipSpaceAndComments();
  if (AtEnd()) {
    return StartToken(FormTokenType::EndOfInput);
  }
  const char c = Peek();
  if (IsLetter(c)) {
    return LexWord();
  }
  // A minus counts only directly before a digit, so "-8" is a number and "- 8" is an error at the
  // minus.
  if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) {
    return LexInteger();
  }
  if (c == '\'') {
    return LexText();
  }
  if (c == ':' || c == '=') {
    FormToken token = StartToken(c == ':' ? FormTokenType::Colon : FormTokenType::Equals);
    token.Text = std::string(1, Take());
    return token;
  }
  Fail(line_, column_, "unexpected " + DescribeCharacter(c));
}

void FormTextLexer::SkipByteOrderMark() {
  if (text_.starts_with(kByteOrderMark)) {
    // Moves the position without Take, so the first visible character still has column 1.
    position_ = kByteOrderMark.size();
  }
}

void FormTextLexer::SkipSpaceAndComments() {
  while (!AtEnd()) {
    if (IsSpace(Peek())) {
      Take();
    } else if (Peek() == '#') {
      // Stops at the line feed and leaves it to the outer loop, whose Take counts the new line.
      while (!AtEnd() && Peek() != '\n') {
        Take();
      }
    } else {
      return;
    }
  }
}

FormToken FormTextLexer::LexWord() {
  FormToken token = StartToken(FormTokenType::Word);
  AppendWordPart(token.Text);
  while (Peek() == '.') {
    token.Text += Take();
    if (!IsLetter(Peek())) {
      Fail(line_, column_, "a name must continue after '.' with a letter");
    }
    AppendWordPart(token.Text);
  }
  return token;
}

void FormTextLexer::AppendWordPart(std::string& word) {
  while (IsLetter(Peek()) || IsDigit(Peek())) {
    word += Take();
  }
}

FormToken FormTextLexer::LexInteger() {
  FormToken token = StartToken(FormTokenType::Integer);
  if (Peek() == '-') {
    token.Text += Take();
  }
  TakeDigits(token.Text);
  // Rejects "12ab" and "1.5" as a whole; otherwise "12ab" would split into a number and a word,
  // and the error would appear later and less clearly.
  if (IsLetter(Peek()) || Peek() == '.') {
    Fail(token.Line, token.Column, "malformed number " + token.Text + Peek());
  }
  return token;
}

void FormTextLexer::TakeDigits(std::string& digits) {
  while (IsDigit(Peek())) {
    digits += Take();
  }
}

FormToken FormTextLexer::LexText() {
  FormToken token = StartToken(FormTokenType::Text);
  Take();
  while (true) {
    if (AtEnd() || Peek() == '\n' || Peek() == '\r') {
      Fail(token.Line, token.Column, "text is not closed on its line");
    }
    // A quote closes the text unless another follows. In 'it''s' the first inner quote is skipped
    // and the second appended, giving it's; the last one has no partner and ends the loop.
    if (Peek() == '\'' && Peek(1) != '\'') {
      Take();
      break;
    }
    if (Peek() == '\'') {
      Take();
    }
    token.Text += Take();
  }
  if (!IsValidUtf8(token.Text)) {
    Fail(token.Line, token.Column, "text is not valid UTF-8");
  }
  // Measured in bytes after quotes are undoubled, so '' counts as one.
  if (token.Text.size() > kMaxTextLength) {
    Fail(token.Line, token.Column,
         "text of " + CountOf(token.Text.size(), "byte") + " is longer than the " + std::to_string(kMaxTextLength) +
             " bytes a stream can hold");
  }
  return token;
}

// Call this before taking any character of the token, since it records the current line and column
// as the token's start.
FormToken FormTextLexer::StartToken(FormTokenType type) const {
  FormToken token;
  token.Type = type;
  token.Line = line_;
  token.Column = column_;
  return token;
}

// Past the end this gives '\0', which is no letter, digit, dot or quote, so the word and digit
// loops stop without a check of their own.
char FormTextLexer::Peek(std::size_t ahead) const {
  return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
}

// Does not check for the end, so callers look with Peek or AtEnd first. Continuation bytes leave
// the column alone: a two-byte "é" advances it by one.
char FormTextLexer::Take() {
  const char c = text_[position_++];
  if (c == '\n') {
    ++line_;
    column_ = 1;
  } else if (!IsUtf8ContinuationByte(c)) {
    ++column_;
  }
  return c;
}

void FormTextLexer::Fail(std::size_t line, std::size_t column, const std::string& problem) {
  throw EReadError::AtLine(line, column, problem);
}
