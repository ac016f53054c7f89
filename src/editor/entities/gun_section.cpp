/*
 * Edits the ShootSettings inside the selected entity. Widget signals pass through changeGun, which
 * hands the edit to EntityEditing; refresh goes the other way, copying the record into the
 * widgets, rebuilding the look and sound lists from the document's assets and redrawing the
 * preview. updating_ separates the two directions: while refresh runs, changeGun ignores the
 * signals that its writes set off.
 */
#include "editor/entities/gun_section.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/game/gun.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "editor/entities/entity_editing.h"
#include "editor/resources/resource_art.h"

namespace tw::editor {
namespace {
// Packs kind and id into one combo value, such as "image:tree", so that a sprite and an image with
// the same id stay distinct in the shared list.
QString lookValue(const std::string& kind, const std::string& id) {
  return qs(kind) + ":" + qs(id);
}

// The built-in bullet: a small round shot.
PixelGrid builtinBullet() {
  return {"........", "........", "...33...", "..3223..", "..3223..", "...33...", "........", "........"};
}
}  // namespace

GunSection::GunSection(EntityEditing& editing, QWidget* parent) : InspectorSection(editing, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(0, 0, 0, 0);
  on_ = new QCheckBox(QStringLiteral("发射子弹"), this);
  on_->setObjectName(QStringLiteral("gunOn"));
  QFont f = on_->font();
  f.setBold(true);
  on_->setFont(f);
  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("gunPreview"));
  preview_->setFixedSize(28, 28);
  head->addWidget(on_);
  head->addWidget(preview_);
  head->addStretch(1);
  v->addLayout(head);
  connect(on_, &QCheckBox::toggled, this,
          [this](bool on) { changeGun([&](ShootSettings& g) { g.on = on; }); });

  details_ = new QWidget(this);
  auto* form = new QFormLayout(details_);
  form->setContentsMargins(8, 0, 0, 4);
  look_ = new QComboBox(details_);
  look_->setObjectName(QStringLiteral("gunLook"));
  mode_ = new QComboBox(details_);
  mode_->setObjectName(QStringLiteral("gunMode"));
  Choices modes;
  for (const auto& m : game::gun_modes()) modes.push_back({qs(m.label), qs(m.id)});
  setChoices(mode_, modes, QStringLiteral("aim"));
  interval_ = intBox("gunInterval", 15, 255, &ShootSettings::interval);
  burst_ = intBox("gunBurst", 1, 3, &ShootSettings::burst);
  speed_ = new QDoubleSpinBox(details_);
  speed_->setObjectName(QStringLiteral("gunSpeed"));
  speed_->setRange(0.5, 4);
  speed_->setSingleStep(0.5);
  speed_->setDecimals(1);
  speed_->setKeyboardTracking(false);
  life_ = intBox("gunLife", 10, 600, &ShootSettings::life);
  dx_ = intBox("gunDx", 0, 15, &ShootSettings::dx);
  dy_ = intBox("gunDy", 0, 15, &ShootSettings::dy);
  gravity_ = flagBox(QStringLiteral("受重力"), "gunGravity", &ShootSettings::gravity);
  hurt_ = flagBox(QStringLiteral("命中扣心"), "gunHurt", &ShootSettings::hurt);
  sfx_ = new QComboBox(details_);
  sfx_->setObjectName(QStringLiteral("gunSfx"));
  auto* hint = hintLabel(details_);
  hint->setText(QStringLiteral("同屏最多 8 颗子弹；任意实体都能开火，和运动行为无关。ROM 里连发固定 1 发。"));
  form->addRow(QStringLiteral("子弹外观"), look_);
  form->addRow(QStringLiteral("发射方式"), mode_);
  form->addRow(QStringLiteral("间隔（帧）"), interval_);
  form->addRow(QStringLiteral("连发"), burst_);
  form->addRow(QStringLiteral("速度（像素/帧）"), speed_);
  form->addRow(QStringLiteral("寿命（帧）"), life_);
  form->addRow(QStringLiteral("枪口 列偏移"), dx_);
  form->addRow(QStringLiteral("枪口 行偏移"), dy_);
  form->addRow(gravity_);
  form->addRow(hurt_);
  form->addRow(QStringLiteral("发射音效"), sfx_);
  form->addRow(hint);
  v->addWidget(details_);

  connect(look_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    QString value = choiceValue(look_);
    int colon = value.indexOf(':');
    // The heading row has an empty value and so no colon. The split is at the first colon, so
    // "image:a:b" gives kind "image" and id "a:b".
    if (colon < 0) return;
    changeGun([&](ShootSettings& g) {
      g.artKind = ss(value.left(colon));
      g.artId = ss(value.mid(colon + 1));
    });
  });
  connect(mode_, qOverload<int>(&QComboBox::activated), this,
          [this](int) { changeGun([&](ShootSettings& g) { g.mode = ss(choiceValue(mode_)); }); });
  connect(speed_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double s) {
    // The single step governs the arrows alone, so a typed 1.3 arrives here as it is and is
    // brought to the step before it is stored.
    changeGun([&](ShootSettings& g) { g.speed = js::clamp(js::round_step(s, 0.5), 0.5, 4); });
  });
  connect(sfx_, qOverload<int>(&QComboBox::activated), this,
          [this](int) { changeGun([&](ShootSettings& g) { g.sfxId = ss(choiceValue(sfx_)); }); });
}

// Binds a spin box to one int member of ShootSettings. With keyboard tracking off, typing 120 as a
// lifetime does not store 12 on the way.
QSpinBox* GunSection::intBox(const char* name, int lo, int hi, int ShootSettings::*field) {
  auto* box = new QSpinBox(details_);
  box->setObjectName(QString::fromLatin1(name));
  // Set before connecting: a new box holds 0, and a lower bound such as 15 moves it and emits
  // valueChanged, which must not count as a user edit.
  box->setRange(lo, hi);
  box->setKeyboardTracking(false);
  connect(box, qOverload<int>(&QSpinBox::valueChanged), this,
          [this, field](int value) { changeGun([&](ShootSettings& g) { g.*field = value; }); });
  return box;
}

QCheckBox* GunSection::flagBox(const QString& label, const char* name, bool ShootSettings::*field) {
  auto* box = new QCheckBox(label, details_);
  box->setObjectName(QString::fromLatin1(name));
  connect(box, &QCheckBox::toggled, this,
          [this, field](bool on) { changeGun([&](ShootSettings& g) { g.*field = on; }); });
  return box;
}

void GunSection::changeGun(const std::function<void(ShootSettings&)>& edit) {
  if (updating_) return;
  ed_.change([&](EntityRecord& e) { edit(e.shoot); });
}

void GunSection::refresh() {
  const EntityRecord* e = ed_.entity();
  if (!e) return;
  // g refers into the document, so nothing may change the entity until the flag is cleared;
  // setValue and setChecked below emit the same signals as user input.
  updating_ = true;
  const ShootSettings& g = e->shoot;
  const ProjectDocument& doc = ed_.doc();
  setChecked(on_, g.on);
  details_->setVisible(g.on);

  // Look: sprites (not the blank one), the built-in bullet when no sprite is called "bullet", images.
  Choices looks;
  bool hasBullet = false;
  for (const auto& s : doc.assets.sprites) {
    if (s->id == "blank") continue;
    hasBullet = hasBullet || s->id == "bullet";
    looks.push_back({qs(s->name), lookValue("sprite", s->id)});
  }
  // A sprite with the id "bullet" takes over the value "sprite:bullet" from the built-in look.
  // Either way the first row is a real look, so the fallback of setChoices can't land on the
  // heading.
  if (!hasBullet) looks.insert(looks.begin(), {QStringLiteral("内置子弹"), lookValue("sprite", "bullet")});
  // Index of the heading, counted after the possible insert: with two listed sprites and the
  // built-in bullet it is 3. Without images it equals the item count, and the block below does
  // nothing.
  int imagesAt = int(looks.size());
  if (!doc.assets.images.empty()) looks.push_back({QStringLiteral("—— 图案 ——"), QString()});
  for (const auto& i : doc.assets.images) looks.push_back({qs(i->name), lookValue("image", i->id)});
  setChoices(look_, looks, lookValue(g.artKind, g.artId));
  // Done after setChoices, since a rebuild creates fresh, enabled items. Disabling the row keeps
  // it from being picked.
  if (auto* model = qobject_cast<QStandardItemModel*>(look_->model()); model && imagesAt < look_->count()) {
    if (look_->itemData(imagesAt).toString().isEmpty()) model->item(imagesAt)->setEnabled(false);
  }

  // findData gives -1 for an unknown mode; max turns that into the first row.
  mode_->setCurrentIndex(std::max(0, mode_->findData(qs(g.mode))));
  interval_->setValue(g.interval);
  burst_->setValue(g.burst);
  speed_->setValue(g.speed);
  life_->setValue(g.life);
  dx_->setValue(g.dx);
  dy_->setValue(g.dy);
  setChecked(gravity_, g.gravity);
  setChecked(hurt_, g.hurt);
  Choices sounds{{QStringLiteral("无"), QString()}};
  for (const auto& a : doc.assets.audio) sounds.push_back({qs(a->name), qs(a->id)});
  setChoices(sfx_, sounds, qs(g.sfxId));

  // Preview of the bullet's look.
  PixelGrid grid = builtinBullet();
  Colours colours = spr_colours(doc, 0);
  bool transparent = true;
  // An image whose id is not found keeps the built-in bullet, because the sprite lookup belongs to
  // the outer test. Other kinds are looked up as sprites, and "bullet" without such a sprite keeps
  // the built-in one too. Images use background colours and are drawn without transparency.
  if (g.artKind == "image") {
    if (const ImageRecord* i = find_image(doc, g.artId)) {
      grid = i->pixels;
      colours = bg_colours(doc, i->pal);
      transparent = false;
    }
  } else if (const SpriteRecord* s = ed_.findSprite(g.artId)) {
    grid = s->pixels;
    colours = spr_colours(doc, s->pal);
  }
  preview_->setPixmap(thumbnail(grid, colours, 28, transparent));
  preview_->setVisible(g.on);
  updating_ = false;
}

}  // namespace tw::editor
