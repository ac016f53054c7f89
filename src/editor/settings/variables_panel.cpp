/*
 * Shows the project's variables as editable rows and sends each edit back through the editor
 * context. The constructor builds the fixed parts and calls refresh(), which compares the
 * document's names with shown_ and has rebuild() replace the rows only when a name or the order
 * differs. Otherwise the existing widgets stay and just their numbers are updated, so editing a
 * value does not destroy the spin box in use. Rows are found again by object names ending in their
 * index, which must therefore be unique inside rowBox_. Handlers identify a variable by its name,
 * not by its index.
 */
#include "editor/settings/variables_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/model/variables.h"
#include "core/util/user_error.h"
#include "editor/audio/field_gesture.h"
#include "editor/resources/pane_parts.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
namespace {
QString q(const std::string& s) {
  return QString::fromStdString(s);
}
}  // namespace

VariablesPanel::VariablesPanel(EditorContext& context, QWidget* parent) : QFrame(parent), context_(context) {
  setObjectName(QStringLiteral("twPanel"));
  setAttribute(Qt::WA_StyledBackground);
  auto* v = new QVBoxLayout(this);
  v->addWidget(heading(QStringLiteral("变量"), this));
  v->addWidget(hintLabel(QStringLiteral("界面文字里写 $A 显示当前值，$A:3 补零成 000"), this));
  empty_ = new QLabel(
      QStringLiteral("还没有变量。建一个就能给界面做计分 / 金币 / 血量：文字里写 <code>COIN $A</code>， "
                     "再让实体「碰到时 → 改变量」。"),
      this);
  empty_->setObjectName(QStringLiteral("twVarsEmpty"));
  empty_->setWordWrap(true);
  v->addWidget(empty_);
  rowBox_ = new QWidget(this);
  rows_ = new QVBoxLayout(rowBox_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(4);
  v->addWidget(rowBox_);
  auto* foot = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("＋ 新建变量"), this);
  add_->setObjectName(QStringLiteral("twNewVariable"));
  connect(add_, &QPushButton::clicked, this, &VariablesPanel::addVariable);
  foot->addWidget(add_);
  foot->addWidget(
      hintLabel(
          QStringLiteral("最多 20 个 · 名字字母开头、最多 8 个字符 · 运行时被实体效果改，这里只是初始值"),
          this),
      1);
  v->addLayout(foot);
  refresh();
}

// A UserError thrown by the change leaves the document untouched and is shown as a toast instead
// of leaving the slot.
void VariablesPanel::addVariable() {
  try {
    context_.apply(QStringLiteral("新建变量"), [](ProjectDocument& doc) { add_next_variable(doc); });
  } catch (const UserError& e) {
    context_.toast(QString::fromUtf8(e.what()), ToastKind::Error);
  }
}

void VariablesPanel::refresh() {
  const auto& vars = context_.document().meta->vars;
  std::vector<std::string> names;
  for (const auto& [name, value] : vars) names.push_back(name);
  // The comparison covers order as well as spelling: A, B becoming B, A rebuilds, while A going
  // from 3 to 5 does not.
  if (names != shown_) rebuild();
  for (int i = 0; i < int(vars.size()); ++i) {
    auto* spin = rowBox_->findChild<QSpinBox*>(QStringLiteral("twVarValue%1").arg(i));
    const int v = vars[std::size_t(i)].second;
    // A focused spin box is skipped so that a refresh caused by its own typing does not rewrite
    // the text under the cursor.
    if (spin && !spin->hasFocus() && spin->value() != v) {
      // Without the blocker, setValue would emit valueChanged and turn this display update into
      // another edit of the document.
      QSignalBlocker block(spin);
      spin->setValue(v);
    }
  }
  empty_->setVisible(vars.empty());
  add_->setEnabled(int(vars.size()) < kMaxVariables);
}

void VariablesPanel::rebuild() {
  // Rows go later: the field whose editing caused this may still be inside its own signal.
  for (auto* row : rowBox_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    row->hide();
    // deleteLater() leaves the old rows as children of rowBox_ until the event loop runs. Their
    // names are cleared now, or findChild in refresh() could return a dying twVarValue0 instead of
    // the new one.
    row->setObjectName(QString());
    for (auto* child : row->findChildren<QWidget*>()) child->setObjectName(QString());
    row->deleteLater();
  }
  shown_.clear();
  const auto vars = context_.document().meta->vars;
  for (int i = 0; i < int(vars.size()); ++i) {
    // The handlers below capture this copy by value, since they outlive the loop. It stays correct
    // because a changed name makes refresh() rebuild the row with new handlers.
    const std::string name = vars[std::size_t(i)].first;
    shown_.push_back(name);
    auto* row = new QWidget(rowBox_);
    row->setObjectName(QStringLiteral("twVarRow%1").arg(i));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("$"), row));
    auto* field = new QLineEdit(q(name), row);
    field->setObjectName(QStringLiteral("twVarName%1").arg(i));
    field->setMaxLength(9);  // room for a typed leading "$"
    field->setFixedWidth(90);
    connect(field, &QLineEdit::editingFinished, this, [this, field, name] {
      const std::string typed = field->text().toStdString();
      const bool renamed = context_.apply(QStringLiteral("变量改名"),
                                          [&](ProjectDocument& doc) { rename_variable(doc, name, typed); });
      // Nothing changed in the document, so the field goes back to the stored name instead of
      // keeping the typed text.
      if (!renamed) field->setText(q(name));
    });
    h->addWidget(field);
    h->addWidget(new QLabel(QStringLiteral("="), row));
    auto* value = new QSpinBox(row);
    value->setFocusPolicy(Qt::StrongFocus);
    FieldGesture::onFocus(value, context_, QStringLiteral("修改变量初始值"));
    value->setObjectName(QStringLiteral("twVarValue%1").arg(i));
    // The range has to precede setValue: under Qt's default range of 0 to 99, a stored 150 would
    // be cut to 99. Both come before the connect, so filling the row makes no edit.
    value->setRange(kVariableMin, kVariableMax);
    value->setMinimumWidth(110);
    value->setValue(vars[std::size_t(i)].second);
    // valueChanged can fire for each keystroke: typing 120 may apply 1, 12 and 120. Applies made
    // inside one open gesture still form a single undo step.
    connect(value, &QSpinBox::valueChanged, this, [this, name](int v) {
      context_.apply(QStringLiteral("修改变量初始值"),
                     [&](ProjectDocument& doc) { set_variable(doc, name, v); });
    });
    h->addWidget(value);
    h->addWidget(hintLabel(QStringLiteral("初始值"), row));
    h->addStretch(1);
    auto* remove = new QPushButton(QStringLiteral("✕"), row);
    remove->setObjectName(QStringLiteral("twVarDelete%1").arg(i));
    remove->setToolTip(q("删除 $" + name + "（界面文字里的 $" + name + " 会原样留着）"));
    remove->setAccessibleName(q("删除 $" + name));
    remove->setMinimumWidth(34);
    connect(remove, &QPushButton::clicked, this, [this, name] {
      context_.apply(QStringLiteral("删除变量"), [&](ProjectDocument& doc) { delete_variable(doc, name); });
    });
    h->addWidget(remove);
    rows_->addWidget(row);
  }
}
}  // namespace tw::editor
