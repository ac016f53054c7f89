#pragma once
// The agent loop: the user's request goes to the model with the guide and two tools
// (run_commands, get_project); every tool call runs on the editor's command context between
// model requests, each changing command one undo step of its own; results go back until the
// model answers in text, a stop rule fires, the user cancels or the round limit is reached.
// Nothing already done is ever undone by stopping.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/assistant/ai_settings.h"
#include "core/assistant/chat_stream.h"
#include "core/assistant/http_client.h"
#include "core/editing/command_context.h"
#include "core/util/json.h"

namespace tw {
struct AgentStep {
  std::string name;
  Json args = Json::object();
  bool ok = true;
  std::string output;
  bool refused = false;  // stopped by a rule before it ran (repeat, budget): nothing executed
};

// The commands of a run_commands step, one per element (empty for any other tool).
std::vector<std::string> step_commands(const AgentStep& step);

struct AgentEvents {
  std::function<void(int round)> onRound;
  ChatDeltaListener onDelta;
  std::function<void(const std::string& name, const Json& args)> onToolStart;
  std::function<void(const AgentStep& step)> onToolEnd;
};

struct AgentRequest {
  Json history = Json::array();  // earlier turns as user / assistant messages
  std::string text;
  std::vector<std::string> images;  // data addresses
  int roundLimit = 200;
  int timeoutSeconds = kHttpInactivitySeconds;
};

struct AgentResult {
  bool ok = false;
  std::string reply;  // ok: the reply text
  std::string error;  // failed: the message
  bool cancelled = false;
  std::vector<AgentStep> steps;
  std::string thoughts;
  int rounds = 0;  // model requests sent
  // The first model request failed before any tool ran (the only time a caller may retry).
  bool failedAtFirstRequest() const { return !ok && rounds == 1 && steps.empty(); }
};

class AgentRun {
 public:
  virtual ~AgentRun() = default;
  // Stops at the current or the next model request; done then gets "请求已取消".
  virtual void cancel() = 0;
  virtual bool finished() const = 0;
};

// Starts the loop. done runs exactly once on the calling thread (it may run before this
// returns, e.g. when the settings are incomplete). ctx must outlive the run.
std::shared_ptr<AgentRun> run_agent(HttpClient& http, const CommandContext& ctx, const AiSettings& settings,
                                    AgentRequest request, AgentEvents events,
                                    std::function<void(const AgentResult&)> done);

// The first request's messages: the guide, the history and the user message (with the
// language hint and the images that are data addresses of pictures).
Json agent_messages(const CommandContext& ctx, const AgentRequest& request);

// The two tools as sent with every request.
const Json& agent_tools();
// The user text with the reply-language hint appended.
std::string language_hint(const std::string& text);
// The messages of a request after compaction (kept: the system message, the last user message
// and at most the last 30 after it, never a tool result without its assistant message).
Json compact_messages(const Json& messages);
// The call key of a tool call: "{name}:{arguments as compact JSON}".
std::string call_key(const std::string& name, const Json& args);

// Whether a failed request is sent once more without its pictures: pictures were sent, the user
// did not stop it, the first model request failed before any tool ran (so nothing is done
// twice), and the message reads like a refused picture ("400", "invalid", "content", "image",
// "vision", ignoring case).
bool retry_without_images(const AgentResult& result, bool imagesSent);
// The note appended to the text of that retry and shown in front of its reply.
std::string no_image_note(const std::string& model);

inline constexpr const char* kAgentNotConfiguredText = "还没有配置大模型（系统设置 → AI 大模型 → API Key）";
}  // namespace tw
