// Application, registered-window, text and file-name services for models:
// the application's state and instance, the main window's list of
// registered windows, text replacement (path macros included), backup
// chains, file-name parts, full and stored paths, folders and files.
// Failures are silent: 0 or null.

#include <dlfcn.h>

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdint>

#include "foundation/backup_chain.h"
#include "foundation/file_listing.h"
#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "service_api/app_service_host.h"
#include "service_api/model_text_results.h"
#include "service_api/reg_win_list.h"
#include "service_api/zpx_model_api.h"
#include "platform/native_file_names.h"

namespace {

// The icon of a registered window: a copy of the image the library passes
// (a QImage* on this platform), else the image file or Qt resource named.
QImage RegWinIcon(void* bitmap, const QString& resource) {
  if (bitmap) {
    const QImage* image = static_cast<const QImage*>(bitmap);
    if (image->width() != 0 && image->height() != 0) return image->copy();
    return QImage();
  }
  if (resource.isEmpty()) return QImage();
  return QImage(resource);
}

int32_t RegisterModelWindow(void* window, const QString& caption, void* bitmap,
                            const QString& resource) {
  if (!window) return 0;
  return RegWinList().Add(window, caption, RegWinIcon(bitmap, resource)) ? 1 : 0;
}

QString WithoutTrailingDelimiter(QString folder) {
  if (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  return folder;
}

// The text with its replacement pairs applied, then (flag 1) every path
// macro replaced by its folder. An empty old text replaces nothing.
template <class TChar>
QString ReplacedText(const QString& text, const TChar* const* olds, const TChar* const* news,
                     int32_t count, int32_t flags, QString (*read)(const TChar*)) {
  QString out = text;
  const Qt::CaseSensitivity cs = (flags & 2) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  if (olds && news && count != 0) {
    for (int32_t i = 0; count < 0 || i < count; ++i) {
      if (!olds[i]) break;
      const QString before = read(olds[i]);
      if (!before.isEmpty()) out.replace(before, read(news[i]), cs);
    }
  }
  if (flags & 1) {
    for (int m = 0; m < kPathMacroCount; ++m) {
      const auto macro = static_cast<TPathMacro>(m);
      QString name = PathMacroText(macro);
      name.chop(1);  // the macro's own trailing backslash stays in the text
      QString folder = PathMacroFolder(macro);
      if (macro == TPathMacro::Scheme &&
          (SchemeFilePath.NoFile || SchemeFilePath.FileName.IsEmpty()))
        folder = AppServiceHost().DefaultSchemeFolder();
      out.replace(name, WithoutTrailingDelimiter(folder), Qt::CaseSensitive);
    }
  }
  return out;
}

int32_t LastDelimiter(const QString& path) { return static_cast<int32_t>(path.lastIndexOf('/')); }

// The dot that starts the extension, or -1.
int32_t ExtensionDot(const QString& path) {
  const int32_t dot = static_cast<int32_t>(path.lastIndexOf('.'));
  return dot > LastDelimiter(path) ? dot : -1;
}

QString TransformedFileName(const QString& path, int32_t kind, const QString& second) {
  const int32_t slash = LastDelimiter(path);
  switch (kind) {
    case 0: return path.left(slash + 1);
    case 1: return slash == 0 ? QStringLiteral("/") : path.left(slash < 0 ? 0 : slash);
    case 2: {
      const int32_t dot = ExtensionDot(path);
      return dot < 0 ? QString() : path.mid(dot);
    }
    case 3: return path.mid(slash + 1);
    case 4: {
      const int32_t dot = ExtensionDot(path);
      return (dot < 0 ? path : path.left(dot)) + second;
    }
    case 5: return path.endsWith('/') ? path : path + '/';
    case 6: return path.endsWith('/') ? path.left(path.size() - 1) : path;
    default: return QString();
  }
}

// The path with its leading macro expanded, or made full against the base
// (else the scheme's folder), also one that does not exist; empty on an
// error.
QString FullFilePath(const QString& path, const QString& base) {
  try {
    return ExpandFullFilePath(path, base);
  } catch (...) {
    return QString();
  }
}

// A null base makes the path relative to the scheme's folder, an empty one
// only puts macros in.
QString RelFilePath(const QString& path, const QString* base) {
  try {
    const bool relative = !base || !base->isEmpty();
    return CollapsePathMacros(path, relative, base ? *base : QString(), false);
  } catch (...) {
    return QString();
  }
}

int32_t ForceDirectories(const QString& path, int32_t flags) {
  if (path.isEmpty()) return 0;
  try {
    QString folder = path;
    if (flags & 1) folder = path.left(LastDelimiter(path) + 1);
    if (folder.isEmpty()) return 1;  // a bare file name lies in an existing folder
    return EnsureDirectory(folder) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// The full path when the file exists, else the empty text.
QString ExistingFile(const QString& path, const QString& base) {
  if (path.isEmpty()) return QString();
  const QString full = FullFilePath(path, base);
  return !full.isEmpty() && IsRegularFilePath(full) ? full : QString();
}

}  // namespace

extern "C" {

int32_t ZPX_CALL zpxApplicationIsActive(void) { return AppServiceHost().ApplicationIsActive() ? 1 : 0; }

void* ZPX_CALL zpxGetAppInstance(void) {
  static void* const instance = dlopen(nullptr, RTLD_NOW);
  return instance;
}

int32_t ZPX_CALL zpxRegisterWindowA(void* window, const char* caption, void* bitmap,
                                    void* instance, const char* resource) {
  (void)instance;
  return RegisterModelWindow(window, ModelTextA(caption), bitmap, ModelTextA(resource));
}

int32_t ZPX_CALL zpxRegisterWindowW(void* window, const ZPX_WCHAR* caption, void* bitmap,
                                    void* instance, const ZPX_WCHAR* resource) {
  (void)instance;
  return RegisterModelWindow(window, ModelTextW(caption), bitmap, ModelTextW(resource));
}

void ZPX_CALL zpxUnregisterWindow(void* window) { RegWinList().Remove(window); }

void ZPX_CALL zpxChangeRegWinTitleA(void* window, const char* caption) {
  RegWinList().SetCaption(window, ModelTextA(caption));
}

void ZPX_CALL zpxChangeRegWinTitleW(void* window, const ZPX_WCHAR* caption) {
  RegWinList().SetCaption(window, ModelTextW(caption));
}

void ZPX_CALL zpxRegWinActivateNotify(void* window) { RegWinList().Activated(window); }

char* ZPX_CALL zpxStringReplaceA(const char* text, const char* const* olds,
                                 const char* const* news, int32_t count, int32_t flags) {
  if (!text) return nullptr;
  return AllocModelTextA(ReplacedText<char>(ModelTextA(text), olds, news, count, flags, &ModelTextA),
                         true, nullptr);
}

ZPX_WCHAR* ZPX_CALL zpxStringReplaceW(const ZPX_WCHAR* text, const ZPX_WCHAR* const* olds,
                                      const ZPX_WCHAR* const* news, int32_t count,
                                      int32_t flags) {
  if (!text) return nullptr;
  return AllocModelTextW(
      ReplacedText<ZPX_WCHAR>(ModelTextW(text), olds, news, count, flags, &ModelTextW), true,
      nullptr);
}

int32_t ZPX_CALL zpxShiftBakFileChainA(const char* file, int32_t copies, const char* baseExtension) {
  if (!file || !baseExtension) return 0;
  return ShiftBakFileChain(ModelTextA(file), copies, ModelTextA(baseExtension)) ? 1 : 0;
}

int32_t ZPX_CALL zpxShiftBakFileChainW(const ZPX_WCHAR* file, int32_t copies,
                                       const ZPX_WCHAR* baseExtension) {
  if (!file || !baseExtension) return 0;
  return ShiftBakFileChain(ModelTextW(file), copies, ModelTextW(baseExtension)) ? 1 : 0;
}

char* ZPX_CALL zpxTransformFileNameA(const char* path, int32_t kind, const char* second,
                                     int32_t* length) {
  if (length) *length = 0;
  if (!path || !*path) return nullptr;
  return AllocModelTextA(TransformedFileName(ModelTextA(path), kind, ModelTextA(second)), true,
                         length);
}

ZPX_WCHAR* ZPX_CALL zpxTransformFileNameW(const ZPX_WCHAR* path, int32_t kind,
                                          const ZPX_WCHAR* second, int32_t* length) {
  if (length) *length = 0;
  if (!path || !*path) return nullptr;
  return AllocModelTextW(TransformedFileName(ModelTextW(path), kind, ModelTextW(second)), true,
                         length);
}

char* ZPX_CALL zpxGetFullFilePathA(const char* path, const char* base, int32_t* length) {
  if (length) *length = 0;
  if (!path) return nullptr;
  return AllocModelTextA(FullFilePath(ModelTextA(path), ModelTextA(base)), false, length);
}

ZPX_WCHAR* ZPX_CALL zpxGetFullFilePathW(const ZPX_WCHAR* path, const ZPX_WCHAR* base,
                                        int32_t* length) {
  if (length) *length = 0;
  if (!path) return nullptr;
  return AllocModelTextW(FullFilePath(ModelTextW(path), ModelTextW(base)), false, length);
}

char* ZPX_CALL zpxGetRelFilePathA(const char* path, const char* base, int32_t* length) {
  if (length) *length = 0;
  if (!path) return nullptr;
  const QString baseText = ModelTextA(base);
  return AllocModelTextA(RelFilePath(ModelTextA(path), base ? &baseText : nullptr), false, length);
}

ZPX_WCHAR* ZPX_CALL zpxGetRelFilePathW(const ZPX_WCHAR* path, const ZPX_WCHAR* base,
                                       int32_t* length) {
  if (length) *length = 0;
  if (!path) return nullptr;
  const QString baseText = ModelTextW(base);
  return AllocModelTextW(RelFilePath(ModelTextW(path), base ? &baseText : nullptr), false, length);
}

int32_t ZPX_CALL zpxForceDirectoriesA(const char* path, int32_t flags) {
  return ForceDirectories(ModelTextA(path), flags);
}

int32_t ZPX_CALL zpxForceDirectoriesW(const ZPX_WCHAR* path, int32_t flags) {
  return ForceDirectories(ModelTextW(path), flags);
}

int32_t ZPX_CALL zpxFileExistsA(const char* path, const char* base, char** fullPath,
                                int32_t* length) {
  if (fullPath) *fullPath = nullptr;
  if (length) *length = 0;
  const QString full = ExistingFile(ModelTextA(path), ModelTextA(base));
  if (full.isEmpty()) return 0;
  if (fullPath) *fullPath = AllocModelTextA(full, false, length);
  return 1;
}

int32_t ZPX_CALL zpxFileExistsW(const ZPX_WCHAR* path, const ZPX_WCHAR* base, ZPX_WCHAR** fullPath,
                                int32_t* length) {
  if (fullPath) *fullPath = nullptr;
  if (length) *length = 0;
  const QString full = ExistingFile(ModelTextW(path), ModelTextW(base));
  if (full.isEmpty()) return 0;
  if (fullPath) *fullPath = AllocModelTextW(full, false, length);
  return 1;
}

}  // extern "C"
