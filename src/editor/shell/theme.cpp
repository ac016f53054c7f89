/*
 * Chooses between a light and a dark theme and applies it to the whole application. A stored
 * choice is parsed first, and the system palette decides only when that fails. The chosen theme
 * selects a set of colours, which applyTheme spreads twice: into the Qt palette and, through
 * numbered placeholders, into one style sheet. The last applied theme is kept in a file-wide
 * variable that currentTheme reads.
 */
#include "editor/shell/theme.h"

#include <QApplication>
#include <QPalette>

// The style sheet's arrows and check mark live in the editor library's resources; a static
// library's resources must be registered by a call (Q_INIT_RESOURCE cannot sit in a namespace).
static void initEditorResources() {
  Q_INIT_RESOURCE(tilwick);
}

namespace tw::editor {
namespace {
// Holds Light until the first applyTheme, whatever the system prefers.
Theme g_current = Theme::Light;

// Fills the sheet's placeholders. The numbers follow the argument order at the end: 1 text, 2
// window, 3 panel, 4 border, 5 muted, 6 accent, 7 accentText, 8 accentSoft, 9 panelAlt, 10 ok, 11
// error, 12 warn. A new colour belongs at the end, since inserting one would shift every later
// number.
QString styleSheet(const ThemeColours& c, const QString& variant) {
  // Gives the "#rrggbb" form, which a style sheet accepts; an alpha value would be lost here.
  auto n = [](const QColor& q) { return q.name(); };
  QString s = QStringLiteral(R"(
QWidget { color: %1; font-size: 13px; }
QMainWindow, QDialog, #twPage { background: %2; }
#twTopBar { background: %3; border-bottom: 1px solid %4; }
#twStatusBar { background: %3; border-top: 1px solid %4; }
#twStatusBar QLabel { color: %5; font-size: 12px; }
#twDirty { color: %12; font-weight: 600; }
#twClean { color: %10; }
#twCard, #twPanel { background: %3; border: 1px solid %4; border-radius: 10px; }
#twSideColumn { background: %3; border-right: 1px solid %4; }
#twResourcePanel { background: %3; border-left: 1px solid %4; }
#twRail { background: %3; border-left: 1px solid %4; }
#twMuted, QLabel[muted="true"] { color: %5; }
#twHint { color: %5; font-size: 12px; }
#twTitle { font-size: 22px; font-weight: 700; }
#twSubtitle { color: %5; }
#twSection { font-size: 15px; font-weight: 600; }
#twProduct { font-weight: 700; font-size: 14px; }
#twError { background: %11; color: #ffffff; border-radius: 6px; padding: 6px 10px; }
QLabel[error="true"] { color: %11; }
QPushButton { background: %3; border: 1px solid %4; border-radius: 6px; padding: 5px 12px; }
QPushButton:hover { border-color: %6; }
QPushButton:pressed { background: %8; }
QPushButton:disabled { color: %5; }
QPushButton[primary="true"] { background: %6; color: %7; border-color: %6; font-weight: 600; }
QPushButton[primary="true"]:disabled { background: %4; border-color: %4; }
QToolButton { background: transparent; border: 1px solid transparent; border-radius: 6px; padding: 4px 8px; }
QToolButton:hover { border-color: %4; background: %8; }
QToolButton:checked { background: %8; border-color: %6; }
QToolButton:disabled { color: %5; }
QToolButton[primary="true"] { background: %6; color: %7; font-weight: 600; }
QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QComboBox { background: %9; border: 1px solid %4; border-radius: 6px; padding: 4px 6px; selection-background-color: %6; selection-color: %7; }
QLineEdit:focus, QPlainTextEdit:focus { border-color: %6; }
QTabBar::tab { background: transparent; border: none; padding: 7px 14px; color: %5; }
QTabBar::tab:selected { color: %1; border-bottom: 2px solid %6; font-weight: 600; }
QTabBar::tab:hover { color: %1; }
#twResourceTabs::tab { padding: 7px 9px; }
QMenuBar { background: %3; border-bottom: 1px solid %4; }
QMenuBar::item { padding: 4px 10px; background: transparent; }
QMenuBar::item:selected { background: %8; border-radius: 4px; }
QMenu { background: %3; border: 1px solid %4; padding: 4px; }
QMenu::item { padding: 5px 28px 5px 18px; border-radius: 4px; }
QMenu::item:selected { background: %8; }
QMenu::item:disabled { color: %5; }
QMenu::separator { height: 1px; background: %4; margin: 4px 6px; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QToolTip { background: %3; color: %1; border: 1px solid %4; }
#twStartTab { border: 1px solid transparent; border-radius: 8px; padding: 7px 16px; font-size: 14px; }
#twStartTab:checked { background: %3; border-color: %4; color: %6; font-weight: 600; }
#twProjectCard, #twChoiceCard { background: %3; border: 1px solid %4; border-radius: 10px; text-align: left; padding: 10px; }
#twProjectCard:hover, #twChoiceCard:hover, #twProjectCard:focus { border-color: %6; }
#twChoiceCard:checked { border: 2px solid %6; background: %8; }
#twThumb { background: %8; color: %6; border-radius: 8px; font-weight: 700; font-size: 16px; }
QPushButton[segment="true"]:checked { background: %8; border-color: %6; color: %6; font-weight: 600; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { subcontrol-origin: border; width: 16px; border-left: 1px solid %4; background: transparent; }
QAbstractSpinBox::up-button { subcontrol-position: top right; border-top-right-radius: 6px; }
QAbstractSpinBox::down-button { subcontrol-position: bottom right; border-bottom-right-radius: 6px; }
QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { background: %8; }
QAbstractSpinBox::up-arrow { image: url(:/icons/ui/arrow-up-@V.png); width: 8px; height: 5px; }
QAbstractSpinBox::down-arrow { image: url(:/icons/ui/arrow-down-@V.png); width: 8px; height: 5px; }
QAbstractSpinBox::up-arrow:disabled, QAbstractSpinBox::down-arrow:disabled { image: none; }
QComboBox { padding-right: 20px; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 18px; border: none; }
QComboBox::down-arrow { image: url(:/icons/ui/arrow-down-@V.png); width: 8px; height: 5px; }
QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid %5; border-radius: 3px; background: %9; }
QCheckBox::indicator:hover { border-color: %6; }
QCheckBox::indicator:checked { background: %6; border-color: %6; image: url(:/icons/ui/check.png); }
QCheckBox::indicator:disabled { background: %4; border-color: %4; }
)");
  // Picks the arrow images drawn for the theme: with the variant "dark", arrow-up-@V.png becomes
  // arrow-up-dark.png. The marker is not a numbered placeholder, so arg would leave it in place.
  s.replace(QStringLiteral("@V"), variant);
  // Placeholders can have two digits, so %12 means the twelfth colour and not the first followed
  // by a 2. A rule in the sheet must therefore not put a digit directly after a placeholder.
  return s.arg(n(c.text), n(c.window), n(c.panel), n(c.border), n(c.muted), n(c.accent), n(c.accentText),
               n(c.accentSoft), n(c.panelAlt), n(c.ok), n(c.error), n(c.warn));
}
}  // namespace

// These strings serve twice: parseTheme accepts them, and the style sheet uses them in the names
// of the arrow images. Changing one means changing the parser and the image files too.
QString themeId(Theme theme) {
  return theme == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("light");
}
QString themeLabel(Theme theme) {
  return theme == Theme::Dark ? QStringLiteral("暗色") : QStringLiteral("亮色");
}
QString themeDescription(Theme theme) {
  return theme == Theme::Dark ? QStringLiteral("深色面板 · 适合长时间盯屏与暗光环境")
                              : QStringLiteral("浅色面板 · 适合明亮环境与投影演示");
}

// The match is exact and case-sensitive. Anything else gives no value, so the caller can tell an
// unknown entry from a real choice of the light theme.
std::optional<Theme> parseTheme(const QString& stored) {
  if (stored == QLatin1String("light")) return Theme::Light;
  if (stored == QLatin1String("dark")) return Theme::Dark;
  return std::nullopt;
}

// Compares lightness on Qt's scale of 0 to 255. A window at 30 with text at 220 is dark, since 30
// is below 96 and 220 is above 94. A window at 80 with text at 140 stays light, because the text
// would have to exceed 144.
Theme systemTheme(const QPalette& systemPalette) {
  const QColor window = systemPalette.color(QPalette::Window);
  const QColor text = systemPalette.color(QPalette::WindowText);
  // Dark only when the window is clearly dark and its text clearly lighter than it.
  if (window.lightness() < 96 && text.lightness() > window.lightness() + 64) return Theme::Dark;
  return Theme::Light;
}

// Asking has a side effect: the palette set by applyTheme is dropped. A caller that wants the
// theme's colours in the palette has to call applyTheme afterwards.
Theme currentSystemTheme() {
  // An empty palette makes the application fall back to the platform's palette.
  QApplication::setPalette(QPalette());
  return systemTheme(QApplication::palette());
}

// A valid stored choice wins over the system: "dark" gives the dark theme on a light desktop,
// while an unknown word such as "blue" falls through to the palette test.
Theme startTheme(const QString& stored, const QPalette& systemPalette) {
  if (auto t = parseTheme(stored)) return *t;
  return systemTheme(systemPalette);
}

// The colours are matched to the members of ThemeColours by position. Both lists must keep the
// same order and length, because two swapped entries still compile and only show up on screen.
ThemeColours themeColours(Theme theme) {
  if (theme == Theme::Dark)
    return {QColor("#14101f"), QColor("#1e1830"), QColor("#17122a"), QColor("#332a4d"),
            QColor("#ece8f7"), QColor("#9a91b5"), QColor("#8f72ff"), QColor("#ffffff"),
            QColor("#2b2150"), QColor("#3fbf7f"), QColor("#e25d5d"), QColor("#e0a83a")};
  return {QColor("#f3f0fa"), QColor("#ffffff"), QColor("#fbfaff"), QColor("#ddd6ee"),
          QColor("#231d33"), QColor("#6c6483"), QColor("#6d4aff"), QColor("#ffffff"),
          QColor("#ebe5ff"), QColor("#1f9d55"), QColor("#d64545"), QColor("#b87900")};
}

void applyTheme(Theme theme) {
  // The initialiser of a local static runs once, so the resources are registered on the first call
  // only, and before the style sheet below names images inside them.
  static const bool resources = (initEditorResources(), true);
  Q_UNUSED(resources);
  // Set before the palette and the sheet, so code that reacts to either change already reads the
  // new theme from currentTheme.
  g_current = theme;
  const ThemeColours c = themeColours(theme);
  QPalette p;
  p.setColor(QPalette::Window, c.window);
  p.setColor(QPalette::WindowText, c.text);
  // The same colour that the style sheet gives to input fields, so fields drawn from the palette
  // match the styled ones.
  p.setColor(QPalette::Base, c.panelAlt);
  p.setColor(QPalette::AlternateBase, c.panel);
  p.setColor(QPalette::Text, c.text);
  p.setColor(QPalette::Button, c.panel);
  p.setColor(QPalette::ButtonText, c.text);
  p.setColor(QPalette::Highlight, c.accent);
  p.setColor(QPalette::HighlightedText, c.accentText);
  p.setColor(QPalette::ToolTipBase, c.panel);
  p.setColor(QPalette::ToolTipText, c.text);
  p.setColor(QPalette::PlaceholderText, c.muted);
  // setColor without a group writes all colour groups, so the disabled colours have to come after
  // the general ones or they would be overwritten.
  p.setColor(QPalette::Disabled, QPalette::Text, c.muted);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, c.muted);
  p.setColor(QPalette::Disabled, QPalette::WindowText, c.muted);
  QApplication::setPalette(p);
  // The cast gives null when no QApplication exists, and the style sheet is then skipped.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    app->setStyleSheet(styleSheet(c, themeId(theme)));
}

Theme currentTheme() {
  return g_current;
}

}  // namespace tw::editor
