/*
 * Edits the selected entity's script and shows how it parses. Typing, the example button and the
 * formatter write through ed_.change(), while the generator writes through the context's apply();
 * refresh() carries the record's text back into the field. updating_ keeps that write-back from
 * being taken for typing. A generation is tracked by running_, set in generate() and cleared in
 * generated(), and alive_ lets a late answer find out that the section is gone.
 */
#include "editor/entities/script_section.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/assistant/script_writer.h"
#include "core/game/script_parser.h"
#include "core/game/script_printer.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "editor/assistant/ai_services.h"
#include "editor/entities/entity_editing.h"
#include "editor/shell/edit_gesture.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
namespace {
// Real script text that insertExample() stores; kPlaceholder is only displayed while the field is
// empty and never reaches the record.
const char* kExample = "# 碰到时执行；$A 是工程变量\nadd $A 1\nif $A >= 3 {\n  toast \"集齐 3 个了\"\n}";
const char* kPlaceholder = "# 例：集齐 3 个就开门\nadd $A 1\nif $A >= 3 {\n  toast \"门开了\"\n}";
}  // namespace

std::string storedScript(const QString& text) {
  QString t = text;
  // CRLF has to go first: "a\r\nb" becomes "a\nb", whereas replacing the lone CR first would leave
  // two line breaks.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  // The cut follows the line-end change, so a former CRLF counts as one unit towards the limit.
  return js::utf16_cut(ss(t), 4000);
}

ScriptSection::ScriptSection(EntityEditing& editing, QWidget* parent) : InspectorSection(editing, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(titleLabel(QStringLiteral("碰到时脚本（高级）"), this));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 0, 0, 4);
  v->addLayout(body);

  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("scriptText"));
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setPlaceholderText(QString::fromUtf8(kPlaceholder));
  // Tab moves on to the next widget instead of typing a tab character, so the keyboard can leave
  // the field.
  text_->setTabChangesFocus(true);
  QFontMetrics fm(text_->font());
  text_->setFixedHeight(fm.lineSpacing() * 6 + 14);  // six rows
  groupFocusEdits(text_, ed_.context(), QStringLiteral("编辑脚本"));
  body->addWidget(text_);
  // textChanged also fires when refresh() sets the text from code, which is why typed() tests
  // updating_.
  connect(text_, &QPlainTextEdit::textChanged, this, [this] { typed(); });

  auto* buttons = new QHBoxLayout;
  example_ = new QPushButton(QStringLiteral("插入示例"), this);
  example_->setObjectName(QStringLiteral("scriptExample"));
  format_ = new QPushButton(QStringLiteral("格式化"), this);
  format_->setObjectName(QStringLiteral("scriptFormat"));
  format_->setToolTip(QStringLiteral("按统一缩进重新排版"));
  buttons->addWidget(example_);
  buttons->addWidget(format_);
  buttons->addStretch(1);
  body->addLayout(buttons);
  connect(example_, &QPushButton::clicked, this, [this] { insertExample(); });
  connect(format_, &QPushButton::clicked, this, [this] { format(); });

  status_ = hintLabel(this);
  status_->setObjectName(QStringLiteral("scriptStatus"));
  body->addWidget(status_);
  auto* help = hintLabel(this);
  help->setText(
      QStringLiteral("碰到时在旧效果之后执行。指令：set / add / if / else / repeat / sfx / popup / goto / "
                     "scene / toast / wait / "
                     "hide / stop / spawn；$A 是「变量」页里声明过的变量。hide 让实体消失，hide \"动作id\" "
                     "会先播一遍那个动作；"
                     "spawn \"怪物\" 3 0 会在自己右边 3 格刷一只怪物（dx/dy 单位格）。"));
  body->addWidget(help);

  // The script generator needs a configured language-model service; until then it stays off.
  auto* request = new QHBoxLayout;
  request_ = new QLineEdit(this);
  request_->setObjectName(QStringLiteral("scriptRequest"));
  request_->setPlaceholderText(QStringLiteral("用一句话说需求，例如：集齐 3 个金币后开门，并播放音效"));
  generate_ = new QPushButton(QStringLiteral("AI 生成脚本"), this);
  generate_->setObjectName(QStringLiteral("scriptGenerate"));
  cancel_ = new QPushButton(QStringLiteral("取消"), this);
  cancel_->setObjectName(QStringLiteral("scriptGenerateCancel"));
  cancel_->setVisible(false);
  request->addWidget(request_, 1);
  request->addWidget(generate_);
  request->addWidget(cancel_);
  body->addLayout(request);
  generatorHint_ = hintLabel(this);
  generatorHint_->setObjectName(QStringLiteral("scriptGeneratorHint"));
  // Error texts from the generator land in this label, so any markup in them must show literally.
  generatorHint_->setTextFormat(Qt::PlainText);
  body->addWidget(generatorHint_);
  connect(generate_, &QPushButton::clicked, this, [this] { generate(); });
  connect(request_, &QLineEdit::returnPressed, this, [this] { generate(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelGeneration(); });
  connect(&aiServices(), &AiServices::keysLoaded, this, [this] { updateGenerator(); });
  connect(&aiServices(), &AiServices::settingsSaved, this, [this] { updateGenerator(); });
  // Has to come last, because it touches the request line, both buttons and the hint, which must
  // all exist by then.
  updateGenerator();
}

ScriptSection::~ScriptSection() {
  // Reset before cancel(), so that even a callback run from inside cancel() stops at its expired()
  // test.
  alive_.reset();  // an answer arriving from here on finds nobody
  if (running_) running_->cancel();
}

// Derives the whole row from the configuration and running_, so it must run again after either
// changes.
void ScriptSection::updateGenerator() {
  const bool configured = ai_configured(aiServices().load());
  const bool busy = generating();
  request_->setEnabled(configured && !busy);
  generate_->setEnabled(configured && !busy);
  generate_->setText(busy ? QStringLiteral("生成中…") : QStringLiteral("AI 生成脚本"));
  generate_->setToolTip(configured ? QStringLiteral("把这句需求交给 AI 写成脚本，写好后可以撤销")
                                   : QStringLiteral("先在右侧 AI 面板配置模型与 API Key"));
  cancel_->setVisible(busy);
  if (!configured) {
    // The notConfigured property remembers that the hint holds this set-up message. Once a
    // configuration exists, only that message is cleared, and a result or error shown there stays.
    // On the first call the property is unset and reads as false.
    generatorMessage(QStringLiteral("AI 还没配置：在右侧 AI 面板选服务商并填 API Key 后才能生成。"), false);
  } else if (generatorHint_->property("notConfigured").toBool()) {
    generatorMessage(QString(), false);
  }
  generatorHint_->setProperty("notConfigured", !configured);
}

void ScriptSection::generatorMessage(const QString& text, bool error) {
  generatorHint_->setText(text);
  generatorHint_->setVisible(!text.isEmpty());
  generatorHint_->setStyleSheet(error ? QStringLiteral("color:#d9534f;") : QStringLiteral("color:#8a8fa3;"));
}

void ScriptSection::generate() {
  const EntityRecord* e = ed_.entity();
  if (!e || generating()) return;
  // Copied because the selection may have moved on, or the record gone, by the time the answer
  // arrives; the script still goes to the entity it was asked for.
  const std::string sceneId = ed_.sceneId(), entityId = e->id;
  AiServices& ai = aiServices();
  // The callback holds a bare this, so it tests this weak pointer before it touches a member.
  std::weak_ptr<int> alive = alive_;
  try {
    running_ = write_script(ai.http(), ai.load(), ed_.doc(), sceneId, entityId, ss(request_->text()),
                            [this, alive, sceneId, entityId](const ScriptResult& r) {
                              if (alive.expired()) return;
                              generated(sceneId, entityId, r.ok, r.cancelled, r.code, r.error);
                            });
  } catch (const UserError& err) {
    // When write_script throws, running_ is never assigned, so the row stays idle and the request
    // can be sent again.
    generatorMessage(qs(err.what()), true);
    return;
  }
  generatorMessage(QStringLiteral("正在让 AI 写脚本…"), false);
  // Called after running_ is set, so that generating() is already true and the cancel button
  // appears.
  updateGenerator();
}

void ScriptSection::cancelGeneration() {
  // running_ stays set here; only generated() clears it, so the row remains busy until the
  // callback comes in.
  if (running_) running_->cancel();
}

void ScriptSection::generated(const std::string& sceneId, const std::string& entityId, bool ok,
                              bool cancelled, const std::string& code, const std::string& error) {
  // Clearing running_ first makes the row idle again. updateGenerator() can write or clear the
  // hint itself, so it must run before the result messages below.
  running_.reset();
  updateGenerator();
  if (cancelled) {
    generatorMessage(QStringLiteral("已取消。"), false);
    return;
  }
  if (!ok) {
    generatorMessage(qs(error), true);
    return;
  }
  // A trial run on the current document, so that no edit is applied when the entity has
  // disappeared. Its result is dropped, and the lambda below builds it again from the document it
  // is handed.
  if (!with_entity_script(ed_.doc(), sceneId, entityId, code)) {
    generatorMessage(QStringLiteral("脚本写好时那个实体已经不在了，没有写入。"), true);
    return;
  }
  ed_.context().apply(QStringLiteral("AI 生成脚本"), [&](ProjectDocument& d) {
    if (auto next = with_entity_script(d, sceneId, entityId, code)) d = std::move(*next);
  });
  generatorMessage(QStringLiteral("脚本已写入，可以撤销（Ctrl+Z）。"), false);
}

void ScriptSection::typed() {
  // Without this test, text loaded by refresh() would be written back as a user edit.
  if (updating_) return;
  std::string script = storedScript(text_->toPlainText());
  ed_.change([&](EntityRecord& e) { e.script = script; }, QStringLiteral("编辑脚本"));
  // Parses the same cut string the record gets, so text past the limit does not count in the
  // status.
  showStatus(script);
}

void ScriptSection::insertExample() {
  const EntityRecord* e = ed_.entity();
  if (!e) return;
  // Only the record changes here; the field picks up the new text in refresh(), which sees that
  // the two differ.
  std::string next = e->script.empty() ? std::string(kExample) : e->script + "\n" + kExample;
  ed_.change([&](EntityRecord& r) { r.script = js::utf16_cut(next, 4000); }, QStringLiteral("插入示例脚本"));
}

void ScriptSection::format() {
  const EntityRecord* e = ed_.entity();
  if (!e || e->script.empty()) return;
  game::ScriptParse parsed = game::parse_script(e->script);
  // A script with errors stays exactly as typed, since there is no complete program to print.
  if (!parsed.ok) return;
  // Printing can lengthen the text, so the limit is applied again.
  std::string printed = js::utf16_cut(game::print_program(parsed.program), 4000);
  ed_.change([&](EntityRecord& r) { r.script = printed; }, QStringLiteral("整理脚本"));
}

void ScriptSection::showStatus(const std::string& script) {
  game::ScriptParse parsed = game::parse_script(script);
  bool bad = !parsed.ok;
  status_->setText(bad ? qs(game::script_error_text(parsed.line, parsed.message))
                       : qs(game::script_summary(script)));
  status_->setStyleSheet(bad ? QStringLiteral("color:#d9534f;") : QStringLiteral("color:#8a8fa3;"));
  text_->setProperty("bad", bad);
  // An empty style sheet takes the red border away and brings back the normal look.
  text_->setStyleSheet(bad ? QStringLiteral("QPlainTextEdit{border:1px solid #d9534f;}") : QString());
  // The same two conditions that format() tests, so the button is off whenever a click would do
  // nothing.
  format_->setEnabled(!script.empty() && !bad);
}

void ScriptSection::refresh() {
  const EntityRecord* e = ed_.entity();
  if (!e) return;
  updating_ = true;
  // setPlainText() resets the cursor and the field's undo history, so it runs only if the stored
  // form of the text differs. While the user types, the two normally match and the field is left
  // alone.
  if (storedScript(text_->toPlainText()) != e->script) {
    QTextCursor cursor = text_->textCursor();
    int position = cursor.position();
    text_->setPlainText(qs(e->script));
    cursor = text_->textCursor();
    // The new text may be shorter: a cursor at 50 in a text of 20 characters goes to 20.
    cursor.setPosition(std::min(position, int(text_->toPlainText().size())));
    text_->setTextCursor(cursor);
  }
  showStatus(e->script);
  updating_ = false;
}

void ScriptSection::entitySelected() {
  // The request described the previous entity, so it is not carried over.
  request_->clear();
  if (!generating()) updateGenerator();
  // Clears the last result, but leaves the progress message of a running generation and the set-up
  // message of an unconfigured service.
  if (!generating() && ai_configured(aiServices().load())) generatorMessage(QString(), false);
}

}  // namespace tw::editor
