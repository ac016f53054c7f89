/*
 * Builds a column of cards with the players' keys and the shared settings, and fills it from a
 * project document. The widgets are made once in the constructor; show only changes texts and
 * swaps the second player's card with the one offering two players. The button there only emits a
 * signal, so the cards swap when show is next called with a player count of 2.
 */
#include "editor/play/run_side_panel.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/key_codes.h"
#include "core/model/player_tables.h"
#include "core/util/jsnum.h"

namespace tw::editor {
namespace {
// Hands the card's layout back through body, so the caller can add rows below the heading. The
// heading is rich text: title and hint are read as markup.
QFrame* card(QWidget* parent, const QString& title, const QString& hint, QVBoxLayout** body) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  auto* v = new QVBoxLayout(f);
  auto* head =
      new QLabel(QStringLiteral("<b>%1</b>  <span style='color:gray'>%2</span>").arg(title, hint), f);
  v->addWidget(head);
  *body = v;
  return f;
}

QString keys_text(const PlayerRecord& p) {
  return QString::fromStdString(p.name + "：" + key_summary(p.keys));
}
}  // namespace

RunSidePanel::RunSidePanel(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* body = nullptr;
  v->addWidget(card(this, QStringLiteral("玩家 1"), QStringLiteral("左半屏"), &body));
  p1Keys_ = new QLabel(this);
  p1Keys_->setObjectName(QStringLiteral("twRunP1Keys"));
  p1Keys_->setWordWrap(true);
  // Adding the label to the card's layout also moves it from the panel to the card as its parent.
  body->addWidget(p1Keys_);

  p2Card_ = card(this, QStringLiteral("玩家 2"), QStringLiteral("右半屏"), &body);
  p2Keys_ = new QLabel(p2Card_);
  p2Keys_->setWordWrap(true);
  body->addWidget(p2Keys_);
  v->addWidget(p2Card_);

  p2Off_ = card(this, QStringLiteral("2P 没开"), QString(), &body);
  auto* off = new QLabel(QStringLiteral("点下面按钮开双人，这里就会出现 2P 的键位与精灵"), p2Off_);
  off->setWordWrap(true);
  body->addWidget(off);
  auto* two = new QPushButton(QStringLiteral("开启双人"), p2Off_);
  two->setObjectName(QStringLiteral("twRunTwoPlayers"));
  two->setFocusPolicy(Qt::NoFocus);
  connect(two, &QPushButton::clicked, this, &RunSidePanel::twoPlayersRequested);
  body->addWidget(two);
  v->addWidget(p2Off_);

  v->addWidget(card(this, QStringLiteral("共用设置"), QStringLiteral("人数 · 红心 · 手感"), &body));
  shared_ = new QLabel(this);
  shared_->setWordWrap(true);
  body->addWidget(shared_);
  v->addStretch();
}

void RunSidePanel::show(const ProjectDocument& doc) {
  const ProjectMeta& m = *doc.meta;
  const auto& list = m.playerSetup.list;
  // A list without an entry for a player leaves that label's earlier text in place.
  if (!list.empty()) p1Keys_->setText(keys_text(list[0]));
  if (list.size() > 1) p2Keys_->setText(keys_text(list[1]));
  // The player count alone picks the card; a second entry in the list fills its label even while
  // that card is hidden.
  const bool two = m.players == 2;
  p2Card_->setVisible(two);
  p2Off_->setVisible(!two);
  const PhysicsSettings& ph = m.playerSetup.physics;
  // Each arg() fills the lowest marker left, so the calls must keep the order of the text.
  shared_->setText(QStringLiteral("%1 · 红心 %2 · 重力 %3 · 跳跃力 %4 · 跑速 %5")
                       .arg(two ? QStringLiteral("双人") : QStringLiteral("单人"))
                       .arg(m.lives)
                       .arg(QString::fromStdString(js::format_number(ph.gravity)))
                       .arg(QString::fromStdString(js::format_number(ph.jumpPower)))
                       .arg(QString::fromStdString(js::format_number(ph.runSpeed))));
}

}  // namespace tw::editor
