#pragma once
// What the `tilwick-cli ai …` subcommands share: the settings of this run (the editor's, with
// the TILWICK_AI_* overrides that are never stored), the event loop the network and keychain
// need, Ctrl+C as "停止" (the panel's button; every subcommand then prints kStoppedText), and the table of
// subcommands (one file each registers its own: static AiRegistrar r{{"ask", "ask 工程 \"需求\" …",
// run_ask}};).
#include <functional>
#include <string>

#include "cli/cli.h"
#include "core/assistant/ai_settings.h"
#include "core/assistant/http_client.h"

namespace tw::cli {
struct AiRun {
  AiSettings settings;
  std::string keySource;  // 系统密钥库｜环境变量｜仅本次运行, empty when no key
  int timeoutSeconds = kHttpInactivitySeconds;
};

// The editor's settings overlaid with TILWICK_AI_*; throws UserError for a bad override.
AiRun load_ai_run();

// What a subcommand stopped by Ctrl+C prints on stderr (as the chat panel shows a stopped request).
inline constexpr const char* kStoppedText = "已停止。";

// Runs the event loop until finished() is true. Ctrl+C meanwhile calls stop() once and makes
// the result true ("停止").
bool wait_interruptible(const std::function<bool()>& finished, const std::function<void()>& stop);

// One `ai` subcommand: args start with its name.
struct AiSubcommand {
  std::string name;
  CommandFn run;
};
struct AiRegistrar {
  explicit AiRegistrar(AiSubcommand command);
};
}  // namespace tw::cli
