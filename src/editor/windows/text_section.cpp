/*
 * Edits a window's text and shows what the document holds. Typing runs writeText(), which applies
 * the text to the window that refresh() showed last; refresh() goes the other way, with updating_
 * set so that its own widget changes are not written back. It also rebuilds the variable chips
 * when the project's variables change, and offers to declare the first name that the text uses
 * without a variable. Chips insert through the text cursor, so their text takes the same path as
 * typing.
 */
#include "editor/windows/text_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/window_edits.h"
#include "core/model/window_text.h"
#include "editor/resources/pane_parts.h"
#include "editor/scene/flow_layout.h"
#include "editor/shell/editor_context.h"
#include "editor/windows/focus_gesture.h"

namespace tw::editor {
TextSection::TextSection(EditorContext& ctx, QWidget* parent) : WindowSection(ctx, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(heading(QStringLiteral("文字"), this));
  text_ = new QPlainTextEdit(this);
  text_->setPlaceholderText(QStringLiteral("回车可以换行；句子长了会自动折行。写 $A 显示变量当前值"));
  text_->setFixedHeight(72);
  text_->setTabChangesFocus(true);
  new FocusGesture(text_, ctx_, QStringLiteral("修改界面文字"));
  v->addWidget(text_);
  connect(text_, &QPlainTextEdit::textChanged, this, [this] { writeText(); });

  v->addWidget(new QLabel(QStringLiteral("变量"), this));
  chipBox_ = new QWidget(this);
  chipFlow_ = new FlowLayout(chipBox_, 4);
  chipFlow_->setContentsMargins(0, 0, 0, 0);
  v->addWidget(chipBox_);
  noVars_ = hintLabel(QStringLiteral("还没有变量，去「工程设置」里加，或让 AI 建：var set A 0"), this);
  v->addWidget(noVars_);
  missing_ = hintLabel(QString(), this);
  v->addWidget(missing_);
  auto* row = new QHBoxLayout;
  declare_ = new QPushButton(this);
  declareWhy_ = hintLabel(QString(), this);
  row->addWidget(declare_);
  row->addWidget(declareWhy_, 1);
  v->addLayout(row);
  connect(declare_, &QPushButton::clicked, this, [this] {
    // Copied because refresh() assigns first_, and the name must stay the same from the check to
    // the edit.
    const std::string name = first_;
    if (!declare_problem(ctx_.document(), name).empty()) return;
    change(QStringLiteral("新建变量"),
           [&](const ProjectDocument& d) { return declare_variable(d, name, 0); });
  });
  v->addWidget(hintLabel(QStringLiteral("$A 显示变量值 · $A:3 补零成 000 · $$ 是美元符号"), this));
}

void TextSection::writeText() {
  if (updating_) return;
  const std::string id = window_, text = ss(text_->toPlainText());
  change(QStringLiteral("修改界面文字"),
         [&](const ProjectDocument& d) { return set_window_text(d, id, text); });
}

void TextSection::insertField(const QString& field) {
  QTextCursor cursor = text_->textCursor();
  cursor.insertText(field);  // replaces a selection; the caret stays after the field
  text_->setTextCursor(cursor);
}

void TextSection::refresh(const UiWindowRecord& window, const SceneRecord* scene) {
  // Set before the first widget write: setPlainText() emits textChanged, which would otherwise
  // send the text back as a new edit.
  updating_ = true;
  window_ = window.id;
  scene_ = scene ? scene->id : std::string();
  const QString text = qs(window.text);
  // After typing, the widget already holds the document's text. Skipping setPlainText() then keeps
  // the selection and the widget's own undo history, which that call would reset.
  if (text_->toPlainText() != text) {
    // Keep the caret where it was when the text changed under it (undo, the assistant).
    const int at = text_->textCursor().position();
    text_->setPlainText(text);
    QTextCursor c = text_->textCursor();
    // A caret at 12 lands on 5, the end, when the new text has 5 characters.
    c.setPosition(std::min<int>(at, int(text.size())));
    text_->setTextCursor(c);
  }

  const auto& vars = ctx_.document().meta->vars;
  // Names and values are both compared, since each chip's tooltip shows the value; a changed value
  // alone rebuilds the chips.
  if (vars != shownVars_) {
    // deleteLater() keeps a chip alive until control returns to the event loop, so one whose
    // clicked signal is still running is not destroyed under it.
    for (auto* chip : chips_) chip->deleteLater();
    chips_.clear();
    for (const auto& [name, value] : vars) {
      auto* chip = new QToolButton(chipBox_);
      const QString field = QStringLiteral("$") + qs(name);
      chip->setText(field);
      chip->setToolTip(QStringLiteral("插入 %1（当前初始值 %2）").arg(field).arg(value));
      chip->setFocusPolicy(Qt::NoFocus);  // the text keeps its caret and selection
      connect(chip, &QToolButton::clicked, this, [this, field] { insertField(field); });
      chipFlow_->addWidget(chip);
      chips_.push_back(chip);
    }
    shownVars_ = vars;
  }
  chipBox_->setVisible(!vars.empty());
  noVars_->setVisible(vars.empty());

  // Keeps the order of list_fields(). If it lists A, B and C and only A is declared, the label
  // names $B and $C and the button offers $B; once B exists, the next refresh offers $C.
  std::vector<std::string> undeclared;
  for (const auto& name : list_fields(window.text))
    if (std::none_of(vars.begin(), vars.end(), [&](const auto& v) { return v.first == name; }))
      undeclared.push_back(name);
  missing_->setVisible(!undeclared.empty());
  declare_->setVisible(!undeclared.empty());
  declareWhy_->setVisible(false);
  if (!undeclared.empty()) {
    QStringList names;
    for (const auto& n : undeclared) names << QStringLiteral("$") + qs(n);
    missing_->setText(
        QStringLiteral("文字里的 %1 还没建，运行时会原样显示").arg(names.join(QStringLiteral(" / "))));
    first_ = undeclared.front();
    declare_->setText(QStringLiteral("＋ 建 $%1 = 0").arg(qs(first_)));
    // A non-empty reason both disables the button and appears beside it; the click handler runs
    // the same check again.
    const std::string why = declare_problem(ctx_.document(), first_);
    declare_->setEnabled(why.empty());
    declareWhy_->setText(qs(why));
    declareWhy_->setVisible(!why.empty());
  }
  updating_ = false;
}
}  // namespace tw::editor
