// The project file reader against simdjson's on-demand parser on the large benchmark project
// (16 scenes of 256 x 128 cells, 60 entities each, 9.9 MB). Both produce the same ParsedProject:
// the document as JSON with every scene's tile array captured as indices into one table of
// distinct tile texts. The simdjson reader is checked to give exactly the hand-written reader's
// result before anything is timed.
#include "core/model/project_reader.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/project_io.h"
#include "large_project.h"

namespace {
namespace od = simdjson::ondemand;
using tw::Json;
using tw::load::ParsedProject;

const std::string& large_text() {
  static const std::string text = tw::serialize_project(make_large_project());
  return text;
}

struct Failed {};

enum class Place { Other, Root, Scenes, Scene, Tiles };

struct TransparentHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The hand-written reader's rules on simdjson's values: a repeated key keeps its first place and
// takes the last value, integers stay integers, nesting is limited to kMaxJsonDepth. Anything
// simdjson refuses (numbers beyond a double, unpaired surrogates …) is a Failed, where the
// hand-written reader would be asked instead.
class SimdReader {
 public:
  explicit SimdReader(ParsedProject& out) : out_(out) {}

  // depth: the number of arrays and objects around v.
  void read(od::value v, Json& j, Place place, int depth) {
    const od::json_type type = v.type().value();
    if ((type == od::json_type::object || type == od::json_type::array) && depth + 1 > tw::kMaxJsonDepth)
      throw Failed{};
    switch (type) {
      case od::json_type::object:
        object(v.get_object().value(), j, place, depth + 1);
        return;
      case od::json_type::array:
        if (place == Place::Tiles)
          tiles(v.get_array().value(), j, depth + 1);
        else
          array(v.get_array().value(), j, place == Place::Scenes ? Place::Scene : Place::Other, depth + 1);
        return;
      case od::json_type::string:
        j = std::string(v.get_string().value());
        return;
      case od::json_type::number:
        number(v, j);
        return;
      case od::json_type::boolean:
        j = v.get_bool().value();
        return;
      case od::json_type::null:
        if (!v.is_null()) throw Failed{};
        j = nullptr;
        return;
    }
  }

 private:
  ParsedProject& out_;
  std::unordered_map<std::string, std::uint32_t, TransparentHash, std::equal_to<>> ids_;

  void object(od::object o, Json& j, Place place, int depth) {
    std::vector<std::pair<std::string, Json>> members;
    for (auto field : o) {
      std::string key(field.unescaped_key().value());
      Place inner = Place::Other;
      if (place == Place::Root && key == "scenes") inner = Place::Scenes;
      if (place == Place::Scene && key == "tiles") inner = Place::Tiles;
      Json value;
      read(field.value().value(), value, inner, depth);
      std::size_t found = members.size();
      for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].first == key) found = i;
      if (found < members.size())
        members[found].second = std::move(value);
      else
        members.emplace_back(std::move(key), std::move(value));
    }
    j = Json(Json::value_t::object);
    auto& items = static_cast<std::vector<Json::object_t::value_type>&>(j.get_ref<Json::object_t&>());
    items.reserve(members.size());
    for (auto& [k, v] : members) items.emplace_back(std::move(k), std::move(v));
  }

  void array(od::array a, Json& j, Place inner, int depth) {
    j = Json(Json::value_t::array);
    auto& items = j.get_ref<Json::array_t&>();
    for (auto element : a) {
      items.emplace_back();
      read(element.value(), items.back(), inner, depth);
    }
  }

  void tiles(od::array a, Json& j, int depth) {
    std::vector<std::uint32_t> cells;
    for (auto element : a) {
      od::value v = element.value();
      if (v.type().value() == od::json_type::string) {
        std::string_view text = v.get_string().value();
        auto it = ids_.find(text);
        if (it == ids_.end()) {
          it = ids_.emplace(std::string(text), std::uint32_t(out_.tile_names.size())).first;
          out_.tile_names.emplace_back(text);
        }
        cells.push_back(it->second);
      } else {
        Json ignored;
        read(v, ignored, Place::Other, depth);
        cells.push_back(tw::load::kNotText);
      }
    }
    j = Json::binary(Json::binary_t::container_type{}, static_cast<std::uint64_t>(out_.tile_arrays.size()));
    out_.tile_arrays.push_back(std::move(cells));
  }

  static void number(od::value v, Json& j) {
    switch (v.get_number_type().value()) {
      case od::number_type::signed_integer:
        j = v.get_int64().value();
        return;
      case od::number_type::unsigned_integer:
        j = v.get_uint64().value();
        return;
      case od::number_type::floating_point_number:
        j = v.get_double().value();
        return;
      default:
        throw Failed{};
    }
  }
};

ParsedProject read_with_simdjson(od::parser& parser, std::string_view text) {
  ParsedProject out;
  try {
    simdjson::padded_string padded(text);
    od::document doc = parser.iterate(padded).value();
    SimdReader reader(out);
    reader.read(doc.get_value().value(), out.root, Place::Root, 0);
    // Past the root value nothing may follow: the location is then out of bounds.
    if (!doc.current_location().error()) throw Failed{};
    return out;
  } catch (const simdjson::simdjson_error&) {
  } catch (const Failed&) {
  }
  return tw::load::read_project_text(text);  // the hand-written reader's verdict
}

bool same(const ParsedProject& a, const ParsedProject& b) {
  return a.root == b.root && a.tile_names == b.tile_names && a.tile_arrays == b.tile_arrays;
}

void BM_HandWrittenReader(benchmark::State& state) {
  const std::string& text = large_text();
  for (auto _ : state) benchmark::DoNotOptimize(tw::load::read_project_text(text));
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK(BM_HandWrittenReader)->Unit(benchmark::kMillisecond);

void BM_SimdjsonOnDemandReader(benchmark::State& state) {
  const std::string& text = large_text();
  od::parser parser;
  if (!same(read_with_simdjson(parser, text), tw::load::read_project_text(text))) {
    state.SkipWithError("the simdjson reader gives another result");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(read_with_simdjson(parser, text));
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
  state.SetLabel(simdjson::get_active_implementation()->name());
}
BENCHMARK(BM_SimdjsonOnDemandReader)->Unit(benchmark::kMillisecond);

// simdjson's floor: only finding the structure and walking every value, building nothing.
void BM_SimdjsonWalkOnly(benchmark::State& state) {
  const std::string& text = large_text();
  simdjson::padded_string padded(text);
  simdjson::dom::parser parser;
  for (auto _ : state) benchmark::DoNotOptimize(parser.parse(padded).value());
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonWalkOnly)->Unit(benchmark::kMillisecond);
}  // namespace
