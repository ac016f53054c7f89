/*
 * Drives a play-test in fixed time steps and replaces it when play starts over. Elapsed time
 * enters through advance, which runs as many steps as it covers; a step that ends in a jump
 * request starts a new play-test at the target. Messages and sounds are gathered in the session,
 * so they outlive the play-test they came from and wait until they are taken. The document, the
 * mute setting and the last jump target are also kept here and applied to the next play-test.
 */
#include "core/game/play_session.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/audio/preview_synth.h"
#include "core/model/key_codes.h"
#include "core/model/queries.h"
#include "core/util/clock.h"
#include "core/util/user_error.h"

namespace tw::game {
namespace {
// Drops the milliseconds and formats the local time of day, as in 09:05:03.
std::string local_time(std::int64_t ms) {
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}
}  // namespace

PlaySession::PlaySession(const ProjectDocument& doc, std::string scene_id, AudioOutputOpener audio)
    : doc_(doc), scene_id_(std::move(scene_id)), audio_(std::move(audio)) {}

PlaySession::~PlaySession() = default;

// Stores the message twice: in fresh_ until it is taken, and in log_, which drops its oldest
// entries beyond the limit. Numbers keep rising, so they stay unique after entries are dropped.
void PlaySession::add_log(const std::string& text, const std::string& kind) {
  fresh_.push_back({text, kind});
  log_.push_back({++log_number_, local_time(app_clock().now_ms()), text, kind});
  while (log_.size() > kLogLimit) log_.pop_front();
}

std::vector<PlayMessage> PlaySession::take_messages() {
  std::vector<PlayMessage> out;
  // Swapping empties the queue, so a message is handed out once.
  out.swap(fresh_);
  return out;
}

void PlaySession::collect_sounds() {
  if (!test_) return;
  for (std::string& id : test_->take_started_sounds()) sounds_.push_back(std::move(id));
}

std::vector<std::string> PlaySession::take_sounds() {
  collect_sounds();
  std::vector<std::string> out;
  out.swap(sounds_);
  return out;
}

void PlaySession::start() {
  // Must come before the reset, or sounds started by the old play-test and not yet collected would
  // be lost.
  collect_sounds();
  test_.reset();  // the old play-test stops (and releases its sound) first
  ++restarts_;
  start_error_.clear();
  PlayStartOptions o;
  const std::string& setup_scene = doc_.meta->playerSetup.start.sceneId;
  // A jump target goes first, then the start scene of the player setup if it exists, then the
  // scene the session was opened with. pending_ is not cleared here; restart does that to leave
  // the jump target.
  if (pending_) {
    o.scene_id = pending_->scene_id;
    o.start_cell = CellPos{pending_->c, pending_->r};
  } else if (!setup_scene.empty() && find_scene(doc_, setup_scene)) {
    o.scene_id = setup_scene;
  } else {
    o.scene_id = scene_id_;
  }
  o.audio = audio_;
  o.on_message = [this](const PlayMessage& m) { add_log(m.text, m.kind); };
  try {
    test_ = std::make_unique<PlayTest>(doc_, std::move(o));
    // A new play-test brings its own synth, so the mute setting has to be applied again; there may
    // be no synth at all.
    if (test_->synth()) test_->synth()->setMuted(muted_);
    add_log("已启动「" + test_->scene().name + "」", "ok");
  } catch (const UserError& e) {
    // A failed start leaves no play-test: step then does nothing and the header shrinks to its
    // title.
    test_.reset();
    start_error_ = e.what();
    add_log("启动失败：" + start_error_, "error");
  }
}

void PlaySession::restart() {
  pending_.reset();
  start();
}

void PlaySession::step() {
  if (!test_) return;
  test_->step();
  if (const auto& jump = test_->jump_request()) {
    // Copied first, because start() destroys the play-test that made the request.
    pending_ = *jump;  // every request starts the target afresh, even the same one again
    start();
  }
}

int PlaySession::advance(double elapsed_ms) {
  // Written as a negated comparison so that NaN becomes 0 as well as negative times.
  if (!(elapsed_ms > 0)) elapsed_ms = 0;
  fps_frames_ += 1;
  fps_time_ += elapsed_ms;
  if (fps_time_ > 500) {
    // Counts calls of advance, not game steps: 31 calls in 510 ms give 60.8, rounded to 61.
    fps_ = static_cast<int>(std::floor(fps_frames_ * 1000.0 / fps_time_ + 0.5));
    fps_frames_ = 0;
    fps_time_ = 0;
  }
  // Time beyond the step limit is discarded, so after a long stall the game does not race to catch
  // up.
  accumulator_ = std::min(accumulator_ + elapsed_ms, kStepMs * kMaxStepsPerAdvance);
  int steps = 0;
  // A hair of tolerance: five steps' time holds five steps despite rounding.
  while (accumulator_ + 1e-9 >= kStepMs && steps < kMaxStepsPerAdvance) {
    accumulator_ = std::max(0.0, accumulator_ - kStepMs);
    // A step may swap in a new play-test; the remaining steps then run on that one.
    step();
    ++steps;
  }
  return steps;
}

void PlaySession::refresh(const ProjectDocument& doc) {
  // Kept even without a play-test, so the next start uses the newer document.
  doc_ = doc;
  if (test_) test_->refresh(doc_);
}

void PlaySession::set_muted(bool muted) {
  muted_ = muted;
  if (test_ && test_->synth()) test_->synth()->setMuted(muted);
}

// Finds the largest whole scale that fits beside the space set aside: 1320 × 972 leaves 768 × 720,
// so 3 both ways. Small windows, even with negative space left, get 1, and 5 is the most.
int PlaySession::scale_for(int w, int h) {
  int by_h = static_cast<int>(std::floor((h - 252) / 240.0));
  int by_w = static_cast<int>(std::floor((w - 552) / 256.0));
  return std::max(1, std::min({by_h, by_w, 5}));
}

std::vector<std::string> PlaySession::header() const {
  std::vector<std::string> out;
  if (!test_) {
    out.push_back("运行中 · 场景");
    return out;
  }
  const PlayTest& t = *test_;
  FrameReport r = t.report(fps_);
  out.push_back("运行中 · " + r.scene);
  out.push_back(std::string(t.platformer() ? "横版跳跃" : "俯视冒险") + " · " +
                (r.players == 2 ? "双人" : "单人"));
  out.push_back("256 × 240");
  out.push_back(std::to_string(r.fps) + " FPS");
  out.push_back("实体 " + std::to_string(r.entities));
  if (r.scroll)
    out.push_back("卷屏 " + std::to_string(static_cast<long long>(r.scroll_pos)) + " / " +
                  std::to_string(static_cast<long long>(r.scroll->max)));
  if (!r.vars.empty()) {
    std::string v = "变量 ";
    // At most the first four variables are listed.
    for (std::size_t i = 0; i < r.vars.size() && i < 4; ++i)
      v += (i ? " · " : "") + r.vars[i].first + "=" + std::to_string(r.vars[i].second);
    out.push_back(v);
  }
  if (r.hearts > 0) {
    std::string h = "红心 ";
    for (std::size_t i = 0; i < r.hearts_left.size(); ++i) {
      if (i) h += " · ";
      // Two players are told apart by number, as in "1P 3/4 · 2P 2/4"; a single player gets just
      // "3/4".
      if (r.players == 2) h += std::to_string(i + 1) + "P ";
      h += std::to_string(r.hearts_left[i]) + "/" + std::to_string(r.hearts);
    }
    out.push_back(h);
  }
  out.push_back("坐标 " + std::to_string(r.cell_c) + "," + std::to_string(r.cell_r));
  return out;
}

std::vector<std::string> PlaySession::footer() const {
  std::vector<std::string> out;
  if (!test_) return out;
  const PlayTest& t = *test_;
  for (const PlayerState& p : t.players()) {
    // Keys are read from the profile on each call, so a changed key shows the next time the footer
    // is built.
    const PlayerKeys& k = t.profile(p.index).keys;
    std::string line = p.name + "：";
    if (t.platformer()) {
      line += key_display_name(k.left) + " " + key_display_name(k.right) + " 移动 · " +
              key_display_name(k.jump) + " 跳跃";
      if (t.physics().autoRun) line += " · 自动前进";
    } else {
      line += key_display_name(k.left) + " " + key_display_name(k.right) + " " + key_display_name(k.up) +
              " " + key_display_name(k.down) + " 移动";
    }
    out.push_back(line);
  }
  out.push_back(t.popup() ? "对话框开着 —— 按「动作 / 跳跃」键继续" : "键位在左侧面板里改，改完立刻生效");
  return out;
}
}  // namespace tw::game
