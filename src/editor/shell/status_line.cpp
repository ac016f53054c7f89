/*
 * Builds a row of labels and refills all of them from the session whenever its state, document or
 * current scene changes. Nothing is cached between refreshes: document facts come from the
 * session, while cursor and zoom come from the scene commands, which may be absent.
 */
#include "editor/shell/status_line.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/model/queries.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/scene_commands.h"

namespace tw::editor {

// An id missing from the game mode table is shown as it is, so an unknown mode still gives
// readable text.
QString modeLabel(const std::string& mode) {
  for (const auto& m : game_modes())
    if (m.id == mode) return QString::fromStdString(m.label);
  return QString::fromStdString(mode);
}

StatusLine::StatusLine(EditorSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("twStatusBar"));
  setAttribute(Qt::WA_StyledBackground);
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(12, 3, 12, 3);
  h->setSpacing(18);
  auto make = [this, h](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    h->addWidget(l);
    return l;
  };
  saved_ = make("twSaved");
  type_ = make("twType");
  size_ = make("twSceneSize");
  entities_ = make("twEntityCount");
  message_ = make("twStatusMessage");
  // Ignoring the width hint keeps a long message from widening the window. The label takes the
  // space left over, which also pushes cursor and zoom to the right; text that does not fit can be
  // read in the tooltip.
  message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  h->setStretchFactor(message_, 1);
  cursor_ = make("twCursor");
  zoom_ = make("twZoom");
  connect(&session_, &EditorSession::stateChanged, this, &StatusLine::refresh);
  connect(&session_, &EditorSession::documentReplaced, this, &StatusLine::refresh);
  connect(&session_, &EditorSession::currentSceneChanged, this, &StatusLine::refresh);
  refresh();
}

void StatusLine::refresh() {
  const bool dirty = session_.dirty();
  saved_->setText(dirty ? QStringLiteral("有未保存的修改") : QStringLiteral("已保存"));
  saved_->setStyleSheet(dirty ? QStringLiteral("color: #d98a00; font-weight: 600;") : QString());
  const auto& doc = session_.document();
  type_->setText(QStringLiteral("NES · ") + modeLabel(doc.meta->mode) + QStringLiteral(" · ") +
                 (doc.meta->players >= 2 ? QStringLiteral("双人") : QStringLiteral("单人")));
  // The zeros remain when no scene matches the current id, giving "场景 0 × 0" and "实体 0".
  int cols = 0, rows = 0, entities = 0;
  const std::string id = session_.currentSceneId();
  if (const SceneRecord* scene = find_scene(doc, id)) {
    cols = scene->cols;
    rows = scene->rows;
    entities = int(scene->entities.size());
  }
  size_->setText(QStringLiteral("场景 %1 × %2").arg(cols).arg(rows));
  entities_->setText(QStringLiteral("实体 %1").arg(entities));
  message_->setText(session_.statusMessage());
  message_->setToolTip(session_.statusMessage());
  // With no current scene the commands are ignored even if a scene editor still exists, so the
  // cursor label hides and the zoom reads 100%.
  SceneCommands* scene = id.empty() ? nullptr : session_.sceneCommands();
  const QString cursor = scene ? QString::fromStdString(scene->cursorText()) : QString();
  cursor_->setText(cursor);
  cursor_->setVisible(!cursor.isEmpty());
  zoom_->setText(QStringLiteral("缩放 %1%").arg(scene ? scene->zoomPercent() : 100));
}

}  // namespace tw::editor
