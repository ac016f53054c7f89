/*
 * Lays out the settings as cards in a two-column grid and applies changes as they are made, with
 * no confirm step for the theme or the grid switch. The grid switch writes straight to
 * Preferences. A theme choice is only announced through themeChosen, which StartScreen passes on,
 * and messages to the user go out through the screen's toastRequested signal.
 */
#include "editor/start/settings_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/assistant/ai_settings_page.h"
#include "editor/shell/project_storage.h"
#include "editor/start/choice_card.h"
#include "editor/start/start_screen.h"

namespace tw::editor {
namespace {
// Builds a titled card and returns it, handing its layout back through body for the caller to
// fill. body must not be null. An empty description adds no label.
QWidget* card(const QString& title, const QString& description, QWidget* parent, QVBoxLayout** body) {
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("twCard"));
  w->setAttribute(Qt::WA_StyledBackground);
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(18, 14, 18, 16);
  v->setSpacing(8);
  auto* t = new QLabel(title, w);
  t->setObjectName(QStringLiteral("twSection"));
  v->addWidget(t);
  if (!description.isEmpty()) {
    auto* d = new QLabel(description, w);
    d->setObjectName(QStringLiteral("twHint"));
    d->setWordWrap(true);
    v->addWidget(d);
  }
  *body = v;
  return w;
}

// Adds key and value pairs as a small grid at the end of body. The strings are read as UTF-8, and
// the value column takes the spare width.
void rows(QVBoxLayout* body, QWidget* parent,
          std::initializer_list<std::pair<const char*, const char*>> items) {
  auto* g = new QGridLayout;
  g->setHorizontalSpacing(18);
  g->setVerticalSpacing(6);
  int r = 0;
  for (const auto& [k, v] : items) {
    auto* key = new QLabel(QString::fromUtf8(k), parent);
    key->setObjectName(QStringLiteral("twMuted"));
    g->addWidget(key, r, 0);
    auto* value = new QLabel(QString::fromUtf8(v), parent);
    value->setStyleSheet(QStringLiteral("font-weight: 600;"));
    g->addWidget(value, r, 1);
    ++r;
  }
  g->setColumnStretch(1, 1);
  body->addLayout(g);
}
}  // namespace

SettingsPage::SettingsPage(StartScreen& screen, ProjectStorage& storage, Preferences& prefs, QWidget* parent)
    : QWidget(parent), screen_(screen), prefs_(prefs) {
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(14);

  // Shared by the cards below: each card() call points it at the new card's layout, so one card
  // must be filled before the next is made.
  QVBoxLayout* body = nullptr;
  auto* looks = card(QStringLiteral("外观"), {}, this, &body);
  auto* themeRow = new QHBoxLayout;
  themes_ = new QButtonGroup(this);
  for (Theme t : {Theme::Light, Theme::Dark}) {
    auto* b = choiceCard(themeLabel(t), themeDescription(t), looks);
    b->setProperty("theme", themeId(t));
    themes_->addButton(b, t == Theme::Dark ? 1 : 0);
    themeRow->addWidget(b);
  }
  // Button ids are 1 for dark and 0 for light, here, in the click handler and in chooseTheme().
  themes_->button(currentTheme() == Theme::Dark ? 1 : 0)->setChecked(true);
  connect(themes_, &QButtonGroup::idClicked, this,
          [this](int id) { chooseTheme(id == 1 ? Theme::Dark : Theme::Light); });
  body->addLayout(themeRow);
  grid_ = new QCheckBox(QStringLiteral("打开场景时显示网格"), looks);
  grid_->setObjectName(QStringLiteral("twGridSwitch"));
  auto stored = prefs_.get("tilw:grid");
  // Only a stored "off" turns the grid off; a missing value or other text leaves it on. The state
  // is set before toggled is connected, so loading it does not write the preference back.
  grid_->setChecked(!(stored && *stored == "off"));
  connect(grid_, &QCheckBox::toggled, this, [this](bool on) { prefs_.set("tilw:grid", on ? "on" : "off"); });
  body->addWidget(grid_);
  auto* gridHint = new QLabel(QStringLiteral("网格只是编辑辅助线，不会出现在导出的 ROM 里。"), looks);
  gridHint->setObjectName(QStringLiteral("twHint"));
  body->addWidget(gridHint);
  outer->addWidget(looks, 0, 0);

  auto* ai = card(QStringLiteral("AI 大模型"),
                  QStringLiteral("编辑器下方的 AI 对话框靠这里配置的模型来理解需求。Agent 只会通过编辑器 CLI "
                                 "改工程，改动可撤销；密钥只存本机。"),
                  this, &body);
  auto* aiPage = new AiSettingsPage(ai);
  connect(aiPage, &AiSettingsPage::saved, this, [this](const QString& model) {
    emit screen_.toastRequested(QStringLiteral("模型已更新：") + model, ToastKind::Ok);
  });
  body->addWidget(aiPage);
  body->addStretch();
  // Spans rows 0 to 2 of the right column, next to the three cards stacked on the left.
  outer->addWidget(ai, 0, 1, 3, 1);

  auto* runtime =
      card(QStringLiteral("运行环境"), QString::fromStdString(storage.runtimeLabel()), this, &body);
  rows(body, runtime,
       {{"目标平台", "NES / Famicom（2C02 PPU）"},
        {"画面", "256 × 240 · 32 × 30 图块"},
        {"图案规格", "8 × 8 · 2bpp · 4 色"},
        {"发布格式", ".nes（iNES · Mapper 0）"}});
  outer->addWidget(runtime, 1, 0);

  auto* keys = card(QStringLiteral("快捷键"), {}, this, &body);
  rows(body, keys,
       {{"铅笔 / 填充 / 拾取", "B G I"},
        {"缩放 / 适应窗口", "滚轮 0"},
        {"平移画布", "中键拖动"},
        {"角色放置", "E"},
        {"运行游戏", "F5"},
        {"保存 / 撤销", "Ctrl S · Ctrl Z"}});
  outer->addWidget(keys, 2, 0);
  outer->setColumnStretch(0, 1);
  outer->setColumnStretch(1, 1);
  // Row 3 is empty and absorbs spare height, so the cards are not stretched on a tall window.
  outer->setRowStretch(3, 1);
}

void SettingsPage::chooseTheme(Theme theme) {
  // After a click the button is already checked and this changes nothing; it matters when
  // chooseTheme() is called directly. setChecked() does not emit idClicked, so the call does not
  // come back here.
  if (auto* b = themes_->button(theme == Theme::Dark ? 1 : 0)) b->setChecked(true);
  emit themeChosen(theme);
  emit screen_.toastRequested(QStringLiteral("已切换到") + themeLabel(theme), ToastKind::Ok);
}

}  // namespace tw::editor
