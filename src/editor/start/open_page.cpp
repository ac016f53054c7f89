/*
 * Shows the start screen's project list as a grid of cards behind a fixed load tile. The page
 * keeps no list of its own: rebuild() discards the tiles and makes new ones from
 * StartScreen::projects() whenever the list or folder changes, or when a new width fits a
 * different number of columns. Opening, reloading and deleting go back to StartScreen, whose
 * signals then bring the page up to date. Deletion passes through a modal DeleteDialog first.
 */
#include "editor/start/open_page.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/shell/project_storage.h"
#include "editor/start/delete_dialog.h"
#include "editor/start/start_screen.h"

namespace tw::editor {

QString entryTimeText(const ProjectEntry& entry) {
  // The time is in milliseconds since the epoch. A missing, zero or negative value falls back to
  // the path, as does one that QDateTime cannot represent.
  if (!entry.at || *entry.at <= 0) return QString::fromStdString(entry.path);
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(*entry.at).toLocalTime();
  if (!t.isValid()) return QString::fromStdString(entry.path);
  return t.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString entryThumbText(const std::string& name) {
  const QString n = name.empty() ? QStringLiteral("工程") : QString::fromStdString(name);
  // Two characters, never half of a surrogate pair.
  QString out;
  int taken = 0;
  // taken counts characters while i counts UTF-16 units. For "a😀b" the first pass takes one unit
  // and the second takes two, so i is 3 when taken reaches 2 and the result is "A😀".
  for (int i = 0; i < n.size() && taken < 2; ++taken) {
    // A high surrogate at the very end has no partner to take, so it counts as one unit and mid()
    // stays within the string.
    const int len = (n[i].isHighSurrogate() && i + 1 < n.size()) ? 2 : 1;
    out += n.mid(i, len);
    i += len;
  }
  return out.toUpper();
}

namespace {
constexpr int kCardWidth = 236;
constexpr int kNameWidth = 110;  // what the card leaves beside the thumbnail and the delete button

// A clickable card: single click opens (as does Enter or Space); double click too.
class ProjectCard : public QPushButton {
 public:
  // Both callbacks are kept by value, open in open_ and remove inside the delete button's lambda,
  // so they last as long as the card does.
  ProjectCard(const ProjectEntry& entry, std::function<void()> open, std::function<void()> remove,
              QWidget* parent)
      : QPushButton(parent), open_(std::move(open)) {
    setObjectName(QStringLiteral("twProjectCard"));
    setProperty("key", QString::fromStdString(entry.key));
    setToolTip(QString::fromStdString(entry.path));
    setFixedSize(kCardWidth, 84);
    setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 10, 8, 10);
    auto* thumb = new QLabel(entryThumbText(entry.name), this);
    thumb->setObjectName(QStringLiteral("twThumb"));
    thumb->setAlignment(Qt::AlignCenter);
    thumb->setFixedSize(48, 48);
    h->addWidget(thumb);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("twProjectName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    name->ensurePolished();  // measure in the bold face the name is drawn in
    // Cut in the middle, so both the start and the number at the end stay readable.
    const QString fullName = QString::fromStdString(entry.name);
    name->setText(name->fontMetrics().elidedText(fullName, Qt::ElideMiddle, kNameWidth));
    name->setMaximumWidth(kNameWidth);
    // The tooltip is added only when the name was really shortened; otherwise the card's own
    // tooltip with the path shows through.
    if (name->text() != fullName) name->setToolTip(fullName);
    texts->addWidget(name);
    auto* when = new QLabel(this);
    when->setObjectName(QStringLiteral("twHint"));
    when->setText(fontMetrics().elidedText(entryTimeText(entry), Qt::ElideMiddle, 130));
    texts->addWidget(when);
    h->addLayout(texts, 1);
    auto* del = new QToolButton(this);
    del->setObjectName(QStringLiteral("twDeleteProject"));
    del->setText(QStringLiteral("🗑"));
    del->setToolTip(QStringLiteral("删除「%1」").arg(QString::fromStdString(entry.name)));
    // The delete button is a child widget that takes its own mouse clicks, so pressing it does not
    // also fire the card's clicked signal and open the project.
    connect(del, &QToolButton::clicked, this, [remove] { remove(); });
    h->addWidget(del, 0, Qt::AlignTop);
    connect(this, &QPushButton::clicked, this, [this] { open_(); });
  }

 protected:
  // Return and Enter open the project directly. Other keys keep the button's normal handling,
  // where Space ends in clicked and so in open_ too.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      open_();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
  // The first click of the pair has already called open_ through clicked; if that opening is still
  // running, StartScreen::openEntry() ignores this second call. Leaving out the base handler keeps
  // the button from being pressed again, so the second release emits no further clicked.
  void mouseDoubleClickEvent(QMouseEvent*) override { open_(); }

 private:
  std::function<void()> open_;
};
}  // namespace

OpenPage::OpenPage(StartScreen& screen, ProjectStorage& storage, QWidget* parent)
    : QWidget(parent), screen_(screen), storage_(storage) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(10);
  auto* title = new QLabel(QStringLiteral("打开已有工程"), this);
  title->setObjectName(QStringLiteral("twSection"));
  v->addWidget(title);
  auto* desc =
      new QLabel(QStringLiteral("从最近列表里选，或直接浏览工程文件。单击载入，双击直接打开。"), this);
  desc->setObjectName(QStringLiteral("twSubtitle"));
  v->addWidget(desc);
  auto* head = new QHBoxLayout;
  auto* section = new QLabel(QStringLiteral("工程列表"), this);
  section->setStyleSheet(QStringLiteral("font-weight: 600;"));
  head->addWidget(section);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("twHint"));
  head->addWidget(count_);
  head->addStretch();
  refresh_ = new QPushButton(QStringLiteral("刷新"), this);
  refresh_->setObjectName(QStringLiteral("twRefresh"));
  connect(refresh_, &QPushButton::clicked, this, [this] { screen_.reload(); });
  head->addWidget(refresh_);
  v->addLayout(head);
  folder_ = new QLabel(this);
  folder_->setObjectName(QStringLiteral("twHint"));
  folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  v->addWidget(folder_);
  auto* gridHost = new QWidget(this);
  grid_ = new QGridLayout(gridHost);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(12);
  grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  v->addWidget(gridHost);
  empty_ =
      new QLabel(QStringLiteral("还没有历史记录。先「创建工程」，或点上面的「加载工程」选择文件。"), this);
  empty_->setObjectName(QStringLiteral("twHint"));
  v->addWidget(empty_);
  v->addStretch();
  // reload() fetches the list and the folder separately, so either signal may come first.
  // rebuild() reads both from the screen each time and does not depend on the order.
  connect(&screen_, &StartScreen::projectsChanged, this, &OpenPage::rebuild);
  connect(&screen_, &StartScreen::folderChanged, this, &OpenPage::rebuild);
  connect(&screen_, &StartScreen::busyChanged, this, [this](bool busy) { refresh_->setEnabled(!busy); });
  rebuild();
}

void OpenPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // N cards need N × 236 plus (N − 1) × 12 pixels, hence the extra 12 on the width. At 760 pixels
  // this gives 772 / 248 = 3 columns, which take up 732. A very narrow page still gets one column.
  // rebuild() must use the same formula.
  const int columns = std::max(1, (width() + 12) / (kCardWidth + 12));
  // Rebuilding only when the column count changes avoids recreating the cards at every step of a
  // resize.
  if (columns != columns_) rebuild();
}

// Finds cards by object name and then by the "key" property set in the ProjectCard constructor.
// Returns null when no card has the key.
QWidget* OpenPage::cardFor(const std::string& key) const {
  for (auto* card : findChildren<QPushButton*>(QStringLiteral("twProjectCard")))
    if (card->property("key").toString().toStdString() == key) return card;
  return nullptr;
}

void OpenPage::rebuild() {
  while (QLayoutItem* item = grid_->takeAt(0)) {
    // Taking an item out of the layout does not delete its widget, so both need disposing of. The
    // widget goes through deleteLater() because a rebuild can start while a card's own click
    // handler is still running, by way of confirmDelete().
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  columns_ = std::max(1, (width() + 12) / (kCardWidth + 12));
  const auto& list = screen_.projects();
  count_->setText(QStringLiteral("%1 个").arg(list.size()));
  const QString folder = QString::fromStdString(screen_.projectFolder());
  folder_->setText(folder.isEmpty() ? QString() : QStringLiteral("默认目录：") + folder);
  folder_->setVisible(!folder.isEmpty());

  auto* load = new QPushButton(this);
  load->setObjectName(QStringLiteral("twLoadProject"));
  load->setFixedSize(kCardWidth, 84);
  load->setText(QStringLiteral("＋ 加载工程\n") + (storage_.hostPresent()
                                                       ? QStringLiteral("选择 .json 文件…")
                                                       : QStringLiteral("从本机选择文件…")));
  load->setToolTip(QStringLiteral("浏览工程文件"));
  load->setStyleSheet(
      QStringLiteral("QPushButton { border-style: dashed; border-width: 2px; border-radius: 10px; }"));
  connect(load, &QPushButton::clicked, this, [this] { screen_.openByDialog(); });
  grid_->addWidget(load, 0, 0);
  // Cell 0 holds the load tile, so entries start at 1. With three columns the third entry has i =
  // 3 and lands in row 1, column 0.
  int i = 1;
  for (const auto& entry : list) {
    auto* card = new ProjectCard(
        entry, [this, entry] { screen_.openEntry(entry); }, [this, entry] { confirmDelete(entry); }, this);
    grid_->addWidget(card, i / columns_, i % columns_);
    ++i;
  }
  empty_->setVisible(list.empty());
}

void OpenPage::confirmDelete(const ProjectEntry& entry) {
  // The dialog holds its own copy of the entry, so it does not depend on the card that asked for
  // it. exec() runs a nested event loop, in which the list may be reloaded and this page rebuilt
  // before it returns.
  DeleteDialog dialog(screen_, entry, this);
  dialog.exec();
}

}  // namespace tw::editor
