// tilwick-cli ai ref FILE... [--json]: reads reference files the way the chat panel attaches
// them (at most five, duplicates by name and size skipped) and prints the attachment lines and
// the text block a request would carry. With --json: every file's result as one JSON object,
// which is what the editor reads from its child process.
#include <QFile>
#include <QFileInfo>
#include <ostream>

#include "cli/commands/ai_subcommands.h"
#include "core/assistant/reference_file.h"
#include "core/util/json.h"
#include "core/util/user_error.h"
#include "platform/reference/reference_reader.h"

namespace tw::cli {
// Turns paths into attachment records, then prints them for people or for the editor. Each path is
// read into a ReferenceFile that carries either content or an error text, so one unreadable file
// doesn't end the run. Good records go to the attached list, error texts to the messages, and both
// kinds of record to the list used for JSON. The checks before reading run from cheap to costly:
// regular file, size, then content.
ReferenceFile read_reference_path(const std::string& path) {
  QFileInfo info(QString::fromStdString(path));
  ReferenceFile f;
  f.name = info.fileName().toStdString();
  f.kind = reference_kind(f.name, "");
  f.mediaType = media_type_for_name(f.name);
  if (!info.isFile()) return failed_reference(f, "无法读取文件：" + path);
  f.size = info.size();
  // An unknown kind skips the size limit so that it is reported as unknown, not as too big.
  if (f.kind != ReferenceKind::Unknown && f.size > kReferenceFileLimit)
    return failed_reference(f, platform::reference_too_big_text(f.name, f.size));
  QFile file(info.filePath());
  // The content of an unknown kind is never read; the reader gets empty data and decides from the
  // name, media type and size.
  if (f.kind == ReferenceKind::Unknown) return platform::read_reference_file({}, f.name, f.mediaType, f.size);
  if (!file.open(QIODevice::ReadOnly)) return failed_reference(f, "无法读取文件：" + path);
  // Asks for one byte over the limit, so a file that grew after the size check shows up as too
  // long instead of being cut silently.
  const QByteArray bytes = file.read(kReferenceFileLimit + 1);
  return platform::read_reference_file(std::string_view(bytes.constData(), std::size_t(bytes.size())), f.name,
                                       f.mediaType, bytes.size());
}

int run_ai_ref(Args& args, std::ostream& out, std::ostream& err) {
  const bool json = take_flag(args, "--json");
  std::vector<std::string> paths(args.begin() + 1, args.end());
  if (paths.empty()) throw UserError("用法：tilwick-cli ai ref 文件... [--json]");
  std::vector<ReferenceFile> read, attached;
  std::vector<std::string> messages;
  bool dropped = false;
  for (const std::string& path : paths) {
    if (!path.empty() && path[0] == '-' && path != "-") throw UserError("未知的选项：" + path);
    // Only attached files count towards the limit, so a failed one doesn't use up a place. The
    // test precedes reading: after five good files the sixth is never opened.
    if (int(attached.size()) >= kMaxReferenceFiles) {
      if (!dropped) messages.push_back("最多一次带 5 个参考文件，多出来的没有加进来。");
      dropped = true;
      break;
    }
    ReferenceFile f = read_reference_path(path);
    // Folders don't matter: a/x.png and b/x.png of 120 bytes each count as the same file. The
    // second is skipped without a message and leaves the exit status alone. Failed files aren't
    // compared, so a repeated bad path reports twice.
    const bool duplicate = std::any_of(attached.begin(), attached.end(), [&](const ReferenceFile& a) {
      return a.name == f.name && a.size == f.size;
    });
    if (duplicate) continue;
    read.push_back(f);
    if (f.ok)
      attached.push_back(f);
    else
      messages.push_back(f.error);
  }
  std::string joined;
  for (std::size_t i = 0; i < messages.size(); ++i) joined += (i ? "；" : "") + messages[i];
  if (json) {
    Json files = Json::array();
    for (const ReferenceFile& f : read) files.push_back(reference_to_json(f));
    Json all = Json::object();
    all["files"] = files;
    all["messages"] = messages;
    all["block"] = reference_text_block(attached);
    out << dump_json(all) << "\n";
    // One message is enough for status 1, even though the files that could be read are still in
    // the output.
    return messages.empty() ? 0 : 1;
  }
  for (const ReferenceFile& f : attached) out << reference_line(f) << "\n";
  if (!attached.empty()) out << "\n" << reference_text_block(attached) << "\n";
  if (!joined.empty()) err << joined << "\n";
  return messages.empty() ? 0 : 1;
}
}  // namespace tw::cli
