#pragma once
// Drawing on-screen windows: one window, a scene's windows over its first screen, the
// full-screen pop-up dialog the play-test shows, and the status bar's sprite mode.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/model/raster.h"
#include "core/model/window_fit.h"
#include "core/model/window_text.h"

namespace tw {
// The dialog's character rule: carriage returns removed; every character except line feeds and
// space to underscore (32..95) becomes "?". `replaced` (when given) counts the replacements.
std::string popup_text(std::string_view text, int* replaced = nullptr);
// The choices a pop-up shows and the selection counts: those with a text or an action other
// than "none", at most 3, normalised.
std::vector<ChoiceRecord> popup_choices(const UiWindowRecord& window);

// Where the full-screen dialog (32 x 30 cells) puts its text and choices.
struct PopupLayout {
  std::vector<std::string> body;     // kept body lines, at most 26 characters each
  std::vector<std::string> choices;  // choice texts, at most 26 characters each
  int body_row = 1;                  // screen row of the first body line
  int choice_row = 0;                // screen row of the first choice (one empty row after the body)
  int text_col = 3;                  // column of body lines and choices
  int cursor_col = 1;                // column of the ">" cursor
};
// `text` has its variable fields substituted already; the character rule is applied here.
PopupLayout popup_layout(std::string_view text, const std::vector<ChoiceRecord>& choices);

class SystemFont;

struct WindowDrawOptions {
  const VarValues* variables = nullptr;  // nullptr: the project's initial values
  std::optional<std::string> text;       // drawn instead of the window's text (fields still substituted)
  double push_down = 0;                  // a status bar's text starts this many pixels lower
  bool sprite_mode = false;              // a status bar as a strip of 8 x 8 sprite cells
};

// The full-screen dialog of an open pop-up in the play-test.
struct OpenPopup {
  std::string window;  // window id
  std::string text;    // the touch's text; empty: the window's own
  int selection = 0;   // index into popup_choices(window), clamped when drawn
};

struct SceneWindowsOptions {
  double scale = 1;
  double ox = 0, oy = 0;                 // the first screen's top-left on the surface
  const VarValues* variables = nullptr;  // nullptr: the project's initial values
  // The play-test draws: pop-up windows stay off their slots, the open one fills the screen.
  bool play = false;
  std::optional<OpenPopup> popup;  // the open pop-up (only with play)
  bool hearts = false;             // hearts shown: sprite-mode status bars sit one cell lower
  bool top_bar_allowed = true;     // false forbids the top status bar (the scene may forbid it too)
};

// What draw_scene_windows drew, for callers that report or hit-test it.
struct DrawnWindow {
  enum class Form { bar, sprite, window, popup };
  std::string id;  // window id
  Form form = Form::window;
  double x = 0, y = 0;  // top-left on the surface
};
const char* form_name(DrawnWindow::Form form);  // "bar", "sprite", "window", "popup"

// Draws windows in the console colours. Owns the fit caches and borrows the system font
// (without one, texts that need it draw no text). One renderer per thread.
class WindowRenderer {
 public:
  explicit WindowRenderer(SystemFont* font = nullptr) : font_(font) {}
  void set_system_font(SystemFont* font) { font_ = font; }
  SystemFont* system_font() const { return font_; }
  WindowFitCache& fits() { return fits_; }

  // The window at (x, y), w·8·s by h·8·s pixels; scale <= 0 draws nothing. Nothing is drawn
  // outside the window's rectangle (a sprite-mode bar: outside its cells).
  void draw_window(Raster& surface, const ProjectDocument& doc, const UiWindowRecord& window, double x,
                   double y, double scale, const WindowDrawOptions& options = {});
  // The scene's windows over its first screen (256·s x 240·s at the origin).
  std::vector<DrawnWindow> draw_scene_windows(Raster& surface, const ProjectDocument& doc,
                                              const SceneRecord& scene,
                                              const SceneWindowsOptions& options = {});
  // The pop-up dialog over the whole first screen.
  void draw_popup_dialog(Raster& surface, const ProjectDocument& doc, const UiWindowRecord& window,
                         const std::string& text, const VarValues& vars, int selection, double scale,
                         double ox, double oy);

 private:
  SystemFont* font_;
  WindowFitCache fits_;
};

// The same with this thread's renderer, which uses the font given to set_default_system_font.
WindowRenderer& default_window_renderer();
void set_default_system_font(SystemFont* font);  // not owned; nullptr: none
void draw_window(Raster& surface, const ProjectDocument& doc, const UiWindowRecord& window, double x,
                 double y, double scale, const WindowDrawOptions& options = {});
std::vector<DrawnWindow> draw_scene_windows(Raster& surface, const ProjectDocument& doc,
                                            const SceneRecord& scene,
                                            const SceneWindowsOptions& options = {});

// Luminance (0.299 R + 0.587 G + 0.114 B) / 255 of a colour.
double luminance(Argb colour);
}  // namespace tw
