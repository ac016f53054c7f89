// Pop-up windows: opening and queueing, the player's choice input, and the choice actions.
#include <cmath>

#include "core/game/play_test.h"
#include "core/model/queries.h"
#include "core/model/window_drawing.h"
#include "core/util/jsnum.h"

namespace tw::game {
namespace {
bool held_bit(unsigned held, PlayAction a) {
  return (held >> static_cast<int>(a)) & 1u;
}

std::string signed_amount(int amount) {
  return (amount >= 0 ? "+" : "") + std::to_string(amount);
}
}  // namespace

void PlayTest::open_popup(const std::string& ui_id, const std::string& text) {
  const UiWindowRecord* w = find_ui_window(doc_, ui_id);
  // An id with no window record is ignored: nothing opens and nothing is queued.
  if (!w) return;
  OpenPopup p;
  p.ui_id = ui_id;
  p.text = text;
  p.choices = popup_choices(*w);  // the dialog's list: what the cursor shows is what applies
  if (!popup_) {
    popup_ = std::move(p);
  } else {
    popup_queue_.push_back(std::move(p));
  }
}

bool PlayTest::popup_input(const std::array<unsigned, 2>& held) {
  bool confirm = false;
  // Each player can confirm with action or jump, but only held[0] moves the cursor. A player's
  // index must be 0 or 1 to fit the array.
  for (const PlayerState& p : players_)
    confirm =
        confirm || held_bit(held[p.index], PlayAction::action) || held_bit(held[p.index], PlayAction::jump);
  const bool up = held_bit(held[0], PlayAction::up), down = held_bit(held[0], PlayAction::down);
  const bool new_confirm = confirm && !confirm_latch_, new_up = up && !up_latch_,
             new_down = down && !down_latch_;
  // The latches are stored before the early return below, so they also follow the keys while no
  // window is open. A key that was already down when the window appeared must be released and
  // pressed again to count.
  confirm_latch_ = confirm;
  up_latch_ = up;
  down_latch_ = down;
  if (!popup_) return false;
  const int count = static_cast<int>(popup_->choices.size());
  if (count > 0) {
    // Adding count - 1 instead of subtracting 1 keeps the left side of % from going negative: with
    // 3 choices, selection 0 goes to (0 + 2) % 3 = 2.
    if (new_up) popup_->selection = (popup_->selection + count - 1) % count;
    if (new_down) popup_->selection = (popup_->selection + 1) % count;
  }
  if (new_confirm) {
    // Copied out because popup_ is reset or replaced before the choice is applied.
    std::optional<ChoiceRecord> chosen;
    if (count > 0) chosen = popup_->choices[static_cast<std::size_t>(popup_->selection)];
    if (popup_queue_.empty()) {
      popup_.reset();
    } else {
      popup_ = std::move(popup_queue_.front());
      popup_queue_.pop_front();
    }
    jump_buffer_ = {0, 0};  // the key that closed the window does not also jump
    if (chosen) apply_choice(*chosen);
  }
  return popup_.has_value();
}

void PlayTest::apply_choice(const ChoiceRecord& choice) {
  const ChoiceAction& a = choice.action;
  if (a.type == "var" && !a.var.empty()) {
    int value = add_var(a.var, a.amount);
    message(a.var + " " + signed_amount(a.amount) + " → " + std::to_string(value), "ok");
  } else if (a.type == "players") {
    // Rounds first, then limits to 1 or 2: a value of 2.6 becomes 3 and then 2.
    set_players(static_cast<int>(js::clamp(js::round_half(a.value), 1, 2)));
  }
}

void PlayTest::set_players(int count) {
  if (count == 2 && players_.size() < 2) add_player(1);
  if (count == 1 && players_.size() > 1) players_.resize(1);
  if (count == 1) message("单人", "info");
}
}  // namespace tw::game
