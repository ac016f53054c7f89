/*
 * Builds the project settings page once and afterwards refills its widgets from the document; only
 * the scene table is thrown away and rebuilt, when the scene list has changed. Edits go through
 * apply() on the context, whose documentReplaced signal leads back to refresh(). A hidden page
 * only marks itself stale and catches up when it is shown. The panel functions store the widgets
 * that refresh() writes to, so they must run before the first refresh.
 */
#include "editor/settings/project_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/model/palette.h"
#include "core/model/project_settings.h"
#include "editor/audio/field_gesture.h"
#include "editor/resources/colour_picker.h"
#include "editor/resources/pane_parts.h"
#include "editor/settings/variables_panel.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
namespace {
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Shows the text unless the user is typing in the field.
void showText(QLineEdit* field, const QString& text) {
  if (field->hasFocus() || field->text() == text) return;
  // setText() does not emit textEdited, so filling a field from the document does not start
  // another edit.
  field->setText(text);
  // Puts the cursor at the start so that a long text shows its beginning rather than its end.
  field->setCursorPosition(0);
}

QFrame* panel(QWidget* parent, const QString& title, const QString& hint = {}) {
  auto* f = new QFrame(parent);
  f->setObjectName(QStringLiteral("twPanel"));
  f->setAttribute(Qt::WA_StyledBackground);
  // Callers cast the frame's layout back to QVBoxLayout to append their content, so its type must
  // not change.
  auto* v = new QVBoxLayout(f);
  v->addWidget(heading(title, f));
  if (!hint.isEmpty()) v->addWidget(hintLabel(hint, f));
  return f;
}
}  // namespace

ProjectPage::ProjectPage(EditorContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("twProjectPage"));
  QVBoxLayout* body = scrollingBody(this);
  body->setContentsMargins(18, 14, 18, 18);
  body->setSpacing(12);
  auto* title = new QLabel(QStringLiteral("工程设置"), this);
  title->setObjectName(QStringLiteral("twTitle"));
  body->addWidget(title);
  body->addWidget(hintLabel(
      QStringLiteral("平台固定为 NES：画面 256×240、8×8 图块、每图块 4 色。所有资源都受这一约束。"), this));
  body->addWidget(basicPanel());
  variables_ = new VariablesPanel(context_, this);
  body->addWidget(variables_);
  body->addWidget(palettesPanel());
  body->addWidget(scenesPanel());
  body->addStretch(1);
  connect(&context_, &EditorContext::documentReplaced, this, &ProjectPage::refresh);
  // The page is not visible during construction, so this call only sets stale_; the first real
  // fill comes from showEvent().
  refresh();
}

QWidget* ProjectPage::basicPanel() {
  QFrame* f = panel(this, QStringLiteral("基本信息"));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("工程名称"), f), 0, 0);
  name_ = new QLineEdit(f);
  FieldGesture::onFocus(name_, context_, QStringLiteral("修改工程名称"));
  name_->setObjectName(QStringLiteral("twProjectName"));
  name_->setAccessibleName(QStringLiteral("工程名称"));
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    context_.apply(QStringLiteral("修改工程名称"),
                   [&](ProjectDocument& doc) { set_project_name(doc, text.toStdString()); });
  });
  grid->addWidget(name_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("备注"), f), 1, 0);
  note_ = new QLineEdit(f);
  FieldGesture::onFocus(note_, context_, QStringLiteral("修改备注"));
  note_->setObjectName(QStringLiteral("twProjectNote"));
  note_->setAccessibleName(QStringLiteral("备注"));
  note_->setPlaceholderText(QStringLiteral("一句话说明这个游戏"));
  connect(note_, &QLineEdit::textEdited, this, [this](const QString& text) {
    context_.apply(QStringLiteral("修改备注"),
                   [&](ProjectDocument& doc) { set_project_note(doc, text.toStdString()); });
  });
  grid->addWidget(note_, 1, 1);
  static_cast<QVBoxLayout*>(f->layout())->addLayout(grid);
  auto* figures = new QHBoxLayout;
  // Each card adds its label and then its value to figures_, so card i owns entries 2i and 2i + 1;
  // card 3 has 6 and 7. refresh() relies on this order.
  for (int i = 0; i < 4; ++i) {
    auto* card = new QFrame(f);
    card->setObjectName(QStringLiteral("twCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* cv = new QVBoxLayout(card);
    auto* label = new QLabel(card);
    label->setObjectName(QStringLiteral("twMuted"));
    auto* value = new QLabel(card);
    value->setObjectName(QStringLiteral("twFigure%1").arg(i));
    QFont font = value->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    value->setFont(font);
    cv->addWidget(label);
    cv->addWidget(value);
    figures_.push_back(label);
    figures_.push_back(value);
    figures->addWidget(card, 1);
  }
  static_cast<QVBoxLayout*>(f->layout())->addLayout(figures);
  return f;
}

QWidget* ProjectPage::palettesPanel() {
  QFrame* f = panel(this, QStringLiteral("调色板"), QStringLiteral("颜色号直接写入 PPU $3F00 区域"));
  auto* v = static_cast<QVBoxLayout*>(f->layout());
  for (bool sprites : {false, true}) {
    auto* sub = new QLabel(
        sprites ? QStringLiteral("精灵调色板（第 0 色恒透明）") : QStringLiteral("背景调色板（4 条 × 4 色）"),
        f);
    QFont font = sub->font();
    font.setBold(true);
    sub->setFont(font);
    v->addWidget(sub);
    auto* grid = new QGridLayout;
    for (int p = 0; p < 4; ++p) {
      // The row remembers its kind and index, so refreshPalettes() can find the matching palette
      // without relying on the order of palettes_.
      PaletteRow row{sprites, p, nullptr, {}};
      grid->addWidget(new QLabel(QStringLiteral("调色板 %1").arg(p + 1), f), p, 0);
      row.name = new QLabel(f);
      row.name->setObjectName(QStringLiteral("twPaletteName"));
      row.name->setMinimumWidth(40);
      grid->addWidget(row.name, p, 1);
      for (int e = 0; e < 4; ++e) {
        // Entry 0 is the shared backdrop colour, transparent in sprites, and so has its own
        // wording. The others are counted from one: entry 1 is called number 2.
        const QString label =
            e == 0 ? (sprites ? QStringLiteral("透明（共用底色）") : QStringLiteral("共用底色"))
                   : QStringLiteral("第 %1 格").arg(e + 1);
        auto* picker = new ColourPicker(f, label);
        picker->setObjectName(QStringLiteral("twColour_%1_%2_%3").arg(sprites ? "spr" : "bg").arg(p).arg(e));
        // The indexes are captured by value and stay zero-based here, although the labels count
        // from one: the row labelled 1 passes p = 0.
        connect(picker, &ColourPicker::colourChosen, this, [this, sprites, p, e](int colour) {
          context_.apply(QStringLiteral("修改调色板"),
                         [&](ProjectDocument& doc) { set_palette_colour(doc, sprites, p, e, colour); });
        });
        grid->addWidget(picker, p, 2 + e);
        row.pickers.push_back(picker);
      }
      // Added only once the four pickers are in place, because the vector takes a copy and
      // refreshPalettes() indexes entries 0 to 3 without checking.
      palettes_.push_back(row);
    }
    // Columns 0 and 1 hold the labels and 2 to 5 the pickers; the empty column 6 takes the spare
    // width and keeps the pickers together.
    grid->setColumnStretch(6, 1);
    v->addLayout(grid);
  }
  return f;
}

QWidget* ProjectPage::scenesPanel() {
  QFrame* f = panel(this, QStringLiteral("场景"), QStringLiteral("第一个场景是启动场景"));
  // An empty holder for the table, so refreshScenes() can replace everything in it without
  // touching the panel's heading and hint.
  sceneBox_ = new QWidget(f);
  static_cast<QVBoxLayout*>(f->layout())->addWidget(sceneBox_);
  return f;
}

void ProjectPage::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The widget already counts as visible during its show event, so refresh() does the work here
  // instead of marking the page stale again. However many changes came while it was hidden, one
  // refresh covers them.
  if (stale_) refresh();
}

void ProjectPage::refresh() {
  // Hidden behind a scene tab the page waits: a brush stroke should not rebuild it.
  stale_ = !isVisible();
  if (stale_) return;
  const ProjectDocument& doc = context_.document();
  showText(name_, q(doc.meta->name));
  showText(note_, q(doc.meta->note));
  const auto figures = project_figures(doc);
  // Stops at whichever runs out first, figures or cards. With eight labels, i = 3 uses entries 6
  // and 7, and i = 4 would need entry 9 and ends the loop.
  for (std::size_t i = 0; i < figures.size() && 2 * i + 1 < figures_.size(); ++i) {
    figures_[2 * i]->setText(q(figures[i].label));
    figures_[2 * i + 1]->setText(q(figures[i].value));
  }
  variables_->refresh();
  refreshPalettes();
  refreshScenes();
}

void ProjectPage::refreshPalettes() {
  const Palettes& pals = *context_.document().palettes;
  for (auto& row : palettes_) {
    const auto& list = row.sprites ? pals.spr : pals.bg;
    // A row without a palette in the document keeps what it last showed.
    if (row.index >= int(list.size())) continue;
    const auto& p = list[std::size_t(row.index)];
    row.name->setText(q(palette_name(p)));
    for (int e = 0; e < 4; ++e) row.pickers[std::size_t(e)]->setColour(p[std::size_t(e)]);
  }
}

void ProjectPage::refreshScenes() {
  const auto& scenes = context_.document().scenes;
  // Records are compared position by position, so a scene added, removed or replaced leads to a
  // rebuild, while edits elsewhere in the document leave the table alone.
  bool same = scenes.size() == shownScenes_.size();
  for (std::size_t i = 0; same && i < scenes.size(); ++i) same = scenes[i].same(shownScenes_[i]);
  // sceneGrid_ is null until the first build, so the headings appear even when the scene list is
  // empty and equals the empty shownScenes_.
  if (same && sceneGrid_) return;
  shownScenes_ = scenes;
  // Rebuilt as a whole: a scene table is small and changes rarely.
  delete sceneBox_->layout();
  // Deleting a layout does not delete the widgets it arranged, so they are removed separately.
  // Direct children suffice, as nested ones go with their parent. Deletion is deferred because the
  // click of an open button may still be running.
  for (auto* w : sceneBox_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    w->hide();
    w->deleteLater();
  }
  sceneGrid_ = new QGridLayout(sceneBox_);
  sceneGrid_->setContentsMargins(0, 0, 0, 0);
  sceneGrid_->setHorizontalSpacing(16);
  const QStringList heads = {QStringLiteral("场景"), QStringLiteral("尺寸"),     QStringLiteral("格数"),
                             QStringLiteral("实体"), QStringLiteral("资源种类"), QString()};
  for (int c = 0; c < heads.size(); ++c) {
    auto* h = new QLabel(heads[c], sceneBox_);
    h->setObjectName(QStringLiteral("twMuted"));
    sceneGrid_->addWidget(h, 0, c);
  }
  // Row 0 holds the headings.
  int r = 1;
  for (const SceneRow& row : scene_rows(context_.document())) {
    auto* name = new QLabel(sceneBox_);
    name->setTextFormat(Qt::RichText);
    // The label takes rich text for the start badge, so the scene name is escaped: a name such as
    // <b> appears as typed instead of acting as markup.
    name->setText(
        (row.start
             ? QStringLiteral(
                   "<span style='background:#5b46c9;color:white;border-radius:4px'>&nbsp;启动&nbsp;</span> ")
             : QString()) +
        q(row.name).toHtmlEscaped());
    name->setObjectName(QStringLiteral("twSceneRowName"));
    sceneGrid_->addWidget(name, r, 0);
    sceneGrid_->addWidget(new QLabel(q(row.size), sceneBox_), r, 1);
    sceneGrid_->addWidget(new QLabel(q(row.cells), sceneBox_), r, 2);
    sceneGrid_->addWidget(new QLabel(QString::number(row.entities), sceneBox_), r, 3);
    sceneGrid_->addWidget(new QLabel(QString::number(row.tileKinds), sceneBox_), r, 4);
    auto* actions = new QWidget(sceneBox_);
    auto* ah = new QHBoxLayout(actions);
    ah->setContentsMargins(0, 0, 0, 0);
    auto* open = new QPushButton(QStringLiteral("打开"), actions);
    open->setObjectName(QStringLiteral("twOpenScene"));
    open->setAccessibleName(QStringLiteral("打开 ") + q(row.name));
    // A copy for the handler, since row ends with its pass through the loop. The context opens the
    // scene before the signal goes out.
    const QString id = q(row.id);
    connect(open, &QPushButton::clicked, this, [this, id] {
      context_.openScene(id.toStdString());
      emit openSceneRequested(id);
    });
    ah->addWidget(open);
    if (!row.presetLabel.empty()) ah->addWidget(hintLabel(q(row.presetLabel), actions));
    ah->addStretch(1);
    sceneGrid_->addWidget(actions, r, 5);
    ++r;
  }
  // The last column takes the spare width, so the text columns stay compact on the left.
  sceneGrid_->setColumnStretch(5, 1);
}
}  // namespace tw::editor
