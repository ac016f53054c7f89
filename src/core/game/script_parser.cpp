/*
 * Builds the syntax tree from script text. The whole text is tokenized first, then Parser walks
 * the tokens with one position that only moves forward. Statements and blocks call each other for
 * nesting, while expression and operand_node do the same for operators and brackets. The first
 * error is thrown as a ScriptError, which ends the parse, and parse_into turns it into the message
 * and line of the result.
 */
#include "core/game/script_parser.h"

#include <algorithm>
#include <exception>

#include "core/game/script_lexer.h"
#include "core/util/jsnum.h"

namespace tw::game {
namespace {

using Tok = ScriptToken;
using TK = ScriptToken::Kind;
using SK = ScriptStmt::Kind;

// Binding level of a binary operator token, 0 when the token is not one.
int binary_level(const Tok& t) {
  // Higher levels bind tighter, so 1 + 2 * 3 groups as 1 + (2 * 3). Word operators match in either
  // letter case.
  if (t.kind == TK::Word) {
    std::string w = js::ascii_lower(t.text);
    if (w == "or") return 1;
    if (w == "and") return 2;
    return 0;
  }
  if (t.kind != TK::Op) return 0;
  const std::string& o = t.text;
  if (o == "||") return 1;
  if (o == "&&") return 2;
  if (o == "==" || o == "!=") return 3;
  if (o == "<" || o == "<=" || o == ">" || o == ">=") return 4;
  if (o == "+" || o == "-") return 5;
  if (o == "*" || o == "/" || o == "%") return 6;
  return 0;
}

// The text of a token as shown in "实际是「…」".
std::string token_text(const Tok& t) {
  // A number is shown from its value, not as it was typed.
  if (t.kind == TK::Number) return js::format_number(t.number);
  return t.text;
}

struct Node {
  ExprPtr expr;
  int depth = 1;
};

// One parser serves one text. The token list must end with an End token, which tokenize_script
// appends, because the loops here stop on it and peek() does no bounds check.
class Parser {
 public:
  explicit Parser(std::vector<Tok> tokens) : t_(std::move(tokens)) {}

  ScriptProgram program() {
    ScriptProgram p;
    while (peek().kind != TK::End) p.statements.push_back(statement(0));
    return p;
  }

  // Starts at level 1, the weakest, so that each binary operator is accepted, then insists that
  // the next token is End.
  ExprPtr whole_expression() {
    ExprPtr e = expression(1).expr;
    if (peek().kind != TK::End) fail("表达式后面多了「" + token_text(peek()) + "」", peek().line);
    return e;
  }

 private:
  const Tok& peek() const { return t_[pos_]; }
  const Tok& next() {
    const Tok& t = t_[pos_];
    // The position stays on the last token, so End can be peeked again and again. The returned
    // reference remains valid because the token list does not change during the parse.
    if (pos_ + 1 < t_.size()) ++pos_;
    return t;
  }
  [[noreturn]] static void fail(std::string message, int line) {
    throw ScriptError{std::move(message), line};
  }
  bool is_word(const Tok& t, const char* w) const {
    return t.kind == TK::Word && js::ascii_lower(t.text) == w;
  }
  bool is_op(const Tok& t, const char* o) const { return t.kind == TK::Op && t.text == o; }

  ScriptStmt statement(int depth) {
    const Tok& head = peek();
    if (head.kind != TK::Word) fail("这里应该是一条指令（set / add / if / sfx ...）", head.line);
    // The word is kept as written for the error message, while the lower-case copy picks the
    // command.
    std::string word = head.text;
    std::string cmd = js::ascii_lower(word);
    ScriptStmt s;
    s.line = head.line;
    next();
    if (cmd == "set" || cmd == "add") {
      s.kind = cmd == "set" ? SK::Set : SK::Add;
      const Tok& v = peek();
      // A bare word is accepted as well, so "set A 1" and "set $A 1" give the same statement.
      if (v.kind != TK::Var && v.kind != TK::Word) fail("这里应该是变量名（例如 $A）", v.line);
      std::string name = v.text;
      name.erase(0, std::min(name.find_first_not_of('$'), name.size()));
      if (!is_valid_var_name(name)) fail("变量名「" + name + "」不合法：字母开头、最长 8 个字符", v.line);
      next();
      s.name = name;
      s.expr = expression(1).expr;
    } else if (cmd == "if") {
      s.kind = SK::If;
      s.expr = expression(1).expr;
      s.body = block(depth + 1);
      // Line breaks are not tokens, so "else" may stand on the line after the closing brace. Both
      // branches get the same depth.
      if (is_word(peek(), "else")) {
        next();
        s.has_else = true;
        s.else_body = block(depth + 1);
      }
    } else if (cmd == "repeat") {
      s.kind = SK::Repeat;
      s.expr = expression(1).expr;
      s.body = block(depth + 1);
    } else if (cmd == "sfx" || cmd == "scene") {
      s.kind = cmd == "sfx" ? SK::Sfx : SK::Scene;
      s.name = id_operand(cmd == "sfx" ? "这里应该是音效 id" : "这里应该是场景 id");
    } else if (cmd == "popup") {
      s.kind = SK::Popup;
      s.name = id_operand("这里应该是界面 id");
      // No statement starts with a string, so a string here can only be the popup's text.
      if (peek().kind == TK::String) s.text = next().text;
    } else if (cmd == "hide") {
      s.kind = SK::Hide;
      if (peek().kind == TK::String) s.name = next().text;
    } else if (cmd == "goto") {
      s.kind = SK::Goto;
      if (peek().kind != TK::Number) fail("goto 后面要跟位置编号（1–9）", peek().line);
      s.number = js::round_half(next().number);
    } else if (cmd == "spawn") {
      s.kind = SK::Spawn;
      int spawn_line = s.line;
      s.name = id_operand("这里应该是实体 id 或名字");
      // Offsets are read as single operands, not full expressions: "spawn x 1 -2" means column 1
      // and row -2, not 1 - 2. A sum needs brackets, as in "spawn x (1 + 2)".
      if (offset_follows(spawn_line)) s.expr = operand_node().expr;
      if (s.expr && offset_follows(spawn_line)) s.expr2 = operand_node().expr;
    } else if (cmd == "toast") {
      s.kind = SK::Toast;
      if (peek().kind != TK::String) fail("toast 后面要跟一段引号文字", peek().line);
      s.name = next().text;
    } else if (cmd == "wait") {
      s.kind = SK::Wait;
      if (peek().kind != TK::Number) fail("wait 后面要跟秒数（例如 0.5）", peek().line);
      // Unlike the goto number, the seconds keep their fraction.
      s.number = next().number;
    } else if (cmd == "stop") {
      s.kind = SK::Stop;
    } else {
      fail("不认识的指令「" + word + "」", s.line);
    }
    return s;
  }

  std::string id_operand(const char* message) {
    const Tok& t = peek();
    if (t.kind != TK::String && t.kind != TK::Word) fail(message, t.line);
    return next().text;
  }

  // An offset of spawn is read only from the same line and only when it can start an operand.
  bool offset_follows(int line) const {
    const Tok& t = peek();
    if (t.line != line) return false;
    return t.kind == TK::Number || t.kind == TK::Var || is_op(t, "-") || is_op(t, "(") || is_word(t, "not");
  }

  std::vector<ScriptStmt> block(int depth) {
    // Top-level statements have depth 0 and their blocks depth 1, so a sixth nested block is
    // accepted and a seventh is refused.
    if (depth > kScriptMaxBlockDepth) fail("嵌套太深（最多 6 层）", peek().line);
    if (!is_op(peek(), "{")) fail("这里应该是「{」，实际是「" + token_text(peek()) + "」", peek().line);
    next();
    std::vector<ScriptStmt> list;
    while (!is_op(peek(), "}")) {
      // Tested before statement() is called, which would otherwise complain about a missing
      // instruction instead of the missing brace.
      if (peek().kind == TK::End) fail("少了结尾的「}」", peek().line);
      list.push_back(statement(depth));
    }
    next();
    return list;
  }

  [[noreturn]] void too_deep(int line) {
    fail("表达式嵌套太深（最多 " + std::to_string(kScriptMaxExprDepth) + " 层）", line);
  }

  // Nesting (brackets, unary operators) is bounded by NestGuard; a flat chain such as 1+1+…+1 is
  // not nested, but its tree is as deep as it is long, so its length is bounded instead.
  Node make(ScriptExpr e, int depth, int line) {
    // Only leaves are counted. A chain has one binary operator fewer than it has leaves, so this
    // bounds the operators too.
    if (e.kind == ScriptExpr::Kind::Number || e.kind == ScriptExpr::Kind::Var) {
      if (++terms_ > kScriptMaxTerms)
        fail("表达式太长（最多 " + std::to_string(kScriptMaxTerms) + " 项）", line);
    }
    Node n;
    n.expr = std::make_shared<const ScriptExpr>(std::move(e));
    n.depth = depth;
    return n;
  }

  Node expression(int min_level) {
    // Each expression of a statement counts its own terms.
    struct Open {
      // Only the outermost expression() call resets the count; brackets and right-hand sides
      // inside it add to the same total. The destructor also runs when an error is thrown through
      // it.
      Parser& p;
      explicit Open(Parser& parser) : p(parser) {
        if (p.open_expressions_++ == 0) p.terms_ = 0;
      }
      ~Open() { --p.open_expressions_; }
    } open(*this);
    Node left = operand_node();
    while (true) {
      const Tok& op = peek();
      int level = binary_level(op);
      // A weaker operator is left unread for the caller that is working at a lower level.
      if (level == 0 || level < min_level) break;
      // The evaluator compares with lower-case "and" and "or", so the word is normalized here.
      std::string text = op.kind == TK::Word ? js::ascii_lower(op.text) : op.text;
      int line = op.line;
      next();
      // Asking for a higher level makes equal operators group to the left. In 10 - 3 - 2 the right
      // side takes only 3, the loop builds 10 - 3, and then subtracts 2, giving 5.
      Node right = expression(level + 1);
      ScriptExpr e;
      e.kind = ScriptExpr::Kind::Binary;
      e.text = std::move(text);
      e.left = std::move(left.expr);
      e.right = std::move(right.expr);
      left = make(std::move(e), std::max(left.depth, right.depth) + 1, line);
    }
    return left;
  }

  // Guards the recursion itself: nested "(" and unary operators before any node exists.
  struct NestGuard {
    Parser& p;
    explicit NestGuard(Parser& parser, int line) : p(parser) {
      // Each operand holds one level while it is being read, so a number inside 255 brackets uses
      // all 256 levels and one more bracket fails.
      if (++p.nesting_ > kScriptMaxExprDepth) p.too_deep(line);
    }
    ~NestGuard() { --p.nesting_; }
  };

  Node operand_node() {
    const Tok& t = peek();
    NestGuard guard(*this, t.line);
    if (is_op(t, "-") || is_op(t, "!") || is_word(t, "not")) {
      // "!" keeps its own text because the evaluator treats it differently: "not" gives 1 or 0,
      // while "!" negates the number.
      std::string op = t.kind == TK::Word ? "not" : t.text;
      int line = t.line;
      next();
      // A unary operator takes just the next operand, so "not $A == 1" groups as (not $A) == 1.
      Node inner = operand_node();
      ScriptExpr e;
      e.kind = ScriptExpr::Kind::Unary;
      e.text = std::move(op);
      e.left = std::move(inner.expr);
      return make(std::move(e), inner.depth + 1, line);
    }
    if (is_op(t, "(")) {
      next();
      Node inner = expression(1);
      if (!is_op(peek(), ")")) fail("这里应该是「)」，实际是「" + token_text(peek()) + "」", peek().line);
      next();
      // Brackets leave no node of their own; the shape of the tree holds the grouping.
      return inner;
    }
    if (t.kind == TK::Number) {
      ScriptExpr e;
      e.kind = ScriptExpr::Kind::Number;
      e.number = t.number;
      int line = t.line;
      next();
      return make(std::move(e), 1, line);
    }
    if (t.kind == TK::Var) {
      // The tokenizer accepts names of any length, so the 8-character limit is applied here.
      if (!is_valid_var_name(t.text)) fail("变量名「" + t.text + "」不合法", t.line);
      ScriptExpr e;
      e.kind = ScriptExpr::Kind::Var;
      e.text = t.text;
      int line = t.line;
      next();
      return make(std::move(e), 1, line);
    }
    // Uses the line of the token before, where the operand is missing. If a line ends in "+" and
    // the next begins with "stop", the error names the line with the "+".
    int line = pos_ > 0 ? t_[pos_ - 1].line : t.line;
    fail("这里应该是一个数字或变量（例如 1 或 $A）", line);
  }

  std::vector<Tok> t_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
  int open_expressions_ = 0;
  int terms_ = 0;
};

bool blank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}
}  // namespace

std::string script_error_text(int line, const std::string& message) {
  return "第 " + std::to_string(line) + " 行：" + message;
}

namespace {
// Runs one parse of the text into r; a failure leaves ok false with the message and its line
// (line 1 for a failure that names none).
template <class Result, class Parse>
Result parse_into(std::string_view text, Parse parse) {
  Result r;
  try {
    // Tokenizing happens inside the try, so errors in the characters and errors in the grammar are
    // reported the same way.
    Parser p(tokenize_script(text));
    parse(p, r);
    r.ok = true;
  } catch (const ScriptError& e) {
    r.message = e.message;
    r.line = e.line;
  } catch (const std::exception& e) {
    r.message = *e.what() ? e.what() : "脚本解析失败";
    r.line = 1;
  }
  return r;
}
}  // namespace

ScriptParse parse_script(std::string_view text) {
  if (blank(text)) {
    ScriptParse r;
    r.ok = true;
    return r;
  }
  return parse_into<ScriptParse>(text, [](Parser& p, ScriptParse& r) { r.program = p.program(); });
}

// Blank text is a failure here, unlike in parse_script: the first token is End, which cannot start
// an operand.
ExprParse parse_script_expression(std::string_view text) {
  return parse_into<ExprParse>(text, [](Parser& p, ExprParse& r) { r.expr = p.whole_expression(); });
}

}  // namespace tw::game
