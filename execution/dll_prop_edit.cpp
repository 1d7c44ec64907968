#include "execution/dll_prop_edit.h"

#include <QFileInfo>

#include <algorithm>

#include "execution/dll_manager.h"
#include "foundation/file_listing.h"
#include "foundation/path_macros.h"
#include "scheme/block.h"

namespace {

constexpr TDllPropStatusText kDllPropStatusTexts[kDllPropStatusCount] = {
    {"_Status_Autocomp", u"Функция блока компилируется автоматически"},
    {"_Status_EmptyLib", u"Библиотека не указана"},
    {"_Status_EmptyFunc", u"Функция не указана"},
    {"_Status_Changed", u"Функция изменилась. Нажмите OK для ее подключения."},
    {"_Status_NotConn", u"Функция не подключена"},
    {"_Status_Connected", u"Функция подключена"},
    {"_Status_BadVars", u"Функция не может работать с данным набором переменных"},
};

constexpr uint32_t kDllPropOwnedFlags = bmMouse | bmPass | bmSetup | bmHint | bmKey;

// `path` with `folder` (ending with "/") as its leading part removed; false
// when it does not begin with the folder.
bool StripLeadingFolder(const QString& path, const QString& folder, QString& rest) {
  if (folder.isEmpty() || !path.startsWith(folder, Qt::CaseSensitive)) return false;
  rest = path.mid(folder.size());
  return true;
}

}  // namespace

const TDllPropStatusText& DllPropStatusText(TDllPropStatus status) {
  return kDllPropStatusTexts[static_cast<int32_t>(status)];
}

TDllPropEdit::TDllPropEdit() {
  for (int32_t i = 0; i < kDllPropStatusCount; ++i)
    StatusTexts[i] = QString::fromUtf16(kDllPropStatusTexts[i].DefaultText).toStdString();
}

void TDllPropEdit::LoadFromBlock(TBlock* block, TDllModelFlagChecks& checks,
                                 std::string& setupText) {
  Block = block;
  if (!block) return;
  EditedModel = block->Model;
  DLLManager().FillFromSubstitutions(EditedModel);
  OriginalModel = block->Model;
  checks = ChecksFromFlags(block->ModelFlags);
  setupText = block->SetupText;
  LibraryEditable = block->AutoComp == nullptr;
}

bool TDllPropEdit::PairTexts(int32_t index, QString& library, QString& function) const {
  if (index != 0 && index != 1) return false;
  const TDllFunctionPair& pair = EditedModel.Slot(index);
  library = DualStringText(pair.File);
  function = DualStringText(pair.Func);
  return true;
}

void TDllPropEdit::StoreEditedPair(int32_t index, const QString& library,
                                   const QString& function) {
  if (index != 0 && index != 1) return;
  TDllFunctionPair& pair = EditedModel.Slot(index);
  pair.File.SetUnicode(library);
  pair.Func.SetUnicode(function);
}

TDllPropStatus TDllPropEdit::Status(const QString& libraryText,
                                    const QString& functionText) const {
  if (!LibraryEditable) return TDllPropStatus::Autocomp;
  if (libraryText.trimmed().isEmpty()) return TDllPropStatus::EmptyLib;
  if (FunctionNameText(functionText).isEmpty()) return TDllPropStatus::EmptyFunc;
  if (ModelChanged()) return TDllPropStatus::Changed;
  if (!Block || !Block->ModelFunc) return TDllPropStatus::NotConn;
  if (Block->ModelState == 1) return TDllPropStatus::BadVars;
  return TDllPropStatus::Connected;
}

const std::string& TDllPropEdit::StatusLine(const QString& libraryText,
                                            const QString& functionText) const {
  return StatusTexts[static_cast<int32_t>(Status(libraryText, functionText))];
}

TDllPropControlStates TDllPropEdit::ControlStates(const TDllModelFlagChecks& checks) const {
  TDllPropControlStates states;
  const bool model = HasModel();
  states.Library = LibraryEditable;
  states.Reactions = model;
  states.MouseAlways = model && checks.Mouse;
  states.SetupText = model && checks.Setup;
  return states;
}

void TDllPropEdit::StoreFlags(const TDllModelFlagChecks& checks,
                              const std::string& setupText) const {
  if (!Block) return;
  Block->ModelFlags = FlagsWithChecks(Block->ModelFlags, checks);
  Block->SetupText = setupText;
}

void TDllPropEdit::ApplyModel() {
  if (!Block) return;
  DLLManager().FillFromSubstitutions(EditedModel);
  // The slot a call uses decides: this build calls the native slot, or the
  // 32-bit one while the native slot is empty. When that pair stays the
  // same the attached model is kept as it is.
  if (EditedModel.CallSlot().SameAs(Block->Model->CallSlot())) {
    Block->Model = EditedModel;
    return;
  }
  Block->AttachDLLFunc(EditedModel, false, nullptr, nullptr);
}

TDllModelFlagChecks TDllPropEdit::ChecksFromFlags(uint32_t flags) {
  TDllModelFlagChecks checks;
  checks.Mouse = (flags & bmMouse) != 0;
  checks.MouseAlways = (flags & bmPass) != 0;
  checks.Setup = (flags & bmSetup) != 0;
  checks.Hint = (flags & bmHint) != 0;
  checks.Keyboard = (flags & bmKey) != 0;
  return checks;
}

uint32_t TDllPropEdit::FlagsWithChecks(uint32_t flags, const TDllModelFlagChecks& checks) {
  flags &= ~kDllPropOwnedFlags;
  if (checks.Mouse) flags |= bmMouse;
  if (checks.Mouse && checks.MouseAlways) flags |= bmPass;
  if (checks.Setup) flags |= bmSetup;
  if (checks.Hint) flags |= bmHint;
  if (checks.Keyboard) flags |= bmKey;
  return flags;
}

QString TDllPropEdit::FunctionNameText(const QString& text) {
  const QString trimmed = text.trimmed();
  const qsizetype blank = trimmed.indexOf(u' ');
  if (blank >= 0) return trimmed.left(blank).trimmed();
  const qsizetype paren = trimmed.indexOf(u'(');
  if (paren >= 0) return trimmed.left(paren).trimmed();
  return trimmed;
}

QString FoldModelLibraryPath(const QString& path, const QString& folder) {
  const QString macro = PathMacroText(TPathMacro::Dll);
  const QString native = ToNativeSeparators(path);
  const QString dllFolder = IncludeTrailingDelimiter(ToNativeSeparators(folder));
  QString rest;
  if (StripLeadingFolder(native, dllFolder, rest)) return macro + ToStoredSeparators(rest);
  // The same folder reached through links (or "..") counts as well.
  const QString canonicalFolder =
      IncludeTrailingDelimiter(QFileInfo(dllFolder).canonicalFilePath());
  const QString canonicalPath = QFileInfo(native).canonicalFilePath();
  if (!canonicalPath.isEmpty() && canonicalFolder != QStringLiteral("/") &&
      StripLeadingFolder(canonicalPath, canonicalFolder, rest))
    return macro + ToStoredSeparators(rest);
  return path;
}

QStringList ListModelLibraryFiles(const QString& folder) {
  QStringList found;
  const QString native = ToNativeSeparators(folder);
  if (native.isEmpty()) return found;
  ListFilesRecursive(IncludeTrailingDelimiter(native), QString(), QStringLiteral("*.so"),
                     QString(), found);
  QStringList out;
  for (const QString& rel : found) out << PathMacroText(TPathMacro::Dll) + ToStoredSeparators(rel);
  std::sort(out.begin(), out.end());
  return out;
}
