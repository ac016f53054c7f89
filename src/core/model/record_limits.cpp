/*
 * Refuses oversized projects by throwing UserError with the count and the limit. One check counts
 * list lengths in the parsed JSON, so it needs no loaded records; the other takes a cell total
 * that its caller has added up.
 */
#include "core/model/record_limits.h"

#include <string>

#include "core/util/user_error.h"

namespace tw {
namespace {
// A missing key or a value of the wrong type counts as 0, so malformed input passes here without
// an exception.
std::size_t length_of(const Json& object, const char* key) {
  if (!object.is_object()) return 0;
  auto it = object.find(key);
  return it != object.end() && it->is_array() ? it->size() : 0;
}

// The limit itself is allowed: 4096 scenes pass, 4097 throw.
void check(std::size_t n, std::size_t max, const char* what) {
  if (n > max)
    throw UserError(std::string("工程里的") + what + "太多（" + std::to_string(n) + " 个，最多 " +
                    std::to_string(max) + " 个）");
}
}  // namespace

void check_record_limits(const Json& raw) {
  check(length_of(raw, "scenes"), kMaxScenes, "场景");
  // Must outlive the reference below, which binds to it when there is no assets key.
  const Json empty = Json::object();
  auto assets_it = raw.is_object() ? raw.find("assets") : raw.end();
  const Json& assets = assets_it != raw.end() ? *assets_it : empty;
  check(length_of(assets, "images"), kMaxAssetRecords, "图块");
  check(length_of(assets, "animations"), kMaxAssetRecords, "动画");
  check(length_of(assets, "sprites"), kMaxAssetRecords, "精灵");
  check(length_of(assets, "ui"), kMaxAssetRecords, "窗口");
  check(length_of(assets, "audio"), kMaxAssetRecords, "音频");
  // Summed over the scenes: two with 9000 entities each make 18000 and exceed 16384.
  std::size_t entities = 0;
  auto scenes = raw.find("scenes");
  if (scenes != raw.end() && scenes->is_array())
    for (const Json& scene : *scenes) entities += length_of(scene, "entities");
  check(entities, kMaxEntities, "实体");
}

void check_scene_cells(std::size_t cells) {
  if (cells > kMaxSceneCells)
    throw UserError("工程里的场景太大（共 " + std::to_string(cells) + " 格，最多 " +
                    std::to_string(kMaxSceneCells) + " 格）");
}
}  // namespace tw
