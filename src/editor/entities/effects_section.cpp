/*
 * Builds a chip and a small form for each effect type and keeps them in step with the selected
 * entity's effect list. User edits go through ed_ into the document, and refresh() reads the
 * entity back into the widgets. While refresh() runs, updating_ is set, so signals raised by
 * filling the widgets do not return as edits. Effects are found by type and switchOn() refuses a
 * second one of the same type, so a chip stands for one effect.
 */
#include "editor/entities/effects_section.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/audio/tempo.h"
#include "core/game/script_lexer.h"
#include "core/game/touch_effects.h"
#include "core/model/document.h"
#include "core/model/queries.h"
#include "editor/entities/entity_editing.h"

namespace tw::editor {
namespace {
// The order here is the order of the chips. Each type must be known to find_effect_type() and get
// an editorBlock() in the constructor, because refresh() shows or hides editors_[type] for every
// chip.
const char* const kTypes[] = {"var", "popup", "sfx", "spawn"};

// Returns the first match as a pointer into the effects vector, so it must not be kept after
// effects are added or removed.
TriggerEffect* findEffect(EntityRecord& e, const std::string& type) {
  for (TriggerEffect& fx : e.effects)
    if (fx.type == type) return &fx;
  return nullptr;
}
const TriggerEffect* findEffect(const EntityRecord& e, const std::string& type) {
  for (const TriggerEffect& fx : e.effects)
    if (fx.type == type) return &fx;
  return nullptr;
}

// Position numbers used in a scene by entities other than `self`, in list order without repeats.
std::vector<int> numbersUsed(const SceneRecord* scene, const std::string& self) {
  // A number of 0 or less counts as not set. Entities numbered 3, 0, 1, 3 give {3, 1}, and callers
  // take the front, 3, as the default target. A null scene gives an empty list.
  std::vector<int> out;
  if (!scene) return out;
  for (const EntityRecord& e : scene->entities)
    if (e.id != self && e.spawn > 0 && std::find(out.begin(), out.end(), e.spawn) == out.end())
      out.push_back(e.spawn);
  return out;
}

// Does nothing when the name exists or the list already holds 20 variables. edit() is called only
// after both checks, so the metadata is opened for writing only when a name is really added.
void declareVariable(ProjectDocument& doc, const std::string& name) {
  const auto& vars = doc.meta->vars;
  if (std::any_of(vars.begin(), vars.end(), [&](const auto& v) { return v.first == name; })) return;
  if (vars.size() >= 20) return;
  doc.meta.edit().vars.emplace_back(name, 0);
}
}  // namespace

QString typedVariableName(const QString& text) {
  // Checking first lets a valid name through without being upper-cased. If "gold-coins" is
  // rejected, it turns into "GOLDCOINS" and is cut to "GOLDCOIN". The result is empty when no
  // character survives.
  if (game::is_valid_var_name(ss(text))) return text;
  QString out;
  for (QChar c : text.toUpper())
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') out += c;
  return out.left(8);
}

EffectsSection::EffectsSection(EntityEditing& editing, QWidget* parent) : InspectorSection(editing, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(titleLabel(QStringLiteral("碰到时（可多选）"), this));
  // Two rows of chips so that the form fits a narrow side panel.
  auto* chips = new QGridLayout;
  chips->setContentsMargins(8, 0, 0, 0);
  chips->setSpacing(4);
  int chipIndex = 0;
  // Fills rows of three from the left: the "none" chip and the first two types take row 0, the
  // other two types row 1.
  auto place = [&](QPushButton* chip) {
    chips->addWidget(chip, chipIndex / 3, chipIndex % 3);
    ++chipIndex;
  };
  // The first entry of the table supplies the label and tooltip of the "none" chip, which has no
  // form and is not in chips_.
  const auto& types = game::effect_types();
  none_ = new QPushButton(qs(types[0].label), this);
  none_->setObjectName(QStringLiteral("effectChip_none"));
  none_->setCheckable(true);
  none_->setToolTip(qs(types[0].description));
  place(none_);
  connect(none_, &QPushButton::clicked, this, [this] { clearAll(); });
  for (const char* type : kTypes) {
    const auto* info = game::find_effect_type(type);
    auto* chip = new QPushButton(qs(info->label), this);
    chip->setObjectName(QStringLiteral("effectChip_") + type);
    chip->setCheckable(true);
    chip->setToolTip(qs(info->description));
    place(chip);
    chips_[type] = chip;
    connect(chip, &QPushButton::clicked, this, [this, t = std::string(type)](bool on) {
      if (updating_) return;
      on ? switchOn(t) : switchOff(t);
    });
  }
  v->addLayout(chips);

  // Makes the container for one type's form and registers it in editors_, so that refresh() can
  // show or hide the whole block at once.
  auto editorBlock = [&](const char* type) {
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("effectEditor_") + type);
    auto* form = new QFormLayout(w);
    form->setContentsMargins(8, 2, 0, 2);
    editors_[type] = w;
    v->addWidget(w);
    return form;
  };

  auto* varForm = editorBlock("var");
  var_ = new QComboBox(this);
  var_->setObjectName(QStringLiteral("effectVar"));
  var_->setEditable(true);
  // Pressing Enter must not add the typed text as an item, since the items mirror the document's
  // variables and refresh() compares the two lists.
  var_->setInsertPolicy(QComboBox::NoInsert);
  amount_ = new QSpinBox(this);
  amount_->setObjectName(QStringLiteral("effectAmount"));
  amount_->setRange(-999, 999);
  // The value is reported once typing is finished, so entering 125 makes one edit instead of one
  // each for 1, 12 and 125.
  amount_->setKeyboardTracking(false);
  varOnce_ = new QCheckBox(QStringLiteral("只触发一次（捡走就消失）"), this);
  varOnce_->setObjectName(QStringLiteral("effectVarOnce"));
  varForm->addRow(QStringLiteral("变量（$名字）"), var_);
  varForm->addRow(QStringLiteral("每次 ±"), amount_);
  varForm->addRow(varOnce_);
  // textEdited is emitted for user typing but not for setText(), so the correction made inside
  // varTyped() does not call it again.
  connect(var_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { varTyped(t); });
  connect(var_, qOverload<int>(&QComboBox::activated), this, [this](int) { varTyped(var_->currentText()); });
  connect(var_->lineEdit(), &QLineEdit::editingFinished, this, [this] { varLeft(); });
  // valueChanged also fires when refresh() sets the number; the updating_ check in changeEffect()
  // stops that from being written back.
  connect(amount_, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int a) { changeEffect("var", [&](TriggerEffect& fx) { fx.amount = a; }); });
  connect(varOnce_, &QCheckBox::toggled, this,
          [this](bool on) { changeEffect("var", [&](TriggerEffect& fx) { fx.once = on; }); });

  auto* popupForm = editorBlock("popup");
  popup_ = new QComboBox(this);
  popup_->setObjectName(QStringLiteral("effectPopup"));
  popupOnce_ = new QCheckBox(QStringLiteral("只弹一次（人还留在场景里）"), this);
  popupOnce_->setObjectName(QStringLiteral("effectPopupOnce"));
  popupForm->addRow(QStringLiteral("弹出界面"), popup_);
  popupForm->addRow(popupOnce_);
  connect(popup_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    changeEffect("popup", [&](TriggerEffect& fx) { fx.uiId = ss(choiceValue(popup_)); });
  });
  connect(popupOnce_, &QCheckBox::toggled, this,
          [this](bool on) { changeEffect("popup", [&](TriggerEffect& fx) { fx.once = on; }); });

  auto* sfxForm = editorBlock("sfx");
  sfx_ = new QComboBox(this);
  sfx_->setObjectName(QStringLiteral("effectSfx"));
  sfxOnce_ = new QCheckBox(QStringLiteral("只响一次（之后碰不再响）"), this);
  sfxOnce_->setObjectName(QStringLiteral("effectSfxOnce"));
  sfxForm->addRow(QStringLiteral("播放音效"), sfx_);
  sfxForm->addRow(sfxOnce_);
  connect(sfx_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    changeEffect("sfx", [&](TriggerEffect& fx) { fx.audioId = ss(choiceValue(sfx_)); });
  });
  connect(sfxOnce_, &QCheckBox::toggled, this,
          [this](bool on) { changeEffect("sfx", [&](TriggerEffect& fx) { fx.once = on; }); });

  auto* spawnForm = editorBlock("spawn");
  spawnScene_ = new QComboBox(this);
  spawnScene_->setObjectName(QStringLiteral("effectSpawnScene"));
  spawnNumber_ = new QComboBox(this);
  spawnNumber_->setObjectName(QStringLiteral("effectSpawnNumber"));
  spawnOnce_ = new QCheckBox(QStringLiteral("只跳一次（之后碰不再跳）"), this);
  spawnOnce_->setObjectName(QStringLiteral("effectSpawnOnce"));
  spawnHint_ = hintLabel(this);
  spawnForm->addRow(QStringLiteral("关卡"), spawnScene_);
  spawnForm->addRow(QStringLiteral("位置编号"), spawnNumber_);
  spawnForm->addRow(spawnOnce_);
  spawnForm->addRow(spawnHint_);
  // Another scene: the number starts at the first one used there by another entity.
  connect(spawnScene_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    std::string scene = ss(choiceValue(spawnScene_));
    // An empty value stands for the current scene, so its id is filled in for the lookup while the
    // effect itself keeps the empty value.
    const SceneRecord* target = find_scene(ed_.doc(), scene.empty() ? ed_.sceneId() : scene);
    std::vector<int> used = numbersUsed(target, ed_.entityId());
    changeEffect("spawn", [&](TriggerEffect& fx) {
      fx.sceneId = scene;
      // The old number belonged to another scene, so it is replaced together with the scene in one
      // edit. It falls back to 1 when the target has no numbered entity.
      fx.spawn = used.empty() ? 1 : used.front();
    });
  });
  connect(spawnNumber_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    changeEffect("spawn", [&](TriggerEffect& fx) { fx.spawn = choiceValue(spawnNumber_).toInt(); });
  });
  connect(spawnOnce_, &QCheckBox::toggled, this,
          [this](bool on) { changeEffect("spawn", [&](TriggerEffect& fx) { fx.once = on; }); });

  summary_ = hintLabel(this);
  summary_->setObjectName(QStringLiteral("effectSummary"));
  summary_->setContentsMargins(8, 0, 0, 0);
  v->addWidget(summary_);
}

// The common path for the form fields. It ignores calls made during refresh(), and leaves the
// entity alone when it has no effect of this type.
void EffectsSection::changeEffect(const std::string& type, const std::function<void(TriggerEffect&)>& edit) {
  if (updating_) return;
  ed_.change([&](EntityRecord& e) {
    if (TriggerEffect* fx = findEffect(e, type)) edit(*fx);
  });
}

// Needs the whole document because a "var" effect may have to declare its variable; both changes
// then belong to the same edit.
void EffectsSection::switchOn(const std::string& type) {
  ed_.changeWithDocument([&](ProjectDocument& doc, EntityRecord& e) {
    // A type already present, or a full list, leaves the entity unchanged.
    if (findEffect(e, type) || e.effects.size() >= game::kMaxEffects) return;
    TriggerEffect fx;
    fx.type = type;
    fx.once = true;
    if (type == "var") {
      // Declaring cannot fail here, as the list is empty and far below its limit, so front() on
      // the next line has an element.
      if (doc.meta->vars.empty()) declareVariable(doc, "A");
      fx.var = doc.meta->vars.front().first;
      fx.amount = 1;
    } else if (type == "popup") {
      // Prefers the first popup window and falls back to the first window of any kind. Without
      // windows uiId stays empty.
      for (const auto& w : doc.assets.ui)
        if (w->popup) {
          fx.uiId = w->id;
          break;
        }
      if (fx.uiId.empty() && !doc.assets.ui.empty()) fx.uiId = doc.assets.ui.front()->id;
    } else if (type == "sfx") {
      // With no sound effect in the project audioId stays empty, which refresh() shows as the
      // "选一条音效" choice.
      for (const auto& a : doc.assets.audio)
        if (a->kind == "sfx") {
          fx.audioId = a->id;
          break;
        }
    } else if (type == "spawn") {
      // sceneId is left empty, meaning the current scene, so the default number comes from that
      // scene's other entities.
      std::vector<int> used = numbersUsed(find_scene(doc, ed_.sceneId()), e.id);
      fx.spawn = used.empty() ? 1 : used.front();
      // Unlike the other three types, a jump starts out repeatable.
      fx.once = false;
    }
    e.effects.push_back(fx);
  });
}

// Removes every effect of the type, so the chip turns off even if a loaded entity carries
// duplicates.
void EffectsSection::switchOff(const std::string& type) {
  ed_.change([&](EntityRecord& e) {
    e.effects.erase(std::remove_if(e.effects.begin(), e.effects.end(),
                                   [&](const TriggerEffect& fx) { return fx.type == type; }),
                    e.effects.end());
  });
}

void EffectsSection::clearAll() {
  ed_.change([](EntityRecord& e) { e.effects.clear(); });
  refresh();  // the chip stays active only while the list is empty
}

void EffectsSection::varTyped(const QString& text) {
  if (updating_) return;
  QString name = typedVariableName(text);
  if (name != text) {
    int cursor = var_->lineEdit()->cursorPosition();
    var_->lineEdit()->setText(name);
    // setText() moves the cursor to the end, so the old position is put back, limited to the new
    // length: position 9 in a name cut to 8 characters becomes 8.
    var_->lineEdit()->setCursorPosition(std::min(cursor, int(name.size())));
  }
  // Each keystroke is stored, including an empty name, but nothing is declared yet.
  changeEffect("var", [&](TriggerEffect& fx) { fx.var = ss(name); });
}

// Leaving the field with a valid name that is not declared yet declares it with value 0.
void EffectsSection::varLeft() {
  if (updating_) return;
  std::string name = ss(var_->currentText());
  // Typing SCORE passes through S, SC and so on; declaring only on leaving keeps those prefixes
  // out of the variable list. An invalid name stays in the effect undeclared.
  if (!game::is_valid_var_name(name)) return;
  ed_.changeWithDocument([&](ProjectDocument& doc, EntityRecord&) { declareVariable(doc, name); });
}

void EffectsSection::refresh() {
  const EntityRecord* e = ed_.entity();
  if (!e) return;
  // Set after the early return and cleared on the last line. A new return in between would have to
  // clear it, or the section would ignore later edits.
  updating_ = true;
  const ProjectDocument& doc = ed_.doc();
  none_->setChecked(e->effects.empty());
  for (const auto& [type, chip] : chips_) {
    bool on = findEffect(*e, type) != nullptr;
    chip->setChecked(on);
    editors_[type]->setVisible(on);
  }

  if (const TriggerEffect* fx = findEffect(*e, "var")) {
    QStringList names;
    for (const auto& v : doc.meta->vars) names << qs(v.first);
    // The items are rebuilt only when the names differ, because clear() would also wipe the text
    // in the field being typed in.
    bool same = var_->count() == names.size();
    for (int i = 0; same && i < names.size(); ++i) same = var_->itemText(i) == names[i];
    if (!same) {
      var_->clear();
      var_->addItems(names);
    }
    // Writing the text only when it differs keeps the cursor in place while the user types.
    if (var_->currentText() != qs(fx->var)) var_->setEditText(qs(fx->var));
    // A stored 1500 is shown as 999, but the stored amount stays as it is, since updating_ blocks
    // the write-back.
    amount_->setValue(std::clamp(fx->amount, -999, 999));
    setChecked(varOnce_, fx->once);
  }
  if (const TriggerEffect* fx = findEffect(*e, "popup")) {
    Choices windows;
    for (const auto& w : doc.assets.ui)
      windows.push_back(
          {qs(w->name) + (w->popup ? QString() : QStringLiteral("（常显，运行时不会隐藏）")), qs(w->id)});
    setChoices(popup_, windows, qs(fx->uiId));
    setChecked(popupOnce_, fx->once);
  }
  if (const TriggerEffect* fx = findEffect(*e, "sfx")) {
    Choices sounds{{QStringLiteral("选一条音效"), QString()}};
    for (const auto& a : doc.assets.audio)
      if (a->kind == "sfx")
        sounds.push_back({qs(a->name) + QStringLiteral(" · ") + qs(duration_label(*a)), qs(a->id)});
    setChoices(sfx_, sounds, qs(fx->audioId));
    setChecked(sfxOnce_, fx->once);
  }
  if (const TriggerEffect* fx = findEffect(*e, "spawn")) {
    const SceneRecord* here = ed_.scene();
    // The current scene is the entry with the empty value, so the loop below skips it to avoid
    // listing it twice.
    Choices scenes{{QStringLiteral("当前关卡（%1）").arg(here ? qs(here->name) : QString()), QString()}};
    for (const auto& s : doc.scenes)
      if (s->id != ed_.sceneId()) scenes.push_back({qs(s->name), qs(s->id)});
    setChoices(spawnScene_, scenes, qs(fx->sceneId));
    const SceneRecord* target = fx->sceneId.empty() ? here : find_scene(doc, fx->sceneId);
    std::vector<int> used = numbersUsed(target, e->id);
    std::vector<int> sorted = used;
    std::sort(sorted.begin(), sorted.end());
    Choices numbers;
    // All nine numbers are offered, used or not, with the used ones marked. A used number above 9
    // is not among the choices but still appears in the hint.
    for (int n = 1; n <= 9; ++n) {
      bool taken = std::find(used.begin(), used.end(), n) != used.end();
      numbers.push_back(
          {QStringLiteral("#%1").arg(n) + (taken ? QStringLiteral("（该关卡已有）") : QString()),
           QString::number(n)});
    }
    setChoices(spawnNumber_, numbers, QString::number(fx->spawn));
    setChecked(spawnOnce_, fx->once);
    QString hint = QStringLiteral(
        "落点是目标关卡里「位置编号」相同的那只实体：它在哪里就送到哪里；选了别的关卡会在碰到时切过去。");
    if (sorted.empty()) {
      hint += QStringLiteral(" 该关卡还没有设过位置编号。");
    } else {
      QStringList parts;
      for (int n : sorted) parts << QStringLiteral("#%1").arg(n);
      hint += QStringLiteral(" 该关卡已有：") + parts.join(' ');
    }
    spawnHint_->setText(hint);
  }

  if (e->effects.empty()) {
    summary_->setText(QStringLiteral("只是摆在那里，碰到什么都不发生"));
  } else {
    QString text = qs(game::effect_summary(e->effects));
    if (const TriggerEffect* fx = findEffect(*e, "var"))
      text += QStringLiteral(" · 界面文字里写 $%1 就会跟着变").arg(qs(fx->var));
    // The window is looked up again on each refresh, so the note disappears once it has been made
    // a popup.
    if (const TriggerEffect* fx = findEffect(*e, "popup")) {
      const UiWindowRecord* w = find_ui_window(doc, fx->uiId);
      if (w && !w->popup) text += QStringLiteral(" · 这块界面还不是弹出型，到「界面」页勾上");
    }
    summary_->setText(text);
  }
  updating_ = false;
}

}  // namespace tw::editor
