#pragma once
// The assistant's settings: the built-in services, the record kept in the key-value store under
// "tilw:ai" (never with keys) and the keys kept per service in a CredentialStore.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw {
class KeyValueStore;
class CredentialStore;

struct ProviderPreset {
  const char* id;
  const char* label;
  const char* baseUrl;
  const char* model;
  bool vision;
  const char* coverModel;  // "" when the service has no image model
  const char* hint;
};

// The built-in services in their order; the first is the default.
const std::vector<ProviderPreset>& provider_presets();
const ProviderPreset* find_preset(const std::string& id);

inline constexpr const char* kAiSettingsKey = "tilw:ai";

struct AiSettings {
  std::string provider = "deepseek";
  std::string baseUrl = "https://api.deepseek.com";
  std::string model = "deepseek-chat";
  std::string apiKey;                       // the current provider's key (from keys)
  std::map<std::string, std::string> keys;  // provider id -> key
  std::string imageModel;
  std::string imageBaseUrl;
  double temperature = 0.3;
  std::optional<bool> vision;
};

// Defaults overlaid with the stored record and the stored keys; the defaults on any failure. A
// record that still holds keys in the clear has them moved into creds and is rewritten without.
AiSettings load_ai_settings(KeyValueStore& store, CredentialStore& creds);
// Stores the record (without keys) and writes the current apiKey under the current provider
// (an empty one removes that provider's key). Throws UserError when the store fails.
void save_ai_settings(KeyValueStore& store, CredentialStore& creds, const AiSettings& settings);

// The record as stored: every field but apiKey and keys.
std::string ai_settings_record(const AiSettings& settings);

// Selecting a service: its address and model, no cover settings, automatic image reading, its key.
void choose_provider(AiSettings& settings, const std::string& id);

bool ai_configured(const AiSettings& settings);
bool supports_vision(const AiSettings& settings);
std::string cover_model(const AiSettings& settings);
std::string cover_base_url(const AiSettings& settings);

// The image-reading line of the settings page: "手动设定" when set explicitly, else
// "自动判断：能读图" / "自动判断：不能读图（只能读文字附件）".
std::string vision_text(const AiSettings& settings);
}  // namespace tw
