/*
 * A button that shows one of 64 console colours and opens a popup grid to choose another. index_
 * is the shared state: setColour() stores it and refresh() redraws the button's text, style and
 * tooltip from it. openPanel() builds a new popup for each click, and a chosen cell closes it,
 * calls setColour() and then emits colourChosen. Setting the colour from code does not emit that
 * signal.
 */
#include "editor/resources/colour_picker.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "core/model/palette.h"
#include "editor/resources/resource_art.h"

namespace tw::editor {
namespace {
QString name(int i) {
  return QString::fromStdString(colour_name(i));
}
QString label(int i) {
  return QString::fromStdString(colour_label(i));
}

// The popup's frame, which closes itself on Escape or when it receives a wheel event. Other keys
// go on to QFrame.
class ColourPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape)
      close();
    else
      QFrame::keyPressEvent(e);
  }
  void wheelEvent(QWheelEvent*) override { close(); }
};
}  // namespace

ColourPicker::ColourPicker(QWidget* parent, const QString& label, const QString& hint)
    : QToolButton(parent), label_(label), hint_(hint) {
  setObjectName(QStringLiteral("twColourPicker"));
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setMinimumWidth(56);
  connect(this, &QToolButton::clicked, this, &ColourPicker::openPanel);
  refresh();
}

void ColourPicker::setColour(int index) {
  // The mask keeps the index within 0 to 63, so 64 becomes 0 and -1 becomes 63. The text test lets
  // the first call through while the button is still blank, even if the index is unchanged.
  if ((index & 63) == index_ && !text().isEmpty()) return;
  index_ = index & 63;
  refresh();
}

void ColourPicker::refresh() {
  QColor c = consoleColour(index_);
  setText(label(index_));
  setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:4px;padding:3px 6px;}")
                    .arg(c.name(), is_dark_colour(index_) ? "#fff" : "#000"));
  QString title = label_.isEmpty() ? QString() : label_ + QStringLiteral(" · ");
  setToolTip(title + name(index_) + ' ' + label(index_) + QStringLiteral("（点开换色）"));
}

void ColourPicker::openPanel() {
  auto* panel = new ColourPanel(this, Qt::Popup);
  panel_ = panel;
  // Closing also destroys the popup, so the new one built at the next click shows the tick on the
  // colour that is current by then.
  panel->setAttribute(Qt::WA_DeleteOnClose);
  panel->setObjectName(QStringLiteral("twColourPanel"));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFixedSize(236, 268);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(8, 8, 8, 8);
  v->setSpacing(6);
  auto* head = new QLabel(QStringLiteral("<b>%1</b>  %2 %3")
                              .arg((label_.isEmpty() ? QStringLiteral("选颜色") : label_).toHtmlEscaped(),
                                   name(index_), label(index_)),
                          panel);
  v->addWidget(head);
  auto* grid = new QGridLayout;
  grid->setSpacing(1);
  for (int i = 0; i < 64; ++i) {
    auto* b = new QToolButton(panel);
    b->setObjectName(QStringLiteral("twColour%1").arg(i));
    b->setFixedSize(13, 30);
    b->setToolTip(name(i) + ' ' + label(i));
    b->setText(i == index_ ? QStringLiteral("✓") : QString());
    b->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border:none;padding:0;font-size:9px;}"
                                    "QToolButton:hover,QToolButton:focus{border:1px solid #ffd75e;}")
                         .arg(consoleColour(i).name(), is_dark_colour(i) ? "#fff" : "#000"));
    // The deletion on close is deferred, so the cell stays alive until this handler returns. The
    // colour is set before the signal, so listeners already see the new one; choosing the current
    // colour again still emits.
    connect(b, &QToolButton::clicked, this, [this, panel, i] {
      panel->close();
      setColour(i);
      emit colourChosen(i);
    });
    // Four rows of 16 in index order: colour 37 goes to row 2, column 5.
    grid->addWidget(b, i / 16, i % 16);
  }
  v->addLayout(grid);
  auto* hint = new QLabel(
      hint_.isEmpty() ? QStringLiteral("每一格就是一个 PPU 色号；同一行 16 色，越往下越亮。") : hint_, panel);
  hint->setWordWrap(true);
  hint->setObjectName(QStringLiteral("twHint"));
  v->addWidget(hint);
  v->addStretch(1);

  // Below the button when it fits above the window's bottom edge with 8 pixels to spare.
  QWidget* win = window();
  QRect area = win->geometry();
  QPoint below = mapToGlobal(QPoint(0, height() + 4));
  QPoint above = mapToGlobal(QPoint(0, -268 - 4));
  QPoint at = below.y() + 268 + 8 <= area.bottom() ? below : above;
  // Keeps the popup 8 pixels inside the window's left and right edges: with edges 0 and 999, x
  // stays within 8 to 755. The inner max handles a window narrower than the popup, as std::clamp
  // needs its upper bound not to be below the lower one.
  at.setX(std::clamp(at.x(), area.left() + 8, std::max(area.left() + 8, area.right() - 8 - 236)));
  panel->move(at);
  panel->show();
  // Finds the current cell by the object name given in the loop and focuses it, so keyboard use
  // starts from the present colour.
  if (auto* current = panel->findChild<QToolButton*>(QStringLiteral("twColour%1").arg(index_)))
    current->setFocus();
}

}  // namespace tw::editor
