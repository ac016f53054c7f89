/*
 * Writes syntax trees back out as text. The print functions produce script source in one fixed
 * layout that the parser can read again, and the dump functions produce a bracketed form with line
 * numbers that shows the tree itself. Both recurse through nested statement lists and append to
 * one shared output string. The functions that take script text parse it first and give a fallback
 * string when that fails.
 */
#include "core/game/script_printer.h"

#include <cmath>

#include "core/game/script_parser.h"
#include "core/model/json_text.h"
#include "core/util/jsnum.h"

namespace tw::game {
namespace {
using SK = ScriptStmt::Kind;
using EK = ScriptExpr::Kind;

void print_list(const std::vector<ScriptStmt>& list, int level, std::string& out);

void print_block(const std::vector<ScriptStmt>& list, int level, std::string& out) {
  out += " {\n";
  if (list.empty()) {
    // An empty block keeps one empty line between its braces.
  } else {
    print_list(list, level + 1, out);
  }
  // print_list leaves no line break after its last statement, so this one ends it. In an empty
  // block it makes the empty line.
  out += '\n';
  out.append(static_cast<std::size_t>(level) * 2, ' ');
  out += '}';
}

// A missing offset and a literal 0 count as the same. An expression that merely works out to zero,
// such as (1 - 1), does not and is printed.
bool plain_zero(const ExprPtr& e) {
  return !e || (e->kind == EK::Number && e->number == 0);
}

// An offset of spawn is only read back when it starts like an operand that may follow the id:
// a number, a variable, "-", "(" or "not". A leading "!" gets parentheses.
std::string offset_text(const ScriptExpr& e) {
  std::string text = print_expression(e);
  return text.starts_with('!') ? "(" + text + ")" : text;
}

void print_stmt(const ScriptStmt& s, int level, std::string& out) {
  out.append(static_cast<std::size_t>(level) * 2, ' ');
  switch (s.kind) {
    case SK::Set:
    case SK::Add:
      // The "$" is written even if the source left it out.
      out += s.kind == SK::Set ? "set $" : "add $";
      out += s.name;
      out += ' ';
      // A missing expression is written as 0 so that the statement still parses.
      out += s.expr ? print_expression(*s.expr) : "0";
      break;
    case SK::If:
      out += "if ";
      out += s.expr ? print_expression(*s.expr) : "0";
      print_block(s.body, level, out);
      if (s.has_else) {
        out += " else";
        print_block(s.else_body, level, out);
      }
      break;
    case SK::Repeat:
      out += "repeat ";
      out += s.expr ? print_expression(*s.expr) : "0";
      print_block(s.body, level, out);
      break;
    case SK::Sfx:
      out += "sfx " + script_quote(s.name);
      break;
    case SK::Scene:
      out += "scene " + script_quote(s.name);
      break;
    case SK::Toast:
      out += "toast " + script_quote(s.name);
      break;
    case SK::Popup:
      out += "popup " + script_quote(s.name);
      // Leaving out an empty text loses nothing, since the parser leaves the text empty when no
      // string follows.
      if (!s.text.empty()) out += " " + script_quote(s.text);
      break;
    case SK::Hide:
      out += "hide";
      if (!s.name.empty()) out += " " + script_quote(s.name);
      break;
    case SK::Spawn: {
      out += "spawn " + script_quote(s.name);
      bool col = !plain_zero(s.expr);
      bool row = !plain_zero(s.expr2);
      // Offsets are read by position, so a row needs a column before it: row 2 without a column
      // prints as 0 2. A zero row is dropped.
      if (row) {
        out += ' ';
        out += col ? offset_text(*s.expr) : "0";
        out += ' ';
        out += offset_text(*s.expr2);
      } else if (col) {
        out += ' ';
        out += offset_text(*s.expr);
      }
      break;
    }
    case SK::Goto:
      out += "goto " + script_number_text(s.number);
      break;
    case SK::Wait:
      out += "wait " + script_number_text(s.number);
      break;
    case SK::Stop:
      out += "stop";
      break;
    default:
      out += "# 未知指令";
  }
}

void print_list(const std::vector<ScriptStmt>& list, int level, std::string& out) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The line break goes between statements, not after the last one, so a printed program does
    // not end with one.
    if (i) out += '\n';
    print_stmt(list[i], level, out);
  }
}

void dump_expr(const ExprPtr& e, std::string& out) {
  if (!e) {
    out += '-';
    return;
  }
  switch (e->kind) {
    case EK::Number:
      out += script_number_text(e->number);
      break;
    case EK::Var:
      out += "$" + e->text;
      break;
    case EK::Unary:
      out += "(" + e->text + " ";
      dump_expr(e->left, out);
      out += ")";
      break;
    case EK::Binary:
      out += "(" + e->text + " ";
      dump_expr(e->left, out);
      out += " ";
      dump_expr(e->right, out);
      out += ")";
      break;
  }
}

void dump_list(const std::vector<ScriptStmt>& list, std::string& out);

void dump_stmt(const ScriptStmt& s, std::string& out) {
  // Indexed by the numeric value of ScriptStmt::Kind, so the names must stay in the order of that
  // enum. A new kind needs its name at the same position.
  static const char* kNames[] = {"set",  "add",   "if",    "repeat", "sfx",  "popup", "hide",
                                 "goto", "scene", "spawn", "toast",  "wait", "stop"};
  out += "(";
  out += kNames[static_cast<int>(s.kind)];
  out += "@" + std::to_string(s.line);
  switch (s.kind) {
    case SK::Set:
    case SK::Add:
      out += " " + s.name + " ";
      dump_expr(s.expr, out);
      break;
    case SK::If:
      out += " ";
      dump_expr(s.expr, out);
      out += " ";
      dump_list(s.body, out);
      if (s.has_else) {
        out += " ";
        dump_list(s.else_body, out);
      }
      break;
    case SK::Repeat:
      out += " ";
      dump_expr(s.expr, out);
      out += " ";
      dump_list(s.body, out);
      break;
    case SK::Popup:
      out += " " + script_quote(s.name) + " " + script_quote(s.text);
      break;
    case SK::Spawn:
      out += " " + script_quote(s.name) + " ";
      dump_expr(s.expr, out);
      out += " ";
      dump_expr(s.expr2, out);
      break;
    case SK::Goto:
    case SK::Wait:
      out += " " + script_number_text(s.number);
      break;
    case SK::Stop:
      break;
    default:
      // Covers the kinds whose only operand is the name: sfx, hide, scene and toast. A hide
      // without an id shows an empty quoted string.
      out += " " + script_quote(s.name);
  }
  out += ")";
}

void dump_list(const std::vector<ScriptStmt>& list, std::string& out) {
  out += "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += " ";
    dump_stmt(list[i], out);
  }
  out += "]";
}
}  // namespace

std::string script_number_text(double value) {
  // The language has no literal for NaN, and the evaluator counts it as 0 too.
  if (std::isnan(value)) return "0";
  // An infinite literal came from more digits than a double holds; writing a number just as
  // large reads back as the same infinite value.
  if (std::isinf(value)) return (value < 0 ? "-1" : "1") + std::string(309, '0');
  return js::format_number(value);
}

std::string script_quote(std::string_view text) {
  // Standard JSON string form; the tokenizer reads every escape it writes.
  std::string out;
  append_json_string(out, text);
  return out;
}

std::string print_expression(const ScriptExpr& e) {
  switch (e.kind) {
    case EK::Number:
      return script_number_text(e.number);
    case EK::Var:
      return "$" + e.text;
    case EK::Unary: {
      std::string inner = e.left ? print_expression(*e.left) : "0";
      // "not" is a word and needs the space, or it would run together with a following word; the
      // symbols can touch their operand.
      return e.text == "not" ? "not " + inner : e.text + inner;
    }
    case EK::Binary:
      // Each binary operation gets brackets, so reading it back does not depend on operator
      // levels: 1 + 2 * 3 prints as (1 + (2 * 3)).
      return "(" + (e.left ? print_expression(*e.left) : "0") + " " + e.text + " " +
             (e.right ? print_expression(*e.right) : "0") + ")";
  }
  return "0";
}

std::string print_program(const ScriptProgram& program) {
  std::string out;
  print_list(program.statements, 0, out);
  return out;
}

// Comments in the source are not part of the tree and so are lost. An empty result can mean either
// a syntax error or an empty script.
std::string print_script(std::string_view text) {
  ScriptParse r = parse_script(text);
  return r.ok ? print_program(r.program) : std::string();
}

std::string script_summary(std::string_view text) {
  ScriptParse r = parse_script(text);
  if (!r.ok) return "脚本有语法错误";
  if (r.program.statements.empty()) return "空脚本";
  // Nested statements are not counted: one "if" with three statements inside counts as 1.
  return std::to_string(r.program.statements.size()) + " 条顶层指令";
}

std::string dump_program(const ScriptProgram& program) {
  std::string out;
  dump_list(program.statements, out);
  return out;
}

}  // namespace tw::game
