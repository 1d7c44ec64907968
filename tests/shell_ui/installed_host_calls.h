// Written by scripts/gen_installed_host_calls.py: every host interface the
// main window installs and every virtual call of each. Do not edit.
#pragma once

#include <cstdlib>
#include <vector>

#include "installed_host_audit.h"
#include "connections/bus_prop_hooks.h"
#include "connections/conn_change_notices.h"
#include "connections/conn_class_text.h"
#include "connections/conn_edit_undo.h"
#include "connections/conn_prop_hooks.h"
#include "connections/line_styles_undo.h"
#include "editor/scheme_edit_host.h"
#include "editor/scheme_templates.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/scheme_arrange_dialogs.h"
#include "editor/ui/scheme_panel_frames.h"
#include "editor/undo_store_host.h"
#include "execution/block_mode_calls.h"
#include "execution/delayed_calls_runner.h"
#include "execution/dll_block_props_host.h"
#include "execution/engine_host.h"
#include "execution/run_control_host.h"
#include "foundation/block_creation.h"
#include "foundation/console_window.h"
#include "foundation/document_opening.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "helper_objects/block_list_group_dialog.h"
#include "helper_objects/block_panel_window_hooks.h"
#include "helper_objects/model_undo_history.h"
#include "helper_objects/var_set_editor_windows.h"
#include "library/block_panel_link.h"
#include "library/library_host.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/block_mode_call_hook.h"
#include "scheme/block_mouse_hook.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/dyn_var_listing.h"
#include "scheme/global_params_undo.h"
#include "scheme/macro_block_prop_host.h"
#include "scheme/model_call_gate.h"
#include "scheme/model_data_services.h"
#include "scheme/model_menu_items.h"
#include "scheme/network_hooks.h"
#include "scheme/new_object_classes.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/picture_hooks.h"
#include "scheme/picture_object_hooks.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/scheme_program_services.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/ui/class_list_page.h"
#include "scheme/viewport_set.h"
#include "scheme_files/insertion_classes.h"
#include "scheme_files/scheme_file_parts.h"
#include "scheme_files/workspace_state.h"
#include "service_api/app_service_host.h"
#include "service_api/auto_comp_commands.h"
#include "service_api/auto_comp_prop_edit.h"
#include "service_api/calc_control_host.h"
#include "service_api/model_menu_commands.h"
#include "service_api/model_window_host.h"
#include "service_api/program_value_host.h"
#include "service_api/reg_win_list.h"
#include "service_api/remote_controller.h"
#include "service_api/service_window_hooks.h"
#include "service_api/std_dialog_requests.h"
#include "service_api/sys_window_view.h"
#include "service_api/text_rect_hooks.h"
#include "service_api/ui/statistics_window_host.h"
#include "service_api/undo_store_values.h"
#include "service_api/xg_drawing_hooks.h"
#include "shell/session_and_server_host.h"
#include "variables/struct_edit_services.h"
#include "variables/struct_rename_questions.h"
#include "variables/struct_type_users.h"
#include "variables/value_transfer_services.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace installed_host_calls {

struct TSchemeWindowHostProbe final : TSchemeWindowHost {
};
struct TUndoStoreHostProbe final : TUndoStoreHost {
};
struct TRegWinListHostProbe final : TRegWinListHost {
};
struct TAppServiceHostProbe final : TAppServiceHost {
};
struct TCalcControlHostProbe final : TCalcControlHost {
};
struct TRunControlHostProbe final : TRunControlHost {
};
struct TProgramValueHostProbe final : TProgramValueHost {
};
struct TModelWindowHostProbe final : TModelWindowHost {
};
struct TServiceWindowHooksProbe final : TServiceWindowHooks {
};
struct TModelMenuWindowsProbe final : TModelMenuWindows {
};
struct TModelMenuHostProbe final : TModelMenuHost {
  void ModelMenuChanged() override { std::abort(); }
  TMacroBlock* LoadedSchemeRoot() override { std::abort(); }
};
struct TStatisticsWindowHostProbe final : TStatisticsWindowHost {
  void ShowBlockInSubsystemWindow(TBlock* block) override { std::abort(); }
};
struct TAutoCompCommandHooksProbe final : TAutoCompCommandHooks {
};
struct TDllBlockPropsHostProbe final : TDllBlockPropsHost {
};
struct TRemoteControllerHooksProbe final : TRemoteControllerHooks {
};
struct TSchemeNetworkHooksProbe final : TSchemeNetworkHooks {
  bool SchemeWindowsForbidden() override { std::abort(); }
};
struct TSchemeProgramServicesProbe final : TSchemeProgramServices {
};
struct TMacroBlockPropHostProbe final : TMacroBlockPropHost {
};
struct TSubsystemEditorHooksProbe final : TSubsystemEditorHooks {
};
struct TBlockLookEditHooksProbe final : TBlockLookEditHooks {
};
struct TWorkspaceHostProbe final : TWorkspaceHost {
  TLayerWindowState LayerWindow() override { std::abort(); }
  void ApplyLayerWindow(const TLayerWindowState& state) override { std::abort(); }
  std::vector<TRegisteredWindow>& RegisteredWindows() override { std::abort(); }
  bool CreateLibraryWindow(const std::string& key, const std::string& settings) override { std::abort(); }
  TWindowConfigList& WindowConfigs() override { std::abort(); }
  bool SchemeHasObject(const std::string& fullName, bool subsystem) override { std::abort(); }
};
struct TBlockStorageHooksProbe final : TBlockStorageHooks {
  bool SavePicture(TGraphContainer* picture, TBaseIO* stream) override { std::abort(); }
  TGraphContainer* LoadPicture(TBaseIO* stream, TBitmapIdSets* bitmapIds) override { std::abort(); }
  bool SaveSimpleDisp(TBlockSimpleDispParams* params, TBaseIO* stream, TBlock* block) override { std::abort(); }
  TBlockSimpleDispParams* LoadSimpleDisp(TBaseIO* stream, TBlock* block) override { std::abort(); }
  bool SavePrintLayout(TMacroBlock* subsystem, TBaseIO* stream) override { std::abort(); }
  bool LoadPrintLayout(TMacroBlock* subsystem, TBaseIO* stream) override { std::abort(); }
  bool SaveSelectionGroups(TMacroBlock* subsystem, TBaseIO* stream) override { std::abort(); }
  bool LoadSelectionGroups(TMacroBlock* subsystem, TBaseIO* stream) override { std::abort(); }
};
struct TSchemeEditHostProbe final : TSchemeEditHost {
};
struct TConnPropHooksProbe final : TConnPropHooks {
  bool ObjectIdMode() override { std::abort(); }
  void SchemeChanged(TMacroBlock* subsystem) override { std::abort(); }
};
struct TBusPropHooksProbe final : TBusPropHooks {
  void SchemeModified(TMacroBlock* subsystem, int32_t kind) override { std::abort(); }
  void UpdateSubsystemWindow(TMacroBlock* subsystem) override { std::abort(); }
  bool ObjectIdMode() override { std::abort(); }
};
struct TBlockPropFormHooksProbe final : TBlockPropFormHooks {
};
struct TXGDrawingHooksProbe final : TXGDrawingHooks {
};
struct TDocumentOpenerProbe final : TDocumentOpener {
};
struct TViewportSetProbe final : TViewportSet {
  bool RenderForRecord(TMacroBlock* subsystem, TWinRefreshTimer* record) override { std::abort(); }
  void RenderAll(TMacroBlock* subsystem) override { std::abort(); }
  void Repaint(TMacroBlock* subsystem) override { std::abort(); }
  void DropRecord(TWinRefreshTimer* record) override { std::abort(); }
  void BlockChanged(TBlock* block) override { std::abort(); }
};
struct TSchemeFilePartsProbe final : TSchemeFileParts {
};
struct TBlockTextRectHooksProbe final : TBlockTextRectHooks {
  bool ReadTextRect(TBlockSimpleDispParams* look, TSharedTextRectParams& params, TTextRectLook& shape) override { std::abort(); }
  TBlockSimpleDispParams* NewTextRect(const TSharedTextRectParams& params, const TTextRectLook& shape) override { std::abort(); }
};
struct TEngineHostProbe final : TEngineHost {
};
struct TConnChangeReceiverProbe final : TConnChangeReceiver {
  void ConnChanged(TMacroBlock* parent, TPlainConnection* connection) override { std::abort(); }
};
struct TClassListPageProbe final : TClassListPage {
  bool ClassesInUse() override { std::abort(); }
  QWidget* CreateFrame(QWidget* owner, const TObjectClassList& classes) override { std::abort(); }
  void StoreClasses(QWidget* frame, TObjectClassList& classes) override { std::abort(); }
  QStringList CheckedNames(QWidget* frame) override { std::abort(); }
  void SetCheckedNames(QWidget* frame, const QStringList& names) override { std::abort(); }
  void SetListEnabled(QWidget* frame, bool enabled) override { std::abort(); }
};
struct TBlockCallNoticesProbe final : TBlockCallNotices {
};
struct TBlockListGroupDialogProbe final : TBlockListGroupDialog {
  bool Execute(TListHelper& list, int32_t mode, const QString& caption, int32_t flag, TMacroBlock* root) override { std::abort(); }
};
struct TStructTypeUsersProbe final : TStructTypeUsers {
  int32_t BlocksUsingStructType(const std::string& name) override { std::abort(); }
  bool BusesUseStructType(const std::string& name) override { std::abort(); }
  void StructTypeChanged(const std::string& usedName, TStructVar* type, TTextFileStack* reader, TSomeBlockDataList* blockData) override { std::abort(); }
};
struct TStructEditServicesProbe final : TStructEditServices {
  bool SchemeOpen() override { std::abort(); }
  bool UndoEnabled() override { std::abort(); }
  void AddUndo(std::unique_ptr<TUndoStructEdit> operation) override { std::abort(); }
  void NotifyHelperObjectsStructRenamed(const std::string& oldName, const std::string& newName) override { std::abort(); }
  void NotifyCompilerModulesStructChange(const std::string& oldName, const std::string& newName) override { std::abort(); }
  void CompileModelsIfNeeded() override { std::abort(); }
  void ApplyBlockDataChanges(TSomeBlockDataList& blockData) override { std::abort(); }
  void SetModified() override { std::abort(); }
};
struct TDynVarListingProbe final : TDynVarListing {
  TDVRealContainer* RealContainerOf(TBlock* block) override { std::abort(); }
  void ListReal(TDVRealContainer* container, QStringList& strings, const std::string& filter, bool option10, bool option20, const std::string& prefix) override { std::abort(); }
};
struct TCompBlockVarsFactoryProbe final : TCompBlockVarsFactory {
  void* Make(const TStructVar* vars, const std::vector<TVarEditAutoConn>* autoConns) override { std::abort(); }
  void Free(void* object) override { std::abort(); }
};
struct TVarValueTransferProbe final : TVarValueTransfer {
  void CopyValueFrom(TVar* dst, void* cell, void* srcCell, TVar* srcVar) override { std::abort(); }
  bool CompareValueFrom(TVar* dst, void* cell, void* srcCell, TDoubleCompare* comparer, TVar* srcVar) override { std::abort(); }
  void OrderValues(TVar* aVar, void* a, void* b, bool& greater, bool& less, TVar* bVar) override { std::abort(); }
};
struct TConnClassTextHooksProbe final : TConnClassTextHooks {
  bool ClassesInUse() override { std::abort(); }
  std::string ToText(const TObjectClassList& classes) override { std::abort(); }
  void FromText(TTextFileStack& reader, const char*& cursor, void* classHolder, TObjectClassList& classes) override { std::abort(); }
};
struct TInsertionClassHooksProbe final : TInsertionClassHooks {
  TObjectClassLookup* NewFileClasses() override { std::abort(); }
  void FreeFileClasses(TObjectClassLookup* classes) override { std::abort(); }
  void MergeFileClasses(TObjectClassLookup* fileClasses, TBlock* block, std::vector<int32_t>& added) override { std::abort(); }
  void RefreshClassVisibility() override { std::abort(); }
};
struct TSysWinShellHostProbe final : TSysWinShellHost {
};
struct TMainFormServicesProbe final : TMainFormServices {
};
struct TLibraryHostProbe final : TLibraryHost {
};
struct TSubsystemWindowHooksProbe final : TSubsystemWindowHooks {
  TSysWinForm* CreateWindow(TMacroBlock* subsystem) override { std::abort(); }
  bool ShowNewWindow(TSysWinForm* window) override { std::abort(); }
  void CloseWindow(TSysWinForm* window) override { std::abort(); }
  void RestoreOrActivate(TSysWinForm* window) override { std::abort(); }
  bool IsMaximized(TSysWinForm* window) override { std::abort(); }
  void SetMaximized(TSysWinForm* window, bool maximized) override { std::abort(); }
  void SetBounds(TSysWinForm* window, int32_t left, int32_t top, int32_t width, int32_t height) override { std::abort(); }
  void Activate(TSysWinForm* window) override { std::abort(); }
  void StorePlacement(TSysWinForm* window) override { std::abort(); }
  void DetachAndFree(TSysWinForm* window) override { std::abort(); }
  bool WindowsSuppressed() override { std::abort(); }
};
struct TSubsystemRefreshHooksProbe final : TSubsystemRefreshHooks {
  bool IsMinimized(TSysWinForm* window) override { std::abort(); }
  void Redraw(TSysWinForm* window) override { std::abort(); }
  void Invalidate(TSysWinForm* window) override { std::abort(); }
  void MarkFullRedraw(TSysWinForm* window) override { std::abort(); }
  void UpdateControls(TSysWinForm* window) override { std::abort(); }
  TWinRefreshTimer* OwnRefreshRecord(TSysWinForm* window) override { std::abort(); }
  void SetCaption(TSysWinForm* window, const QString& caption) override { std::abort(); }
  bool ShowRefreshTimes() override { std::abort(); }
};
struct TSysWindowViewProbe final : TSysWindowView {
  void ScrollToArea(TSysWinForm* window, int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags) override { std::abort(); }
  bool AreaVisible(TSysWinForm* window, int32_t x, int32_t y, int32_t width, int32_t height) override { std::abort(); }
  void SetZoom(TSysWinForm* window, double percent, int32_t x, int32_t y) override { std::abort(); }
  bool ScreenPoint(TSysWinForm* window, int32_t x, int32_t y, int32_t& screenX, int32_t& screenY) override { std::abort(); }
  void StoreFlags(TSysWinForm* window) override { std::abort(); }
  void RearrangeBars(TSysWinForm* window) override { std::abort(); }
  void SwitchScrollMode(TSysWinForm* window) override { std::abort(); }
  void Redraw(TSysWinForm* window) override { std::abort(); }
};
struct TBlockPictureHooksProbe final : TBlockPictureHooks {
  void DeletePicture(TGraphContainer* picture) override { std::abort(); }
  void DeleteSimpleDisp(TBlockSimpleDispParams* params) override { std::abort(); }
  TERect PictureBounds(TGraphContainer* picture, int32_t x, int32_t y, double zoom, bool calcMode) override { std::abort(); }
  void SimpleDispSize(TBlockSimpleDispParams* params, int32_t& width, int32_t& height) override { std::abort(); }
  bool PictureHasBindings(TGraphContainer* picture) override { std::abort(); }
  bool PictureLookChanged(TGraphContainer* picture) override { std::abort(); }
};
struct TPictureObjectHooksProbe final : TPictureObjectHooks {
  bool ObjectRect(TGraphContainer* picture, int32_t id, double zoom, int32_t measureFlags, TERect& rect) override { std::abort(); }
  int32_t ObjectIdAt(TGraphContainer* picture, int32_t x, int32_t y, int32_t flag) override { std::abort(); }
};
struct TPictureBindingHooksProbe final : TPictureBindingHooks {
  std::string GetBinding(TGraphContainer* picture, TPictureBinding which) override { std::abort(); }
  void SetBinding(TGraphContainer* picture, TPictureBinding which, const std::string& name) override { std::abort(); }
  void BindAll(TGraphContainer* picture, TBlock* block) override { std::abort(); }
  bool IsBound(TGraphContainer* picture, TPictureBinding which) override { std::abort(); }
  double BoundValue(TGraphContainer* picture, TPictureBinding which) override { std::abort(); }
};
struct TAutoCompHooksProbe final : TAutoCompHooks {
  TAutoCompModule* AcquireModule(const TDllFunction& description) override { std::abort(); }
  void ReleaseModule(TAutoCompModule* module) override { std::abort(); }
  bool ModuleMatches(TAutoCompModule* module, const TDllFunction& description) override { std::abort(); }
  std::string ModuleLoadError(TAutoCompModule* module) override { std::abort(); }
  bool ModuleWorking(TAutoCompModule* module) override { std::abort(); }
  TAutoCompModel* AttachModel(TAutoCompModule* module, TBlock* block, const std::string& modelName, bool flag, int32_t reason) override { std::abort(); }
  void DetachModel(TAutoCompModule* module, TAutoCompModel* model, TBlock* block) override { std::abort(); }
  std::string ModelName(TAutoCompModel* model) override { std::abort(); }
  TAutoCompModule* ModelModule(TAutoCompModel* model) override { std::abort(); }
  TDllFunctionPair ModelLibrary(TAutoCompModel* model) override { std::abort(); }
};
struct TPrintLayoutTextHooksProbe final : TPrintLayoutTextHooks {
  bool SavePrintLayout(TMacroBlock* subsystem, TBaseIO* stream, int32_t level) override { std::abort(); }
  void LoadPrintLayout(TMacroBlock* subsystem, TTextFileStack& reader) override { std::abort(); }
};
struct TUndoStoreValuesProbe final : TUndoStoreValues {
  int32_t EnabledCapacity() override { std::abort(); }
  int32_t EditCode() override { std::abort(); }
  void SetDiscardNext(bool on) override { std::abort(); }
};
struct TSchemeGlobalUndoHistoryProbe final : TSchemeGlobalUndoHistory {
  bool Enabled() override { std::abort(); }
  void Add(std::unique_ptr<TUndoSchemeGlobalEdit> operation) override { std::abort(); }
};
struct TConnEditUndoHistoryProbe final : TConnEditUndoHistory {
  std::unique_ptr<TConnEditUndo> BeginConnectionEdit(TMacroBlock* subsystem, int32_t runtimeId) override { std::abort(); }
  void Add(std::unique_ptr<TConnEditUndo> operation) override { std::abort(); }
};
struct TLineStylesUndoSourceProbe final : TLineStylesUndoSource {
  std::unique_ptr<TConnEditUndo> BeginLineStylesEdit(TLineStyleHolder& styles) override { std::abort(); }
};
struct TBlockCreationServicesProbe final : TBlockCreationServices {
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override { std::abort(); }
  void SetParent(TBlock* block, TMacroBlock* parent, bool makeUnique) override { std::abort(); }
  void AssignDefaultLayer(TBlock* block, TMacroBlock* parent) override { std::abort(); }
  void BusPortsChanged(TMacroBlock* parent) override { std::abort(); }
};
struct TStdDialogHooksProbe final : TStdDialogHooks {
};
struct TVarSetEditorWindowsProbe final : TVarSetEditorWindows {
  bool EditVarList(TVarsHelper& set, int32_t option, int32_t mode, const char* caption, const TVarSetNameChecks& checks) override { std::abort(); }
  bool EditStructType(TVarsHelper& set, int32_t option, int32_t mode, const char* caption, const TVarSetNameChecks& checks) override { std::abort(); }
};
struct TModelCallGateProbe final : TModelCallGate {
  bool Call(const TModelCall& call, int32_t& answer) override { std::abort(); }
};
struct TBlockModeCallHookProbe final : TBlockModeCallHook {
  void EditMode(TBlock* block, bool edit) override { std::abort(); }
};
struct TBlockModelTextHooksProbe final : TBlockModelTextHooks {
  bool SaveModelTextData(TBlock* block, TBaseIO* stream, int32_t level) override { std::abort(); }
  void SetModelFromLoadData(TBlock* block, bool keepIds, TDllLoadParams& data, TTextFileStack& reader) override { std::abort(); }
};
struct TBlockMouseHookProbe final : TBlockMouseHook {
  bool BlockMouse(TBlock* block, const TBlockMouseArgs& args, bool& captured, bool& popup) override { std::abort(); }
  bool WindowMouse(TMacroBlock* subsystem, const TBlockMouseArgs& args) override { std::abort(); }
};
struct TSchemeLockHookProbe final : TSchemeLockHook {
  void Acquire(int32_t site) override { std::abort(); }
  void Release() override { std::abort(); }
};
struct TModelDataServicesProbe final : TModelDataServices {
  bool SaveModelDataBin(TBlock* block, TBaseIO* io) override { std::abort(); }
  bool LoadModelDataBin(TBlock* block, TBaseIO* io, TTextFileStack* loadErrors, TBlockAutoCompParams* params) override { std::abort(); }
  void CallVarCheck(TBlock* block, bool quiet, TTextFileStack* loadErrors) override { std::abort(); }
};
struct TDelayedCallsRunnerProbe final : TDelayedCallsRunner {
  bool Pending() const override { std::abort(); }
  bool Running() const override { std::abort(); }
  void SetRunning(bool running) override { std::abort(); }
  void Run() override { std::abort(); }
};
struct TConnectionFactoryProbe final : TConnectionFactory {
  TConnection* NewConnectionOfKind(TMacroBlock* subsystem, int32_t kind) override { std::abort(); }
};
struct TMessageServicesProbe final : TMessageServices {
};
struct TConsoleBackendProbe final : TConsoleBackend {
  void AllocateConsole() override { std::abort(); }
  void FreeConsole() override { std::abort(); }
  void SetConsoleTitle(const QString& title) override { std::abort(); }
  TConsoleHandle FindWindowByTitle(const QString& title) override { std::abort(); }
  void ShowConsoleWindow(TConsoleHandle window, int32_t showCommand) override { std::abort(); }
};
struct TModelUndoHistoryProbe final : TModelUndoHistory {
  bool Enabled() override { std::abort(); }
  std::unique_ptr<TModelUndoRecord> BeginBlockEdit(TBlock* block) override { std::abort(); }
  std::unique_ptr<TModelUndoRecord> BeginConnEdit(TConnection* connection) override { std::abort(); }
  std::unique_ptr<TModelUndoRecord> BeginContentEdit(TMacroBlock* subsystem) override { std::abort(); }
  std::unique_ptr<TModelUndoRecord> BlockAdded(TBlock* block) override { std::abort(); }
  std::unique_ptr<TModelUndoRecord> BlockDeleting(TBlock* block) override { std::abort(); }
  std::unique_ptr<TModelUndoRecord> ConnAdded(TConnection* connection) override { std::abort(); }
  std::unique_ptr<TModelUndoRecord> ConnDeleting(TConnection* connection) override { std::abort(); }
  void Add(std::unique_ptr<TModelUndoRecord> record, bool pending) override { std::abort(); }
  void AddSet(std::vector<std::unique_ptr<TModelUndoRecord>> records, const TModelUndoSetFlags& flags) override { std::abort(); }
};
struct TStructRenameQuestionsProbe final : TStructRenameQuestions {
  std::string AskStructRename(const std::string& name, const QStringList& candidates) override { std::abort(); }
  void ShowStructRenames(const QStringList& oldNames, const QStringList& newNames) override { std::abort(); }
};
struct TNewObjectQuestionsProbe final : TNewObjectQuestions {
  int32_t AskClassVisibility(int32_t preset, bool& remember) override { std::abort(); }
  int32_t AskFilterVisibility(int32_t preset, bool& remember) override { std::abort(); }
  void Warn(const char* key, const char16_t* defaultText) override { std::abort(); }
};
struct TBlockPanelLinkProbe final : TBlockPanelLink {
  QString GetConfiguration() const override { std::abort(); }
  QString GetConfigurationName() const override { std::abort(); }
  void ReloadPages(const QStringList* order) override { std::abort(); }
  void RefreshIfCurrentPage(const QString& relativePath) override { std::abort(); }
  void RenamePage(const QString& oldName, const QString& newName) override { std::abort(); }
};
struct TBlockPanelWindowHooksProbe final : TBlockPanelWindowHooks {
};
struct TSchemePanelFramesProbe final : TSchemePanelFrames {
};
struct TSchemeArrangeDialogsProbe final : TSchemeArrangeDialogs {
};
struct TSchemeTemplateHostProbe final : TSchemeTemplateHost {
};
struct TSessionAndServerHostProbe final : TSessionAndServerHost {
};

inline std::vector<TAuditedInterface> AuditedInterfaces() {
  return {
  {"TSchemeWindowHost", "editor/scheme_window_host.h", 42,
   [] { return InterfacePointer<TSchemeWindowHost>(&SchemeWindowHost()); },
   [] { static TSchemeWindowHostProbe probe; return VtableOf<TSchemeWindowHost>(&probe); },
   {{"RegisterSubWindow", false, SlotOf(&TSchemeWindowHost::RegisterSubWindow)}, {"UnregisterSubWindow", false, SlotOf(&TSchemeWindowHost::UnregisterSubWindow)}, {"EnableEdit", false, SlotOf(&TSchemeWindowHost::EnableEdit)}, {"NewDrag", false, SlotOf(&TSchemeWindowHost::NewDrag)}, {"StdCursorsOnly", false, SlotOf(&TSchemeWindowHost::StdCursorsOnly)}, {"EnableLayerEdit", false, SlotOf(&TSchemeWindowHost::EnableLayerEdit)}, {"ShowLayerEditor", false, SlotOf(&TSchemeWindowHost::ShowLayerEditor)}, {"MainWindowClosing", false, SlotOf(&TSchemeWindowHost::MainWindowClosing)}, {"MainWindowHidden", false, SlotOf(&TSchemeWindowHost::MainWindowHidden)}, {"MainWindowFrame", false, SlotOf(&TSchemeWindowHost::MainWindowFrame)}, {"CloseMainWindow", false, SlotOf(&TSchemeWindowHost::CloseMainWindow)}, {"LastWindowEndsProgram", false, SlotOf(&TSchemeWindowHost::LastWindowEndsProgram)}, {"ClosedByController", false, SlotOf(&TSchemeWindowHost::ClosedByController)}, {"EndProgramFromWindow", false, SlotOf(&TSchemeWindowHost::EndProgramFromWindow)}, {"MinimizeApplication", false, SlotOf(&TSchemeWindowHost::MinimizeApplication)}, {"RemoteControlled", false, SlotOf(&TSchemeWindowHost::RemoteControlled)}, {"RemoteMinimizeOnClose", false, SlotOf(&TSchemeWindowHost::RemoteMinimizeOnClose)}, {"ResetMessageBoxNesting", false, SlotOf(&TSchemeWindowHost::ResetMessageBoxNesting)}, {"ChosenPanelBlocks", false, SlotOf(&TSchemeWindowHost::ChosenPanelBlocks)}, {"ResetPanelChoice", false, SlotOf(&TSchemeWindowHost::ResetPanelChoice)}, {"MainWindowShortcutText", false, SlotOf(&TSchemeWindowHost::MainWindowShortcutText)}, {"PreventDangerousScales", false, SlotOf(&TSchemeWindowHost::PreventDangerousScales)}, {"MouseWheelZoomPercent", false, SlotOf(&TSchemeWindowHost::MouseWheelZoomPercent)}, {"EnableCalc", false, SlotOf(&TSchemeWindowHost::EnableCalc)}, {"EnableBlockCreateInCalc", false, SlotOf(&TSchemeWindowHost::EnableBlockCreateInCalc)}, {"EnableStart", false, SlotOf(&TSchemeWindowHost::EnableStart)}, {"RunInterfaceShown", false, SlotOf(&TSchemeWindowHost::RunInterfaceShown)}, {"ModelEditorAllowed", false, SlotOf(&TSchemeWindowHost::ModelEditorAllowed)}, {"AllowClasses", false, SlotOf(&TSchemeWindowHost::AllowClasses)}, {"AllowClassFilters", false, SlotOf(&TSchemeWindowHost::AllowClassFilters)}, {"DisableBusCreation", false, SlotOf(&TSchemeWindowHost::DisableBusCreation)}, {"DisableBranchConnections", false, SlotOf(&TSchemeWindowHost::DisableBranchConnections)}, {"ClassFiltersDefined", false, SlotOf(&TSchemeWindowHost::ClassFiltersDefined)}, {"ResetAllowed", false, SlotOf(&TSchemeWindowHost::ResetAllowed)}, {"StartButtonHint", false, SlotOf(&TSchemeWindowHost::StartButtonHint)}, {"StopButtonHint", false, SlotOf(&TSchemeWindowHost::StopButtonHint)}, {"RefreshLayerWindow", false, SlotOf(&TSchemeWindowHost::RefreshLayerWindow)}, {"CommandUnavailableReason", false, SlotOf(&TSchemeWindowHost::CommandUnavailableReason)}, {"IsActiveForm", false, SlotOf(&TSchemeWindowHost::IsActiveForm)}, {"MaxVarsInConnectionPopup", false, SlotOf(&TSchemeWindowHost::MaxVarsInConnectionPopup)}, {"OpenSysWinOnExtInOutCreation", false, SlotOf(&TSchemeWindowHost::OpenSysWinOnExtInOutCreation)}, {"LargeLibraryIcon", false, SlotOf(&TSchemeWindowHost::LargeLibraryIcon)}}},
  {"TUndoStoreHost", "editor/undo_store_host.h", 9,
   [] { return InterfacePointer<TUndoStoreHost>(&UndoStoreHost()); },
   [] { static TUndoStoreHostProbe probe; return VtableOf<TUndoStoreHost>(&probe); },
   {{"UpdateControls", false, SlotOf(&TUndoStoreHost::UpdateControls)}, {"RefreshAllWindows", false, SlotOf(&TUndoStoreHost::RefreshAllWindows)}, {"CompilerModulesLoaded", false, SlotOf(&TUndoStoreHost::CompilerModulesLoaded)}, {"CompileModelsIfNeeded", false, SlotOf(&TUndoStoreHost::CompileModelsIfNeeded)}, {"SetModified", false, SlotOf(&TUndoStoreHost::SetModified)}, {"SchemeRoot", false, SlotOf(&TUndoStoreHost::SchemeRoot)}, {"UpdateWindow", false, SlotOf(&TUndoStoreHost::UpdateWindow)}, {"UpdateWindowAfterAnnouncedChanges", false, SlotOf(&TUndoStoreHost::UpdateWindowAfterAnnouncedChanges)}, {"RefreshLayerWindow", false, SlotOf(&TUndoStoreHost::RefreshLayerWindow)}}},
  {"TRegWinListHost", "service_api/reg_win_list.h", 5,
   [] { return InterfacePointer<TRegWinListHost>(RegWinListHost()); },
   [] { static TRegWinListHostProbe probe; return VtableOf<TRegWinListHost>(&probe); },
   {{"RegWinListChanged", false, SlotOf(&TRegWinListHost::RegWinListChanged)}, {"RegWinCaptionChanged", false, SlotOf(&TRegWinListHost::RegWinCaptionChanged)}, {"LastRegWinClosed", false, SlotOf(&TRegWinListHost::LastRegWinClosed)}, {"UpdateControls", false, SlotOf(&TRegWinListHost::UpdateControls)}, {"ProgramClosing", false, SlotOf(&TRegWinListHost::ProgramClosing)}}},
  {"TAppServiceHost", "service_api/app_service_host.h", 3,
   [] { return InterfacePointer<TAppServiceHost>(&AppServiceHost()); },
   [] { static TAppServiceHostProbe probe; return VtableOf<TAppServiceHost>(&probe); },
   {{"SetSchemeModified", false, SlotOf(&TAppServiceHost::SetSchemeModified)}, {"ApplicationIsActive", false, SlotOf(&TAppServiceHost::ApplicationIsActive)}, {"DefaultSchemeFolder", false, SlotOf(&TAppServiceHost::DefaultSchemeFolder)}}},
  {"TCalcControlHost", "service_api/calc_control_host.h", 10,
   [] { return InterfacePointer<TCalcControlHost>(CalcControlHost()); },
   [] { static TCalcControlHostProbe probe; return VtableOf<TCalcControlHost>(&probe); },
   {{"StartCalc", false, SlotOf(&TCalcControlHost::StartCalc)}, {"NeverStarted", false, SlotOf(&TCalcControlHost::NeverStarted)}, {"SetSchemeModified", false, SlotOf(&TCalcControlHost::SetSchemeModified)}, {"SchemeIsModified", false, SlotOf(&TCalcControlHost::SchemeIsModified)}, {"MarkSubsystemModified", false, SlotOf(&TCalcControlHost::MarkSubsystemModified)}, {"ModelDialogShowing", false, SlotOf(&TCalcControlHost::ModelDialogShowing)}, {"OpenModelDialogs", false, SlotOf(&TCalcControlHost::OpenModelDialogs)}, {"WindowEditPermission", false, SlotOf(&TCalcControlHost::WindowEditPermission)}, {"RedrawSchemeWindows", false, SlotOf(&TCalcControlHost::RedrawSchemeWindows)}, {"PostQueueRun", false, SlotOf(&TCalcControlHost::PostQueueRun)}}},
  {"TRunControlHost", "execution/run_control_host.h", 15,
   [] { return InterfacePointer<TRunControlHost>(RunControlHost()); },
   [] { static TRunControlHostProbe probe; return VtableOf<TRunControlHost>(&probe); },
   {{"RootSubsystem", false, SlotOf(&TRunControlHost::RootSubsystem)}, {"CalcMode", false, SlotOf(&TRunControlHost::CalcMode)}, {"EnterCalcMode", false, SlotOf(&TRunControlHost::EnterCalcMode)}, {"LeaveCalcMode", false, SlotOf(&TRunControlHost::LeaveCalcMode)}, {"ResetCalc", false, SlotOf(&TRunControlHost::ResetCalc)}, {"ShowRunning", false, SlotOf(&TRunControlHost::ShowRunning)}, {"SetDebugCaption", false, SlotOf(&TRunControlHost::SetDebugCaption)}, {"NotifyCalcStart", false, SlotOf(&TRunControlHost::NotifyCalcStart)}, {"NotifyCalcStop", false, SlotOf(&TRunControlHost::NotifyCalcStop)}, {"BroadcastCompilerModules", false, SlotOf(&TRunControlHost::BroadcastCompilerModules)}, {"NotifyToolModules", false, SlotOf(&TRunControlHost::NotifyToolModules)}, {"InvalidateWindows", false, SlotOf(&TRunControlHost::InvalidateWindows)}, {"ProcessHelperDeletions", false, SlotOf(&TRunControlHost::ProcessHelperDeletions)}, {"RepaintSubsystemWindow", false, SlotOf(&TRunControlHost::RepaintSubsystemWindow)}, {"PostCloseMainWindow", false, SlotOf(&TRunControlHost::PostCloseMainWindow)}}},
  {"TProgramValueHost", "service_api/program_value_host.h", 8,
   [] { return InterfacePointer<TProgramValueHost>(ProgramValueHost()); },
   [] { static TProgramValueHostProbe probe; return VtableOf<TProgramValueHost>(&probe); },
   {{"SystemInt", false, SlotOf(&TProgramValueHost::SystemInt)}, {"SetSystemInt", false, SlotOf(&TProgramValueHost::SetSystemInt)}, {"ShowWaitCursor", false, SlotOf(&TProgramValueHost::ShowWaitCursor)}, {"NeverStarted", false, SlotOf(&TProgramValueHost::NeverStarted)}, {"ClearNeverStarted", false, SlotOf(&TProgramValueHost::ClearNeverStarted)}, {"SubsystemWindowChanged", false, SlotOf(&TProgramValueHost::SubsystemWindowChanged)}, {"QueueWindowRefresh", false, SlotOf(&TProgramValueHost::QueueWindowRefresh)}, {"SchemeFolder", false, SlotOf(&TProgramValueHost::SchemeFolder)}}},
  {"TModelWindowHost", "service_api/model_window_host.h", 11,
   [] { return InterfacePointer<TModelWindowHost>(ModelWindowHost()); },
   [] { static TModelWindowHostProbe probe; return VtableOf<TModelWindowHost>(&probe); },
   {{"RunCommand", false, SlotOf(&TModelWindowHost::RunCommand)}, {"PostCommandQueueRun", false, SlotOf(&TModelWindowHost::PostCommandQueueRun)}, {"ShowMainWindow", false, SlotOf(&TModelWindowHost::ShowMainWindow)}, {"MainWindowVisible", false, SlotOf(&TModelWindowHost::MainWindowVisible)}, {"BringAppToFront", false, SlotOf(&TModelWindowHost::BringAppToFront)}, {"ModalFormOnScreen", false, SlotOf(&TModelWindowHost::ModalFormOnScreen)}, {"SaveSchemeAs", false, SlotOf(&TModelWindowHost::SaveSchemeAs)}, {"ExecutePrintDialog", false, SlotOf(&TModelWindowHost::ExecutePrintDialog)}, {"ShowBlockPanelTab", false, SlotOf(&TModelWindowHost::ShowBlockPanelTab)}, {"ShowSeeAlsoExamples", false, SlotOf(&TModelWindowHost::ShowSeeAlsoExamples)}, {"ModalWindowsMustClose", false, SlotOf(&TModelWindowHost::ModalWindowsMustClose)}}},
  {"TServiceWindowHooks", "service_api/service_window_hooks.h", 7,
   [] { return InterfacePointer<TServiceWindowHooks>(ServiceWindowHooks()); },
   [] { static TServiceWindowHooksProbe probe; return VtableOf<TServiceWindowHooks>(&probe); },
   {{"AppWindowHandle", false, SlotOf(&TServiceWindowHooks::AppWindowHandle)}, {"MainWindowHandle", false, SlotOf(&TServiceWindowHooks::MainWindowHandle)}, {"ActiveRegisteredBlock", false, SlotOf(&TServiceWindowHooks::ActiveRegisteredBlock)}, {"QueueMainCommand", false, SlotOf(&TServiceWindowHooks::QueueMainCommand)}, {"ApplySysWinParams", false, SlotOf(&TServiceWindowHooks::ApplySysWinParams)}, {"SetSimpleDispSize", false, SlotOf(&TServiceWindowHooks::SetSimpleDispSize)}, {"FitPicture", false, SlotOf(&TServiceWindowHooks::FitPicture)}}},
  {"TModelMenuWindows", "service_api/model_menu_commands.h", 2,
   [] { return InterfacePointer<TModelMenuWindows>(&ModelMenuWindows()); },
   [] { static TModelMenuWindowsProbe probe; return VtableOf<TModelMenuWindows>(&probe); },
   {{"MainMenuStatesChanged", false, SlotOf(&TModelMenuWindows::MainMenuStatesChanged)}, {"ContextMenuChanged", false, SlotOf(&TModelMenuWindows::ContextMenuChanged)}}},
  {"TModelMenuHost", "scheme/model_menu_items.h", 2,
   [] { return InterfacePointer<TModelMenuHost>(ModelMenuHost()); },
   [] { static TModelMenuHostProbe probe; return VtableOf<TModelMenuHost>(&probe); },
   {{"ModelMenuChanged", true, SlotOf(&TModelMenuHost::ModelMenuChanged)}, {"LoadedSchemeRoot", true, SlotOf(&TModelMenuHost::LoadedSchemeRoot)}}},
  {"TStatisticsWindowHost", "service_api/ui/statistics_window_host.h", 1,
   [] { return InterfacePointer<TStatisticsWindowHost>(StatisticsWindowHost()); },
   [] { static TStatisticsWindowHostProbe probe; return VtableOf<TStatisticsWindowHost>(&probe); },
   {{"ShowBlockInSubsystemWindow", true, SlotOf(&TStatisticsWindowHost::ShowBlockInSubsystemWindow)}}},
  {"TAutoCompCommandHooks", "service_api/auto_comp_commands.h", 3,
   [] { return InterfacePointer<TAutoCompCommandHooks>(AutoCompCommandHooks()); },
   [] { static TAutoCompCommandHooksProbe probe; return VtableOf<TAutoCompCommandHooks>(&probe); },
   {{"EnterCalcMode", false, SlotOf(&TAutoCompCommandHooks::EnterCalcMode)}, {"InvalidateAllWindows", false, SlotOf(&TAutoCompCommandHooks::InvalidateAllWindows)}, {"QueueCompileCommand", false, SlotOf(&TAutoCompCommandHooks::QueueCompileCommand)}}},
  {"TDllBlockPropsHost", "execution/dll_block_props_host.h", 15,
   [] { return InterfacePointer<TDllBlockPropsHost>(DllBlockPropsHost()); },
   [] { static TDllBlockPropsHostProbe probe; return VtableOf<TDllBlockPropsHost>(&probe); },
   {{"LibBlockPropOn", false, SlotOf(&TDllBlockPropsHost::LibBlockPropOn)}, {"SwitchLibBlockPropOff", false, SlotOf(&TDllBlockPropsHost::SwitchLibBlockPropOff)}, {"ModelEditingOn", false, SlotOf(&TDllBlockPropsHost::ModelEditingOn)}, {"ShowExtIds", false, SlotOf(&TDllBlockPropsHost::ShowExtIds)}, {"AllowClasses", false, SlotOf(&TDllBlockPropsHost::AllowClasses)}, {"EnableLayerEdit", false, SlotOf(&TDllBlockPropsHost::EnableLayerEdit)}, {"SchemeHasClasses", false, SlotOf(&TDllBlockPropsHost::SchemeHasClasses)}, {"HelpAvailable", false, SlotOf(&TDllBlockPropsHost::HelpAvailable)}, {"ShowHelpTopic", false, SlotOf(&TDllBlockPropsHost::ShowHelpTopic)}, {"UndoEnabled", false, SlotOf(&TDllBlockPropsHost::UndoEnabled)}, {"BeginBlockEditUndo", false, SlotOf(&TDllBlockPropsHost::BeginBlockEditUndo)}, {"EndBlockEditUndo", false, SlotOf(&TDllBlockPropsHost::EndBlockEditUndo)}, {"CheckBlockInWorkspace", false, SlotOf(&TDllBlockPropsHost::CheckBlockInWorkspace)}, {"CompileModelsWhenNeeded", false, SlotOf(&TDllBlockPropsHost::CompileModelsWhenNeeded)}, {"CalcNeverStarted", false, SlotOf(&TDllBlockPropsHost::CalcNeverStarted)}}},
  {"TRemoteControllerHooks", "service_api/remote_controller.h", 5,
   [] { return InterfacePointer<TRemoteControllerHooks>(RemoteControllerHooks()); },
   [] { static TRemoteControllerHooksProbe probe; return VtableOf<TRemoteControllerHooks>(&probe); },
   {{"HasController", false, SlotOf(&TRemoteControllerHooks::HasController)}, {"ControllerName", false, SlotOf(&TRemoteControllerHooks::ControllerName)}, {"NotifyControllerCall", false, SlotOf(&TRemoteControllerHooks::NotifyControllerCall)}, {"PostControllerEvent", false, SlotOf(&TRemoteControllerHooks::PostControllerEvent)}, {"RecordSessionEvent", false, SlotOf(&TRemoteControllerHooks::RecordSessionEvent)}}},
  {"TSchemeNetworkHooks", "scheme/network_hooks.h", 1,
   [] { return InterfacePointer<TSchemeNetworkHooks>(SchemeNetworkHooks()); },
   [] { static TSchemeNetworkHooksProbe probe; return VtableOf<TSchemeNetworkHooks>(&probe); },
   {{"SchemeWindowsForbidden", true, SlotOf(&TSchemeNetworkHooks::SchemeWindowsForbidden)}}},
  {"TSchemeProgramServices", "scheme/scheme_program_services.h", 7,
   [] { return InterfacePointer<TSchemeProgramServices>(&SchemeProgramServices()); },
   [] { static TSchemeProgramServicesProbe probe; return VtableOf<TSchemeProgramServices>(&probe); },
   {{"AlwaysRememberLayerConfigChanges", false, SlotOf(&TSchemeProgramServices::AlwaysRememberLayerConfigChanges)}, {"ObjectClassesOn", false, SlotOf(&TSchemeProgramServices::ObjectClassesOn)}, {"ClassFiltersOn", false, SlotOf(&TSchemeProgramServices::ClassFiltersOn)}, {"SchemeClassCount", false, SlotOf(&TSchemeProgramServices::SchemeClassCount)}, {"EditorDefaults", false, SlotOf(&TSchemeProgramServices::EditorDefaults)}, {"ScreenSize", false, SlotOf(&TSchemeProgramServices::ScreenSize)}, {"TextHeight", false, SlotOf(&TSchemeProgramServices::TextHeight)}}},
  {"TMacroBlockPropHost", "scheme/macro_block_prop_host.h", 21,
   [] { return InterfacePointer<TMacroBlockPropHost>(&MacroBlockPropHost()); },
   [] { static TMacroBlockPropHostProbe probe; return VtableOf<TMacroBlockPropHost>(&probe); },
   {{"PreventDangerousScales", false, SlotOf(&TMacroBlockPropHost::PreventDangerousScales)}, {"LayerMode", false, SlotOf(&TMacroBlockPropHost::LayerMode)}, {"ObjectIdMode", false, SlotOf(&TMacroBlockPropHost::ObjectIdMode)}, {"SubsystemModelMode", false, SlotOf(&TMacroBlockPropHost::SubsystemModelMode)}, {"HelpAvailable", false, SlotOf(&TMacroBlockPropHost::HelpAvailable)}, {"OpenHelpTopic", false, SlotOf(&TMacroBlockPropHost::OpenHelpTopic)}, {"UndoEnabled", false, SlotOf(&TMacroBlockPropHost::UndoEnabled)}, {"BeginEditUndo", false, SlotOf(&TMacroBlockPropHost::BeginEditUndo)}, {"AddUndo", false, SlotOf(&TMacroBlockPropHost::AddUndo)}, {"DropRefreshTimer", false, SlotOf(&TMacroBlockPropHost::DropRefreshTimer)}, {"ArmRefreshTimer", false, SlotOf(&TMacroBlockPropHost::ArmRefreshTimer)}, {"ResetZoom", false, SlotOf(&TMacroBlockPropHost::ResetZoom)}, {"UpdateEditable", false, SlotOf(&TMacroBlockPropHost::UpdateEditable)}, {"RefreshLayerWindow", false, SlotOf(&TMacroBlockPropHost::RefreshLayerWindow)}, {"ViewportsBlockChanged", false, SlotOf(&TMacroBlockPropHost::ViewportsBlockChanged)}, {"CompileModelsIfNeeded", false, SlotOf(&TMacroBlockPropHost::CompileModelsIfNeeded)}, {"CheckResize", false, SlotOf(&TMacroBlockPropHost::CheckResize)}, {"CallRename", false, SlotOf(&TMacroBlockPropHost::CallRename)}, {"NewPicture", false, SlotOf(&TMacroBlockPropHost::NewPicture)}, {"EditPicture", false, SlotOf(&TMacroBlockPropHost::EditPicture)}, {"SetPictureAngleScale", false, SlotOf(&TMacroBlockPropHost::SetPictureAngleScale)}}},
  {"TSubsystemEditorHooks", "scheme/subsystem_editor_hooks.h", 7,
   [] { return InterfacePointer<TSubsystemEditorHooks>(&SubsystemEditorHooks()); },
   [] { static TSubsystemEditorHooksProbe probe; return VtableOf<TSubsystemEditorHooks>(&probe); },
   {{"SetZoom", false, SlotOf(&TSubsystemEditorHooks::SetZoom)}, {"FillZoomList", false, SlotOf(&TSubsystemEditorHooks::FillZoomList)}, {"FitZoomToLargest", false, SlotOf(&TSubsystemEditorHooks::FitZoomToLargest)}, {"UpdateRunButtons", false, SlotOf(&TSubsystemEditorHooks::UpdateRunButtons)}, {"UpdateRegisteredCaption", false, SlotOf(&TSubsystemEditorHooks::UpdateRegisteredCaption)}, {"CopyPrintLayout", false, SlotOf(&TSubsystemEditorHooks::CopyPrintLayout)}, {"RefreshLayerWindow", false, SlotOf(&TSubsystemEditorHooks::RefreshLayerWindow)}}},
  {"TBlockLookEditHooks", "scheme/block_look_edit_hooks.h", 15,
   [] { return InterfacePointer<TBlockLookEditHooks>(&BlockLookEditHooks()); },
   [] { static TBlockLookEditHooksProbe probe; return VtableOf<TBlockLookEditHooks>(&probe); },
   {{"PictureAngle", false, SlotOf(&TBlockLookEditHooks::PictureAngle)}, {"SetPictureAngle", false, SlotOf(&TBlockLookEditHooks::SetPictureAngle)}, {"PictureScale", false, SlotOf(&TBlockLookEditHooks::PictureScale)}, {"SetPictureScale", false, SlotOf(&TBlockLookEditHooks::SetPictureScale)}, {"NewPicture", false, SlotOf(&TBlockLookEditHooks::NewPicture)}, {"PictureEmpty", false, SlotOf(&TBlockLookEditHooks::PictureEmpty)}, {"NewSimpleDisp", false, SlotOf(&TBlockLookEditHooks::NewSimpleDisp)}, {"SameSimpleDisp", false, SlotOf(&TBlockLookEditHooks::SameSimpleDisp)}, {"SimpleDispText", false, SlotOf(&TBlockLookEditHooks::SimpleDispText)}, {"SetSimpleDispText", false, SlotOf(&TBlockLookEditHooks::SetSimpleDispText)}, {"MakeSimpleDisp", false, SlotOf(&TBlockLookEditHooks::MakeSimpleDisp)}, {"SetPictureAngleScale", false, SlotOf(&TBlockLookEditHooks::SetPictureAngleScale)}, {"EditPicture", false, SlotOf(&TBlockLookEditHooks::EditPicture)}, {"ConfirmDropPicture", false, SlotOf(&TBlockLookEditHooks::ConfirmDropPicture)}, {"ConvertSimpleToPicture", false, SlotOf(&TBlockLookEditHooks::ConvertSimpleToPicture)}}},
  {"TWorkspaceHost", "scheme_files/workspace_state.h", 7,
   [] { return InterfacePointer<TWorkspaceHost>(WorkspaceHost()); },
   [] { static TWorkspaceHostProbe probe; return VtableOf<TWorkspaceHost>(&probe); },
   {{"LayerWindow", true, SlotOf(&TWorkspaceHost::LayerWindow)}, {"ApplyLayerWindow", true, SlotOf(&TWorkspaceHost::ApplyLayerWindow)}, {"RegisteredWindows", true, SlotOf(&TWorkspaceHost::RegisteredWindows)}, {"CreateLibraryWindow", true, SlotOf(&TWorkspaceHost::CreateLibraryWindow)}, {"NumberRegisteredWindows", false, SlotOf(&TWorkspaceHost::NumberRegisteredWindows)}, {"WindowConfigs", true, SlotOf(&TWorkspaceHost::WindowConfigs)}, {"SchemeHasObject", true, SlotOf(&TWorkspaceHost::SchemeHasObject)}}},
  {"TBlockStorageHooks", "scheme/block_storage_hooks.h", 8,
   [] { return InterfacePointer<TBlockStorageHooks>(BlockStorageHooks()); },
   [] { static TBlockStorageHooksProbe probe; return VtableOf<TBlockStorageHooks>(&probe); },
   {{"SavePicture", true, SlotOf(&TBlockStorageHooks::SavePicture)}, {"LoadPicture", true, SlotOf(&TBlockStorageHooks::LoadPicture)}, {"SaveSimpleDisp", true, SlotOf(&TBlockStorageHooks::SaveSimpleDisp)}, {"LoadSimpleDisp", true, SlotOf(&TBlockStorageHooks::LoadSimpleDisp)}, {"SavePrintLayout", true, SlotOf(&TBlockStorageHooks::SavePrintLayout)}, {"LoadPrintLayout", true, SlotOf(&TBlockStorageHooks::LoadPrintLayout)}, {"SaveSelectionGroups", true, SlotOf(&TBlockStorageHooks::SaveSelectionGroups)}, {"LoadSelectionGroups", true, SlotOf(&TBlockStorageHooks::LoadSelectionGroups)}}},
  {"TSchemeEditHost", "editor/scheme_edit_host.h", 7,
   [] { return InterfacePointer<TSchemeEditHost>(&SchemeEditHost()); },
   [] { static TSchemeEditHostProbe probe; return VtableOf<TSchemeEditHost>(&probe); },
   {{"SetModified", false, SlotOf(&TSchemeEditHost::SetModified)}, {"UpdateMainControls", false, SlotOf(&TSchemeEditHost::UpdateMainControls)}, {"EditMode", false, SlotOf(&TSchemeEditHost::EditMode)}, {"EnsureEditModeForAdding", false, SlotOf(&TSchemeEditHost::EnsureEditModeForAdding)}, {"NotifyClipboardChanged", false, SlotOf(&TSchemeEditHost::NotifyClipboardChanged)}, {"CompileModelsIfNeeded", false, SlotOf(&TSchemeEditHost::CompileModelsIfNeeded)}, {"RefreshLayerWindow", false, SlotOf(&TSchemeEditHost::RefreshLayerWindow)}}},
  {"TConnPropHooks", "connections/conn_prop_hooks.h", 2,
   [] { return InterfacePointer<TConnPropHooks>(ConnPropHooks()); },
   [] { static TConnPropHooksProbe probe; return VtableOf<TConnPropHooks>(&probe); },
   {{"ObjectIdMode", true, SlotOf(&TConnPropHooks::ObjectIdMode)}, {"SchemeChanged", true, SlotOf(&TConnPropHooks::SchemeChanged)}}},
  {"TBusPropHooks", "connections/bus_prop_hooks.h", 3,
   [] { return InterfacePointer<TBusPropHooks>(BusPropHooks()); },
   [] { static TBusPropHooksProbe probe; return VtableOf<TBusPropHooks>(&probe); },
   {{"SchemeModified", true, SlotOf(&TBusPropHooks::SchemeModified)}, {"UpdateSubsystemWindow", true, SlotOf(&TBusPropHooks::UpdateSubsystemWindow)}, {"ObjectIdMode", true, SlotOf(&TBusPropHooks::ObjectIdMode)}}},
  {"TBlockPropFormHooks", "scheme/ui/block_prop_form_hooks.h", 22,
   [] { return InterfacePointer<TBlockPropFormHooks>(&BlockPropFormHooks()); },
   [] { static TBlockPropFormHooksProbe probe; return VtableOf<TBlockPropFormHooks>(&probe); },
   {{"LayersOn", false, SlotOf(&TBlockPropFormHooks::LayersOn)}, {"ShowBlockIds", false, SlotOf(&TBlockPropFormHooks::ShowBlockIds)}, {"ShowModelSettings", false, SlotOf(&TBlockPropFormHooks::ShowModelSettings)}, {"OpenSysWinOnExtInOutCreation", false, SlotOf(&TBlockPropFormHooks::OpenSysWinOnExtInOutCreation)}, {"SetOpenSysWinOnExtInOutCreation", false, SlotOf(&TBlockPropFormHooks::SetOpenSysWinOnExtInOutCreation)}, {"CreateModelPages", false, SlotOf(&TBlockPropFormHooks::CreateModelPages)}, {"CreateSimpleDispFrame", false, SlotOf(&TBlockPropFormHooks::CreateSimpleDispFrame)}, {"ConfirmSimpleDisp", false, SlotOf(&TBlockPropFormHooks::ConfirmSimpleDisp)}, {"PaintSimpleDispPreview", false, SlotOf(&TBlockPropFormHooks::PaintSimpleDispPreview)}, {"PictureSize", false, SlotOf(&TBlockPropFormHooks::PictureSize)}, {"DrawPicture", false, SlotOf(&TBlockPropFormHooks::DrawPicture)}, {"EditPicture", false, SlotOf(&TBlockPropFormHooks::EditPicture)}, {"EditModelSize", false, SlotOf(&TBlockPropFormHooks::EditModelSize)}, {"EditFont", false, SlotOf(&TBlockPropFormHooks::EditFont)}, {"UndoEnabled", false, SlotOf(&TBlockPropFormHooks::UndoEnabled)}, {"BeginBlockEdit", false, SlotOf(&TBlockPropFormHooks::BeginBlockEdit)}, {"EndBlockEdit", false, SlotOf(&TBlockPropFormHooks::EndBlockEdit)}, {"ResizeBlock", false, SlotOf(&TBlockPropFormHooks::ResizeBlock)}, {"UpdateSubsystemControls", false, SlotOf(&TBlockPropFormHooks::UpdateSubsystemControls)}, {"CompileModelsIfNeeded", false, SlotOf(&TBlockPropFormHooks::CompileModelsIfNeeded)}, {"RefreshToolState", false, SlotOf(&TBlockPropFormHooks::RefreshToolState)}, {"OpenHelp", false, SlotOf(&TBlockPropFormHooks::OpenHelp)}}},
  {"TXGDrawingHooks", "service_api/xg_drawing_hooks.h", 2,
   [] { return InterfacePointer<TXGDrawingHooks>(XGDrawingHooks()); },
   [] { static TXGDrawingHooksProbe probe; return VtableOf<TXGDrawingHooks>(&probe); },
   {{"StdImageList", false, SlotOf(&TXGDrawingHooks::StdImageList)}, {"DrawBlockPicture", false, SlotOf(&TXGDrawingHooks::DrawBlockPicture)}}},
  {"TDocumentOpener", "foundation/document_opening.h", 4,
   [] { return InterfacePointer<TDocumentOpener>(DocumentOpener()); },
   [] { static TDocumentOpenerProbe probe; return VtableOf<TDocumentOpener>(&probe); },
   {{"AssociatedProgram", false, SlotOf(&TDocumentOpener::AssociatedProgram)}, {"ShellOpen", false, SlotOf(&TDocumentOpener::ShellOpen)}, {"StartProgram", false, SlotOf(&TDocumentOpener::StartProgram)}, {"ExploreFolder", false, SlotOf(&TDocumentOpener::ExploreFolder)}}},
  {"TViewportSet", "scheme/viewport_set.h", 5,
   [] { return InterfacePointer<TViewportSet>(ViewportSet()); },
   [] { static TViewportSetProbe probe; return VtableOf<TViewportSet>(&probe); },
   {{"RenderForRecord", true, SlotOf(&TViewportSet::RenderForRecord)}, {"RenderAll", true, SlotOf(&TViewportSet::RenderAll)}, {"Repaint", true, SlotOf(&TViewportSet::Repaint)}, {"DropRecord", true, SlotOf(&TViewportSet::DropRecord)}, {"BlockChanged", true, SlotOf(&TViewportSet::BlockChanged)}}},
  {"TSchemeFileParts", "scheme_files/scheme_file_parts.h", 12,
   [] { return InterfacePointer<TSchemeFileParts>(&SchemeFileParts()); },
   [] { static TSchemeFilePartsProbe probe; return VtableOf<TSchemeFileParts>(&probe); },
   {{"LoadTransId", false, SlotOf(&TSchemeFileParts::LoadTransId)}, {"SaveTransId", false, SlotOf(&TSchemeFileParts::SaveTransId)}, {"LoadLanguages", false, SlotOf(&TSchemeFileParts::LoadLanguages)}, {"SaveLanguages", false, SlotOf(&TSchemeFileParts::SaveLanguages)}, {"LoadSchemeGlobals", false, SlotOf(&TSchemeFileParts::LoadSchemeGlobals)}, {"SaveSchemeGlobals", false, SlotOf(&TSchemeFileParts::SaveSchemeGlobals)}, {"LoadSchemeGlobalsBin", false, SlotOf(&TSchemeFileParts::LoadSchemeGlobalsBin)}, {"SaveSchemeGlobalsBin", false, SlotOf(&TSchemeFileParts::SaveSchemeGlobalsBin)}, {"LoadClassFilters", false, SlotOf(&TSchemeFileParts::LoadClassFilters)}, {"SaveClassFilters", false, SlotOf(&TSchemeFileParts::SaveClassFilters)}, {"LoadPictures", false, SlotOf(&TSchemeFileParts::LoadPictures)}, {"FreePictureList", false, SlotOf(&TSchemeFileParts::FreePictureList)}}},
  {"TBlockTextRectHooks", "service_api/text_rect_hooks.h", 2,
   [] { return InterfacePointer<TBlockTextRectHooks>(BlockTextRectHooks()); },
   [] { static TBlockTextRectHooksProbe probe; return VtableOf<TBlockTextRectHooks>(&probe); },
   {{"ReadTextRect", true, SlotOf(&TBlockTextRectHooks::ReadTextRect)}, {"NewTextRect", true, SlotOf(&TBlockTextRectHooks::NewTextRect)}}},
  {"TEngineHost", "execution/engine_host.h", 16,
   [] { return InterfacePointer<TEngineHost>(EngineHost()); },
   [] { static TEngineHostProbe probe; return VtableOf<TEngineHost>(&probe); },
   {{"CalcIsRunning", false, SlotOf(&TEngineHost::CalcIsRunning)}, {"CalcMode", false, SlotOf(&TEngineHost::CalcMode)}, {"StopCalc", false, SlotOf(&TEngineHost::StopCalc)}, {"RunWithoutEventsDepth", false, SlotOf(&TEngineHost::RunWithoutEventsDepth)}, {"EndProgram", false, SlotOf(&TEngineHost::EndProgram)}, {"ModelFailureNotice", false, SlotOf(&TEngineHost::ModelFailureNotice)}, {"ModelNotResponding", false, SlotOf(&TEngineHost::ModelNotResponding)}, {"PostDelayedCallsRequest", false, SlotOf(&TEngineHost::PostDelayedCallsRequest)}, {"UpdateControls", false, SlotOf(&TEngineHost::UpdateControls)}, {"MarkCalcArraysForRebuild", false, SlotOf(&TEngineHost::MarkCalcArraysForRebuild)}, {"RebuildCalcArraysIfMarked", false, SlotOf(&TEngineHost::RebuildCalcArraysIfMarked)}, {"SignalCalcSync", false, SlotOf(&TEngineHost::SignalCalcSync)}, {"LeaveCalcMode", false, SlotOf(&TEngineHost::LeaveCalcMode)}, {"LayerConfigSwitched", false, SlotOf(&TEngineHost::LayerConfigSwitched)}, {"ShowLongText", false, SlotOf(&TEngineHost::ShowLongText)}, {"RunBlockSetup", false, SlotOf(&TEngineHost::RunBlockSetup)}}},
  {"TConnChangeReceiver", "connections/conn_change_notices.h", 2,
   [] { return InterfacePointer<TConnChangeReceiver>(ConnChangeReceiver()); },
   [] { static TConnChangeReceiverProbe probe; return VtableOf<TConnChangeReceiver>(&probe); },
   {{"ConnChanged", true, SlotOf(&TConnChangeReceiver::ConnChanged)}, {"ConnsChanged", false, SlotOf(&TConnChangeReceiver::ConnsChanged)}}},
  {"TClassListPage", "scheme/ui/class_list_page.h", 6,
   [] { return InterfacePointer<TClassListPage>(ClassListPage()); },
   [] { static TClassListPageProbe probe; return VtableOf<TClassListPage>(&probe); },
   {{"ClassesInUse", true, SlotOf(&TClassListPage::ClassesInUse)}, {"CreateFrame", true, SlotOf(&TClassListPage::CreateFrame)}, {"StoreClasses", true, SlotOf(&TClassListPage::StoreClasses)}, {"CheckedNames", true, SlotOf(&TClassListPage::CheckedNames)}, {"SetCheckedNames", true, SlotOf(&TClassListPage::SetCheckedNames)}, {"SetListEnabled", true, SlotOf(&TClassListPage::SetListEnabled)}}},
  {"TBlockCallNotices", "execution/block_mode_calls.h", 2,
   [] { return InterfacePointer<TBlockCallNotices>(BlockCallNotices()); },
   [] { static TBlockCallNoticesProbe probe; return VtableOf<TBlockCallNotices>(&probe); },
   {{"RootReset", false, SlotOf(&TBlockCallNotices::RootReset)}, {"BlockRectChanged", false, SlotOf(&TBlockCallNotices::BlockRectChanged)}}},
  {"TBlockListGroupDialog", "helper_objects/block_list_group_dialog.h", 1,
   [] { return InterfacePointer<TBlockListGroupDialog>(BlockListGroupDialog()); },
   [] { static TBlockListGroupDialogProbe probe; return VtableOf<TBlockListGroupDialog>(&probe); },
   {{"Execute", true, SlotOf(&TBlockListGroupDialog::Execute)}}},
  {"TStructTypeUsers", "variables/struct_type_users.h", 3,
   [] { return InterfacePointer<TStructTypeUsers>(StructTypeUsers()); },
   [] { static TStructTypeUsersProbe probe; return VtableOf<TStructTypeUsers>(&probe); },
   {{"BlocksUsingStructType", true, SlotOf(&TStructTypeUsers::BlocksUsingStructType)}, {"BusesUseStructType", true, SlotOf(&TStructTypeUsers::BusesUseStructType)}, {"StructTypeChanged", true, SlotOf(&TStructTypeUsers::StructTypeChanged)}}},
  {"TStructEditServices", "variables/struct_edit_services.h", 8,
   [] { return InterfacePointer<TStructEditServices>(StructEditServices()); },
   [] { static TStructEditServicesProbe probe; return VtableOf<TStructEditServices>(&probe); },
   {{"SchemeOpen", true, SlotOf(&TStructEditServices::SchemeOpen)}, {"UndoEnabled", true, SlotOf(&TStructEditServices::UndoEnabled)}, {"AddUndo", true, SlotOf(&TStructEditServices::AddUndo)}, {"NotifyHelperObjectsStructRenamed", true, SlotOf(&TStructEditServices::NotifyHelperObjectsStructRenamed)}, {"NotifyCompilerModulesStructChange", true, SlotOf(&TStructEditServices::NotifyCompilerModulesStructChange)}, {"CompileModelsIfNeeded", true, SlotOf(&TStructEditServices::CompileModelsIfNeeded)}, {"ApplyBlockDataChanges", true, SlotOf(&TStructEditServices::ApplyBlockDataChanges)}, {"SetModified", true, SlotOf(&TStructEditServices::SetModified)}}},
  {"TDynVarListing", "scheme/dyn_var_listing.h", 2,
   [] { return InterfacePointer<TDynVarListing>(DynVarListing()); },
   [] { static TDynVarListingProbe probe; return VtableOf<TDynVarListing>(&probe); },
   {{"RealContainerOf", true, SlotOf(&TDynVarListing::RealContainerOf)}, {"ListReal", true, SlotOf(&TDynVarListing::ListReal)}}},
  {"TCompBlockVarsFactory", "service_api/auto_comp_prop_edit.h", 2,
   [] { return InterfacePointer<TCompBlockVarsFactory>(CompBlockVarsFactory()); },
   [] { static TCompBlockVarsFactoryProbe probe; return VtableOf<TCompBlockVarsFactory>(&probe); },
   {{"Make", true, SlotOf(&TCompBlockVarsFactory::Make)}, {"Free", true, SlotOf(&TCompBlockVarsFactory::Free)}}},
  {"TVarValueTransfer", "variables/value_transfer_services.h", 3,
   [] { return InterfacePointer<TVarValueTransfer>(VarValueTransfer()); },
   [] { static TVarValueTransferProbe probe; return VtableOf<TVarValueTransfer>(&probe); },
   {{"CopyValueFrom", true, SlotOf(&TVarValueTransfer::CopyValueFrom)}, {"CompareValueFrom", true, SlotOf(&TVarValueTransfer::CompareValueFrom)}, {"OrderValues", true, SlotOf(&TVarValueTransfer::OrderValues)}}},
  {"TConnClassTextHooks", "connections/conn_class_text.h", 3,
   [] { return InterfacePointer<TConnClassTextHooks>(ConnClassTextHooks()); },
   [] { static TConnClassTextHooksProbe probe; return VtableOf<TConnClassTextHooks>(&probe); },
   {{"ClassesInUse", true, SlotOf(&TConnClassTextHooks::ClassesInUse)}, {"ToText", true, SlotOf(&TConnClassTextHooks::ToText)}, {"FromText", true, SlotOf(&TConnClassTextHooks::FromText)}}},
  {"TInsertionClassHooks", "scheme_files/insertion_classes.h", 4,
   [] { return InterfacePointer<TInsertionClassHooks>(InsertionClassHooks()); },
   [] { static TInsertionClassHooksProbe probe; return VtableOf<TInsertionClassHooks>(&probe); },
   {{"NewFileClasses", true, SlotOf(&TInsertionClassHooks::NewFileClasses)}, {"FreeFileClasses", true, SlotOf(&TInsertionClassHooks::FreeFileClasses)}, {"MergeFileClasses", true, SlotOf(&TInsertionClassHooks::MergeFileClasses)}, {"RefreshClassVisibility", true, SlotOf(&TInsertionClassHooks::RefreshClassVisibility)}}},
  {"TSysWinShellHost", "editor/sys_win_shell_host.h", 23,
   [] { return InterfacePointer<TSysWinShellHost>(&SysWinShellHost()); },
   [] { static TSysWinShellHostProbe probe; return VtableOf<TSysWinShellHost>(&probe); },
   {{"RunControlAllowed", false, SlotOf(&TSysWinShellHost::RunControlAllowed)}, {"EditModeAllowed", false, SlotOf(&TSysWinShellHost::EditModeAllowed)}, {"CalcModeAllowed", false, SlotOf(&TSysWinShellHost::CalcModeAllowed)}, {"CalcMenuAllowed", false, SlotOf(&TSysWinShellHost::CalcMenuAllowed)}, {"EnterEditMode", false, SlotOf(&TSysWinShellHost::EnterEditMode)}, {"EnterCalcMode", false, SlotOf(&TSysWinShellHost::EnterCalcMode)}, {"StartClick", false, SlotOf(&TSysWinShellHost::StartClick)}, {"StopClick", false, SlotOf(&TSysWinShellHost::StopClick)}, {"ClickMainMenuItem", false, SlotOf(&TSysWinShellHost::ClickMainMenuItem)}, {"ClickMainMenuShortCut", false, SlotOf(&TSysWinShellHost::ClickMainMenuShortCut)}, {"BringMainWindowToFront", false, SlotOf(&TSysWinShellHost::BringMainWindowToFront)}, {"PopupMainMenuCopy", false, SlotOf(&TSysWinShellHost::PopupMainMenuCopy)}, {"SubWindowActivated", false, SlotOf(&TSysWinShellHost::SubWindowActivated)}, {"MinimizeApplicationFromRoot", false, SlotOf(&TSysWinShellHost::MinimizeApplicationFromRoot)}, {"HelpFileExists", false, SlotOf(&TSysWinShellHost::HelpFileExists)}, {"OpenHelpTopic", false, SlotOf(&TSysWinShellHost::OpenHelpTopic)}, {"BlockModelHintsInEditMode", false, SlotOf(&TSysWinShellHost::BlockModelHintsInEditMode)}, {"ScrollDragBitmapBorder", false, SlotOf(&TSysWinShellHost::ScrollDragBitmapBorder)}, {"ScrollDragAutoUpdate", false, SlotOf(&TSysWinShellHost::ScrollDragAutoUpdate)}, {"AskSingleBlockSaveName", false, SlotOf(&TSysWinShellHost::AskSingleBlockSaveName)}, {"AskBlockOrSchemeOpenName", false, SlotOf(&TSysWinShellHost::AskBlockOrSchemeOpenName)}, {"RunPrinterSetupDialog", false, SlotOf(&TSysWinShellHost::RunPrinterSetupDialog)}, {"RunSelectionCriteriaDialog", false, SlotOf(&TSysWinShellHost::RunSelectionCriteriaDialog)}}},
  {"TMainFormServices", "foundation/shell_services.h", 15,
   [] { return InterfacePointer<TMainFormServices>(MainFormServices()); },
   [] { static TMainFormServicesProbe probe; return VtableOf<TMainFormServices>(&probe); },
   {{"UpdateCaption", false, SlotOf(&TMainFormServices::UpdateCaption)}, {"TitleText", false, SlotOf(&TMainFormServices::TitleText)}, {"CaptionText", false, SlotOf(&TMainFormServices::CaptionText)}, {"EnableCommandQueue", false, SlotOf(&TMainFormServices::EnableCommandQueue)}, {"RemoteNotifyProgress", false, SlotOf(&TMainFormServices::RemoteNotifyProgress)}, {"ShowErrorList", false, SlotOf(&TMainFormServices::ShowErrorList)}, {"UpdateLanguageFiles", false, SlotOf(&TMainFormServices::UpdateLanguageFiles)}, {"UpdateMenuVisibility", false, SlotOf(&TMainFormServices::UpdateMenuVisibility)}, {"UpdateControls", false, SlotOf(&TMainFormServices::UpdateControls)}, {"RefreshAllWindows", false, SlotOf(&TMainFormServices::RefreshAllWindows)}, {"SetInterfaceLanguage", false, SlotOf(&TMainFormServices::SetInterfaceLanguage)}, {"StartProgress", false, SlotOf(&TMainFormServices::StartProgress)}, {"StepProgress", false, SlotOf(&TMainFormServices::StepProgress)}, {"SetShowProgress", false, SlotOf(&TMainFormServices::SetShowProgress)}, {"SchemeFileWritten", false, SlotOf(&TMainFormServices::SchemeFileWritten)}}},
  {"TLibraryHost", "library/library_host.h", 19,
   [] { return InterfacePointer<TLibraryHost>(&LibraryHost()); },
   [] { static TLibraryHostProbe probe; return VtableOf<TLibraryHost>(&probe); },
   {{"SchemeExtension", false, SlotOf(&TLibraryHost::SchemeExtension)}, {"BlockExtension", false, SlotOf(&TLibraryHost::BlockExtension)}, {"AllowStdLibObjectsEditing", false, SlotOf(&TLibraryHost::AllowStdLibObjectsEditing)}, {"HelpAvailable", false, SlotOf(&TLibraryHost::HelpAvailable)}, {"OpenLibraryWindowHelp", false, SlotOf(&TLibraryHost::OpenLibraryWindowHelp)}, {"HiddenMark", false, SlotOf(&TLibraryHost::HiddenMark)}, {"LibIcon", false, SlotOf(&TLibraryHost::LibIcon)}, {"EditBlockPanelConfigs", false, SlotOf(&TLibraryHost::EditBlockPanelConfigs)}, {"BlockPanelFolderCreated", false, SlotOf(&TLibraryHost::BlockPanelFolderCreated)}, {"RegisterLibraryWindow", false, SlotOf(&TLibraryHost::RegisterLibraryWindow)}, {"UnregisterLibraryWindow", false, SlotOf(&TLibraryHost::UnregisterLibraryWindow)}, {"SetLibraryWindowCaption", false, SlotOf(&TLibraryHost::SetLibraryWindowCaption)}, {"UntitledName", false, SlotOf(&TLibraryHost::UntitledName)}, {"BeginLibraryPaste", false, SlotOf(&TLibraryHost::BeginLibraryPaste)}, {"LibraryPasteAllowed", false, SlotOf(&TLibraryHost::LibraryPasteAllowed)}, {"PasteIntoLibrary", false, SlotOf(&TLibraryHost::PasteIntoLibrary)}, {"ChooseSchemeOrBlockFile", false, SlotOf(&TLibraryHost::ChooseSchemeOrBlockFile)}, {"CurrentSchemeFile", false, SlotOf(&TLibraryHost::CurrentSchemeFile)}, {"BlockPanelConfigMenu", false, SlotOf(&TLibraryHost::BlockPanelConfigMenu)}}},
  {"TSubsystemWindowHooks", "scheme/subsystem_window_hooks.h", 16,
   [] { return InterfacePointer<TSubsystemWindowHooks>(SubsystemWindowHooks()); },
   [] { static TSubsystemWindowHooksProbe probe; return VtableOf<TSubsystemWindowHooks>(&probe); },
   {{"CreateWindow", true, SlotOf(&TSubsystemWindowHooks::CreateWindow)}, {"ShowNewWindow", true, SlotOf(&TSubsystemWindowHooks::ShowNewWindow)}, {"CloseWindow", true, SlotOf(&TSubsystemWindowHooks::CloseWindow)}, {"RestoreOrActivate", true, SlotOf(&TSubsystemWindowHooks::RestoreOrActivate)}, {"IsMaximized", true, SlotOf(&TSubsystemWindowHooks::IsMaximized)}, {"SetMaximized", true, SlotOf(&TSubsystemWindowHooks::SetMaximized)}, {"SetBounds", true, SlotOf(&TSubsystemWindowHooks::SetBounds)}, {"Activate", true, SlotOf(&TSubsystemWindowHooks::Activate)}, {"StorePlacement", true, SlotOf(&TSubsystemWindowHooks::StorePlacement)}, {"DetachAndFree", true, SlotOf(&TSubsystemWindowHooks::DetachAndFree)}, {"WindowsSuppressed", true, SlotOf(&TSubsystemWindowHooks::WindowsSuppressed)}, {"ForgetBlock", false, SlotOf(&TSubsystemWindowHooks::ForgetBlock)}, {"CheckBlockInWorkspace", false, SlotOf(&TSubsystemWindowHooks::CheckBlockInWorkspace)}, {"MouseOperationState", false, SlotOf(&TSubsystemWindowHooks::MouseOperationState)}, {"Caption", false, SlotOf(&TSubsystemWindowHooks::Caption)}, {"ResetSelection", false, SlotOf(&TSubsystemWindowHooks::ResetSelection)}}},
  {"TSubsystemRefreshHooks", "scheme/subsystem_refresh_hooks.h", 8,
   [] { return InterfacePointer<TSubsystemRefreshHooks>(SubsystemRefreshHooks()); },
   [] { static TSubsystemRefreshHooksProbe probe; return VtableOf<TSubsystemRefreshHooks>(&probe); },
   {{"IsMinimized", true, SlotOf(&TSubsystemRefreshHooks::IsMinimized)}, {"Redraw", true, SlotOf(&TSubsystemRefreshHooks::Redraw)}, {"Invalidate", true, SlotOf(&TSubsystemRefreshHooks::Invalidate)}, {"MarkFullRedraw", true, SlotOf(&TSubsystemRefreshHooks::MarkFullRedraw)}, {"UpdateControls", true, SlotOf(&TSubsystemRefreshHooks::UpdateControls)}, {"OwnRefreshRecord", true, SlotOf(&TSubsystemRefreshHooks::OwnRefreshRecord)}, {"SetCaption", true, SlotOf(&TSubsystemRefreshHooks::SetCaption)}, {"ShowRefreshTimes", true, SlotOf(&TSubsystemRefreshHooks::ShowRefreshTimes)}}},
  {"TSysWindowView", "service_api/sys_window_view.h", 9,
   [] { return InterfacePointer<TSysWindowView>(SysWindowView()); },
   [] { static TSysWindowViewProbe probe; return VtableOf<TSysWindowView>(&probe); },
   {{"ScrollToArea", true, SlotOf(&TSysWindowView::ScrollToArea)}, {"AreaVisible", true, SlotOf(&TSysWindowView::AreaVisible)}, {"SetZoom", true, SlotOf(&TSysWindowView::SetZoom)}, {"ScreenPoint", true, SlotOf(&TSysWindowView::ScreenPoint)}, {"ViewPortScreenPoint", false, SlotOf(&TSysWindowView::ViewPortScreenPoint)}, {"StoreFlags", true, SlotOf(&TSysWindowView::StoreFlags)}, {"RearrangeBars", true, SlotOf(&TSysWindowView::RearrangeBars)}, {"SwitchScrollMode", true, SlotOf(&TSysWindowView::SwitchScrollMode)}, {"Redraw", true, SlotOf(&TSysWindowView::Redraw)}}},
  {"TBlockPictureHooks", "scheme/picture_hooks.h", 19,
   [] { return InterfacePointer<TBlockPictureHooks>(BlockPictureHooks()); },
   [] { static TBlockPictureHooksProbe probe; return VtableOf<TBlockPictureHooks>(&probe); },
   {{"DeletePicture", true, SlotOf(&TBlockPictureHooks::DeletePicture)}, {"DeleteSimpleDisp", true, SlotOf(&TBlockPictureHooks::DeleteSimpleDisp)}, {"PictureBounds", true, SlotOf(&TBlockPictureHooks::PictureBounds)}, {"SimpleDispSize", true, SlotOf(&TBlockPictureHooks::SimpleDispSize)}, {"PictureHasBindings", true, SlotOf(&TBlockPictureHooks::PictureHasBindings)}, {"PictureLookChanged", true, SlotOf(&TBlockPictureHooks::PictureLookChanged)}, {"DrawPicture", false, SlotOf(&TBlockPictureHooks::DrawPicture)}, {"DrawSimpleDisp", false, SlotOf(&TBlockPictureHooks::DrawSimpleDisp)}, {"DrawPictureOutline", false, SlotOf(&TBlockPictureHooks::DrawPictureOutline)}, {"DrawSimpleDispOutline", false, SlotOf(&TBlockPictureHooks::DrawSimpleDispOutline)}, {"BindPictureVariables", false, SlotOf(&TBlockPictureHooks::BindPictureVariables)}, {"ClonePicture", false, SlotOf(&TBlockPictureHooks::ClonePicture)}, {"CloneSimpleDisp", false, SlotOf(&TBlockPictureHooks::CloneSimpleDisp)}, {"MarkPictureSharedUse", false, SlotOf(&TBlockPictureHooks::MarkPictureSharedUse)}, {"ReportDrawFailure", false, SlotOf(&TBlockPictureHooks::ReportDrawFailure)}, {"MirrorPicture", false, SlotOf(&TBlockPictureHooks::MirrorPicture)}, {"SimpleDispText", false, SlotOf(&TBlockPictureHooks::SimpleDispText)}, {"SimpleDispWithText", false, SlotOf(&TBlockPictureHooks::SimpleDispWithText)}, {"TranslatePicture", false, SlotOf(&TBlockPictureHooks::TranslatePicture)}}},
  {"TPictureObjectHooks", "scheme/picture_object_hooks.h", 2,
   [] { return InterfacePointer<TPictureObjectHooks>(PictureObjectHooks()); },
   [] { static TPictureObjectHooksProbe probe; return VtableOf<TPictureObjectHooks>(&probe); },
   {{"ObjectRect", true, SlotOf(&TPictureObjectHooks::ObjectRect)}, {"ObjectIdAt", true, SlotOf(&TPictureObjectHooks::ObjectIdAt)}}},
  {"TPictureBindingHooks", "scheme/picture_binding_hooks.h", 5,
   [] { return InterfacePointer<TPictureBindingHooks>(PictureBindingHooks()); },
   [] { static TPictureBindingHooksProbe probe; return VtableOf<TPictureBindingHooks>(&probe); },
   {{"GetBinding", true, SlotOf(&TPictureBindingHooks::GetBinding)}, {"SetBinding", true, SlotOf(&TPictureBindingHooks::SetBinding)}, {"BindAll", true, SlotOf(&TPictureBindingHooks::BindAll)}, {"IsBound", true, SlotOf(&TPictureBindingHooks::IsBound)}, {"BoundValue", true, SlotOf(&TPictureBindingHooks::BoundValue)}}},
  {"TAutoCompHooks", "scheme/auto_comp_hooks.h", 15,
   [] { return InterfacePointer<TAutoCompHooks>(AutoCompHooks()); },
   [] { static TAutoCompHooksProbe probe; return VtableOf<TAutoCompHooks>(&probe); },
   {{"AcquireModule", true, SlotOf(&TAutoCompHooks::AcquireModule)}, {"ReleaseModule", true, SlotOf(&TAutoCompHooks::ReleaseModule)}, {"ModuleMatches", true, SlotOf(&TAutoCompHooks::ModuleMatches)}, {"ModuleLoadError", true, SlotOf(&TAutoCompHooks::ModuleLoadError)}, {"ModuleWorking", true, SlotOf(&TAutoCompHooks::ModuleWorking)}, {"AttachModel", true, SlotOf(&TAutoCompHooks::AttachModel)}, {"AttachModelReporting", false, SlotOf(&TAutoCompHooks::AttachModelReporting)}, {"DetachModel", true, SlotOf(&TAutoCompHooks::DetachModel)}, {"ModelName", true, SlotOf(&TAutoCompHooks::ModelName)}, {"SaveBlockNames", false, SlotOf(&TAutoCompHooks::SaveBlockNames)}, {"ModelModule", true, SlotOf(&TAutoCompHooks::ModelModule)}, {"ModelLibrary", true, SlotOf(&TAutoCompHooks::ModelLibrary)}, {"ModuleOptions", false, SlotOf(&TAutoCompHooks::ModuleOptions)}, {"ModuleLibrary", false, SlotOf(&TAutoCompHooks::ModuleLibrary)}, {"NotifyBlockDeleted", false, SlotOf(&TAutoCompHooks::NotifyBlockDeleted)}}},
  {"TPrintLayoutTextHooks", "scheme/scheme_text_hooks.h", 2,
   [] { return InterfacePointer<TPrintLayoutTextHooks>(PrintLayoutTextHooks()); },
   [] { static TPrintLayoutTextHooksProbe probe; return VtableOf<TPrintLayoutTextHooks>(&probe); },
   {{"SavePrintLayout", true, SlotOf(&TPrintLayoutTextHooks::SavePrintLayout)}, {"LoadPrintLayout", true, SlotOf(&TPrintLayoutTextHooks::LoadPrintLayout)}}},
  {"TUndoStoreValues", "service_api/undo_store_values.h", 3,
   [] { return InterfacePointer<TUndoStoreValues>(UndoStoreValues()); },
   [] { static TUndoStoreValuesProbe probe; return VtableOf<TUndoStoreValues>(&probe); },
   {{"EnabledCapacity", true, SlotOf(&TUndoStoreValues::EnabledCapacity)}, {"EditCode", true, SlotOf(&TUndoStoreValues::EditCode)}, {"SetDiscardNext", true, SlotOf(&TUndoStoreValues::SetDiscardNext)}}},
  {"TSchemeGlobalUndoHistory", "scheme/global_params_undo.h", 3,
   [] { return InterfacePointer<TSchemeGlobalUndoHistory>(SchemeGlobalUndoHistory()); },
   [] { static TSchemeGlobalUndoHistoryProbe probe; return VtableOf<TSchemeGlobalUndoHistory>(&probe); },
   {{"Enabled", true, SlotOf(&TSchemeGlobalUndoHistory::Enabled)}, {"Add", true, SlotOf(&TSchemeGlobalUndoHistory::Add)}, {"RedrawWindows", false, SlotOf(&TSchemeGlobalUndoHistory::RedrawWindows)}}},
  {"TConnEditUndoHistory", "connections/conn_edit_undo.h", 3,
   [] { return InterfacePointer<TConnEditUndoHistory>(ConnEditUndoHistory()); },
   [] { static TConnEditUndoHistoryProbe probe; return VtableOf<TConnEditUndoHistory>(&probe); },
   {{"BeginConnectionEdit", true, SlotOf(&TConnEditUndoHistory::BeginConnectionEdit)}, {"Add", true, SlotOf(&TConnEditUndoHistory::Add)}, {"AddSet", false, SlotOf(&TConnEditUndoHistory::AddSet)}}},
  {"TLineStylesUndoSource", "connections/line_styles_undo.h", 1,
   [] { return InterfacePointer<TLineStylesUndoSource>(LineStylesUndoSource()); },
   [] { static TLineStylesUndoSourceProbe probe; return VtableOf<TLineStylesUndoSource>(&probe); },
   {{"BeginLineStylesEdit", true, SlotOf(&TLineStylesUndoSource::BeginLineStylesEdit)}}},
  {"TBlockCreationServices", "foundation/block_creation.h", 4,
   [] { return InterfacePointer<TBlockCreationServices>(BlockCreationServices()); },
   [] { static TBlockCreationServicesProbe probe; return VtableOf<TBlockCreationServices>(&probe); },
   {{"NewBlockOfKind", true, SlotOf(&TBlockCreationServices::NewBlockOfKind)}, {"SetParent", true, SlotOf(&TBlockCreationServices::SetParent)}, {"AssignDefaultLayer", true, SlotOf(&TBlockCreationServices::AssignDefaultLayer)}, {"BusPortsChanged", true, SlotOf(&TBlockCreationServices::BusPortsChanged)}}},
  {"TStdDialogHooks", "service_api/std_dialog_requests.h", 5,
   [] { return InterfacePointer<TStdDialogHooks>(StdDialogHooks()); },
   [] { static TStdDialogHooksProbe probe; return VtableOf<TStdDialogHooks>(&probe); },
   {{"RunFontDialog", false, SlotOf(&TStdDialogHooks::RunFontDialog)}, {"RunColorDialog", false, SlotOf(&TStdDialogHooks::RunColorDialog)}, {"RunFileDialog", false, SlotOf(&TStdDialogHooks::RunFileDialog)}, {"RunDirDialog", false, SlotOf(&TStdDialogHooks::RunDirDialog)}, {"CloseOpenDialog", false, SlotOf(&TStdDialogHooks::CloseOpenDialog)}}},
  {"TVarSetEditorWindows", "helper_objects/var_set_editor_windows.h", 2,
   [] { return InterfacePointer<TVarSetEditorWindows>(VarSetEditorWindows()); },
   [] { static TVarSetEditorWindowsProbe probe; return VtableOf<TVarSetEditorWindows>(&probe); },
   {{"EditVarList", true, SlotOf(&TVarSetEditorWindows::EditVarList)}, {"EditStructType", true, SlotOf(&TVarSetEditorWindows::EditStructType)}}},
  {"TModelCallGate", "scheme/model_call_gate.h", 21,
   [] { return InterfacePointer<TModelCallGate>(ModelCallGate()); },
   [] { static TModelCallGateProbe probe; return VtableOf<TModelCallGate>(&probe); },
   {{"Call", true, SlotOf(&TModelCallGate::Call)}, {"CalcIsRunning", false, SlotOf(&TModelCallGate::CalcIsRunning)}, {"CalcMode", false, SlotOf(&TModelCallGate::CalcMode)}, {"OnMainThread", false, SlotOf(&TModelCallGate::OnMainThread)}, {"QueueMoveInform", false, SlotOf(&TModelCallGate::QueueMoveInform)}, {"QueueWinRefreshDelayed", false, SlotOf(&TModelCallGate::QueueWinRefreshDelayed)}, {"AddRefreshTime", false, SlotOf(&TModelCallGate::AddRefreshTime)}, {"SetLoadContext", false, SlotOf(&TModelCallGate::SetLoadContext)}, {"LoadContext", false, SlotOf(&TModelCallGate::LoadContext)}, {"BeginTextSave", false, SlotOf(&TModelCallGate::BeginTextSave)}, {"EndTextSave", false, SlotOf(&TModelCallGate::EndTextSave)}, {"BeginBinarySave", false, SlotOf(&TModelCallGate::BeginBinarySave)}, {"EndBinarySave", false, SlotOf(&TModelCallGate::EndBinarySave)}, {"LoadModelData", false, SlotOf(&TModelCallGate::LoadModelData)}, {"TakeTextSaveBlobs", false, SlotOf(&TModelCallGate::TakeTextSaveBlobs)}, {"LoadModelText", false, SlotOf(&TModelCallGate::LoadModelText)}, {"ConfirmMouseSelect", false, SlotOf(&TModelCallGate::ConfirmMouseSelect)}, {"DetachModel", false, SlotOf(&TModelCallGate::DetachModel)}, {"AttachModel", false, SlotOf(&TModelCallGate::AttachModel)}, {"BeginAttachPass", false, SlotOf(&TModelCallGate::BeginAttachPass)}, {"EndAttachPass", false, SlotOf(&TModelCallGate::EndAttachPass)}}},
  {"TBlockModeCallHook", "scheme/block_mode_call_hook.h", 2,
   [] { return InterfacePointer<TBlockModeCallHook>(BlockModeCallHook()); },
   [] { static TBlockModeCallHookProbe probe; return VtableOf<TBlockModeCallHook>(&probe); },
   {{"EditMode", true, SlotOf(&TBlockModeCallHook::EditMode)}, {"GlobalParamChange", false, SlotOf(&TBlockModeCallHook::GlobalParamChange)}}},
  {"TBlockModelTextHooks", "scheme/scheme_text_hooks.h", 4,
   [] { return InterfacePointer<TBlockModelTextHooks>(BlockModelTextHooks()); },
   [] { static TBlockModelTextHooksProbe probe; return VtableOf<TBlockModelTextHooks>(&probe); },
   {{"SaveModelTextData", true, SlotOf(&TBlockModelTextHooks::SaveModelTextData)}, {"SetModelFromLoadData", true, SlotOf(&TBlockModelTextHooks::SetModelFromLoadData)}, {"BlockRenamed", false, SlotOf(&TBlockModelTextHooks::BlockRenamed)}, {"TranslateModelTexts", false, SlotOf(&TBlockModelTextHooks::TranslateModelTexts)}}},
  {"TBlockMouseHook", "scheme/block_mouse_hook.h", 2,
   [] { return InterfacePointer<TBlockMouseHook>(BlockMouseHook()); },
   [] { static TBlockMouseHookProbe probe; return VtableOf<TBlockMouseHook>(&probe); },
   {{"BlockMouse", true, SlotOf(&TBlockMouseHook::BlockMouse)}, {"WindowMouse", true, SlotOf(&TBlockMouseHook::WindowMouse)}}},
  {"TSchemeLockHook", "scheme/scheme_lock_hook.h", 3,
   [] { return InterfacePointer<TSchemeLockHook>(SchemeLockHook()); },
   [] { static TSchemeLockHookProbe probe; return VtableOf<TSchemeLockHook>(&probe); },
   {{"Acquire", true, SlotOf(&TSchemeLockHook::Acquire)}, {"Release", true, SlotOf(&TSchemeLockHook::Release)}, {"CallerHolds", false, SlotOf(&TSchemeLockHook::CallerHolds)}}},
  {"TModelDataServices", "scheme/model_data_services.h", 3,
   [] { return InterfacePointer<TModelDataServices>(ModelDataServices()); },
   [] { static TModelDataServicesProbe probe; return VtableOf<TModelDataServices>(&probe); },
   {{"SaveModelDataBin", true, SlotOf(&TModelDataServices::SaveModelDataBin)}, {"LoadModelDataBin", true, SlotOf(&TModelDataServices::LoadModelDataBin)}, {"CallVarCheck", true, SlotOf(&TModelDataServices::CallVarCheck)}}},
  {"TDelayedCallsRunner", "execution/delayed_calls_runner.h", 5,
   [] { return InterfacePointer<TDelayedCallsRunner>(DelayedCallsRunner()); },
   [] { static TDelayedCallsRunnerProbe probe; return VtableOf<TDelayedCallsRunner>(&probe); },
   {{"Pending", true, SlotOf(&TDelayedCallsRunner::Pending)}, {"Running", true, SlotOf(&TDelayedCallsRunner::Running)}, {"SetRunning", true, SlotOf(&TDelayedCallsRunner::SetRunning)}, {"Run", true, SlotOf(&TDelayedCallsRunner::Run)}, {"KeepsQueuedMark", false, SlotOf(&TDelayedCallsRunner::KeepsQueuedMark)}}},
  {"TConnectionFactory", "scheme/block_storage_hooks.h", 1,
   [] { return InterfacePointer<TConnectionFactory>(ConnectionFactory()); },
   [] { static TConnectionFactoryProbe probe; return VtableOf<TConnectionFactory>(&probe); },
   {{"NewConnectionOfKind", true, SlotOf(&TConnectionFactory::NewConnectionOfKind)}}},
  {"TMessageServices", "foundation/message_services.h", 6,
   [] { return InterfacePointer<TMessageServices>(MessageServices()); },
   [] { static TMessageServicesProbe probe; return VtableOf<TMessageServices>(&probe); },
   {{"MessageBox", false, SlotOf(&TMessageServices::MessageBox)}, {"ShowText", false, SlotOf(&TMessageServices::ShowText)}, {"Text", false, SlotOf(&TMessageServices::Text)}, {"RequestTerminate", false, SlotOf(&TMessageServices::RequestTerminate)}, {"BeginModal", false, SlotOf(&TMessageServices::BeginModal)}, {"EndModal", false, SlotOf(&TMessageServices::EndModal)}}},
  {"TConsoleBackend", "foundation/console_window.h", 6,
   [] { return InterfacePointer<TConsoleBackend>(ConsoleBackend()); },
   [] { static TConsoleBackendProbe probe; return VtableOf<TConsoleBackend>(&probe); },
   {{"AllocateConsole", true, SlotOf(&TConsoleBackend::AllocateConsole)}, {"FreeConsole", true, SlotOf(&TConsoleBackend::FreeConsole)}, {"SetConsoleTitle", true, SlotOf(&TConsoleBackend::SetConsoleTitle)}, {"FindWindowByTitle", true, SlotOf(&TConsoleBackend::FindWindowByTitle)}, {"ShowConsoleWindow", true, SlotOf(&TConsoleBackend::ShowConsoleWindow)}, {"WindowSearchMs", false, SlotOf(&TConsoleBackend::WindowSearchMs)}}},
  {"TModelUndoHistory", "helper_objects/model_undo_history.h", 12,
   [] { return InterfacePointer<TModelUndoHistory>(ModelUndoHistory()); },
   [] { static TModelUndoHistoryProbe probe; return VtableOf<TModelUndoHistory>(&probe); },
   {{"Enabled", true, SlotOf(&TModelUndoHistory::Enabled)}, {"BeginBlockEdit", true, SlotOf(&TModelUndoHistory::BeginBlockEdit)}, {"BeginConnEdit", true, SlotOf(&TModelUndoHistory::BeginConnEdit)}, {"BeginContentEdit", true, SlotOf(&TModelUndoHistory::BeginContentEdit)}, {"BlockAdded", true, SlotOf(&TModelUndoHistory::BlockAdded)}, {"BlockDeleting", true, SlotOf(&TModelUndoHistory::BlockDeleting)}, {"ConnAdded", true, SlotOf(&TModelUndoHistory::ConnAdded)}, {"ConnDeleting", true, SlotOf(&TModelUndoHistory::ConnDeleting)}, {"Add", true, SlotOf(&TModelUndoHistory::Add)}, {"AddSet", true, SlotOf(&TModelUndoHistory::AddSet)}, {"SetModified", false, SlotOf(&TModelUndoHistory::SetModified)}, {"UpdateControls", false, SlotOf(&TModelUndoHistory::UpdateControls)}}},
  {"TStructRenameQuestions", "variables/struct_rename_questions.h", 2,
   [] { return InterfacePointer<TStructRenameQuestions>(StructRenameQuestions()); },
   [] { static TStructRenameQuestionsProbe probe; return VtableOf<TStructRenameQuestions>(&probe); },
   {{"AskStructRename", true, SlotOf(&TStructRenameQuestions::AskStructRename)}, {"ShowStructRenames", true, SlotOf(&TStructRenameQuestions::ShowStructRenames)}}},
  {"TNewObjectQuestions", "scheme/new_object_classes.h", 3,
   [] { return InterfacePointer<TNewObjectQuestions>(InstalledNewObjectQuestions()); },
   [] { static TNewObjectQuestionsProbe probe; return VtableOf<TNewObjectQuestions>(&probe); },
   {{"AskClassVisibility", true, SlotOf(&TNewObjectQuestions::AskClassVisibility)}, {"AskFilterVisibility", true, SlotOf(&TNewObjectQuestions::AskFilterVisibility)}, {"Warn", true, SlotOf(&TNewObjectQuestions::Warn)}}},
  {"TBlockPanelLink", "library/block_panel_link.h", 5,
   [] { return InterfacePointer<TBlockPanelLink>(BlockPanelLink()); },
   [] { static TBlockPanelLinkProbe probe; return VtableOf<TBlockPanelLink>(&probe); },
   {{"GetConfiguration", true, SlotOf(&TBlockPanelLink::GetConfiguration)}, {"GetConfigurationName", true, SlotOf(&TBlockPanelLink::GetConfigurationName)}, {"ReloadPages", true, SlotOf(&TBlockPanelLink::ReloadPages)}, {"RefreshIfCurrentPage", true, SlotOf(&TBlockPanelLink::RefreshIfCurrentPage)}, {"RenamePage", true, SlotOf(&TBlockPanelLink::RenamePage)}}},
  {"TBlockPanelWindowHooks", "helper_objects/block_panel_window_hooks.h", 2,
   [] { return InterfacePointer<TBlockPanelWindowHooks>(&BlockPanelWindowHooks()); },
   [] { static TBlockPanelWindowHooksProbe probe; return VtableOf<TBlockPanelWindowHooks>(&probe); },
   {{"ShowHelperFrame", false, SlotOf(&TBlockPanelWindowHooks::ShowHelperFrame)}, {"PlaceHelperFrame", false, SlotOf(&TBlockPanelWindowHooks::PlaceHelperFrame)}}},
  {"TSchemePanelFrames", "editor/ui/scheme_panel_frames.h", 5,
   [] { return InterfacePointer<TSchemePanelFrames>(&SchemePanelFrames()); },
   [] { static TSchemePanelFramesProbe probe; return VtableOf<TSchemePanelFrames>(&probe); },
   {{"Placement", false, SlotOf(&TSchemePanelFrames::Placement)}, {"SetVisible", false, SlotOf(&TSchemePanelFrames::SetVisible)}, {"Frame", false, SlotOf(&TSchemePanelFrames::Frame)}, {"SetFrame", false, SlotOf(&TSchemePanelFrames::SetFrame)}, {"CreateFrame", false, SlotOf(&TSchemePanelFrames::CreateFrame)}}},
  {"TSchemeArrangeDialogs", "editor/ui/scheme_arrange_dialogs.h", 2,
   [] { return InterfacePointer<TSchemeArrangeDialogs>(&SchemeArrangeDialogs()); },
   [] { static TSchemeArrangeDialogsProbe probe; return VtableOf<TSchemeArrangeDialogs>(&probe); },
   {{"AskAlign", false, SlotOf(&TSchemeArrangeDialogs::AskAlign)}, {"AskMirror", false, SlotOf(&TSchemeArrangeDialogs::AskMirror)}}},
  {"TSchemeTemplateHost", "editor/scheme_templates.h", 3,
   [] { return InterfacePointer<TSchemeTemplateHost>(&SchemeTemplateHost()); },
   [] { static TSchemeTemplateHostProbe probe; return VtableOf<TSchemeTemplateHost>(&probe); },
   {{"TemplateFolder", false, SlotOf(&TSchemeTemplateHost::TemplateFolder)}, {"SchemeExtension", false, SlotOf(&TSchemeTemplateHost::SchemeExtension)}, {"BlockExtension", false, SlotOf(&TSchemeTemplateHost::BlockExtension)}}},
  {"TSessionAndServerHost", "shell/session_and_server_host.h", 4,
   [] { return InterfacePointer<TSessionAndServerHost>(&SessionAndServerHost()); },
   [] { static TSessionAndServerHostProbe probe; return VtableOf<TSessionAndServerHost>(&probe); },
   {{"ReadSessionFile", false, SlotOf(&TSessionAndServerHost::ReadSessionFile)}, {"StartSessionWatcher", false, SlotOf(&TSessionAndServerHost::StartSessionWatcher)}, {"StopSessionWatcher", false, SlotOf(&TSessionAndServerHost::StopSessionWatcher)}, {"StartServer", false, SlotOf(&TSessionAndServerHost::StartServer)}}},
  };
}

}  // namespace installed_host_calls

#pragma GCC diagnostic pop
