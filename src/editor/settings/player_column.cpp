/*
 * Builds the form for the players and the shared settings from the current document, and writes
 * edits back through change(), which wraps the core setters in an apply on the context. Instead of
 * updating single widgets, rebuild() discards the whole content and makes it anew. refresh() does
 * this when the context reports a replaced document, but holds back while a field is being typed
 * in or a key is being captured. The key capture and the fold button queue their rebuild rather
 * than call it directly.
 */
#include "editor/settings/player_column.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/key_codes.h"
#include "core/model/player_settings.h"
#include "core/model/player_tables.h"
#include "core/model/queries.h"
#include "core/util/user_error.h"
#include "editor/audio/field_gesture.h"
#include "editor/resources/pane_parts.h"
#include "editor/settings/key_capture.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
namespace {
// The length is passed along because a string_view need not end in a zero byte.
QString q(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The frame's layout is a QVBoxLayout; callers depend on that when they static_cast f->layout() to
// add their rows.
QFrame* card(QWidget* parent, const QString& title) {
  auto* f = new QFrame(parent);
  f->setObjectName(QStringLiteral("twPanel"));
  f->setAttribute(Qt::WA_StyledBackground);
  auto* v = new QVBoxLayout(f);
  v->setContentsMargins(8, 6, 8, 8);
  v->addWidget(heading(title, f));
  return f;
}

// A row of exclusive chips.
QHBoxLayout* chips(QWidget* parent, const QString& label,
                   const std::vector<std::pair<QString, QString>>& items, int chosen,
                   const std::function<void(int)>& pick, const QString& name) {
  // The row has no parent yet; the caller's addLayout() takes ownership of it. The buttons belong
  // to the parent widget from the start.
  auto* h = new QHBoxLayout;
  h->addWidget(new QLabel(label, parent));
  for (int i = 0; i < int(items.size()); ++i) {
    auto* b = new QPushButton(items[std::size_t(i)].first, parent);
    b->setObjectName(name + QString::number(i));
    b->setCheckable(true);
    // The checked chip is set from the document's value at build time. A chosen of -1 leaves the
    // whole row unchecked.
    b->setChecked(i == chosen);
    if (!items[std::size_t(i)].second.isEmpty()) b->setToolTip(items[std::size_t(i)].second);
    // pick is captured by value, since the reference may point to a temporary that ends with the
    // call to chips().
    QObject::connect(b, &QPushButton::clicked, parent, [pick, i] { pick(i); });
    h->addWidget(b);
  }
  h->addStretch(1);
  return h;
}
}  // namespace

PlayerColumn::PlayerColumn(EditorContext& context, std::string openSceneId, QWidget* parent)
    : QWidget(parent), context_(context), openScene_(std::move(openSceneId)) {
  setObjectName(QStringLiteral("twPlayerColumn"));
  body_ = new QVBoxLayout(this);
  body_->setContentsMargins(0, 0, 0, 0);
  connect(&context_, &EditorContext::documentReplaced, this, &PlayerColumn::refresh);
  rebuild();
}

// Defined here, where KeyCapture is a complete type, because the unique_ptr member must be able to
// delete it; the header only declares the class.
PlayerColumn::~PlayerColumn() = default;

// Runs the edit as one apply under the given label. A UserError thrown by a setter becomes an
// error toast instead of escaping into Qt's event loop; other exceptions pass through.
void PlayerColumn::change(const QString& label, const std::function<void(ProjectDocument&)>& edit) {
  try {
    context_.apply(label, edit);
  } catch (const UserError& e) {
    context_.toast(QString::fromUtf8(e.what()), ToastKind::Error);
  }
}

void PlayerColumn::refresh() {
  // A field being typed in keeps its widget; the next change rebuilds the column.
  if (QWidget* f = QApplication::focusWidget();
      f && isAncestorOf(f) && (qobject_cast<QLineEdit*>(f) || qobject_cast<QAbstractSpinBox*>(f)))
    return;
  // A rebuild now would replace the button that shows the prompt. Nothing is lost by skipping it,
  // as the end of the capture queues a rebuild of its own.
  if (capture_) return;
  rebuild();
}

// Finds the button by the object name that profile() gives it, so the two name patterns must stay
// alike. The result is null when no such button exists.
QPushButton* PlayerColumn::keyButton(int player, const std::string& action) const {
  return findChild<QPushButton*>(QStringLiteral("twKey%1_%2").arg(player).arg(q(action)));
}

void PlayerColumn::rebuild() {
  if (content_) {
    // Hidden at once but deleted later: the rebuild may run inside a signal of one of these
    // widgets, which must survive until its handler returns.
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto* v = new QVBoxLayout(content_);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(profile(1));
  v->addWidget(profile(2));
  v->addWidget(shared());
  body_->addWidget(content_);
}

QWidget* PlayerColumn::profile(int n) {
  const ProjectDocument& doc = context_.document();
  // With one player the second profile is a card with a button that sets the player count to 2.
  // The return also keeps the list lookup below from being reached for a player who is not
  // enabled.
  if (n == 2 && doc.meta->players != 2) {
    QFrame* f = card(this, QStringLiteral("2P 没开"));
    f->setObjectName(QStringLiteral("twNo2P"));
    auto* v = static_cast<QVBoxLayout*>(f->layout());
    v->addWidget(hintLabel(QStringLiteral("点下面按钮开双人，这里就会出现 2P 的键位与精灵"), f));
    auto* on = new QPushButton(QStringLiteral("开启双人"), f);
    on->setObjectName(QStringLiteral("twTwoPlayers"));
    connect(on, &QPushButton::clicked, this, [this] {
      change(QStringLiteral("开启双人"),
             [this](ProjectDocument& d) { context_.note(q(set_player_count(d, 2))); });
    });
    v->addWidget(on);
    return f;
  }
  // Players are numbered from 1 and the list from 0, so player 2 is entry 1. at() throws if the
  // list is shorter than that.
  const PlayerRecord p = doc.meta->playerSetup.list.at(std::size_t(n - 1));
  QFrame* f = card(this, QStringLiteral("玩家 %1").arg(n));
  auto* v = static_cast<QVBoxLayout*>(f->layout());
  auto* head = new QHBoxLayout;
  auto* badge = new QLabel(QStringLiteral("●"), f);
  badge->setStyleSheet(QStringLiteral("color:%1;").arg(q(p.mark)));
  head->addWidget(badge);
  auto* name = new QLineEdit(q(p.name), f);
  name->setObjectName(QStringLiteral("twPlayerName%1").arg(n));
  // The limit counts QString characters, not bytes: twelve common Chinese characters fit, though
  // they take 36 bytes in UTF-8.
  name->setMaxLength(12);
  name->setToolTip(QStringLiteral("玩家名字"));
  FieldGesture::onFocus(name, context_, QStringLiteral("修改玩家名字"));
  // textEdited fires for the user's typing and not for setText(). Each keystroke is applied at
  // once, and refresh() spares the column while the field has the focus, so the cursor stays where
  // it is.
  connect(name, &QLineEdit::textEdited, this, [this, n](const QString& t) {
    change(QStringLiteral("修改玩家名字"),
           [&](ProjectDocument& d) { set_player_name(d, n, t.toStdString()); });
  });
  head->addWidget(name, 1);
  auto* preset = new QComboBox(f);
  preset->setObjectName(QStringLiteral("twPreset%1").arg(n));
  preset->setToolTip(QStringLiteral("一键套用一套键位"));
  preset->addItem(QStringLiteral("方案"));
  for (const auto& kp : key_presets()) preset->addItem(q(kp.label), q(kp.id));
  connect(preset, &QComboBox::activated, this, [this, n, preset](int i) {
    // Entry 0 is the caption and carries no id, so it must not reach find_key_preset(), whose
    // result is dereferenced.
    if (i <= 0) return;
    const std::string id = preset->itemData(i).toString().toStdString();
    change(QStringLiteral("套用键位"),
           [&](ProjectDocument& d) { apply_key_preset(d, n, *find_key_preset(id)); });
  });
  head->addWidget(preset);
  v->addLayout(head);
  const bool platformer = doc.meta->mode == "platformer";
  auto* keys = new QHBoxLayout;
  for (const auto& a : player_actions()) {
    const std::string id(a.id);
    auto* b = new QPushButton(
        q(a.label) + QStringLiteral("\n") + q(key_display_name(*player_key(p.keys, a.id))), f);
    b->setObjectName(QStringLiteral("twKey%1_%2").arg(n).arg(q(id)));
    b->setToolTip(QStringLiteral("点一下再按键盘，绑定这个动作（Esc 取消）"));
    // Any mode other than "platformer" is judged by the topdown flag. An action the mode does not
    // use is only marked with the "muted" property; its button can still be clicked and bound.
    const bool used = platformer ? a.platformer : a.topdown;
    if (!used) b->setProperty("muted", true);
    connect(b, &QPushButton::clicked, this, [this, n, id, b] { startCapture(n, id, b); });
    keys->addWidget(b);
  }
  v->addLayout(keys);
  auto* sprite = new QComboBox(f);
  sprite->setObjectName(QStringLiteral("twPlayerSprite%1").arg(n));
  sprite->addItem(QStringLiteral("默认"), QString());
  for (const auto& s : doc.assets.sprites)
    if (s->id != "blank") sprite->addItem(q(s->name), q(s->id));
  // findData() gives -1 for an id that is not in the list, for example one whose sprite is gone,
  // and max() turns that into entry 0, the default. The document keeps its stored id until the
  // user picks an entry.
  sprite->setCurrentIndex(std::max(0, sprite->findData(q(p.spriteId.value_or("")))));
  connect(sprite, &QComboBox::activated, this, [this, n, sprite](int i) {
    // The default entry holds an empty string, which is passed on as nullopt, meaning no sprite of
    // the player's own.
    const QString id = sprite->itemData(i).toString();
    change(QStringLiteral("换玩家精灵"), [&](ProjectDocument& d) {
      set_player_sprite(d, n, id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
    });
  });
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("精灵"), f));
  row->addWidget(sprite, 1);
  row->addWidget(new QLabel(QStringLiteral("标记"), f));
  auto* mark = new QLineEdit(q(p.mark), f);
  mark->setObjectName(QStringLiteral("twPlayerMark%1").arg(n));
  // Seven characters are enough for a colour written as #rrggbb. The stored text also goes into
  // the badge's style sheet above.
  mark->setMaxLength(7);
  mark->setFixedWidth(80);
  // Applied on Return or when the focus leaves, not per keystroke, so a half-typed colour is not
  // sent to the document on the way.
  connect(mark, &QLineEdit::editingFinished, this, [this, n, mark] {
    change(QStringLiteral("改标记色"),
           [&](ProjectDocument& d) { set_player_mark(d, n, mark->text().toStdString()); });
  });
  row->addWidget(mark);
  v->addLayout(row);
  auto* reset = new QPushButton(QStringLiteral("恢复默认"), f);
  reset->setObjectName(QStringLiteral("twPlayerReset%1").arg(n));
  connect(reset, &QPushButton::clicked, this, [this, n] {
    std::string line;
    change(QStringLiteral("恢复默认"), [&](ProjectDocument& d) { line = reset_player(d, n); });
    emit logLine(q(line), QStringLiteral("ok"));
  });
  v->addWidget(reset, 0, Qt::AlignLeft);
  return f;
}

void PlayerColumn::startCapture(int player, const std::string& action, QPushButton* button) {
  // This holds for every key button: clicking another action's button during a capture also just
  // cancels, and a further click is needed to start on that action.
  if (capture_) {  // clicking again stops
    capture_->cancel();
    return;
  }
  // The prompt stays until the rebuild queued by the callback below puts the key's name back,
  // whether a key was bound or not.
  button->setText(QStringLiteral("按键…"));
  // The callback keeps the player and the action but not the button, because the button may have
  // been replaced by the time a key arrives.
  capture_ = std::make_unique<KeyCapture>([this, player, action](const std::string& code) {
    // Finishing runs inside the capture's own event filter: release it afterwards.
    QMetaObject::invokeMethod(
        this, [this] { capture_.reset(); }, Qt::QueuedConnection);
    // An empty code means the capture was cancelled. capture_ is still set here, so a refresh()
    // triggered by this change returns early.
    if (!code.empty())
      change(QStringLiteral("绑定按键"),
             [&](ProjectDocument& d) { bind_player_key(d, player, action, code); });
    // Queued after the reset and so run after it: when the column is rebuilt, capture_ is null and
    // the buttons read the changed document.
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
  });
}

QWidget* PlayerColumn::shared() {
  const ProjectDocument& doc = context_.document();
  const ProjectMeta& m = *doc.meta;
  QFrame* f = card(this, QStringLiteral("共用设置"));
  auto* v = static_cast<QVBoxLayout*>(f->layout());
  v->addLayout(chips(
      f, QStringLiteral("谁在玩"), {{QStringLiteral("单人"), {}}, {QStringLiteral("双人"), {}}},
      m.players == 2 ? 1 : 0,
      [this](int i) {
        // Chip 0 stands for one player and chip 1 for two, hence i + 1.
        change(QStringLiteral("设置人数"),
               [&](ProjectDocument& d) { context_.note(q(set_player_count(d, i + 1))); });
      },
      QStringLiteral("twPlayers")));
  // Static, so the click handler can still index it after shared() has returned. Chip i stands for
  // hearts[i], so chip 4 sets 5 hearts.
  static const int hearts[] = {0, 1, 2, 3, 5};
  std::vector<std::pair<QString, QString>> heartChips{{QStringLiteral("关"), QStringLiteral("关闭红心生命")}};
  // Starts at "off" for 0 lives and at -1 otherwise. With 3 lives the loop sets it to 3; with 4
  // lives no entry matches and no chip is checked.
  int chosenHeart = m.lives == 0 ? 0 : -1;
  for (int i = 1; i < 5; ++i) {
    heartChips.push_back({QString::number(hearts[i]), QStringLiteral("每人 %1 颗红心").arg(hearts[i])});
    if (m.lives == hearts[i]) chosenHeart = i;
  }
  v->addLayout(chips(
      f, QStringLiteral("红心"), heartChips, chosenHeart,
      [this](int i) {
        change(QStringLiteral("设置红心"),
               [&](ProjectDocument& d) { context_.note(q(set_hearts(d, hearts[i]))); });
      },
      QStringLiteral("twHearts")));
  v->addLayout(chips(
      f, QStringLiteral("射击"),
      {{QStringLiteral("关"), QStringLiteral("关闭玩家射击")},
       {QStringLiteral("开"), QStringLiteral("按「动作」键发射子弹")}},
      m.playerShoot.on ? 1 : 0,
      [this](int i) {
        change(QStringLiteral("玩家射击"), [&](ProjectDocument& d) {
          // Starts from a copy of the current settings, so the other shooting values are kept and
          // only the switch changes.
          ShootSettings g = d.meta->playerShoot;
          g.on = i == 1;
          set_player_gun(d, g);
        });
      },
      QStringLiteral("twGun")));
  if (m.playerShoot.on)
    v->addWidget(hintLabel(QStringLiteral("按「动作」键发射；子弹命中危险怪物后，怪物直接消失。"), f));
  // Adds a labelled combo box whose entries show a label and carry a value. The setter gets the
  // value, and the row's label doubles as the name of the edit.
  auto choice = [&](const QString& label, const QString& tip, const std::vector<SettingChoice>& items,
                    const std::string& value, const QString& name,
                    std::function<void(ProjectDocument&, const std::string&)> set) {
    auto* h = new QHBoxLayout;
    auto* l = new QLabel(label, f);
    l->setToolTip(tip);
    h->addWidget(l);
    auto* box = new QComboBox(f);
    box->setObjectName(name);
    box->setToolTip(tip);
    for (const auto& c : items) box->addItem(q(c.label), q(c.value));
    // A value missing from the choices shows the first entry without writing it to the document,
    // since activated fires only when the user picks.
    box->setCurrentIndex(std::max(0, box->findData(q(value))));
    // box, set and label are captured by value because this helper and its arguments are gone when
    // the signal arrives.
    connect(box, &QComboBox::activated, this, [this, box, set, label](int i) {
      const std::string picked = box->itemData(i).toString().toStdString();
      change(label, [&](ProjectDocument& d) { set(d, picked); });
    });
    h->addWidget(box, 1);
    v->addLayout(h);
  };
  choice(QStringLiteral("开场菜单"), {}, start_menu_choices(doc), m.startMenu, QStringLiteral("twStartMenu"),
         [this](ProjectDocument& d, const std::string& id) { context_.note(q(set_start_menu(d, id))); });
  choice(QStringLiteral("初始场景"), QStringLiteral("开始时进入哪个场景；不选就跟随编辑器当前打开的场景"),
         start_scene_choices(doc), m.playerSetup.start.sceneId, QStringLiteral("twStartScene"),
         [](ProjectDocument& d, const std::string& id) { set_start_scene(d, id); });
  // The shared helper works on strings, so the position number makes a round trip: 3 is offered as
  // "3" and stoi() turns the picked value back into 3.
  choice(QStringLiteral("初始位置"), QStringLiteral("从哪个「位置编号」出生；选实体页给目标实体设的编号"),
         start_position_choices(doc, openScene_), std::to_string(m.playerSetup.start.spawn),
         QStringLiteral("twStartPos"),
         [](ProjectDocument& d, const std::string& n) { set_start_position(d, std::stoi(n)); });
  std::vector<std::pair<QString, QString>> respawn;
  int chosenRespawn = 0;
  for (const auto& r : respawn_modes()) {
    // An unset rule counts as "start". The size is read before this mode is added, so it equals
    // the mode's own index: for the third mode two chips exist and the result is 2.
    if (r.id == m.playerSetup.respawn.value_or("start")) chosenRespawn = int(respawn.size());
    respawn.push_back({q(r.label), q(r.hint)});
  }
  v->addLayout(chips(
      f, QStringLiteral("重生位置"), respawn, chosenRespawn,
      [this](int i) {
        // One chip was added per mode in order, so the chip's index is also the index into
        // respawn_modes().
        change(QStringLiteral("重生位置"),
               [&](ProjectDocument& d) { set_respawn(d, std::string(respawn_modes()[std::size_t(i)].id)); });
      },
      QStringLiteral("twRespawn")));
  auto* fold = new QPushButton(
      (physicsOpen_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + QStringLiteral("手感参数（11 项）"), f);
  fold->setObjectName(QStringLiteral("twPhysicsFold"));
  fold->setFlat(true);
  connect(fold, &QPushButton::clicked, this, [this] {
    // The open state lives in the column and not in a widget, so it survives each rebuild. The
    // rebuild is queued to start after the click has been handled.
    physicsOpen_ = !physicsOpen_;
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
  });
  v->addWidget(fold, 0, Qt::AlignLeft);
  if (physicsOpen_) {
    for (const auto& row : physics_rows()) {
      const std::string id(row.id);
      const double value = *physics_value(m.playerSetup.physics, row.id);
      auto* h = new QHBoxLayout;
      auto* l = new QLabel(q(row.label), f);
      l->setToolTip(q(row.description));
      h->addWidget(l, 1);
      if (row.is_switch) {
        auto* box = new QCheckBox(f);
        box->setObjectName(QStringLiteral("twPhysics_%1").arg(q(id)));
        // Switches are stored as numbers: anything but 0 is on, and the handler writes 1 or 0. The
        // state is set before connecting, as toggled also fires for changes made by code.
        box->setChecked(value != 0);
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
          change(QStringLiteral("手感参数"), [&](ProjectDocument& d) { set_physics(d, id, on ? 1 : 0); });
        });
        h->addWidget(box);
      } else {
        auto* spin = new QDoubleSpinBox(f);
        spin->setObjectName(QStringLiteral("twPhysics_%1").arg(q(id)));
        spin->setRange(row.min, row.max);
        spin->setSingleStep(row.step);
        // A step of 0.05 shows two decimals, 0.5 one and 1 none. Range and decimals must precede
        // setValue(), which clamps and rounds to them.
        spin->setDecimals(row.step < 0.1 ? 2 : row.step < 1 ? 1 : 0);
        spin->setValue(value);
        spin->setSuffix(q(row.unit));
        FieldGesture::onFocus(spin, context_, QStringLiteral("手感参数"));
        // Connected after setValue(), because valueChanged also fires for values set by code and
        // would apply an edit while the form is being built.
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, id](double x) {
          change(QStringLiteral("手感参数"), [&](ProjectDocument& d) { set_physics(d, id, x); });
        });
        h->addWidget(spin);
      }
      v->addLayout(h);
    }
  }
  // An empty line means there is no clash to report, and then the label is left out.
  const std::string clash = key_clash_line(doc);
  if (!clash.empty()) {
    auto* c = new QLabel(q(clash), f);
    c->setObjectName(QStringLiteral("twKeyClash"));
    c->setStyleSheet(QStringLiteral("color:#d98a00;"));
    v->addWidget(c);
  }
  v->addWidget(hintLabel(
      QStringLiteral("键位 / 手感 / 红心 / 重生位置改完立刻生效；初始场景与初始位置改完点右上「重开」生效；"
                     "导出 .nes 后 1P / 2P 用手柄 1 / 2"),
      f));
  return f;
}
}  // namespace tw::editor
