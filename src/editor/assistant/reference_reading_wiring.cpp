/*
 * Builds the reader and its chip and joins them to the panel in both directions: paths go to the
 * reader, results and the busy state come back. The panel is the reader's parent, so the pointer
 * captured by the callback lives as long as the panel's children do.
 */
#include "editor/assistant/reference_reading_wiring.h"

#include <QFileInfo>

#include "editor/assistant/assistant_panel.h"
#include "editor/assistant/reference_reader_process.h"
#include "editor/assistant/reference_reading_chip.h"

namespace tw::editor {
bool connectReferenceReader(AssistantPanel& panel) {
  // Checked before anything is created, so a refusal leaves the panel untouched.
  if (!QFileInfo(ReferenceReaderProcess::defaultProgram()).isExecutable()) return false;
  auto* reader = new ReferenceReaderProcess(&panel);
  panel.addAttachmentWidget(new ReferenceReadingChip(*reader, panel.attachmentRow()));
  panel.setReferenceReader([reader](const QStringList& paths) { reader->read(paths); });
  QObject::connect(reader, &ReferenceReaderProcess::fileRead, &panel,
                   [&panel](const ReferenceFile& file) { panel.attachReference(file); });
  QObject::connect(reader, &ReferenceReaderProcess::busyChanged, &panel,
                   [&panel](bool busy) { panel.setReading(busy); });
  return true;
}
}  // namespace tw::editor
