/*
 * Runs a SAX parse over a project text and picks two fields out of its top-level "meta" object.
 * The callbacks track the nesting depth and the latest keys, so that only direct members of that
 * object count, and the reader abandons the parse once the object closes. Broken text after that
 * point goes unnoticed; broken text before it leaves whatever was read so far.
 */
#include "core/storage/stored_summary.h"

#include <cmath>

#include "core/storage/project_names.h"
#include "core/storage/time_text.h"
#include "core/util/json.h"

namespace tw {
namespace {
class MetaReader final : public nlohmann::json_sax<Json> {
 public:
  StoredSummary summary{kUnnamedProject, 0};

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t v) override { return time_number(static_cast<double>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return time_number(static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t&) override { return time_number(v); }
  bool string(string_t& v) override {
    if (in_meta_field("name")) summary.name = v;
    if (in_meta_field("updatedAt")) summary.at = parse_iso8601_ms(v).value_or(0);
    return true;
  }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    ++depth_;
    // The root object is depth 1, so a "meta" nested deeper does not match.
    if (depth_ == 2 && top_key_ == "meta") in_meta_ = true;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ == 1) top_key_ = k;
    if (in_meta_ && depth_ == 2) meta_key_ = k;
    return true;
  }
  bool end_object() override {
    if (in_meta_ && depth_ == 2) return false;  // the meta object is read: stop here
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // A "name" in an object or array inside meta sits at depth 3 or more and is ignored.
  bool in_meta_field(const char* name) const { return in_meta_ && depth_ == 2 && meta_key_ == name; }
  // 9.0e15 stays below 2^53, so the cast to int64 is defined; zero, negative and larger numbers
  // become 0.
  bool time_number(double v) {
    if (in_meta_field("updatedAt"))
      summary.at = std::isfinite(v) && v > 0 && v < 9.0e15 ? static_cast<std::int64_t>(v) : 0;
    return true;
  }

  int depth_ = 0;
  bool in_meta_ = false;
  std::string top_key_, meta_key_;
};
}  // namespace

StoredSummary stored_summary(std::string_view project_text) {
  MetaReader reader;
  (void)Json::sax_parse(project_text, &reader);
  return reader.summary;
}
}  // namespace tw
