#pragma once
// One description per record kind: each stored field's key, the member it fills and the rule
// that repairs it on load, in the order the file stores them. The same description writes the
// record (write_fields) and reads it back (read_fields), so a field is named in one place; what
// a record needs beyond its own fields (references to other records, lists with limits) stays
// with its loader. Comparison is the records' defaulted operator==. Internal to core/model.
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/model/json_text.h"
#include "core/model/load_rules.h"
#include "core/model/motion_defaults.h"
#include "core/util/jsnum.h"

namespace tw::fields {

template <class R, class T, class Rule>
struct Field {
  const char* key;
  T R::*member;
  Rule rule;
};
template <class R, class T, class Rule>
constexpr Field<R, T, Rule> field(const char* key, T R::*member, Rule rule) {
  return {key, member, rule};
}

// A member as the file writes it: whole numbers held as double as integers ("8", not "8.0").
// An optional member unset is null.
template <class T>
Json stored(const T& value);
template <class T>
Json stored(const std::optional<T>& value) {
  return value ? stored(*value) : Json(nullptr);
}
template <class T>
Json stored(const T& value) {
  if constexpr (std::is_same_v<T, double>)
    return json_number(value);
  else
    return Json(value);
}

// ---- rules: each reads field `key` of a stored object (any JSON value) into a value in range --

struct Text {  // a string, else empty
  std::string read(const Json& raw, const char* key) const { return load::text(raw, key); }
};
struct TextOr {  // a string; empty or not a string gives the fallback
  const char* fallback;
  std::string read(const Json& raw, const char* key) const {
    std::string s = load::text(raw, key);
    return s.empty() ? std::string(fallback) : s;
  }
};
struct TextCut {  // a string cut to `units` UTF-16 units
  std::size_t units;
  std::string read(const Json& raw, const char* key) const {
    return js::utf16_cut(load::text(raw, key), units);
  }
};
struct VariableName {  // a variable name as the variable table normalises it, or empty
  std::string read(const Json& raw, const char* key) const { return load::variable_field(raw, key); }
};
struct IdOrNew {  // the stored id, or a new one with the prefix
  const char* prefix;
  std::string read(const Json& raw, const char* key) const { return load::id_or_new(raw, key, prefix); }
};
template <std::size_t N>
struct OneOf {  // one of the choices, else the first
  std::array<std::string_view, N> choices;
  std::string read(const Json& raw, const char* key) const {
    const Json& v = load::field(raw, key);
    if (v.is_string())
      for (std::string_view c : choices)
        if (v.get_ref<const std::string&>() == c) return std::string(c);
    return std::string(choices.front());
  }
};
template <class... S>
OneOf<sizeof...(S)> one_of(S... choices) {
  return {{std::string_view(choices)...}};
}
struct Truthy {  // truthiness; absent is false
  bool read(const Json& raw, const char* key) const { return js::truthy_field(raw, key); }
};
struct BoolOr {  // truthiness; absent gives `absent`
  bool absent;
  bool read(const Json& raw, const char* key) const { return js::bool_field(raw, key, absent); }
};
struct RoundClamp {  // rounded, clamped; a non-number gives the fallback
  int lo, hi, fallback;
  int read(const Json& raw, const char* key) const {
    return js::round_clamp_field(raw, key, lo, hi, fallback);
  }
};
struct RoundClampOr {  // as RoundClamp, and absent or null gives `absent`
  int lo, hi, fallback, absent;
  int read(const Json& raw, const char* key) const {
    const Json& v = load::field(raw, key);
    return v.is_null() || v.is_discarded() ? absent : js::round_clamp_field(raw, key, lo, hi, fallback);
  }
};
struct IntClamp {  // truncated, clamped; a non-number gives the fallback
  int lo, hi, fallback;
  int read(const Json& raw, const char* key) const { return js::int_clamp_field(raw, key, lo, hi, fallback); }
};
struct NonzeroIntClamp {  // as IntClamp, and 0 gives the fallback too
  int lo, hi, fallback;
  int read(const Json& raw, const char* key) const {
    return load::nonzero_int_clamp(raw, key, lo, hi, fallback);
  }
};
struct Clamp {  // clamped as is; a non-number gives the fallback
  double lo, hi, fallback;
  double read(const Json& raw, const char* key) const { return js::clamp_field(raw, key, lo, hi, fallback); }
};
struct StepClamp {  // rounded to the nearest step, clamped; a non-number gives the fallback first
  double step, lo, hi, fallback;
  double read(const Json& raw, const char* key) const {
    auto n = js::number_field(raw, key);
    return js::clamp(js::round_step(n ? *n : fallback, step), lo, hi);
  }
};
struct NonzeroClamp {  // clamped as is; missing, 0 or not a number gives the fallback
  double lo, hi, fallback;
  double read(const Json& raw, const char* key) const {
    auto n = js::number_field(raw, key);
    return !n || *n == 0 ? fallback : js::clamp(*n, lo, hi);
  }
};
struct MotionType {  // a motion type id, else "static"
  std::string read(const Json& raw, const char* key) const {
    std::string s = load::text(raw, key);
    return is_motion_type(s) ? s : std::string("static");
  }
};
// Speed or range clamped as is; a non-number gives the default of the record's motion type
// (read before it).
struct MotionNumber {
  double lo, hi;
  bool range;
  template <class R>
  double read(const Json& raw, const char* key, const R& record) const {
    return js::clamp_field(
        raw, key, lo, hi,
        range ? motion_default_range(record.behavior) : motion_default_speed(record.behavior));
  }
};
struct ScriptText {  // line ends as LF, cut to 4000 units
  std::string read(const Json& raw, const char* key) const {
    return load::normalise_script(load::text(raw, key));
  }
};
struct IdText {  // an id stored as a string or a number, as text; else empty
  std::string read(const Json& raw, const char* key) const { return load::id_text(load::field(raw, key)); }
};
struct RawGrid {  // a pixel grid's rows as stored (the loader sizes them)
  PixelGrid read(const Json& raw, const char* key) const { return load::raw_grid(load::field(raw, key)); }
};
struct RawGridList {  // at most `limit` grids' rows as stored
  std::size_t limit;
  std::vector<PixelGrid> read(const Json& raw, const char* key) const {
    std::vector<PixelGrid> out;
    const Json& list = load::field(raw, key);
    if (list.is_array())
      for (std::size_t i = 0; i < list.size() && i < limit; ++i) out.push_back(load::raw_grid(list[i]));
    return out;
  }
};
struct Grid {  // a pixel grid, normalised
  PixelGrid read(const Json& raw, const char* key) const {
    return load::normalise_grid(load::raw_grid(load::field(raw, key)));
  }
};
// Always the same value, whatever is stored.
template <class T>
struct Fixed {
  T value;
  T read(const Json&, const char*) const { return value; }
};
// Written as held; the loader fills it (it depends on other records).
struct ByLoader {};
// The inner rule's reading, or the value held before reading (the loader starts the record
// from its defaults) when the rule reads an empty value.
template <class Rule>
struct OrHeld {
  Rule rule;
};
// An optional member: left out of the file while unset; read by the inner rule.
template <class Rule>
struct WhenSet {
  Rule rule;
};
// Written by the inner rule; the loader fills it.
template <class Rule>
struct Written {
  Rule rule;
};
// A nested object with a description of its own.
template <class Description>
struct Nested {
  Description description;
};
// A list of nested objects, at most `limit` read.
template <class Description>
struct ListOf {
  Description description;
  std::size_t limit;
};
// Spelled out for compilers without class template argument deduction for aggregates.
template <class Description>
Nested(Description) -> Nested<Description>;
template <class Description>
ListOf(Description, std::size_t) -> ListOf<Description>;

// ---- writing and reading by a description (a tuple of Fields) ----------------------------

template <class R, class... F>
Json write_fields(const R& record, const std::tuple<F...>& description);
template <class R, class... F>
void read_fields(const Json& raw, R& record, const std::tuple<F...>& description);

namespace detail {
template <class Rule, class R>
concept ReadsWithRecord = requires(const Rule& rule, const Json& raw, const R& record) {
  rule.read(raw, "", record);
};
template <class Rule, class T>
concept WritesItself = requires(const Rule& rule, const T& value) {
  { rule.write(value) } -> std::same_as<Json>;
};
template <class T, class Rule>
Json write_one(const T& value, const Rule& rule) {
  if constexpr (WritesItself<Rule, T>)
    return rule.write(value);
  else
    return stored(value);
}
template <class T, class D>
Json write_one(const T& value, const Nested<D>& rule) {
  return write_fields(value, rule.description);
}
template <class T, class D>
Json write_one(const std::vector<T>& list, const ListOf<D>& rule) {
  Json a = Json::array();
  for (const T& item : list) a.push_back(write_fields(item, rule.description));
  return a;
}
template <class R, class T, class Rule>
void read_one(const Json& raw, const char* key, T& out, const Rule& rule, const R& record) {
  if constexpr (ReadsWithRecord<Rule, R>)
    out = rule.read(raw, key, record);
  else
    out = rule.read(raw, key);
}
template <class T, class Rule>
Json write_one(const T& value, const Written<Rule>& rule) {
  return write_one(value, rule.rule);
}
template <class T, class Rule>
Json write_one(const T& value, const OrHeld<Rule>& rule) {
  return write_one(value, rule.rule);
}
template <class R, class T>
void read_one(const Json&, const char*, T&, const ByLoader&, const R&) {}
template <class R, class T, class Rule>
void read_one(const Json& raw, const char* key, T& out, const OrHeld<Rule>& rule, const R& record) {
  T value{};
  read_one(raw, key, value, rule.rule, record);
  if (!value.empty()) out = std::move(value);
}
template <class R, class T, class Rule>
void read_one(const Json& raw, const char* key, T& out, const WhenSet<Rule>& rule, const R& record) {
  read_one(raw, key, out, rule.rule, record);
}
// Writes one field into `j`; an unset optional member is left out.
template <class T, class Rule>
void write_into(Json& j, const char* key, const T& value, const Rule& rule) {
  j[key] = write_one(value, rule);
}
template <class T, class Rule>
void write_into(Json& j, const char* key, const std::optional<T>& value, const WhenSet<Rule>& rule) {
  if (value) j[key] = write_one(*value, rule.rule);
}
template <class R, class T, class Rule>
void read_one(const Json&, const char*, T&, const Written<Rule>&, const R&) {}
template <class R, class T, class D>
void read_one(const Json& raw, const char* key, T& out, const Nested<D>& rule, const R&) {
  read_fields(load::field(raw, key), out, rule.description);
}
template <class R, class T, class D>
void read_one(const Json& raw, const char* key, std::vector<T>& out, const ListOf<D>& rule, const R&) {
  out.clear();
  const Json& list = load::field(raw, key);
  if (!list.is_array()) return;
  for (std::size_t i = 0; i < list.size() && i < rule.limit; ++i) {
    T item;
    read_fields(list[i], item, rule.description);
    out.push_back(std::move(item));
  }
}
}  // namespace detail

template <class R, class... F>
Json write_fields(const R& record, const std::tuple<F...>& description) {
  Json j = Json::object();
  std::apply([&](const auto&... f) { (detail::write_into(j, f.key, record.*(f.member), f.rule), ...); },
             description);
  return j;
}

// Fields are read in their stored order (new ids are made in that order too).
template <class R, class... F>
void read_fields(const Json& raw, R& record, const std::tuple<F...>& description) {
  std::apply(
      [&](const auto&... f) { (detail::read_one(raw, f.key, record.*(f.member), f.rule, record), ...); },
      description);
}
}  // namespace tw::fields
