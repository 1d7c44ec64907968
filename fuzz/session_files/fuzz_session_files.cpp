// Session files and command files as a controlling program drops them: the
// session file is read (folders, macros, strings, events, the default
// port), then up to four command files are executed in the inbox, with
// their [Command], [GlobalStrings], [Events] and [Port] sections, against
// a small scheme whose picture every port can draw. Every result file
// must be whole.
//
// Input: the session file, then each command file, separated by 0 bytes.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QObject>

#include <memory>
#include <string>

#include "execution/engine_host.h"
#include "foundation/strings_with_ids.h"
#include "fuzz_support.h"
#include "remote/program_viewport_set.h"
#include "remote/session.h"
#include "remote/session_host.h"
#include "scheme/macro_block.h"
#include "scheme/viewport_set.h"
#include "service_api/remote_controller.h"
#include "service_api/system_bitmap_tiles.h"
#include "tests/common/fake_engine_host.h"
#include "tests/remote/fake_session_host.h"

namespace {

bool FuzzSessionPicture(TMacroBlock*, double, const QRect&, QImage&) { return true; }

bool FuzzSessionInside(const QString& path, const QString& root) {
  const QString clean = QDir::cleanPath(path);
  return clean == QDir::cleanPath(root) || clean.startsWith(root);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  InstallSubsystemPictureRenderer(&FuzzSessionPicture);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const QString root = FuzzScratchFolder() + QStringLiteral("session/");
  QDir(root).removeRecursively();
  QDir().mkpath(root);
  const QString sessionFile = root + QStringLiteral("Fz_a.ini");
  {
    QFile file(sessionFile);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(in.Text()));
  }

  static TFakeEngineHost engine(TFakeEngineHost::kNotInstalled);
  engine.InCalcMode = true;
  InstallEngineHost(&engine);
  TProgramViewportSet ports;
  InstallViewportSet(&ports);
  TMacroBlock scheme(nullptr, "Root", false);
  scheme.FieldWidth = 120;
  scheme.FieldHeight = 90;
  // A block for the commands that name one ("B", or its id).
  auto* block = new TBlock(&scheme, "B");
  block->X = 10;
  block->Y = 10;
  block->EnsureId();
  TFakeSessionHost host;
  host.RootBlock = &scheme;
  QObject context;
  RemoteControlStrings().Clear();
  {
    TSession session(host, &context, &ports);
    session.SessionFile = sessionFile;
    FUZZ_CHECK(session.ReadSessionFile());
    // No outside program is started from fuzzed input.
    session.PostProcessing = false;
    // Folders the session file sends elsewhere are not used here: the
    // inbox's files would be the machine's.
    const TSessionFolders& f = session.Folders;
    bool inside = true;
    for (const QString& folder : {f.Inbox, f.Schemes, f.Results, f.Images})
      inside = inside && FuzzSessionInside(folder, root) && !folder.contains(QStringLiteral("/../"));
    if (inside) {
      session.ResultFiles.Reset(session.MaxResults);
      QDir().mkpath(f.Inbox);
      QDir().mkpath(f.Results);
      QStringList names;
      for (int i = 0; i < 4 && in.Left() > 0; ++i) {
        const QString name = session.Id + QStringLiteral("_%1.").arg(i) + session.CommandExtension;
        if (name.contains(u'/')) break;
        QFile file(f.Inbox + u'/' + name);
        if (!file.open(QIODevice::WriteOnly)) break;
        file.write(QByteArray::fromStdString(in.Text()));
        names.append(name);
      }
      session.ProcessInbox(names);
      for (const QString& name : names) {
        const QString result = f.Results + u'/' + QFileInfo(name).completeBaseName() + u'.' +
                               session.ResultExtension;
        QFile file(result);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty()) continue;
        FUZZ_CHECK(bytes.startsWith("\xEF\xBB\xBF[Result]\r\n") && bytes.endsWith("\r\n"));
      }
    }
    session.StopSessionWatch();
  }
  ports.DeleteAll();
  InstallViewportSet(nullptr);
  InstallEngineHost(nullptr);
  QDir(root).removeRecursively();
  return 0;
}
