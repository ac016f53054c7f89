// tilwick-cli ai …: the assistant headless. This file holds the dispatcher, the shared settings
// of a run and `ai settings` / `ai test`; every other subcommand lives in its own ai_*.cpp.
#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>

#include "cli/commands/ai_subcommands.h"
#include "cli/commands/ai_support.h"
#include "core/assistant/chat_client.h"
#include "core/assistant/credential_store.h"
#include "core/util/jsnum.h"
#include "core/util/json.h"
#include "core/util/user_error.h"
#include "platform/keychain_credential_store.h"
#include "platform/qt_http_client.h"
#include "platform/sqlite_kv_store.h"
#include "platform/vision_probe.h"

namespace tw::cli {
namespace {
const char* kUsage =
    "ai settings | ai test [--vision] [--dry-run] | ai ask 工程文件 \"需求\" [--scene 场景] [--attach 文件]… "
    "[--save] [--dry-run] | ai ref 文件... [--json] | ai script 工程文件 --entity 实体 \"需求\" [--scene "
    "场景] "
    "[--save] | ai music \"描述\" [--kind bgm|sfx] | ai cover 工程文件 -o 封面.png    AI 大模型：查看配置 / "
    "测试连接 / 让 AI 按需求改工程 / 读参考文件 / 写脚本 / 作曲 / 画封面";

// The signal handler only sets this flag, since hardly anything else may be done inside one;
// wait_interruptible polls it from the event loop.
std::atomic<bool> g_interrupted{false};
extern "C" void on_interrupt(int) {
  g_interrupted = true;
}

// Tells an unset variable (nullopt) from one set to an empty text; load_ai_run treats the two
// differently.
std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

std::map<std::string, AiSubcommand>& subcommands() {
  static std::map<std::string, AiSubcommand> table;
  return table;
}

std::string or_blank(const std::string& text, const char* blank) {
  return text.empty() ? blank : text;
}

int show_settings(const Args& args, std::ostream& out, std::ostream&) {
  // args[0] is the word "settings" itself, so a second word is already one too many.
  if (args.size() > 1) throw UserError("多余的参数：" + args[1]);
  const AiRun l = load_ai_run();
  const AiSettings& s = l.settings;
  const ProviderPreset* p = find_preset(s.provider);
  out << "服务商：" << s.provider << "（" << (p ? p->label : s.provider.c_str()) << "）\n";
  out << "API 地址：" << or_blank(s.baseUrl, "（未填写）") << "\n";
  out << "模型：" << or_blank(s.model, "（未填写）") << "\n";
  // Shows where the key came from, never the key.
  out << "API Key：" << (l.keySource.empty() ? std::string("未设置") : "已设置（" + l.keySource + "）")
      << "\n";
  std::string vision = vision_text(s);
  // vision has three states; while it is unset, nothing is added to the text.
  if (s.vision) vision += *s.vision ? "：能读图" : "：不能读图";
  out << "读图：" << vision << "\n";
  out << "封面模型：" << or_blank(cover_model(s), "（无）") << "\n";
  out << "封面地址：" << or_blank(cover_base_url(s), "（未填写）") << "\n";
  return 0;
}

int run_test(const Args& input, std::ostream& out, std::ostream& err) {
  Args args = input;
  const bool vision = take_flag(args, "--vision");
  const bool dry = take_flag(args, "--dry-run");
  if (args.size() > 1) throw UserError("多余的参数：" + args[1]);
  AiRun l = load_ai_run();
  // Empty without --vision, and also when the probe picture cannot be made; the dry run checks for
  // that before it uses the picture.
  const std::optional<std::string> probe = vision ? platform::red_probe_data_url() : std::nullopt;
  // Builds the request and prints its address and body without sending it.
  if (dry) {
    ChatOptions o;
    o.maxTokens = 16;
    AiSettings s = l.settings;
    if (s.apiKey.empty()) s.apiKey = "-";  // the address and body do not depend on it
    if (vision && !probe) throw UserError(kVisionProbeMissingText);
    const HttpRequest r =
        chat_http_request(s, vision ? vision_test_messages(*probe) : connection_test_messages(), o);
    out << "POST " << r.url << "\n" << dump_json(parse_json(r.body), 2) << "\n";
    return 0;
  }
  platform::QtHttpClient http;
  std::optional<AiTestResult> result;
  // Stores the answer through a reference, so result is declared before the call and outlives it.
  auto done = [&](const AiTestResult& r) { result = r; };
  std::shared_ptr<HttpCall> call = vision ? test_vision(http, l.settings, probe, done, l.timeoutSeconds)
                                          : test_connection(http, l.settings, done, l.timeoutSeconds);
  // Ctrl+C only asks the call to cancel; the wait goes on until done has stored a result, which is
  // why result is read below without a check.
  const bool stopped = wait_interruptible([&] { return result.has_value(); }, [&] { call->cancel(); });
  // Success is tested before stopped: an answer that arrives despite Ctrl+C still counts.
  if (result->ok) {
    out << result->text << "\n";
    return 0;
  }
  err << (stopped ? std::string(kStoppedText) : result->text) << "\n";
  return 1;
}

AiRegistrar settings_command{{"settings", show_settings}};
AiRegistrar test_command{{"test", run_test}};
AiRegistrar ref_command{{"ref", [](const Args& args, std::ostream& out, std::ostream& err) {
                           Args copy = args;
                           return run_ai_ref(copy, out, err);
                         }}};

// Unlike run(), this passes the arguments on whole, so each subcommand finds its own name in
// args[0].
int run_ai(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) throw UserError(std::string("用法：tilwick-cli ") + kUsage);
  auto it = subcommands().find(args[0]);
  if (it == subcommands().end()) throw UserError(std::string("用法：tilwick-cli ") + kUsage);
  // The keychain and the network run on an event loop.
  std::optional<QCoreApplication> app;
  // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both are
  // static. It is created only when the process has none yet, and the optional destroys it when
  // the subcommand returns.
  static int argc = 1;
  static char name[] = "tilwick-cli";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) app.emplace(argc, argv);
  return it->second.run(args, out, err);
}

Registrar registrar{{"ai", kUsage, run_ai}};
}  // namespace

AiRegistrar::AiRegistrar(AiSubcommand command) {
  std::string name = command.name;
  subcommands()[name] = std::move(command);
}

// Layers the settings of one run: the stored ones first, then the environment variables on top.
// The overrides change only the returned copy.
AiRun load_ai_run() {
  AiRun l;
  platform::KeychainCredentialStore creds;
  try {
    platform::SqliteKvStore store(platform::default_kv_store_path());
    l.settings = load_ai_settings(store, creds);
  } catch (const UserError&) {
    // If the store cannot be opened or read, the run starts from an empty in-memory store, and the
    // environment can still supply what is needed.
    SessionCredentialStore none;
    platform::SqliteKvStore memory(platform::kInMemoryStore);
    l.settings = load_ai_settings(memory, none);
  }
  if (!l.settings.apiKey.empty())
    l.keySource = creds.place() == CredentialPlace::SystemKeyring ? "系统密钥库" : "仅本次运行";
  AiSettings& s = l.settings;
  if (auto p = env("TILWICK_AI_PROVIDER")) {
    const std::string id = js::trim(*p);
    if (!find_preset(id)) throw UserError("未知的服务商：" + id);
    // Naming the provider already chosen changes nothing. After a switch the key may be empty, and
    // then its source is cleared so that the settings do not report a key.
    if (id != s.provider) {
      choose_provider(s, id);
      l.keySource = s.apiKey.empty() ? "" : l.keySource;
    }
  }
  // Applied after the provider switch, so explicit values win over what the switch set. A variable
  // set to an empty text blanks the stored value.
  if (auto v = env("TILWICK_AI_BASE_URL")) s.baseUrl = js::trim(*v);
  if (auto v = env("TILWICK_AI_MODEL")) s.model = js::trim(*v);
  if (auto v = env("TILWICK_AI_IMAGE_BASE_URL")) s.imageBaseUrl = js::trim(*v);
  if (auto v = env("TILWICK_AI_IMAGE_MODEL")) s.imageModel = js::trim(*v);
  // A blank key, unlike the values above, is ignored and the stored key stays.
  if (auto v = env("TILWICK_AI_KEY"); v && !js::trim(*v).empty()) {
    s.apiKey = js::trim(*v);
    l.keySource = "环境变量";
  }
  if (auto v = env("TILWICK_AI_VISION")) {
    const std::string t = js::trim(*v);
    if (t == "on")
      s.vision = true;
    else if (t == "off")
      s.vision = false;
    else
      throw UserError("TILWICK_AI_VISION 只能是 on 或 off");
  }
  if (auto v = env("TILWICK_AI_TIMEOUT")) {
    const double n = js::to_number(Json(js::trim(*v))).value_or(0);
    // Written as !(n >= 1) so that NaN is refused too. "90" passes; "0", "1.5" and "86401" do not.
    if (!(n >= 1) || n > 86400 || n != std::floor(n))
      throw UserError("TILWICK_AI_TIMEOUT 要写 1 到 86400 之间的整数秒");
    l.timeoutSeconds = int(n);
  }
  return l;
}

// Runs the event loop until finished() holds and returns whether Ctrl+C asked for a stop on the
// way.
bool wait_interruptible(const std::function<bool()>& finished, const std::function<void()>& stop) {
  // Cleared for each wait, so an earlier Ctrl+C cannot cancel the next request; ai ask may wait
  // twice.
  g_interrupted = false;
  auto previous = std::signal(SIGINT, on_interrupt);
  QTimer poll;
  bool stopped = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // The flag stays set while the timer keeps ticking; stopped makes sure stop() is called once.
    if (g_interrupted && !stopped) {
      stopped = true;
      stop();
    }
  });
  // Ctrl+C is noticed at the next tick, at most about 100 ms later while the loop is free.
  poll.start(100);
  platform::run_until(finished);
  // Outside the wait, Ctrl+C does again what it did before.
  std::signal(SIGINT, previous);
  return stopped;
}
}  // namespace tw::cli
