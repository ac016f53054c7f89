#pragma once
// The script writer: one request (no tools, not streamed) turns a Chinese sentence into the
// touch script of one entity; the reply is cleaned and parsed before anything enters the project.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/assistant/ai_settings.h"
#include "core/assistant/http_client.h"
#include "core/model/document.h"
#include "core/util/json.h"

namespace tw {
struct ScriptResult {
  bool ok = false;
  std::string code;   // on success
  std::string error;  // on failure
  bool cancelled = false;
};

// The system message: the script language in 20 lines.
std::string script_system_prompt();
// The user message's context lines for an entity of a scene (without the request line).
std::string script_context(const ProjectDocument& doc, const SceneRecord& scene, const EntityRecord& entity);
// The whole user message: the context, a line break and "用户需求：{request}".
std::string script_user_message(const ProjectDocument& doc, const SceneRecord& scene,
                                const EntityRecord& entity, const std::string& request);

// The text of a reply message: its content, or the texts of its parts joined.
std::string reply_text(const Json& message);
// Only the script: a fenced block's body, leading prose lines dropped, trailing blank lines dropped.
std::string clean_script_reply(const std::string& reply);
// The cleaned reply checked by the script parser.
ScriptResult check_script_reply(const std::string& reply);

// The messages sent; throws UserError for an empty request or incomplete settings.
Json script_messages(const AiSettings& settings, const ProjectDocument& doc, const std::string& sceneId,
                     const std::string& entityId, const std::string& request);

// The document with the entity's script replaced (at most 4000 characters), or nullopt when
// that scene or entity is gone.
std::optional<ProjectDocument> with_entity_script(const ProjectDocument& doc, const std::string& sceneId,
                                                  const std::string& entityId, const std::string& script);

// Sends the request; done runs once (never inside this call). Throws UserError before sending:
// an empty request, incomplete settings, no such entity, a key that may not go to the address.
std::shared_ptr<HttpCall> write_script(HttpClient& http, const AiSettings& settings,
                                       const ProjectDocument& doc, const std::string& sceneId,
                                       const std::string& entityId, const std::string& request,
                                       std::function<void(const ScriptResult&)> done,
                                       int timeoutSeconds = kHttpInactivitySeconds);
}  // namespace tw
