#pragma once
// One running play-test: start-up from a project and a scene, the fixed step in its order
// (pop-ups, players, shooting, entities, guns and bullets, hurt timers, touches, scripts,
// damage, camera), keyboard input, refresh while the document is edited, and the frame report.
// No drawing toolkit and no clock: the caller runs step() 60 times a second (play_session.h).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/audio/audio_output.h"
#include "core/game/play_types.h"
#include "core/game/script_runner.h"
#include "core/game/solid_map.h"

namespace tw {
class PreviewSynth;
struct CompiledSong;
}  // namespace tw

namespace tw::game {

struct PlayStartOptions {
  std::string scene_id;               // empty: the active scene, else the first
  std::optional<CellPos> start_cell;  // a scene jump's cell
  AudioOutputOpener audio;            // empty: no sound output (headless)
  std::function<void(const PlayMessage&)> on_message;
};

class PlayTest {
 public:
  // Throws UserError "没有可运行的场景" when the project has no scene.
  PlayTest(const ProjectDocument& doc, PlayStartOptions options);
  ~PlayTest();
  PlayTest(const PlayTest&) = delete;
  PlayTest& operator=(const PlayTest&) = delete;

  // One fixed step of 1000/60 ms.
  void step();
  // The editor's new document: tiles, settings, sprites and entity settings follow it.
  void refresh(const ProjectDocument& doc);
  // Releases the sound output.
  void stop();

  // Keyboard. A key-down adds the pairs of its physical code and of the key named by its text;
  // its key-up removes exactly the pairs that key-down added.
  void key_down(const std::string& code, const std::string& text = {}, bool repeat = false);
  void key_up(const std::string& code);
  // A pair pressed as if by a key bound to just that pair (traces); tag names that key.
  void press_pair(PlayPair pair, const std::string& tag);
  void release(const std::string& tag) { key_up(tag); }
  void blur();  // focus lost: nothing is held

  // Read-only views.
  const ProjectDocument& document() const { return doc_; }
  const SceneRecord& scene() const { return *scene_; }
  const Cow<SceneRecord>& scene_record() const { return scene_cow_; }
  bool platformer() const { return platformer_; }
  int player_count() const { return static_cast<int>(players_.size()); }
  int hearts_setting() const { return hearts_; }
  const PhysicsSettings& physics() const { return physics_; }
  const std::vector<PlayerState>& players() const { return players_; }
  const std::vector<LiveEntity>& entities() const { return entities_; }
  const std::array<Bullet, kBulletSlots>& bullets() const { return bullets_; }
  const std::vector<std::pair<std::string, int>>& variables() const { return vars_; }
  const std::optional<OpenPopup>& popup() const { return popup_; }
  std::size_t queued_popups() const { return popup_queue_.size(); }
  double camera_x() const { return cam_x_; }
  double camera_y() const { return cam_y_; }
  const ScrollState& scroll() const { return scroll_; }
  long long steps() const { return steps_; }
  long long global_tick() const { return tick_; }
  const PlayerRecord& profile(int i) const { return profiles_[i]; }
  PreviewSynth* synth() const { return synth_.get(); }
  // Sounds started since the last call (the ids, in order).
  std::vector<std::string> take_started_sounds();
  // The scene jump requested during the last step, if any.
  const std::optional<SceneJump>& jump_request() const { return jump_; }
  CellPos start_cell() const { return start_cell_; }
  FrameReport report(int fps) const;

  // Drawing reads these.
  const SolidMap& solid_map() const { return map_; }

 private:
  struct Pending;  // script executions
  struct KeyHeld {
    std::vector<PlayPair> pairs;
  };

  // play_start.cpp
  void resolve_settings(const ProjectDocument& doc);
  void build_key_map();
  LiveEntity make_live(const EntityRecord& rec) const;
  double start_x(int index) const;
  void place_at_start(PlayerState& p) const;
  void add_player(int index);
  void refresh_solid_map(const ProjectDocument& old_doc, const SceneRecord& old_scene);
  // player_movement.cpp
  void move_platformer(PlayerState& p, unsigned held);
  void move_topdown(PlayerState& p, unsigned held);
  bool sweep_x(PlayerState& p, double dx);
  bool sweep_y(PlayerState& p, double dy);
  void fall_out(PlayerState& p);
  void take_damage(PlayerState& p, const std::string& name);
  void reset_motion(PlayerState& p) const;
  std::string who(const PlayerState& p) const;
  // play_camera.cpp
  void follow_camera();
  void step_camera();
  // bullets.cpp
  void player_guns(const std::array<unsigned, 2>& held);
  void entity_guns();
  void fire(int owner_entity, int owner_player, const ShootSettings& gun, double x, double y, double dx,
            double dy);
  void step_bullets();
  // popups.cpp
  void open_popup(const std::string& ui_id, const std::string& text);
  bool popup_input(const std::array<unsigned, 2>& held);  // true when a pop-up stays open
  void apply_choice(const ChoiceRecord& choice);
  void set_players(int count);
  // touch_triggers.cpp
  void touch_triggers();
  void teleport_effect(LiveEntity& e, const TriggerEffect& fx, const std::vector<int>& touching);
  bool move_players_to_position(int position, int except, const std::vector<int>& who);
  void latch_overlapped();
  void request_jump(const std::string& scene_id, CellPos cell, const std::vector<int>& who);
  // script_scheduler.cpp
  void queue_script(int entity);
  void run_scripts();
  ScriptHost script_host(int entity);
  void spawn_copy(int self, const std::string& name, double dc, double dr);
  void warn_once(const std::string& entity, const std::string& text);
  // play_test.cpp
  void message(const std::string& text, const std::string& kind);
  void play_sound(const std::string& id, bool music);
  int add_var(const std::string& name, double amount);
  void damage_step();
  bool overlaps_player(const PlayerState& p, const EntityState& e) const;

  ProjectDocument doc_;
  Cow<SceneRecord> scene_cow_;  // kept even when a refresh no longer has the scene
  const SceneRecord* scene_ = nullptr;
  PlayStartOptions options_;
  std::function<void(const PlayMessage&)> on_message_;
  bool platformer_ = false;
  int hearts_ = 0;
  PhysicsSettings physics_;
  std::array<PlayerRecord, 2> profiles_;
  bool respawn_current_ = false;
  ShootSettings player_gun_;
  const SpriteRecord* default_sprite_ = nullptr;
  CellPos start_cell_;
  SolidMap map_;
  double map_w_ = 0, map_h_ = 0;

  std::vector<PlayerState> players_;
  std::vector<LiveEntity> entities_;
  std::array<Bullet, kBulletSlots> bullets_{};
  std::vector<std::pair<std::string, int>> vars_;
  std::set<std::string> declared_;

  // input
  std::unordered_map<std::string, std::vector<PlayPair>> key_map_;
  std::map<std::string, KeyHeld> keys_down_;
  std::array<unsigned, 2> held_{};
  std::array<double, 2> jump_buffer_{};
  std::array<bool, 2> jump_held_{};
  bool layout_warned_ = false;

  // pop-ups
  std::optional<OpenPopup> popup_;
  std::deque<OpenPopup> popup_queue_;
  bool confirm_latch_ = false, up_latch_ = false, down_latch_ = false;

  // scripts
  std::unique_ptr<Pending> scripts_;
  std::set<std::pair<std::string, std::string>> warned_;
  int spawn_count_ = 0;
  bool spawn_cap_warned_ = false;

  // camera
  double cam_x_ = 0, cam_y_ = 0;
  ScrollState scroll_;

  std::vector<char> block_;  // scratch of the entity phase
  std::vector<PixelBox> box_, others_;
  std::unique_ptr<PreviewSynth> synth_;
  std::unordered_map<std::string, std::shared_ptr<const CompiledSong>> songs_;
  std::vector<std::string> started_sounds_;
  std::optional<SceneJump> jump_;
  long long steps_ = 0;
  long long tick_ = 0;
};

// Strict overlap of two boxes (with the collision tolerance).
bool boxes_overlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh);

}  // namespace tw::game
