#include "shell/scheme_document.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

#include "connections/line_styles.h"
#include "execution/user_threads.h"
#include "foundation/backup_chain.h"
#include "foundation/debug_log.h"
#include "foundation/exclusive_files.h"
#include "foundation/file_write_reasons.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "foundation/message_services.h"
#include "foundation/temp_file_names.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_tool_records.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "platform/message_box_flags.h"
#include "scheme_files/block_text_writer.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "shell/program_entry.h"
#include "shell/remote_notices.h"
#include "service_api/array_index_messages.h"
#include "service_api/auto_comp_holder.h"
#include "shell/scheme_modes.h"
#include "variables/struct_holder.h"
#include "scheme/class_filters_list.h"
#include "scheme/global_scheme_params.h"
#include "scheme/new_object_classes.h"
#include "scheme/object_class_holder.h"
#include "scheme/registered_name_tables.h"

TSchemeDocumentHost::~TSchemeDocumentHost() = default;

namespace {
// MB_ICONERROR, MB_YESNOCANCEL | MB_ICONQUESTION
constexpr int32_t kSchemeDocErrorFlags = 16;
constexpr int32_t kSchemeDocQuestionFlags = 35;
// MB_ICONWARNING; MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2
constexpr int32_t kSchemeDocWarningFlags = 48;
constexpr int32_t kSchemeDocOverwriteFlags = 4 | 48 | 0x100;
constexpr int32_t kSchemeDocLoadContextLoading = 1;
// A scheme read from a descriptor is read in pieces of this size, so a
// large announced size costs memory only as the bytes arrive.
constexpr uint32_t kHandleReadChunk = 1u << 16;

// Reads `size` bytes (0: up to the end) from the descriptor; false when a
// read fails or the stream ends before `size` bytes arrived.
bool ReadSchemeTextFromHandle(int handle, uint32_t size, QByteArray& out) {
  out.clear();
  if (handle < 0) return false;
  for (;;) {
    const uint64_t have = static_cast<uint64_t>(out.size());
    if (size != 0 && have >= size) return true;
    uint64_t want = kHandleReadChunk;
    if (size != 0 && size - have < want) want = size - have;
    out.resize(static_cast<qsizetype>(have + want));
    const ssize_t got = ::read(handle, out.data() + have, static_cast<size_t>(want));
    if (got < 0 && errno == EINTR) {
      out.resize(static_cast<qsizetype>(have));
      continue;
    }
    if (got <= 0) {
      out.resize(static_cast<qsizetype>(have));
      return got == 0 && size == 0;
    }
    out.resize(static_cast<qsizetype>(have + static_cast<uint64_t>(got)));
  }
}

// Whether two names lead to one file (both existing: through links too).
bool SameSchemeDocFile(const QString& a, const QString& b) {
  const QString first = CanonicalPath(a), second = CanonicalPath(b);
  if (!first.isEmpty() && !second.isEmpty()) return first == second;
  return AbsolutePathOf(a) == AbsolutePathOf(b);
}

QString SchemeDocFolderOf(const QString& fileName) {
  const QString folder = AbsoluteFolderOf(fileName);
  return folder.endsWith(u'/') ? folder : folder + u'/';
}
}  // namespace

TSchemeDocument::TSchemeDocument(TSchemeDocumentHost* host, TSchemeModes* modes)
    : host_(host), modes_(modes) {
  fileName_ = UntitledFileName();
}

TSchemeDocument::~TSchemeDocument() {
  delete root_;
  root_ = nullptr;
}

TMacroBlock* TSchemeDocument::Root() const {
  if (root_) return root_;
  if (reading_ && reading_->GetKind() == bkSubsystem) return static_cast<TMacroBlock*>(reading_);
  return nullptr;
}

void TSchemeDocument::SetModified(bool modified) {
  if (Clock.SetModified(modified)) {
    host_->UpdateAutoSaveTimer();
    FollowDiskMark();
  }
}

void TSchemeDocument::FollowDiskMark() {
  disk_.FollowModified(root_ && Modified() && !untitled_, fileName_);
}

bool TSchemeDocument::ConfirmOverwrite(const QString& name) {
  if (!disk_.WouldOverwriteChange(name)) return true;
  if (Options.SilentMessages || unattendedSave_) {
    DebugLogMessage(QStringLiteral("not saved: %1 was changed on disk by another program")
                        .arg(name),
                    u"", true);
    return false;
  }
  return host_->Message(kSchemeDocOverwriteFlags, "FileChangedOnDisk",
                        u"Файл \"%s\" изменён другой программой после того, как схема была "
                        u"прочитана или сохранена.\nЗаписать схему поверх него?",
                        name) == kAnswerYes;
}

void TSchemeDocument::SetNames(const QString& fileName, bool untitled) {
  untitled_ = untitled;
  if (untitled) {
    fileName_ = UntitledFileName();
    folder_.clear();
  } else {
    fileName_ = fileName;
    folder_ = SchemeDocFolderOf(fileName);
  }
  host_->SchemeNamesChanged();
}

QString TSchemeDocument::NameInQuestions() const {
  return untitled_ && !Options.UntitledName.isEmpty() ? Options.UntitledName : fileName_;
}

bool TSchemeDocument::AskSaveScheme() {
  if (!Options.EnableEdit || !Modified() || !root_) return true;
  const int32_t answer =
      Options.SilentSave ? kAnswerYes
                         : host_->Message(kSchemeDocQuestionFlags, "SaveSystem",
                                          u"Сохранить систему\n%s ?", NameInQuestions());
  if (answer == kAnswerCancel) return false;
  if (answer != kAnswerYes) return true;
  // A save that did not happen (a cancelled name, a write error) must not
  // let the caller throw the changes away.
  Save();
  return !Modified();
}

void TSchemeDocument::NewScheme(bool showWindow, int32_t unloadFlags, bool reloadTypeFiles) {
  host_->SetBusyCursor(true);
  UnloadScheme(unloadFlags, true);
  if (modes_) modes_->SchemeReplaced();
  host_->ReloadTypeFiles(reloadTypeFiles);
  host_->ClearUndo();
  root_ = new TMacroBlock(nullptr, "Sys1", false);
  nonUtf8File_.clear();
  Clock.SetModified(false);
  SetNames(QString(), true);
  disk_.Forget();
  binary_ = false;
  if (Options.NewWidth > 0 && Options.NewHeight > 0)
    root_->SetWindowBounds(false, Options.NewLeft, Options.NewTop, Options.NewWidth,
                           Options.NewHeight);
  if (showWindow) host_->OpenRootWindow(root_);
  host_->SetBusyCursor(false);
  host_->SchemeStateChanged();
  host_->NotifyFileChange(QString(), kFileChangedNew);
  host_->UpdateAutoSaveTimer();
}

bool TSchemeDocument::NewCommand() {
  if (!Options.EnableEdit) return false;
  if (!AskSaveScheme()) return false;
  NewScheme(true, kUnloadKeepQueue, true);
  return true;
}

bool TSchemeDocument::LoadFile(const QString& fileName, bool asTemplate, int32_t unloadFlags) {
  return LoadCore(fileName, nullptr, asTemplate, asTemplate, unloadFlags);
}

bool TSchemeDocument::LoadText(const QByteArray& text, bool untitled, int32_t unloadFlags) {
  return LoadCore(QString(), &text, false, untitled, unloadFlags);
}

bool TSchemeDocument::LoadFromHandle(int handle, uint32_t size, bool untitled,
                                     int32_t unloadFlags) {
  if (Modified() && root_ && !AskSaveScheme()) return false;
  QByteArray text;
  if (!ReadSchemeTextFromHandle(handle, size, text)) {
    if (!Options.SilentMessages)
      host_->Message(kSchemeDocErrorFlags, "FileReadErrorMsg", u"Ошибка чтения файла:\n%s",
                     QString());
    return false;
  }
  return LoadCore(QString(), &text, false, untitled, unloadFlags, false);
}

bool TSchemeDocument::LoadFromMemory(const QByteArray& text) {
  disk_.Forget();
  SetNames(QString(), true);
  return LoadCore(QString(), &text, false, true, 0, false);
}

bool TSchemeDocument::LoadWith(const std::function<bool(TMacroBlock* root)>& reader) {
  host_->SetBusyCursor(true);
  PrepareLoad(true, 0);
  // The stream loads into a new scheme: the default structure types and
  // line styles, whatever the scheme before it had.
  host_->ReloadTypeFiles(true);
  disk_.Forget();
  SetNames(QString(), true);
  binary_ = false;
  root_ = new TMacroBlock(nullptr, "Sys1", false);
  bool ok = false;
  {
    TLoadContextScope context(kSchemeDocLoadContextLoading);
    ok = reader(root_);
  }
  host_->AttachModels(root_);
  FinishLoad();
  host_->SetBusyCursor(false);
  host_->NotifyFileChange(QString(), kFileChangedLoad);
  if (modes_ && (!Options.EnableEdit || Options.ForceCalc)) {
    modes_->EnterCalcMode();
  } else {
    host_->CallModels(root_, ZPX_BFM_EDITMODE);
    host_->ReportEditMode();
  }
  host_->SchemeStateChanged();
  return ok;
}

bool TSchemeDocument::LoadCommand() {
  if (Options.LoadsByController) {
    host_->NotifyLoadRequest();
    return false;
  }
  const bool loaded = LoadFile(QString(), false, 0);
  WriteHistory();
  return loaded;
}

bool TSchemeDocument::OpenFileIfExists(const QString& fileName) {
  if (fileName.isEmpty() || !IsRegularFilePath(fileName)) return false;
  return LoadFile(fileName, false);
}

void TSchemeDocument::PrepareLoad(bool untitled, int32_t unloadFlags) {
  host_->LoadBegins();
  UnloadScheme(unloadFlags, true);
  nonUtf8File_.clear();
  if (modes_) modes_->SchemeReplaced();
  untitled_ = untitled;
  host_->ClearUndo();
}

bool TSchemeDocument::LoadCore(const QString& givenName, const QByteArray* text, bool asTemplate,
                               bool untitled, int32_t unloadFlags, bool askFirst) {
  if (askFirst && Modified() && root_ && !AskSaveScheme()) return false;
  QString name = givenName;
  if (!text) {
    if (name.isEmpty()) {
      name = host_->AskOpenName(fileName_);
      if (name.isEmpty()) return false;
    }
    // Looked at under the name's own bytes, which need not be UTF-8.
    const bool exists = PathLeadsToEntry(name);
    if (exists && !IsRegularFilePath(name)) {
      // A folder (or a device) is there: it is not missing, it is no scheme.
      host_->Message(kSchemeDocErrorFlags, "FileNotSystem", u"Файл \"%s\" не является файлом схемы",
                     ShownFileNameText(name));
      return false;
    }
    if (!exists) {
      host_->Message(kSchemeDocErrorFlags, "FileNotFound", u"Файл \"%s\" не существует",
                     ShownFileNameText(name));
      return false;
    }
    // A name given relative to the working folder (the command line's) is
    // kept, listed and asked about by its full path: the same file under
    // two names would be two entries of the history.
    name = AbsolutePathOf(name);
  }
  host_->SetBusyCursor(true);
  PrepareLoad(untitled, unloadFlags);
  // Stamped before reading: a change while it is read counts as one.
  if (!text && !asTemplate) disk_.Stamp(name);
  else if (untitled) disk_.Forget();
  const bool modifiedElsewhere =
      !text && !asTemplate && TSchemeDiskGuard::ModifiedElsewhere(name);
  if (asTemplate) {
    SetNames(QString(), true);
  } else if (!text) {
    SetNames(name, false);
    LastDialogFolder = folder_;
    if (History.Add(name)) host_->HistoryChanged();
  }

  TFileLoadParameters params;
  params.FileName = text ? fileName_ : name;
  params.LineStyles = &SchemeLineStyles();
  // The file's structure types become the scheme's, and its variables are
  // made from them.
  params.Structs = &SchemeStructTypes;
  params.ShowMessages = !Options.SilentMessages;
  params.WholeScheme = true;
  params.UniqueNames = Options.CheckAfterLoad;
  std::string signature;
  TBlock* result = nullptr;
  {
    TLoadContextScope context(kSchemeDocLoadContextLoading);
    result = text ? LoadSchemeTextFromMem(nullptr, text->constData(),
                                          static_cast<int32_t>(text->size()), params,
                                          &signature, &reading_)
                  : LoadSchemeFile(nullptr, params, &signature, &reading_);
    reading_ = nullptr;
  }
  bool errors = params.Failed;
  if (result && result->GetKind() == bkSubsystem) {
    root_ = static_cast<TMacroBlock*>(result);
    binary_ = signature == "EXPSYSBN2";
    if (!text && params.NonUtf8Line > 0) nonUtf8File_ = name;
  } else {
    binary_ = false;
    errors = true;
    if (result) {
      delete result;
      host_->Message(kSchemeDocErrorFlags, "FileNotSystem",
                     u"Файл \"%s\" не является файлом схемы", name);
    }
  }
  if (root_) host_->AttachModels(root_);
  FinishLoad();
  host_->SetBusyCursor(false);
  host_->NotifyFileChange(text ? fileName_ : name, asTemplate ? kFileChangedTemplate : kFileChangedLoad);
  if (root_ && modes_ && (!Options.EnableEdit || Options.ForceCalc)) {
    modes_->EnterCalcMode();
  } else if (root_) {
    host_->CallModels(root_, ZPX_BFM_EDITMODE);
    host_->ReportEditMode();
  }
  host_->SchemeStateChanged();
  host_->RefreshWindowsAfterLoad();
  if (modifiedElsewhere && root_ && !Options.SilentMessages)
    host_->Message(kSchemeDocWarningFlags, "SchemeModifiedElsewhere",
                   u"Схема \"%s\" открыта в другой программе и изменена там; "
                   u"изменения ещё не сохранены.",
                   name);
  return root_ != nullptr && !errors;
}

void TSchemeDocument::FinishLoad() {
  host_->LoadEndsBeforeWindows();
  Clock.SetModified(false);
  host_->UpdateAutoSaveTimer();
  host_->SchemeStateChanged();
  if (!host_->SchemeWindowOpen() && root_ && !Options.SilentMessages)
    host_->OpenRootWindow(root_);
  host_->LoadEndsAfterWindows();
  host_->CompilerAfterLoad();
  if (root_) host_->CallModels(root_, ZPX_BFM_AFTERLOAD);
  host_->ToolModulesNotice(kToolModeAfterLoad);
  // The files the models registered while the scheme was read belong to
  // its file as it is on disk.
  ExclusiveFiles.TakeSavedMarks();
  // The records the file brought for its models have been read by now.
  GlobalDataDirectory.Clear();
  host_->WindowConfigsChanged();
  if (root_ && modes_) modes_->RunLoadTransfers();
}

void TSchemeDocument::UnloadScheme(int32_t flags, bool destroyWindows) {
  for (int32_t n = 1; n <= kUnloadStepCount; ++n) {
    const auto step = static_cast<TUnloadStep>(n);
    switch (step) {
      case TUnloadStep::ModelThreads:
        // The models' own threads are asked to stop and are waited for
        // before anything of the scheme goes; those that do not stop in
        // time are left.
        AuxUserThreads().StopAll(kUserThreadsStopWaitMs);
        break;
      case TUnloadStep::SilentSave:
        if (root_ && Options.SilentSave && Modified()) Save();
        break;
      case TUnloadStep::UnloadNotice:
        // The models, then the tool modules.
        if (root_) {
          host_->CallModels(root_, ZPX_BFM_UNLOADSYSTEM);
          host_->ToolModulesNotice(kToolModeUnload);
        }
        break;
      case TUnloadStep::RootGone:
        root_ = nullptr;
        break;
      case TUnloadStep::GlobalParams:
        // The scheme's global parameters and the integers its models shared
        // by name do not carry over into the next scheme; index-check
        // messages a model silenced speak again for the next one.
        SchemeGlobalParams().Clear();
        GlobalIntVarTable().ClearCells();
        EnableArrayIndexMessages();
        break;
      case TUnloadStep::Helpers:
        // The scheme's blocks have let go of their compiler modules; the
        // modules go now, before the helper objects.
        AutoCompHolder().FreeAllModules();
        break;
      case TUnloadStep::TempFiles:
        // Files the models registered for the scheme but that no save of
        // it took over go with it.
        ExclusiveFiles.DeleteUnsaved();
        // Remembered temporary files go too (those that cannot be deleted
        // now stay for a later try), and so do the models' temporary
        // globals.
        TempFileNames.Purge();
        GlobalDataDirectory.Clear();
        break;
      case TUnloadStep::Classes:
        // The next scheme starts without this one's classes and filters,
        // and the class-visibility question is asked again.
        SchemeClasses().Clear();
        SchemeClasses().LastTranslId = 0;
        SchemeClassFilters().Clear();
        ClassVisibilityAnswer().Remember = false;
        break;
      default:
        break;
    }
    host_->UnloadStep(step, flags, destroyWindows);
    if (step == TUnloadStep::DeleteRoot && root_) {
      delete root_;
      root_ = nullptr;
    }
  }
  FollowDiskMark();
}

bool TSchemeDocument::WriteFile(const QString& fileName, bool binary, bool backups) {
  TLocalMemIO buffer;
  buffer.CreateAdaptive(1 << 16, 0, 0);
  TStructHolder types;
  root_->CollectStructs(&types);
  bool ok = false;
  std::string reason;
  {
    TLoadContextScope context(kLoadContextSchemeSave);
    // The compiler modules hear which file their blocks are written to.
    const TBlockSaveTarget target(fileName.toStdString());
    ok = binary ? WriteSchemeBin(&buffer, root_, &types, true, &SchemeLineStyles())
                : SaveSchemeText(true, root_, ProgramVersionNumber(), &types, fileName, &buffer,
                                 true, false, &SchemeLineStyles());
  }
  if (ok) {
    // The replacement takes the file's lock first: a file another program
    // holds is neither moved to the backups nor written over.
    TFileReplacement file;
    bool shifted = false;
    const QString& ext = Options.BackupExtension;
    ok = file.Begin(fileName);
    if (ok) {
      shifted = backups && Options.BackupsOn && IsRegularFilePath(fileName) &&
                ShiftBakFileChain(fileName, Options.BackupCount, ext);
      const int64_t count = buffer.GetPosition();
      ok = (count <= 0 || file.Write(buffer.Buffer(), static_cast<size_t>(count))) && file.Commit();
    }
    if (!ok) reason = FileReplacementFailureText(file);
    // The old file went to the first backup; it comes back when the new
    // one could not take its place.
    if (!ok && shifted && !PathLeadsToEntry(fileName))
      MoveFileEntry(BakFileName(fileName, 0, ext), fileName);
  }
  // Written over with consent, the file now holds what the program has.
  if (ok && !nonUtf8File_.isEmpty() && SameSchemeDocFile(fileName, nonUtf8File_))
    nonUtf8File_.clear();
  if (!ok && !Options.SilentMessages) FileWriteErrorMsg(fileName, reason);
  return ok;
}

bool TSchemeDocument::Save() {
  if (!root_ || !Options.EnableEdit) return false;
  if (Options.SavesByController) {
    // The controlling program decides; nothing is written here.
    host_->NotifySaveRequest(false, QString());
    return false;
  }
  if (!untitled_ && !Modified() && !root_->HasEditableParts()) {
    host_->SaveRefusedAllEditingOff();
    return false;
  }
  const QString oldName = untitled_ ? QString() : fileName_;
  QString name = fileName_;
  if (untitled_) {
    name = host_->AskSaveName(fileName_, false);
    if (name.isEmpty()) return false;
    binary_ = false;
    fileName_ = name;
    folder_ = SchemeDocFolderOf(name);
    host_->SchemeStateChanged();
  }
  if (!MayWriteOver(name) || !ConfirmOverwrite(name)) return false;
  const bool wasCalc = modes_ && modes_->CalcMode();
  if (wasCalc) modes_->EnterEditMode(true);
  if (History.Add(name)) host_->HistoryChanged();
  const bool newName = FileNameInUpperCase(name) != FileNameInUpperCase(oldName);
  if (newName) host_->ClearUndo();
  TExclusiveFilesSave exclusive(ExclusiveFiles, newName);
  BeforeSaveCalls(name, oldName);
  const bool ok = WriteFile(name, binary_, true);
  host_->SaveWritingEnded();
  if (ok) {
    untitled_ = false;
    Clock.SetModified(false);
    disk_.Stamp(name);
  } else if (Modified()) {
    Clock.SaveFailed();
  }
  FollowDiskMark();
  host_->UpdateAutoSaveTimer();
  AfterSaveCalls(name, oldName);
  // The files of the former name go only when the new file was written.
  if (ok) exclusive.Finish();
  else exclusive.Abandon();
  if (ok) FollowTemplateFolder(name);
  if (ok) host_->NotifySaveRequest(true, name);
  WriteHistory();
  if (wasCalc) modes_->EnterCalcMode();
  return ok;
}

bool TSchemeDocument::Holds(const QString& fileName) const {
  return root_ && !untitled_ && !fileName_.isEmpty() && SameSchemeDocFile(fileName, fileName_);
}

bool TSchemeDocument::SaveAs(bool asCopy, const QString& givenName, bool asTemplate) {
  if (!root_) return false;
  const QString oldName = untitled_ ? QString() : fileName_;
  QString name = givenName;
  bool binary = binary_;
  if (name.isEmpty()) {
    if (asCopy) return false;
    const QString start =
        asTemplate ? Options.TemplateFolder + QFileInfo(fileName_).fileName() : fileName_;
    name = host_->AskSaveName(start, asTemplate);
    if (name.isEmpty()) return false;
    binary = false;
  }
  if (!MayWriteOver(name) || !ConfirmOverwrite(name)) return false;
  const bool ownName = !asCopy && !asTemplate;
  const bool wasCalc = modes_ && modes_->CalcMode();
  if (wasCalc) modes_->EnterEditMode(true);
  if (ownName) {
    binary_ = binary;
    fileName_ = name;
    folder_ = SchemeDocFolderOf(name);
    if (History.Add(name)) host_->HistoryChanged();
    host_->ClearUndo();
  }
  // A copy or a template leaves the scheme's own files registered.
  TExclusiveFilesSave exclusive(ExclusiveFiles,
                                ownName && FileNameInUpperCase(name) != FileNameInUpperCase(oldName));
  BeforeSaveCalls(name, oldName);
  const bool ok = WriteFile(name, asCopy || asTemplate ? false : binary_, ownName);
  host_->SaveWritingEnded();
  if (ownName && ok) {
    untitled_ = false;
    Clock.SetModified(false);
  }
  // A copy over the scheme's own file is what the file now holds, too.
  if (ok && (ownName || disk_.FileStamp().Names(name))) disk_.Stamp(name);
  FollowDiskMark();
  host_->UpdateAutoSaveTimer();
  AfterSaveCalls(name, oldName);
  if (ok) exclusive.Finish();
  else exclusive.Abandon();
  if (ok) FollowTemplateFolder(name);
  if (ok && !asCopy && !Options.SavesByController) host_->NotifySaveRequest(true, name);
  if (ownName) WriteHistory();
  if (wasCalc) modes_->EnterCalcMode();
  return ok;
}

// A file written into the folder of templates changes the templates' list.
void TSchemeDocument::FollowTemplateFolder(const QString& name) {
  if (!Options.TemplateFolder.isEmpty() &&
      SameSchemeDocFile(SchemeDocFolderOf(name), SchemeDocFolderOf(Options.TemplateFolder + u'x')))
    host_->TemplatesChanged();
}

bool TSchemeDocument::MayWriteOver(const QString& name) {
  if (nonUtf8File_.isEmpty() || !SameSchemeDocFile(name, nonUtf8File_)) return true;
  const int32_t answer = host_->Message(
      kMbYesNo | kMbIconWarning | kMbDefButton2, "OverwriteNonUtf8Scheme",
      u"Схема была загружена из файла %s с ошибкой кодировки: часть его текста не в UTF-8, "
      u"и эти символы прочитаны с заменой. Если сохранить схему поверх этого файла, они будут "
      u"потеряны.\n\nПерезаписать файл? Чтобы сохранить его, ответьте \"Нет\" и сохраните "
      u"схему под другим именем.",
      name);
  return answer == kAnswerYes;
}

void TSchemeDocument::BeforeSaveCalls(const QString& newName, const QString& oldName) {
  // The temporary globals the file carries are those stored for this save.
  GlobalDataDirectory.Clear();
  host_->CallModels(root_, ZPX_BFM_BEFORESAVE);
  host_->ToolModulesNotice(kToolModeBeforeSave);
  host_->SaveWritingBegins();
  host_->CompilerSaveNotice(true, newName, oldName);
}

void TSchemeDocument::AfterSaveCalls(const QString& newName, const QString& oldName) {
  host_->CallModels(root_, ZPX_BFM_AFTERSAVE);
  host_->ToolModulesNotice(kToolModeAfterSave);
  host_->CompilerSaveNotice(false, newName, oldName);
  GlobalDataDirectory.Clear();
  host_->SchemeStateChanged();
}

bool TSchemeDocument::SaveToBytes(QByteArray& out) {
  if (!root_) return false;
  TLocalMemIO buffer;
  buffer.CreateAdaptive(1 << 16, 0, 0);
  TStructHolder types;
  root_->CollectStructs(&types);
  GlobalDataDirectory.Clear();
  host_->CallModels(root_, ZPX_BFM_BEFORESAVE);
  host_->ToolModulesNotice(kToolModeBeforeSave);
  host_->CompilerSaveNotice(true, fileName_, fileName_);
  bool ok = false;
  {
    TLoadContextScope context(kLoadContextSchemeSave);
    ok = SaveSchemeText(true, root_, ProgramVersionNumber(), &types, QString(), &buffer, true,
                        false, &SchemeLineStyles());
  }
  host_->CallModels(root_, ZPX_BFM_AFTERSAVE);
  host_->ToolModulesNotice(kToolModeAfterSave);
  host_->CompilerSaveNotice(false, fileName_, fileName_);
  GlobalDataDirectory.Clear();
  if (ok) out = QByteArray(buffer.Buffer(), buffer.GetPosition());
  return ok;
}

void TSchemeDocument::AutoSaveTick(bool running, bool autoSave, int32_t autoSaveMin,
                                   bool timerTick) {
  if (!AutoSaveTimerWanted(autoSave, running)) return;
  if (!Clock.SaveDue(autoSaveMin, running, timerTick)) return;
  // The automatic save does not ask: it never writes over a file whose
  // text could not all be read.
  if (!nonUtf8File_.isEmpty() && SameSchemeDocFile(fileName_, nonUtf8File_)) {
    Clock.SaveFailed();
    return;
  }
  unattendedSave_ = true;
  Save();
  unattendedSave_ = false;
  if (Modified()) Clock.SaveFailed();
}

void TSchemeDocument::WriteHistory() const {
  if (!Options.HistoryFile.isEmpty()) History.Save(Options.HistoryFile);
}
