/*
 * Reads, writes and interprets the settings used to reach a model service. Ordinary fields travel
 * as one JSON record through the key-value store, while keys go through the credential store, one
 * per provider; loading joins the two and moves keys found in an older record across. In memory,
 * apiKey is the working copy for the current provider and keys holds the copies per provider, so
 * switching providers has to exchange them. The remaining functions derive answers from the
 * settings, with explicit values taking precedence over the provider's preset.
 */
#include "core/assistant/ai_settings.h"

#include <cctype>
#include <cmath>
#include <regex>

#include "core/assistant/credential_store.h"
#include "core/storage/key_value_store.h"
#include "core/util/jsnum.h"
#include "core/util/json.h"

namespace tw {
namespace {
std::string lower(std::string s) {
  // The cast matters because tolower has undefined behaviour for negative values, which bytes of
  // non-ASCII text can be where char is signed.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string without_trailing_slashes(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

// A missing field or one of another type gives the fallback. A stored empty string counts as
// present and replaces the default.
std::string text_field(const Json& record, const char* name, const std::string& fallback) {
  auto it = record.find(name);
  return it != record.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Keys found in the clear in an older record, by provider; the stored provider is resolved.
std::map<std::string, std::string> clear_keys(const Json& record, const std::string& provider,
                                              const std::map<std::string, std::string>& known) {
  std::map<std::string, std::string> found;
  auto keys = record.find("keys");
  if (keys != record.end() && keys->is_object())
    for (const auto& [id, value] : keys->items())
      if (value.is_string() && !value.get<std::string>().empty()) found[id] = value.get<std::string>();
  auto single = record.find("apiKey");
  if (single != record.end() && single->is_string() && !single->get<std::string>().empty()) {
    const std::string key = single->get<std::string>();
    bool listed = false;
    // A single key that already appears in the per-provider map is not filed a second time under
    // another owner.
    for (const auto& [id, value] : found) listed = listed || value == key;
    if (!listed) {
      // DeepSeek's secret keys begin with "sk-".
      const std::string owner = key.rfind("sk-", 0) == 0 ? std::string("deepseek") : provider;
      // The single key fills a gap only: a key from the map or one already in the credential store
      // wins over it.
      if (!found.count(owner) && !known.count(owner)) found[owner] = key;
    }
  }
  return found;
}
}  // namespace

const std::vector<ProviderPreset>& provider_presets() {
  static const std::vector<ProviderPreset> presets = {
      {"deepseek", "DeepSeek", "https://api.deepseek.com", "deepseek-chat", false, "",
       "国内直连，工具调用稳定；不能读图。模型也可填 deepseek-reasoner"},
      {"doubao", "豆包 · 火山方舟", "https://ark.cn-beijing.volces.com/api/v3", "doubao-seed-2-1-lite-260915",
       true, "doubao-seedream-5-0-260128",
       "国内直连，能读图；对话走 chat/completions，封面走 seedream；也可填 pro 或控制台 ep- 接入点 ID"},
      {"qwen", "通义千问 VL", "https://dashscope.aliyuncs.com/compatible-mode/v1", "qwen3-vl-plus", true, "",
       "阿里云百炼，能读图；换成 qwen3-vl-flash 更便宜"},
      {"glm", "智谱 GLM", "https://open.bigmodel.cn/api/paas/v4", "glm-4.6v", true, "cogview-3-flash",
       "能读图，且能在识图后直接调工具"},
      {"openai", "OpenAI", "https://api.openai.com/v1", "gpt-4o-mini", true, "gpt-image-1",
       "官方接口，能读图（需要网络可达）"},
      {"custom", "自定义 / 本地", "http://127.0.0.1:11434/v1", "qwen2.5:7b", false, "",
       "任意 OpenAI 兼容端点：Ollama、vLLM、OneAPI…"},
  };
  return presets;
}

// Returns nullptr for an unknown id, so callers must check. The pointer refers to the static table
// and stays valid.
const ProviderPreset* find_preset(const std::string& id) {
  for (const auto& p : provider_presets())
    if (id == p.id) return &p;
  return nullptr;
}

AiSettings load_ai_settings(KeyValueStore& store, CredentialStore& creds) {
  AiSettings s;
  Json record;
  try {
    auto text = store.get(kAiSettingsKey);
    if (text) record = try_parse_json(*text);
  } catch (...) {
    record = Json();
  }
  if (record.is_object()) {
    s.provider = text_field(record, "provider", s.provider);
    // An unknown provider is resolved before the keys are handled, because clear_keys may file a
    // single key under this id.
    if (!find_preset(s.provider)) s.provider = provider_presets().front().id;
    s.baseUrl = text_field(record, "baseUrl", s.baseUrl);
    s.model = text_field(record, "model", s.model);
    s.imageModel = text_field(record, "imageModel", s.imageModel);
    s.imageBaseUrl = text_field(record, "imageBaseUrl", s.imageBaseUrl);
    auto t = record.find("temperature");
    if (t != record.end() && t->is_number() && std::isfinite(t->get<double>()))
      s.temperature = t->get<double>();
    auto v = record.find("vision");
    if (v != record.end() && v->is_boolean()) s.vision = v->get<bool>();
  }
  try {
    // The credential store is read first, so that its keys take precedence over those left in the
    // record.
    for (const auto& p : provider_presets())
      if (auto key = creds.read(p.id); key && !key->empty()) s.keys[p.id] = *key;
    if (record.is_object() && (record.contains("apiKey") || record.contains("keys"))) {
      for (const auto& [id, key] : clear_keys(record, s.provider, s.keys)) {
        if (s.keys.count(id)) continue;
        // Each key is written to the credential store before the record is rewritten below. If a
        // write throws, the rewrite is skipped and the record still holds the keys for the next
        // load.
        creds.write(id, key);
        s.keys[id] = key;
      }
      store.set(kAiSettingsKey, ai_settings_record(s));
    }
  } catch (...) {
    // A failing store keeps what was read; the clear record is rewritten at the next save.
  }
  // Placed after the migration so that a key just moved is found, and outside the try block so
  // that apiKey is also set when a store failed.
  auto it = s.keys.find(s.provider);
  s.apiKey = it == s.keys.end() ? std::string() : it->second;
  return s;
}

std::string ai_settings_record(const AiSettings& s) {
  Json r = Json::object();
  r["provider"] = s.provider;
  r["baseUrl"] = s.baseUrl;
  r["model"] = s.model;
  r["imageModel"] = s.imageModel;
  r["imageBaseUrl"] = s.imageBaseUrl;
  // JSON has no form for NaN or infinity, so such a value is stored as the default 0.3.
  r["temperature"] = std::isfinite(s.temperature) ? s.temperature : 0.3;
  // Left out while unset, so that loading gives an empty optional again and image reading stays
  // automatic.
  if (s.vision) r["vision"] = *s.vision;
  return dump_json(r);
}

// The record goes first; if that throws, the key is not written. Only the current provider's key
// is saved, taken from apiKey and not from the keys map.
void save_ai_settings(KeyValueStore& store, CredentialStore& creds, const AiSettings& s) {
  store.set(kAiSettingsKey, ai_settings_record(s));
  creds.write(s.provider, js::trim(s.apiKey));
}

void choose_provider(AiSettings& s, const std::string& id) {
  const ProviderPreset* p = find_preset(id);
  if (!p) return;
  // The key in use is put away before the provider changes, or it would be lost when apiKey is
  // replaced below. An empty apiKey leaves an earlier kept key alone. This happens in memory;
  // nothing is stored here.
  if (!s.apiKey.empty()) s.keys[s.provider] = s.apiKey;
  s.provider = p->id;
  s.baseUrl = p->baseUrl;
  s.model = p->model;
  s.imageModel.clear();
  s.imageBaseUrl.clear();
  s.vision.reset();
  auto it = s.keys.find(s.provider);
  s.apiKey = it == s.keys.end() ? std::string() : it->second;
}

bool ai_configured(const AiSettings& s) {
  return !js::trim(s.baseUrl).empty() && !js::trim(s.model).empty() && !js::trim(s.apiKey).empty();
}

// Decides in three steps: the explicit setting, then the model name, then the preset. With
// provider custom, whose preset says no, the model gpt-4o still gives true through its name, while
// qwen2.5:7b matches nothing and gives false.
bool supports_vision(const AiSettings& s) {
  if (s.vision) return *s.vision;
  static const std::regex pattern(
      R"(vision|-vl\b|-vl-|vl-[0-9]|glm-4(\.[0-9])?v|gpt-4o|gpt-4\.1|gpt-5|omni|gemini|claude|doubao-seed|doubao-1\.5)",
      std::regex::ECMAScript);
  if (std::regex_search(lower(s.model), pattern)) return true;
  const ProviderPreset* p = find_preset(s.provider);
  return p && p->vision;
}

std::string cover_model(const AiSettings& s) {
  std::string m = js::trim(s.imageModel);
  if (!m.empty()) return m;
  const ProviderPreset* p = find_preset(s.provider);
  return p ? p->coverModel : "";
}

// A cover address left blank falls back to the chat address; either way trailing slashes are
// removed so that a path can be appended.
std::string cover_base_url(const AiSettings& s) {
  std::string u = without_trailing_slashes(js::trim(s.imageBaseUrl));
  if (!u.empty()) return u;
  return without_trailing_slashes(js::trim(s.baseUrl));
}

std::string vision_text(const AiSettings& s) {
  if (s.vision) return "手动设定";
  return supports_vision(s) ? "自动判断：能读图" : "自动判断：不能读图（只能读文字附件）";
}
}  // namespace tw
