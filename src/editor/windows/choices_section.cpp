/*
 * Edits whether a window is a pop-up and, if it is, its list of up to three choices. The document
 * holds the list and the widgets only mirror it: a row's handlers copy the list with current(),
 * alter the copy and hand it back whole through setChoices and the base class's change. The
 * refresh method goes the other way, from a window record into the widgets. It has to run before
 * any edit, since it sets window_, the id the handlers work on.
 */
#include "editor/windows/choices_section.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/model/queries.h"
#include "core/model/window_edits.h"
#include "core/model/window_kinds.h"
#include "editor/resources/pane_parts.h"
#include "editor/shell/editor_context.h"
#include "editor/windows/focus_gesture.h"

namespace tw::editor {
ChoicesSection::ChoicesSection(EditorContext& ctx, QWidget* parent) : WindowSection(ctx, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  popup_ = new QCheckBox(QStringLiteral("弹出型（平时不显示，玩家碰到触发时才出现）"), this);
  v->addWidget(popup_);
  connect(popup_, &QCheckBox::toggled, this, [this](bool on) {
    const std::string id = window_;
    change(QStringLiteral("切换弹出型"),
           [&](const ProjectDocument& d) { return set_window_popup(d, id, on); });
  });

  // Everything below the check box lives in body_, so refresh can hide the whole choice editor
  // with one call for a window that is no pop-up.
  body_ = new QWidget(this);
  auto* bv = new QVBoxLayout(body_);
  bv->setContentsMargins(0, 0, 0, 0);
  bv->addWidget(hintLabel(
      QStringLiteral("在实体页给某个实体设「碰到 → 弹出界面」，运行时按「动作」键关闭。运行时（和导出的 "
                     "ROM）会把整屏 重画成一块居中的对话框，位置 / 尺寸只影响编辑器里的摆位预览"),
      body_));
  bv->addWidget(heading(QStringLiteral("选项（最多 3 项）"), body_));
  fill_ = new QPushButton(QStringLiteral("填入 单人 / 双人"), body_);
  fill_->setToolTip(QStringLiteral("填入「1 PLAYER / 2 PLAYERS」两项，选中即定人数"));
  // Replaces the whole list; choices already entered are not kept.
  connect(fill_, &QPushButton::clicked, this,
          [this] { setChoices(QStringLiteral("填入人数选项"), player_count_choices()); });
  bv->addWidget(fill_, 0, Qt::AlignLeft);
  bv->addWidget(hintLabel(
      QStringLiteral(
          "有选项时运行时会停下来等玩家上下选、按「动作」键确认；没有选项就是普通的一句话，按「动作」"
          "键关掉。"),
      body_));
  rowsBox_ = new QVBoxLayout;
  bv->addLayout(rowsBox_);
  add_ = new QPushButton(QStringLiteral("＋ 加一个选项"), body_);
  connect(add_, &QPushButton::clicked, this, [this] {
    auto list = current();
    // Repeats the limit that refresh shows by hiding the button, so the list cannot grow past
    // three even if the button is still visible.
    if (list.size() >= 3) return;
    list.push_back({});
    setChoices(QStringLiteral("加一个选项"), std::move(list));
  });
  bv->addWidget(add_, 0, Qt::AlignLeft);
  summary_ = hintLabel(QString(), body_);
  bv->addWidget(summary_);
  v->addWidget(body_);
}

// Returns a copy, read afresh from the document, so callers may change it freely. A window that no
// longer exists gives an empty list, which makes the index checks in the row handlers stop there.
std::vector<ChoiceRecord> ChoicesSection::current() const {
  const UiWindowRecord* w = find_ui_window(ctx_.document(), window_);
  return w ? w->choices : std::vector<ChoiceRecord>{};
}

void ChoicesSection::setChoices(const QString& label, std::vector<ChoiceRecord> choices) {
  const std::string id = window_;
  // The lambda borrows id and choices by reference, so change has to run it before returning and
  // must not store it.
  change(label, [&](const ProjectDocument& d) { return set_window_choices(d, id, choices); });
}

void ChoicesSection::editChoice(int i, const QString& label, const std::function<void(ChoiceRecord&)>& edit) {
  auto list = current();
  // A row's handlers keep the index they were made with, and the list may have become shorter
  // since then; such a late edit is dropped.
  if (i < 0 || i >= int(list.size())) return;
  edit(list[std::size_t(i)]);
  setChoices(label, std::move(list));
}

// Builds the widgets for position i and ties their handlers to that position. Removing the first
// of three choices therefore moves the other two up into rows 0 and 1, and refresh drops the last
// row, whichever choice was deleted.
ChoicesSection::Row ChoicesSection::makeRow(int i) {
  Row row{};
  row.box = new QWidget(body_);
  auto* g = new QGridLayout(row.box);
  g->setContentsMargins(0, 2, 0, 2);
  row.number = new QLabel(QString::number(i + 1) + QStringLiteral("."), row.box);
  row.text = new QLineEdit(row.box);
  row.text->setMaxLength(16);  // UTF-16 units, as stored
  row.text->setPlaceholderText(QStringLiteral("选项文字，如「双人游戏」"));
  // Groups the keystrokes of one focus session; each of them still reaches the document through
  // editChoice.
  new FocusGesture(row.text, ctx_, QStringLiteral("修改选项文字"));
  row.remove = new QPushButton(QStringLiteral("✕"), row.box);
  row.remove->setToolTip(QStringLiteral("删掉这一项"));
  row.remove->setMaximumWidth(40);
  row.action = new QComboBox(row.box);
  // The label is what the user sees, the id is the item data that the handler stores and refresh
  // looks up.
  for (const auto& a : choice_actions()) row.action->addItem(qs(a.label), qs(a.id));
  row.var = new QComboBox(row.box);
  row.amount = new QSpinBox(row.box);
  row.amount->setRange(-99999, 999999);
  row.amount->setToolTip(QStringLiteral("正数加、负数减"));
  row.players = new QComboBox(row.box);
  row.players->addItem(QStringLiteral("单人"), 1);
  row.players->addItem(QStringLiteral("双人"), 2);
  g->addWidget(row.number, 0, 0);
  g->addWidget(row.text, 0, 1, 1, 2);
  g->addWidget(row.remove, 0, 3);
  g->addWidget(row.action, 1, 1);
  g->addWidget(row.var, 1, 2);
  g->addWidget(row.amount, 2, 2);
  // Shares its cell with the variable box. This works because refresh shows the one only for the
  // type "var" and the other only for "players".
  g->addWidget(row.players, 1, 2);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(2, 1);

  // textEdited, like activated on the combo boxes, fires for user input only, so refresh can fill
  // these widgets without starting an edit.
  connect(row.text, &QLineEdit::textEdited, this, [this, i](const QString& t) {
    editChoice(i, QStringLiteral("修改选项文字"), [&](ChoiceRecord& c) { c.text = ss(t); });
  });
  connect(row.remove, &QPushButton::clicked, this, [this, i] {
    auto list = current();
    if (i >= int(list.size())) return;
    list.erase(list.begin() + i);
    setChoices(QStringLiteral("删掉选项"), std::move(list));
  });
  // The box pointer is captured by value because row is a local that is returned by copy.
  connect(row.action, &QComboBox::activated, this, [this, i, box = row.action](int k) {
    const std::string type = ss(box->itemData(k).toString());
    editChoice(i, QStringLiteral("修改选项动作"), [&](ChoiceRecord& c) { c.action.type = type; });
  });
  connect(row.var, &QComboBox::activated, this, [this, i, box = row.var](int k) {
    const std::string var = ss(box->itemData(k).toString());
    editChoice(i, QStringLiteral("修改选项变量"), [&](ChoiceRecord& c) { c.action.var = var; });
  });
  // Unlike the signals above, valueChanged also fires when refresh calls setValue, which is one
  // reason for the updating_ flag.
  connect(row.amount, &QSpinBox::valueChanged, this, [this, i](int n) {
    editChoice(i, QStringLiteral("修改选项数量"), [&](ChoiceRecord& c) { c.action.amount = n; });
  });
  connect(row.players, &QComboBox::activated, this, [this, i, box = row.players](int k) {
    const int n = box->itemData(k).toInt();
    editChoice(i, QStringLiteral("修改选项人数"), [&](ChoiceRecord& c) { c.action.value = n; });
  });
  return row;
}

void ChoicesSection::refresh(const UiWindowRecord& window, const SceneRecord* scene) {
  // Held until the end of the method: setChecked and setValue below emit the same signals as a
  // user's edit.
  updating_ = true;
  window_ = window.id;
  scene_ = scene ? scene->id : std::string();
  popup_->setChecked(window.popup);
  body_->setVisible(window.popup);
  while (int(rows_.size()) > int(window.choices.size())) {
    // deleteLater keeps the widgets alive until control is back in the event loop, so a handler of
    // this row that is still running does not lose its sender.
    rows_.back().box->deleteLater();
    rows_.pop_back();
  }
  // Missing rows are added at the end, so a row's place in rows_ equals the index given to
  // makeRow. Existing rows are reused, which keeps the focus and cursor in a field being typed in.
  while (rows_.size() < window.choices.size()) {
    rows_.push_back(makeRow(int(rows_.size())));
    rowsBox_->addWidget(rows_.back().box);
  }
  const auto& vars = ctx_.document().meta->vars;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const ChoiceRecord& c = window.choices[i];
    const Row& row = rows_[i];
    // setText moves the cursor to the end, so it is skipped when the text already matches;
    // otherwise typing in the middle of a word would make the cursor jump.
    if (row.text->text() != qs(c.text)) row.text->setText(qs(c.text));
    // findData gives -1 for an unknown type; the box then shows its first entry.
    row.action->setCurrentIndex(std::max(0, row.action->findData(qs(c.action.type))));
    const bool var = c.action.type == "var", players = c.action.type == "players";
    row.var->setVisible(var);
    row.amount->setVisible(var);
    row.players->setVisible(players);
    if (var) {
      row.var->clear();
      row.var->addItem(QStringLiteral("选变量"), QString());
      for (const auto& [name, value] : vars) row.var->addItem(QStringLiteral("$") + qs(name), qs(name));
      // A choice may name a variable that the project does not list. It gets an entry of its own:
      // "hp" appears as "$hp" and is selected, instead of looking as if nothing had been chosen.
      if (!c.action.var.empty() && row.var->findData(qs(c.action.var)) < 0)
        row.var->addItem(QStringLiteral("$") + qs(c.action.var), qs(c.action.var));
      row.var->setCurrentIndex(std::max(0, row.var->findData(qs(c.action.var))));
      row.amount->setValue(c.action.amount);
    }
    // The entries stand in the order 1, 2, so two players means index 1.
    if (players) row.players->setCurrentIndex(choice_players(c.action) - 1);
  }
  add_->setVisible(window.choices.size() < 3);
  summary_->setVisible(!window.choices.empty());
  summary_->setText(QStringLiteral("当前：") + qs(choices_summary(window.choices)));
  updating_ = false;
}
}  // namespace tw::editor
