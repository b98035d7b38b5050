/*
 * Turns form source text into a tree of ObjectRecord by recursive descent with one token of
 * lookahead. The parser keeps the next unread token in current_, and each step checks it, copies
 * what it needs and calls Advance. ParseObject reads a header and ParseBody its contents, which
 * calls ParseObject again for nested objects. One map of object names is shared by the whole
 * parse, and the first error ends it with an exception.
 */
#include "components/streaming/FormText.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "components/streaming/EReadError.h"
#include "components/streaming/FormTextLexer.h"
#include "components/streaming/StreamLimits.h"

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

// The type check keeps a quoted 'end' from closing an object. The keyword must be passed in lower
// case, since only the token is converted.
bool IsKeyword(const FormToken& token, std::string_view keyword) {
  return token.Type == FormTokenType::Word && Lowercase(token.Text) == keyword;
}

std::string DescribeToken(const FormToken& token) {
  switch (token.Type) {
    case FormTokenType::Word:
      return "'" + token.Text + "'";
    case FormTokenType::Integer:
      return "number " + token.Text;
    case FormTokenType::Text:
      return "a quoted text";
    case FormTokenType::Colon:
      return "':'";
    case FormTokenType::Equals:
      return "'='";
    case FormTokenType::EndOfInput:
      return "the end of the text";
  }
  return "a token";
}

class FormTextParser {
 public:
  // Loads the first token, because the parse steps expect current_ to be filled already.
  explicit FormTextParser(std::string_view text) : lexer_(text) { Advance(); }

  ObjectRecord Parse() {
    ObjectRecord root = ParseObject(1);
    if (current_.Type != FormTokenType::EndOfInput) {
      Fail(current_, "unexpected " + DescribeToken(current_) + " after the final 'end'");
    }
    return root;
  }

 private:
  ObjectRecord ParseObject(std::size_t depth) {
    // A copy, since Advance overwrites current_ and the keyword's position is still needed for the
    // record and for errors.
    const FormToken keyword = current_;
    if (!IsKeyword(keyword, "object")) {
      Fail(keyword, "expected 'object', found " + DescribeToken(keyword));
    }
    // The root has depth 1, so exactly kMaxNestingDepth levels pass. Checking before the body is
    // parsed also bounds the recursion, and with it the stack that a deeply nested source can use.
    if (depth > kMaxNestingDepth) {
      Fail(keyword, "objects nested deeper than " + std::to_string(kMaxNestingDepth) + " levels");
    }
    Advance();
    ObjectRecord record;
    record.Offset = keyword.Line;
    record.Name = ExpectPlainName("object name", kMaxNameLength);
    ClaimObjectName(record.Name, keyword);
    ExpectColon();
    record.ClassName = ExpectPlainName("class name", kMaxClassNameLength);
    ParseBody(record, depth);
    return record;
  }

  // Reads up to and including the matching 'end'. The tests for 'end' and 'object' must come
  // before the general Word case, because keywords are words too and would otherwise be taken for
  // property names.
  void ParseBody(ObjectRecord& record, std::size_t depth) {
    while (!IsKeyword(current_, "end")) {
      if (IsKeyword(current_, "object")) {
        // Children and properties go to separate lists, so a property written after a nested
        // object is accepted, but its place relative to that object is not kept.
        record.Children.push_back(ParseObject(depth + 1));
      } else if (current_.Type == FormTokenType::Word) {
        record.Properties.push_back(ParseProperty(record));
      } else if (current_.Type == FormTokenType::EndOfInput) {
        Fail(current_, "missing 'end' for object " + record.Name + " started on line " + std::to_string(record.Offset));
      } else {
        Fail(current_, "expected a property, 'object' or 'end', found " + DescribeToken(current_));
      }
    }
    Advance();
  }

  // The property joins the owner's list only after this returns, so the duplicate check sees just
  // the earlier ones. Unlike object names, property names may contain dots.
  PropertyRecord ParseProperty(const ObjectRecord& owner) {
    const FormToken name = current_;
    CheckLength(name, "property name", kMaxNameLength);
    RejectDuplicateProperty(owner, name);
    Advance();
    if (current_.Type != FormTokenType::Equals) {
      Fail(current_, "expected '=' after " + name.Text + ", found " + DescribeToken(current_));
    }
    Advance();
    PropertyRecord property;
    property.Name = name.Text;
    property.Offset = name.Line;
    property.Value = ParseValue();
    return property;
  }

  PropertyValue ParseValue() {
    const FormToken token = current_;
    switch (token.Type) {
      case FormTokenType::Integer:
        // The next token is read before this one is converted, so if both are faulty, the lexer's
        // error for the next one is raised first.
        Advance();
        return ToInteger(token);
      case FormTokenType::Text:
        Advance();
        return token.Text;
      case FormTokenType::Word:
        Advance();
        return WordValue(token);
      default:
        Fail(token, "expected a value, found " + DescribeToken(token));
    }
  }

  PropertyValue WordValue(const FormToken& token) {
    if (IsKeyword(token, "true")) {
      return true;
    }
    if (IsKeyword(token, "false")) {
      return false;
    }
    // Refusing these words catches a forgotten value: in "Left =" followed by "end", the keyword
    // would otherwise become an identifier and the object would lose its end.
    if (IsKeyword(token, "object") || IsKeyword(token, "end")) {
      Fail(token, "expected a value, found " + DescribeToken(token));
    }
    CheckLength(token, "identifier", kMaxNameLength);
    return Identifier{token.Text};
  }

  // The lexer supplies an optional minus and digits, so range is the usual cause of failure:
  // -2147483648 is accepted, 2147483648 is not.
  static std::int32_t ToInteger(const FormToken& token) {
    std::int32_t value = 0;
    const char* end = token.Text.data() + token.Text.size();
    const auto [stop, error] = std::from_chars(token.Text.data(), end, value);
    if (error != std::errc() || stop != end) {
      Fail(token, "number " + token.Text + " does not fit in 32 bits");
    }
    return value;
  }

  std::string ExpectPlainName(std::string_view what, std::size_t limit) {
    const FormToken token = current_;
    if (token.Type != FormTokenType::Word) {
      Fail(token, "expected " + std::string(what) + ", found " + DescribeToken(token));
    }
    // The lexer joins dotted names into one Word token, so names that must be plain are checked
    // for dots here.
    if (token.Text.find('.') != std::string::npos) {
      Fail(token, std::string(what) + " " + token.Text + " must not contain '.'");
    }
    CheckLength(token, what, limit);
    Advance();
    return token.Text;
  }

  void ExpectColon() {
    if (current_.Type != FormTokenType::Colon) {
      Fail(current_, "expected ':' between object name and class name, found " + DescribeToken(current_));
    }
    Advance();
  }

  static void CheckLength(const FormToken& token, std::string_view what, std::size_t limit) {
    if (token.Text.size() > limit) {
      Fail(token, std::string(what) + " is longer than " + std::to_string(limit) + " characters");
    }
  }

  // Every object of a form is reachable by name, so names are unique across
  // the whole tree, compared ignoring case like the keywords.
  void ClaimObjectName(const std::string& name, const FormToken& keyword) {
    // emplace leaves an existing entry alone, so on a clash the iterator gives the line of the
    // first object. "Button1" and "button1" share one key.
    const auto [existing, inserted] = objectLines_.emplace(Lowercase(name), keyword.Line);
    if (!inserted) {
      Fail(keyword, "object name " + name + " is already used on line " + std::to_string(existing->second));
    }
  }

  // Looks only at this object, so a child may set the same property as its parent. Dotted names
  // are compared whole: Font.Height and Font.Size do not clash.
  static void RejectDuplicateProperty(const ObjectRecord& owner, const FormToken& name) {
    const std::string lower = Lowercase(name.Text);
    for (const PropertyRecord& property : owner.Properties) {
      if (Lowercase(property.Name) == lower) {
        Fail(name, "property " + name.Text + " of " + owner.Name + " is already set on line " +
                       std::to_string(property.Offset));
      }
    }
  }

  void Advance() { current_ = lexer_.Next(); }

  [[noreturn]] static void Fail(const FormToken& token, const std::string& problem) {
    throw EReadError::AtLine(token.Line, token.Column, problem);
  }

  // Refers to the source text without copying it, so the text must outlive the parser;
  // ParseFormText finishes within one call.
  FormTextLexer lexer_;
  FormToken current_;
  // Lower-case object name to the line of its 'object' keyword.
  std::map<std::string, std::size_t> objectLines_;
};

}  // namespace

ObjectRecord ParseFormText(std::string_view text) { return FormTextParser(text).Parse(); }
