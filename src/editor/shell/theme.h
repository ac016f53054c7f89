#pragma once
// The two colour themes of the window and how they reach every widget: an application palette
// plus one style sheet, applied before the first window is shown.
#include <QColor>
#include <QString>
#include <optional>

class QPalette;

namespace tw::editor {

enum class Theme { Light, Dark };

QString themeId(Theme theme);     // "light" / "dark"
QString themeLabel(Theme theme);  // "亮色" / "暗色"
QString themeDescription(Theme theme);
std::optional<Theme> parseTheme(const QString& stored);  // only "light" and "dark"

// The system's preference read from its palette: a clearly dark window colour means "dark";
// anything else, including a middling grey we cannot judge, keeps "light".
Theme systemTheme(const QPalette& systemPalette);
// The system's theme now, read from the platform's own palette (ours is set aside for that).
Theme currentSystemTheme();
// The stored theme when it is valid, else the system's.
Theme startTheme(const QString& stored, const QPalette& systemPalette);

// Colours of a theme. window: #f3f0fa (light) or #14101f (dark).
struct ThemeColours {
  QColor window, panel, panelAlt, border, text, muted, accent, accentText, accentSoft, ok, error, warn;
};
ThemeColours themeColours(Theme theme);

// Installs palette and style sheet on the application.
void applyTheme(Theme theme);
Theme currentTheme();

}  // namespace tw::editor
