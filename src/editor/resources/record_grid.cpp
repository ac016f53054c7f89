/*
 * Shows records as a wrapping grid of thumbnails with two-line labels and reports the id of the
 * one clicked or activated. setEntries compares the new entries with shown_, the list of what each
 * item last displayed, and writes just the differences into the items. A delegate then paints from
 * the item data: Qt::UserRole holds the record id, kBadgeRole the tag. The delegate's cellSize
 * also sets the grid's cell size, so painting and layout stay in step.
 */
#include "editor/resources/record_grid.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "editor/shell/theme.h"

namespace tw::editor {
namespace {

// Qt::UserRole itself is taken by the record id.
constexpr int kBadgeRole = Qt::UserRole + 1;
constexpr int kPad = 4;

}  // namespace

// The break falls between graphemes, not words, so a combined character stays whole.
// toNextBoundary returns -1 at the end of the text, which also ends the loop. The second line is
// trimmed so that a space at the break does not shift it.
QStringList gridLabelLines(const QString& text, const QFontMetrics& fm, int width) {
  if (fm.horizontalAdvance(text) <= width) return {text};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int cut = 0;
  for (int next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
    if (fm.horizontalAdvance(text.left(next)) > width) break;
    cut = next;
  }
  // Not even the first character fits: a single shortened line is returned instead of an empty
  // first one.
  if (cut == 0) return {fm.elidedText(text, Qt::ElideRight, width)};
  return {text.left(cut), fm.elidedText(text.mid(cut).trimmed(), Qt::ElideRight, width)};
}

namespace {

// Draws the whole cell itself instead of calling the base paint, which would add the style's own
// selection look.
class RecordDelegate final : public QStyledItemDelegate {
 public:
  RecordDelegate(int iconSide, QObject* parent) : QStyledItemDelegate(parent), iconSide_(iconSide) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ThemeColours t = themeColours(currentTheme());
    const QRect cell = option.rect;
    const QRect icon(cell.center().x() - iconSide_ / 2, cell.top() + kPad, iconSide_, iconSide_);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hover = option.state & QStyle::State_MouseOver;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    if (selected) p->fillRect(cell.adjusted(1, 1, -1, -1), t.accentSoft);
    // The picture exactly as drawn: no selection tint.
    const QIcon pic = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    pic.paint(p, icon, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    if (selected || hover) {
      p->setPen(QPen(selected ? t.accent : t.border, 2));
      p->setBrush(Qt::NoBrush);
      p->drawRect(icon.adjusted(-2, -2, 1, 1));
    }
    const QString badge = index.data(kBadgeRole).toString();
    if (!badge.isEmpty()) {
      QFont small = option.font;
      small.setPixelSize(10);
      small.setBold(true);
      const QFontMetrics fm(small);
      // The tag is measured with the small bold font set above, not with the label's font, and
      // overlaps the thumbnail's top left corner.
      const QRect tag(icon.left() - 2, icon.top() - 2, fm.horizontalAdvance(badge) + 6, fm.height());
      p->fillRect(tag, t.accent);
      p->setFont(small);
      p->setPen(t.accentText);
      p->drawText(tag, Qt::AlignCenter, badge);
    }
    const QFontMetrics fm(option.font);
    const QRect textArea(cell.left() + 2, icon.bottom() + kPad, cell.width() - 4,
                         cell.bottom() - icon.bottom() - kPad);
    const QStringList lines = gridLabelLines(index.data(Qt::DisplayRole).toString(), fm, textArea.width());
    p->setFont(option.font);
    p->setPen(selected ? t.accent : t.text);
    const int line = lineHeight(fm);
    // Lines are placed by hand at multiples of the line height; TextDontClip keeps tall glyphs
    // from being cut at the edge of their rectangle.
    for (int i = 0; i < lines.size(); ++i)
      p->drawText(QRect(textArea.left(), textArea.top() + i * line, textArea.width(), line),
                  Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, lines[i]);
    p->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return cellSize(option.fontMetrics, iconSide_);
  }

  // Room for icon, padding and two text lines, whether or not the second is used. With an icon of
  // 40 and lines of 16 this gives 70 by 84.
  static QSize cellSize(const QFontMetrics& fm, int iconSide) {
    return QSize(iconSide + 30, kPad + iconSide + kPad + 2 * lineHeight(fm) + kPad);
  }
  // Some CJK fonts report a negative leading: a line needs at least the glyphs' full height.
  static int lineHeight(const QFontMetrics& fm) { return std::max(fm.lineSpacing(), fm.height()); }

 private:
  int iconSide_;
};

}  // namespace

RecordGrid::RecordGrid(QWidget* parent, int iconSide) : QListWidget(parent) {
  setObjectName(QStringLiteral("twRecordGrid"));
  setViewMode(QListView::IconMode);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setWrapping(true);
  setIconSize(QSize(iconSide, iconSide));
  // The view does not take ownership of a delegate; the parent passed here does.
  setItemDelegate(new RecordDelegate(iconSide, this));
  setMouseTracking(true);  // the hover outline
  setSpacing(2);
  setSelectionMode(QAbstractItemView::SingleSelection);
  fitCells();
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    emit recordClicked(item->data(Qt::UserRole).toString().toStdString());
  });
  // Activation covers the keyboard. Depending on the platform a mouse click can activate as well,
  // so a receiver must cope with the same id arriving twice.
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    emit recordClicked(item->data(Qt::UserRole).toString().toStdString());
  });
}

void RecordGrid::setEntries(const std::vector<GridEntry>& entries, const std::string& selected) {
  // Selecting items from code must not look like a user's choice to listeners.
  QSignalBlocker block(this);
  while (count() > int(entries.size())) delete takeItem(count() - 1);
  while (count() < int(entries.size())) addItem(new QListWidgetItem);
  // shown_ runs parallel to the items by position. New slots have an empty id, which makes the
  // test below write the id of a fresh item.
  shown_.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const GridEntry& e = entries[i];
    Shown& s = shown_[i];
    QListWidgetItem* it = item(int(i));
    if (s.id != e.id || s.id.empty()) {
      s.id = e.id;
      it->setData(Qt::UserRole, QString::fromStdString(e.id));
      it->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    QString text = e.marked ? QStringLiteral("● ") + e.text : e.text;
    // The mark is part of the text, so marking a record changes the label and is caught by this
    // comparison.
    if (s.text != text || it->text().isEmpty()) it->setText(s.text = text);
    if (s.tip != e.tip) it->setToolTip(s.tip = e.tip);
    if (s.badge != e.badge) it->setData(kBadgeRole, s.badge = e.badge);
    // The cache key tells icon objects apart, not their pixels. A caller that rebuilds an
    // identical icon on each refresh causes a redraw each time, so icons are worth keeping.
    if (s.iconKey != e.icon.cacheKey()) {
      it->setIcon(e.icon);
      s.iconKey = e.icon.cacheKey();
    }
    bool sel = e.id == selected;
    // The item's real state is checked too, since a click changes the selection without passing
    // through here. Scrolling happens just on a difference, so other refreshes leave the user's
    // scroll position alone.
    if (s.selected != sel || it->isSelected() != sel) {
      it->setSelected(sel);
      if (sel) scrollToItem(it);
      s.selected = sel;
    }
  }
}

void RecordGrid::fitCells() {
  // The style sheet's font arrives when the grid is polished: the cells follow the font.
  const QSize cell = RecordDelegate::cellSize(fontMetrics(), iconSize().height());
  setGridSize(cell + QSize(4, 4));
  setMinimumHeight(cell.height() + 14);
  // For a cell height of 84 the grid may be 98 to 272 pixels high, which is one row up to about
  // three.
  setMaximumHeight((cell.height() + 4) * 3 + 8);
}

void RecordGrid::changeEvent(QEvent* e) {
  QListWidget::changeEvent(e);
  // The base class handles the event first, so fontMetrics() already reflects the new font.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) fitCells();
}

QListWidgetItem* RecordGrid::itemFor(const std::string& id) const {
  for (std::size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].id == id) return item(int(i));
  return nullptr;
}

}  // namespace tw::editor
