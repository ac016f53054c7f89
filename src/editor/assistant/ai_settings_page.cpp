/*
 * Edits a draft copy of the assistant's settings and can try it against the model before it is
 * stored. The handlers of the input fields write each edit into draft_, fill() copies the draft
 * into the widgets, and refresh() derives the rest from it: vision box, test buttons, notes and
 * idle status. At most one test runs at a time, held in running_; its callback checks alive_
 * before it touches the page. Keys that arrive late from the services are merged into the draft
 * without replacing a typed one.
 */
#include "editor/assistant/ai_settings_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/assistant/chat_client.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"
#include "editor/assistant/ai_services.h"
#include "editor/start/choice_card.h"
#include "platform/vision_probe.h"

namespace tw::editor {
namespace {
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

QLabel* hint(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QStringLiteral("twHint"));
  l->setWordWrap(true);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("font-weight: 600;"));
  return l;
}
}  // namespace

// services_ is declared before draft_ in the class, and must stay so, because draft_ is
// initialised through it. The page keeps this services object for its whole life.
AiSettingsPage::AiSettingsPage(QWidget* parent)
    : QWidget(parent), services_(aiServices()), draft_(services_.load()) {
  setObjectName(QStringLiteral("twAiSettings"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(6);

  v->addWidget(caption(QStringLiteral("服务商"), this));
  auto* grid = new QGridLayout;
  grid->setSpacing(8);
  chips_ = new QButtonGroup(this);
  chips_->setExclusive(true);
  int i = 0;
  // The button id is the preset's index, which both idClicked and fill() use to get back to the
  // preset. Index 3 lands in row 1, column 1.
  for (const ProviderPreset& p : provider_presets()) {
    QString title = QString::fromUtf8(p.label);
    if (p.vision) title += QStringLiteral("  · 看图");
    QPushButton* chip = choiceCard(title, QString::fromUtf8(p.hint), this);
    chip->setProperty("provider", QString::fromUtf8(p.id));
    chip->setFixedHeight(70);
    chips_->addButton(chip, i);
    grid->addWidget(chip, i / 2, i % 2);
    ++i;
  }
  // idClicked follows user clicks only, so the setChecked() in fill() does not lead back into
  // chooseProvider().
  connect(chips_, &QButtonGroup::idClicked, this,
          [this](int id) { chooseProvider(provider_presets()[std::size_t(id)].id); });
  v->addLayout(grid);
  v->addWidget(
      hint(QStringLiteral("带「看图」的能直接读你粘进来的截图 / 立绘；其余只能读 TXT、CSV、Excel、PDF "
                          "抽出来的文字。"),
           this));

  const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* form = new QGridLayout;
  form->setHorizontalSpacing(10);
  form->setVerticalSpacing(4);
  form->addWidget(caption(QStringLiteral("API 地址（Base URL）"), this), 0, 0);
  baseUrl_ = new QLineEdit(this);
  baseUrl_->setObjectName(QStringLiteral("twAiBaseUrl"));
  baseUrl_->setFont(mono);
  baseUrl_->setPlaceholderText(QStringLiteral("https://api.deepseek.com"));
  form->addWidget(baseUrl_, 1, 0);
  form->addWidget(caption(QStringLiteral("模型"), this), 0, 1);
  model_ = new QLineEdit(this);
  model_->setObjectName(QStringLiteral("twAiModel"));
  model_->setPlaceholderText(QStringLiteral("deepseek-chat"));
  form->addWidget(model_, 1, 1);
  form->setColumnStretch(0, 3);
  form->setColumnStretch(1, 2);
  v->addLayout(form);
  v->addWidget(hint(QStringLiteral("换成带思考能力的模型（deepseek-reasoner、doubao-seed-1.6-thinking "
                                   "等）后，推理过程会实时展开在对话框的「思考过程」里。"),
                    this));

  auto* cover = new QGridLayout;
  cover->setHorizontalSpacing(10);
  cover->setVerticalSpacing(4);
  cover->addWidget(caption(QStringLiteral("封面 API 地址（可选）"), this), 0, 0);
  imageBaseUrl_ = new QLineEdit(this);
  imageBaseUrl_->setObjectName(QStringLiteral("twAiImageBaseUrl"));
  imageBaseUrl_->setFont(mono);
  cover->addWidget(imageBaseUrl_, 1, 0);
  cover->addWidget(hint(QStringLiteral("发布页生成封面单独用的接口地址；留空就跟对话用同一个地址。API Key "
                                       "仍然共用上面这把。"),
                        this),
                   2, 0, Qt::AlignTop);
  cover->addWidget(caption(QStringLiteral("封面模型（可选）"), this), 0, 1);
  imageModel_ = new QLineEdit(this);
  imageModel_->setObjectName(QStringLiteral("twAiImageModel"));
  cover->addWidget(imageModel_, 1, 1);
  cover->addWidget(
      hint(QStringLiteral("发布页「AI 生成复古封面」用的图片模型；留空使用服务商默认值。"), this), 2, 1,
      Qt::AlignTop);
  cover->setColumnStretch(0, 3);
  cover->setColumnStretch(1, 2);
  v->addLayout(cover);

  v->addWidget(caption(QStringLiteral("API Key"), this));
  auto* keyRow = new QHBoxLayout;
  key_ = new QLineEdit(this);
  key_->setObjectName(QStringLiteral("twAiKey"));
  key_->setEchoMode(QLineEdit::Password);
  key_->setFont(mono);
  key_->setPlaceholderText(QStringLiteral("sk-…"));
  reveal_ = new QPushButton(QStringLiteral("显示"), this);
  reveal_->setObjectName(QStringLiteral("twAiReveal"));
  connect(reveal_, &QPushButton::clicked, this, [this] {
    const bool shown = key_->echoMode() == QLineEdit::Normal;
    key_->setEchoMode(shown ? QLineEdit::Password : QLineEdit::Normal);
    reveal_->setText(shown ? QStringLiteral("显示") : QStringLiteral("隐藏"));
  });
  keyRow->addWidget(key_, 1);
  keyRow->addWidget(reveal_);
  v->addLayout(keyRow);
  keyringNote_ = hint(QString::fromUtf8(kSessionOnlyKeyNote), this);
  keyringNote_->setObjectName(QStringLiteral("twAiKeyringNote"));
  v->addWidget(keyringNote_);

  auto* visionRow = new QHBoxLayout;
  vision_ = new QCheckBox(QStringLiteral("这个模型能读图片"), this);
  vision_->setObjectName(QStringLiteral("twAiVision"));
  visionText_ = new QLabel(this);
  visionText_->setObjectName(QStringLiteral("twHint"));
  visionAuto_ = new QPushButton(QStringLiteral("恢复自动"), this);
  visionAuto_->setObjectName(QStringLiteral("twAiVisionAuto"));
  visionRow->addWidget(vision_);
  visionRow->addWidget(visionText_);
  visionRow->addWidget(visionAuto_);
  visionRow->addStretch();
  v->addLayout(visionRow);

  auto* buttons = new QHBoxLayout;
  testConnection_ = new QPushButton(QStringLiteral("测试连接"), this);
  testConnection_->setObjectName(QStringLiteral("twAiTestConnection"));
  testVision_ = new QPushButton(QStringLiteral("测试读图"), this);
  testVision_->setObjectName(QStringLiteral("twAiTestVision"));
  testVision_->setToolTip(QStringLiteral("发一张 16×16 的纯红小图，看模型能不能说出颜色"));
  save_ = new QPushButton(QStringLiteral("保存配置"), this);
  save_->setObjectName(QStringLiteral("twAiSave"));
  save_->setProperty("primary", true);
  buttons->addWidget(testConnection_);
  buttons->addWidget(testVision_);
  buttons->addStretch();
  buttons->addWidget(save_);
  v->addLayout(buttons);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("twAiStatus"));
  status_->setWordWrap(true);
  status_->setTextFormat(Qt::PlainText);
  v->addWidget(status_);

  // textEdited reports typing but not setText(), so fill() can load the fields without writing
  // back into the draft or setting keyTyped_.
  connect(baseUrl_, &QLineEdit::textEdited, this, [this](const QString& t) {
    draft_.baseUrl = t.toStdString();
    refresh();
  });
  connect(model_, &QLineEdit::textEdited, this, [this](const QString& t) {
    draft_.model = t.toStdString();
    refresh();
  });
  connect(imageBaseUrl_, &QLineEdit::textEdited, this,
          [this](const QString& t) { draft_.imageBaseUrl = t.toStdString(); });
  connect(imageModel_, &QLineEdit::textEdited, this,
          [this](const QString& t) { draft_.imageModel = t.toStdString(); });
  // Keeps apiKey and the map entry of the current provider in step: " sk-1 " is stored as "sk-1"
  // in both, and blank input removes the entry. The field itself keeps the text as typed.
  connect(key_, &QLineEdit::textEdited, this, [this](const QString& t) {
    keyTyped_ = true;
    draft_.apiKey = js::trim(t.toStdString());
    if (draft_.apiKey.empty())
      draft_.keys.erase(draft_.provider);
    else
      draft_.keys[draft_.provider] = draft_.apiKey;
    refresh();
  });
  // clicked is not emitted by setChecked(), so refresh() can show the derived state without
  // turning it into the user's own choice.
  connect(vision_, &QCheckBox::clicked, this, [this](bool on) {
    draft_.vision = on;
    refresh();
  });
  connect(visionAuto_, &QPushButton::clicked, this, [this] {
    // An unset value leaves the decision to supports_vision() and hides this button at the next
    // refresh().
    draft_.vision.reset();
    refresh();
  });
  connect(testConnection_, &QPushButton::clicked, this, &AiSettingsPage::testConnection);
  connect(testVision_, &QPushButton::clicked, this, &AiSettingsPage::testVision);
  connect(save_, &QPushButton::clicked, this, &AiSettingsPage::save);
  connect(&services_, &AiServices::keysLoaded, this, &AiSettingsPage::keysArrived);
  fill();
}

AiSettingsPage::~AiSettingsPage() {
  // Expires the weak pointers first: if cancel() calls back at once, the callback returns before
  // touching widgets of a half-destroyed page.
  alive_.reset();
  if (running_) running_->cancel();
}

void AiSettingsPage::keysArrived() {
  // The keyring answered after the page was built: take its keys, but never over one typed here.
  const AiSettings loaded = services_.load();
  // emplace() leaves entries the draft already has. The extra test is for a key the user has just
  // cleared: its entry is gone from the map, and emplace() alone would bring the stored one back.
  for (const auto& [id, key] : loaded.keys)
    if (!(keyTyped_ && id == draft_.provider)) draft_.keys.emplace(id, key);
  if (!keyTyped_) {
    auto it = draft_.keys.find(draft_.provider);
    draft_.apiKey = it == draft_.keys.end() ? std::string() : it->second;
  }
  fill();
}

// Typing must not come through here, since setText() moves the cursor to the end; the edit
// handlers call refresh() instead. Needed when the draft changes from elsewhere, as after a new
// provider or late keys.
void AiSettingsPage::fill() {
  const auto& presets = provider_presets();
  for (std::size_t i = 0; i < presets.size(); ++i)
    if (draft_.provider == presets[i].id) chips_->button(int(i))->setChecked(true);
  baseUrl_->setText(q(draft_.baseUrl));
  model_->setText(q(draft_.model));
  imageBaseUrl_->setText(q(draft_.imageBaseUrl));
  imageModel_->setText(q(draft_.imageModel));
  key_->setText(q(draft_.apiKey));
  const ProviderPreset* p = find_preset(draft_.provider);
  // p is null for a provider without a preset, and the dereferenced text tests for an empty
  // string; both cases show the fallback hint.
  imageBaseUrl_->setPlaceholderText(p && *p->baseUrl ? QString::fromUtf8(p->baseUrl)
                                                     : QStringLiteral("留空跟随上面的 Base URL"));
  imageModel_->setPlaceholderText(p && *p->coverModel
                                      ? QString::fromUtf8(p->coverModel)
                                      : QStringLiteral("该服务商没有文生图接口，需换豆包 / OpenAI / 智谱"));
  refresh();
}

void AiSettingsPage::refresh() {
  vision_->setChecked(supports_vision(draft_));
  visionText_->setText(q(vision_text(draft_)));
  visionAuto_->setVisible(draft_.vision.has_value());
  keyringNote_->setVisible(services_.keyPlace() == CredentialPlace::SessionOnly);
  const bool enabled = !running_ && ai_configured(draft_);
  testConnection_->setEnabled(enabled);
  testVision_->setEnabled(enabled);
  // Once a test or save has been tried, its result stays on show; the idle text would otherwise
  // replace it at the next edit.
  if (!acted_)
    setStatus(ai_configured(draft_) ? QStringLiteral("已配置，可测试连通性") : QStringLiteral("尚未填写密钥"),
              false);
}

void AiSettingsPage::setStatus(const QString& text, bool error) {
  status_->setText(text);
  status_->setProperty("error", error);
  // A style sheet rule on the property is not re-evaluated when the property changes, so the style
  // is applied anew.
  status_->style()->unpolish(status_);
  status_->style()->polish(status_);
}

void AiSettingsPage::chooseProvider(const std::string& id) {
  // Keeps a typed key under the old provider before choose_provider() changes the draft. keyTyped_
  // then starts afresh, as it speaks of the current provider's key only.
  if (keyTyped_ && !draft_.apiKey.empty()) draft_.keys[draft_.provider] = draft_.apiKey;
  choose_provider(draft_, id);
  keyTyped_ = false;
  fill();
}

void AiSettingsPage::testConnection() {
  if (running_ || !ai_configured(draft_)) return;
  acted_ = true;
  std::weak_ptr<bool> alive = alive_;
  // A UserError can come straight out of the call, before there is anything to hold in running_;
  // the catch puts the label back and shows the message.
  try {
    setStatus(QStringLiteral("正在连接模型…"), false);
    testConnection_->setText(QStringLiteral("连接中…"));
    running_ = test_connection(services_.http(), draft_, [this, alive](const AiTestResult& r) {
      if (alive.expired()) return;
      // Released before refresh(), which enables the test buttons only while running_ is empty.
      running_.reset();
      testConnection_->setText(QStringLiteral("测试连接"));
      // A cancelled test leaves the status to whoever cancelled it: cancelTest() sets it back to
      // the idle text.
      if (!r.cancelled) setStatus(q(r.text), !r.ok);
      refresh();
    });
  } catch (const UserError& e) {
    running_.reset();
    testConnection_->setText(QStringLiteral("测试连接"));
    setStatus(QString::fromUtf8(e.what()), true);
  }
  refresh();
}

void AiSettingsPage::testVision() {
  if (running_ || !ai_configured(draft_)) return;
  acted_ = true;
  std::weak_ptr<bool> alive = alive_;
  try {
    setStatus(QStringLiteral("正在发一张红色小图过去…"), false);
    testVision_->setText(QStringLiteral("测试中…"));
    // Shares running_ with testConnection(), so neither test starts while the other is under way.
    running_ = test_vision(services_.http(), draft_, platform::red_probe_data_url(),
                           [this, alive](const AiTestResult& r) {
                             if (alive.expired()) return;
                             running_.reset();
                             testVision_->setText(QStringLiteral("测试读图"));
                             if (!r.cancelled) setStatus(q(r.text), !r.ok);
                             refresh();
                           });
  } catch (const UserError& e) {
    running_.reset();
    testVision_->setText(QStringLiteral("测试读图"));
    setStatus(QString::fromUtf8(e.what()), true);
  }
  refresh();
}

void AiSettingsPage::cancelTest() {
  if (!running_) return;
  // Moved out first: testing() is already false if cancel() calls back, and the local pointer
  // keeps the call alive until cancel() returns.
  std::shared_ptr<HttpCall> call = std::move(running_);
  running_.reset();
  call->cancel();
  testConnection_->setText(QStringLiteral("测试连接"));
  testVision_->setText(QStringLiteral("测试读图"));
  // Lets refresh() put the idle line where the text of the running test stood.
  acted_ = false;
  refresh();
}

void AiSettingsPage::save() {
  // Set before the attempt so that the closing refresh() keeps the outcome, good or bad, in the
  // status line.
  acted_ = true;
  try {
    const std::string text = services_.save(draft_);
    keyTyped_ = false;
    setStatus(q(text), false);
    emit saved(q(js::trim(draft_.model)));
  } catch (const UserError& e) {
    setStatus(QString::fromUtf8(e.what()), true);
  }
  refresh();
}

// Runs also when an enclosing widget hides the page; without a running test cancelTest() returns
// at once.
void AiSettingsPage::hideEvent(QHideEvent* event) {
  cancelTest();
  QWidget::hideEvent(event);
}
}  // namespace tw::editor
