#include "shell/ui/main_form_lower_hosts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QString>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "connections/bus_prop_hooks.h"
#include "connections/conn_change_notices.h"
#include "connections/conn_end_points.h"
#include "connections/conn_prop_hooks.h"
#include "connections/conn_refresh_request.h"
#include "connections/plain_connection.h"
#include "connections/ui/bus_prop_form.h"
#include "connections/ui/conn_class_page.h"
#include "editor/scheme_edit_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/new_object_questions_box.h"
#include "execution/run_control_host.h"
#include "execution/run_engine_host.h"
#include "foundation/binary_values.h"
#include "foundation/document_opening.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/color_dialog_colors.h"
#include "interface_texts/interface_variants.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "scheme/block.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/files/scheme_file_parts.h"
#include "scheme/files/scheme_file_reader.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/selection_groups.h"
#include "scheme/subsystem_print_layout.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/text_rect_pool.h"
#include "scheme/viewport_set.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/text_rect_hooks.h"
#include "service_api/xg_drawing_hooks.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "pictures/ui/basic_item_dialogs.h"
#include "pictures/ui/pic_edit_look_hooks.h"
#include "pictures/ui/shape_item_dialogs.h"

namespace {

// The binary forms of a block's looks and of a subsystem's print layout and
// selection groups, written by the classes that own them.
class TMainBlockStorageHooks : public TBlockStorageHooks {
 public:
  bool SavePicture(TGraphContainer* picture, TBaseIO* stream) override {
    return picture && picture->SaveBin(stream);
  }
  TGraphContainer* LoadPicture(TBaseIO* stream) override {
    auto picture = std::make_unique<TGraphContainer>();
    return picture->LoadBin(stream) ? picture.release() : nullptr;
  }
  bool SaveSimpleDisp(TBlockSimpleDispParams* params, TBaseIO* stream,
                      TBlock* block) override {
    return params && params->SaveBin(stream, block ? block->NameUtf8() : std::string());
  }
  TBlockSimpleDispParams* LoadSimpleDisp(TBaseIO* stream, TBlock* block) override {
    auto params = std::make_unique<TBlockSimpleDispParams>();
    const std::string name = block ? block->NameUtf8() : std::string();
    return params->LoadBin(stream, name) ? params.release() : nullptr;
  }
  bool SavePrintLayout(TMacroBlock* subsystem, TBaseIO* stream) override {
    return SaveSubsystemPrintLayoutBin(subsystem, stream);
  }
  bool LoadPrintLayout(TMacroBlock* subsystem, TBaseIO* stream) override {
    return LoadSubsystemPrintLayoutBin(subsystem, stream);
  }
  // A subsystem that never had groups writes an empty list rather than
  // creating its holder.
  bool SaveSelectionGroups(TMacroBlock* subsystem, TBaseIO* stream) override {
    if (!subsystem || !subsystem->SelectionGroupStore) return IOWriteInt(stream, 0);
    return subsystem->SelectionGroupStore->SaveBin(stream);
  }
  bool LoadSelectionGroups(TMacroBlock* subsystem, TBaseIO* stream) override {
    if (!subsystem) return false;
    return subsystem->SelectionGroups()->LoadBin(stream);
  }
};

class TMainSchemeEditHost : public TSchemeEditHost {
 public:
  explicit TMainSchemeEditHost(TMainForm* form) : form_(form) {}
  void SetModified(TMacroBlock*, int32_t) override {
    form_->SetModified(true);
    form_->UpdateControls();
  }
  void UpdateMainControls() override { form_->UpdateControls(); }
  bool EditMode() override { return !RunControlHost() || !RunControlHost()->CalcMode(); }
  void NotifyClipboardChanged() override { form_->UpdateControls(); }
  // Pasted blocks with auto-compiled models get them built.
  void CompileModelsIfNeeded() override { AutoCompHolder().CheckAndCompile(false); }
  void RefreshLayerWindow() override { form_->RefreshLayerWindow(); }

 private:
  TMainForm* form_;
};

class TMainConnPropHooks : public TConnPropHooks {
 public:
  explicit TMainConnPropHooks(TMainForm* form) : form_(form) {}
  bool ObjectIdMode() override { return ProgramOptions.ShowExtIds; }
  void SchemeChanged(TMacroBlock*) override {
    form_->SetModified(true);
    form_->InvalidateRegWindows();
    form_->UpdateControls();
  }

 private:
  TMainForm* form_;
};

class TMainBusPropHooks : public TBusPropHooks {
 public:
  explicit TMainBusPropHooks(TMainForm* form) : form_(form) {}
  void SchemeModified(TMacroBlock*, int32_t) override {
    form_->SetModified(true);
    form_->UpdateControls();
  }
  void UpdateSubsystemWindow(TMacroBlock*) override { form_->InvalidateRegWindows(); }
  bool ObjectIdMode() override { return ProgramOptions.ShowExtIds; }

 private:
  TMainForm* form_;
};

// The block dialog answers the program options; the undo record of a block
// edit stays off until the editor's record of it exists.
class TMainBlockPropFormHooks : public TBlockPropFormHooks {
 public:
  explicit TMainBlockPropFormHooks(TMainForm* form) : form_(form) {}
  bool LayersOn() override { return ProgramOptions.EnableLayerEdit; }
  bool ShowBlockIds() override { return ProgramOptions.ShowExtIds; }
  void UpdateSubsystemControls(TMacroBlock*) override { form_->InvalidateRegWindows(); }
  void RefreshToolState() override { form_->UpdateControls(); }
  void EditPicture(QWidget* owner, TGraphContainer* picture, TBlock* block,
                   const QString& caption) override {
    EditPictureInPlace(owner, picture, block, caption.toStdString());
  }

 private:
  TMainForm* form_;
};

// The image lists are the main window's; the vector drawing of a picture
// belongs to windows not built yet: nothing is drawn.
class TMainXGDrawingHooks : public TXGDrawingHooks {
 public:
  explicit TMainXGDrawingHooks(TMainForm* form) : form_(form) {}
  const TStdImageList* StdImageList(int32_t number) override {
    return form_->GetImageListByCode(static_cast<int32_t>(static_cast<uint32_t>(number) << 16));
  }

 private:
  TMainForm* form_;
};

// The desktop's opener, as the default does it.
class TMainDocumentOpener : public TDocumentOpener {};

// The questions about new objects of hidden classes are the editor's
// dialogs and warning boxes.
class TMainNewObjectQuestions : public TNewObjectQuestionsBox {};

// The scheme windows repaint themselves; the set only has nothing to
// render off screen.
class TMainViewportSet : public TViewportSet {
 public:
  explicit TMainViewportSet(TMainForm* form) : form_(form) {}
  bool RenderForRecord(TMacroBlock*, TWinRefreshTimer*) override { return false; }
  void RenderAll(TMacroBlock*) override { form_->InvalidateRegWindows(); }
  void Repaint(TMacroBlock*) override { form_->InvalidateRegWindows(); }
  void DropRecord(TWinRefreshTimer*) override {}
  void BlockChanged(TBlock*) override {}

 private:
  TMainForm* form_;
};

// The scheme file's own sections (translation id, languages, global
// parameters) keep their default readers and writers.
class TMainSchemeFileParts : public TSchemeFileParts {};

// A block's text rectangle is its simple appearance's pooled text box.
class TMainBlockTextRectHooks : public TBlockTextRectHooks {
 public:
  bool ReadTextRect(TBlockSimpleDispParams* look, TSharedTextRectParams& params,
                    TTextRectLook& shape) override {
    if (!look || look->TextRect.IsEmpty()) return false;
    params = *look->TextRect.Params();
    shape.Width = look->Width;
    shape.Height = look->Height;
    shape.Translate = look->Translate;
    return true;
  }
  TBlockSimpleDispParams* NewTextRect(const TSharedTextRectParams& params,
                                      const TTextRectLook& shape) override {
    auto look = std::make_unique<TBlockSimpleDispParams>();
    look->TextRect.Assign(params);
    look->Width = shape.Width;
    look->Height = shape.Height;
    look->Translate = shape.Translate;
    return look.release();
  }
};

// The run control's engine host, with the main window told when a model
// held the scheme past the main thread's bound (the main thread goes on).
class TMainEngineHost : public TRunEngineHost {
 public:
  explicit TMainEngineHost(TMainForm* form) : form_(form) {}
  void ModelNotResponding() override {
    TRunEngineHost::ModelNotResponding();
    form_->UpdateControls();
    form_->ReportModelNotResponding();
  }

 private:
  TMainForm* form_;
};

// Only a Yes reads the additional part of a binary scheme; a box that
// cannot be shown answers Cancel, which counts as No.
bool AskAdditionalLoadOfMainForm() {
  if (!ProgramSettings.AskForAdditionalLoad) return true;
  constexpr int kQuestionYesNo = 32 | 4;
  constexpr int kAnswerYes = 6;
  return ShowMessageBox(u"Загружать дополнительные параметры?\nDo you want to load additional "
                        u"parameters?",
                        nullptr, kQuestionYesNo) == kAnswerYes;
}

void RefreshRootWindowsOfMainForm() {
  if (MainForm) MainForm->InvalidateRegWindows();
}

// The name of a line style the bus dialog makes from its controls: a modal
// window of the program, so that queued commands wait for it.
bool AskBusStyleNameOfMainForm(const std::string& caption, const std::string& prompt,
                               std::string& name) {
  QInputDialog dialog(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                        : MainForm);
  dialog.setWindowTitle(QString::fromStdString(caption));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(name));
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(400);
  if (ShowModalForm(&dialog) != QDialog::Accepted) return false;
  name = dialog.textValue().toStdString();
  return true;
}

// A connection's request that the windows of its subsystem be drawn again
// (kind 5, the only kind the connections ask for).
void RequestConnRefreshOfMainForm(TMacroBlock* subsystem, int32_t kind) {
  if (subsystem && kind == 5) subsystem->RepaintWindows(false);
}

// A connection's ends changed: the connections of the subsystem with an
// end on it (a bus) bind those ends again. Only they are told: the others'
// link state and the blocks' connection lists stay as the link compilation
// left them, since the notice also comes while the links are compiled for
// a run. A connection whose answer changes the ends of the one being told
// about would send the same notice again; such a notice is dropped while
// that connection's notice is being delivered, so the exchange always ends.
// The notices of a whole compilation come together: the subsystem's ends
// on buses are indexed once for all of them.
class TMainConnChangeReceiver : public TConnChangeReceiver {
 public:
  void ConnChanged(TMacroBlock* parent, TPlainConnection* connection) override {
    TBusEndIndex index;
    Deliver(parent, connection, index);
  }

  void ConnsChanged(const TGatheredConnNotices& notices) override {
    TBusEndIndex index;
    TMacroBlock* indexed = nullptr;
    for (const auto& [parent, connection] : notices) {
      if (parent != indexed) {
        index = TBusEndIndex();
        indexed = parent;
      }
      Deliver(parent, static_cast<TPlainConnection*>(connection), index);
    }
  }

 private:
  // Bus runtime id -> the connections with an end on that bus, in the
  // subsystem's order; built on first use.
  struct TBusEndIndex {
    bool Built = false;
    std::unordered_map<int32_t, std::vector<TPlainConnection*>> OnBus;
  };

  static void IndexBusEnds(TMacroBlock* parent, TBusEndIndex& index) {
    index.Built = true;
    for (TConnection* c = parent->FirstConn; c; c = c->Next) {
      auto* plain = dynamic_cast<TPlainConnection*>(c);
      if (!plain) continue;
      for (const auto& point : plain->Points) {
        if (point->GetKind() != cpkBus) continue;
        std::vector<TPlainConnection*>& on =
            index.OnBus[static_cast<const TConnBusPoint*>(point.get())->BusId];
        if (on.empty() || on.back() != plain) on.push_back(plain);
      }
    }
  }

  void Deliver(TMacroBlock* parent, TPlainConnection* connection, TBusEndIndex& index) {
    if (!parent || !connection) return;
    if (std::find(delivering_.begin(), delivering_.end(), connection) != delivering_.end())
      return;
    delivering_.push_back(connection);
    struct TPopDelivered {
      std::vector<TPlainConnection*>& list;
      ~TPopDelivered() { list.pop_back(); }
    } pop{delivering_};
    if (!parent->NoticesOn()) return;
    if (!index.Built) IndexBusEnds(parent, index);
    const auto found = index.OnBus.find(connection->RuntimeId);
    if (found == index.OnBus.end()) return;
    std::vector<TPlainConnection*> onIt;
    for (TPlainConnection* c : found->second)
      if (c != connection && c->RefersToBus(connection->RuntimeId)) onIt.push_back(c);
    for (TPlainConnection* c : onIt) c->ConnChanged(connection, nullptr);
  }

  std::vector<TPlainConnection*> delivering_;
};

// The classes page of the connection dialog: the scheme's classes, each
// ticked when the connection belongs to it. Adding and renaming classes is
// the work of the scheme's class editor, not of this page; without classes
// there is nothing to tick and the dialog has no page.
class TMainConnClassPage : public TConnClassPage {
 public:
  bool ClassesInUse() override {
    return SchemeProgramServices().ObjectClassesOn() && SchemeClasses().Count() > 0;
  }
  QWidget* CreateFrame(QWidget* owner, const TObjectClassList& classes) override {
    auto* list = new QListWidget(owner);
    for (int32_t i = 0; i < SchemeClasses().Count(); ++i) {
      auto* item = new QListWidgetItem(QString::fromStdString(SchemeClasses().NameAt(i)), list);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(classes.Contains(i) ? Qt::Checked : Qt::Unchecked);
    }
    return list;
  }
  void StoreClasses(QWidget* frame, TObjectClassList& classes) override {
    auto* list = qobject_cast<QListWidget*>(frame);
    if (!list) return;
    classes.Clear();
    for (int32_t i = 0; i < list->count(); ++i)
      if (list->item(i)->checkState() == Qt::Checked) classes.Add(i);
  }
};

}  // namespace

struct TMainFormLowerHosts::THosts {
  explicit THosts(TMainForm* form)
      : SchemeEdit(form), ConnProp(form), BusProp(form), BlockPropForm(form), XGDrawing(form),
        Viewports(form), Engine(form) {}
  TMainBlockStorageHooks BlockStorage;
  TMainSchemeEditHost SchemeEdit;
  TMainConnPropHooks ConnProp;
  TMainBusPropHooks BusProp;
  TMainBlockPropFormHooks BlockPropForm;
  TMainXGDrawingHooks XGDrawing;
  TMainDocumentOpener Documents;
  TMainNewObjectQuestions NewObjects;
  TMainViewportSet Viewports;
  TMainSchemeFileParts FileParts;
  TMainEngineHost Engine;
  TMainBlockTextRectHooks TextRects;
  TEngineHost* EngineBefore = nullptr;
  TMainConnChangeReceiver ConnChanges;
  TMainConnClassPage ConnClasses;
};

TMainFormLowerHosts::TMainFormLowerHosts(TMainForm* form)
    : hosts_(std::make_unique<THosts>(form)) {}

TMainFormLowerHosts::~TMainFormLowerHosts() = default;

void TMainFormLowerHosts::Install() {
  THosts& h = *hosts_;
  InstallBlockStorageHooks(&h.BlockStorage);
  InstallSchemeEditHost(&h.SchemeEdit);
  InstallConnPropHooks(&h.ConnProp);
  InstallBusPropHooks(&h.BusProp);
  InstallBlockPropFormHooks(&h.BlockPropForm);
  InstallXGDrawingHooks(&h.XGDrawing);
  InstallDocumentOpener(&h.Documents);
  InstallNewObjectQuestions(&h.NewObjects);
  InstallViewportSet(&h.Viewports);
  InstallSchemeFileParts(&h.FileParts);
  InstallBlockTextRectHooks(&h.TextRects);
  h.EngineBefore = EngineHost();
  InstallEngineHost(&h.Engine);
  // The program's custom colours go into every colour dialog and come back
  // from it.
  TColorDialogServices colors;
  colors.FillCustomColors = FillColorDialogCustomColors;
  colors.TakeCustomColors = TakeColorDialogCustomColors;
  InstallColorDialogServices(colors);
  RegisterBasicItemDialogs();
  RegisterShapeItemDialogs();
  InstallAdditionalLoadQuestion(AskAdditionalLoadOfMainForm);
  InstallRootWindowsRefresh(RefreshRootWindowsOfMainForm);
  InstallBusStyleNameAsker(&AskBusStyleNameOfMainForm);
  InstallConnRefreshRequest(&RequestConnRefreshOfMainForm);
  InstallConnChangeReceiver(&h.ConnChanges);
  InstallConnClassPage(&h.ConnClasses);
}

void TMainFormLowerHosts::Uninstall() {
  THosts& h = *hosts_;
  if (BlockStorageHooks() == &h.BlockStorage) InstallBlockStorageHooks(nullptr);
  if (&SchemeEditHost() == &h.SchemeEdit) InstallSchemeEditHost(nullptr);
  if (ConnPropHooks() == &h.ConnProp) InstallConnPropHooks(nullptr);
  if (BusPropHooks() == &h.BusProp) InstallBusPropHooks(nullptr);
  if (&BlockPropFormHooks() == &h.BlockPropForm) InstallBlockPropFormHooks(nullptr);
  if (XGDrawingHooks() == &h.XGDrawing) InstallXGDrawingHooks(nullptr);
  if (DocumentOpener() == &h.Documents) InstallDocumentOpener(nullptr);
  // The questions have no reader of the installed one: they go with the window.
  InstallNewObjectQuestions(nullptr);
  if (ViewportSet() == &h.Viewports) InstallViewportSet(nullptr);
  if (&SchemeFileParts() == &h.FileParts) InstallSchemeFileParts(nullptr);
  if (BlockTextRectHooks() == &h.TextRects) InstallBlockTextRectHooks(nullptr);
  if (EngineHost() == &h.Engine) InstallEngineHost(h.EngineBefore);
  InstallColorDialogServices(TColorDialogServices());
  InstallAdditionalLoadQuestion(nullptr);
  InstallRootWindowsRefresh(nullptr);
  // The style name question has no reader of the installed one: it goes
  // with the window.
  InstallBusStyleNameAsker(nullptr);
  if (InstalledConnRefreshRequest() == &RequestConnRefreshOfMainForm)
    InstallConnRefreshRequest(nullptr);
  if (ConnChangeReceiver() == &h.ConnChanges) InstallConnChangeReceiver(nullptr);
  if (ConnClassPage() == &h.ConnClasses) InstallConnClassPage(nullptr);
}

std::vector<std::pair<std::string, bool>> TMainFormLowerHosts::States() const {
  const THosts& h = *hosts_;
  auto same = [](const void* installed, const void* own) { return installed == own; };
  return {
      {"block storage", same(BlockStorageHooks(), &h.BlockStorage)},
      {"scheme editing", same(&SchemeEditHost(), &h.SchemeEdit)},
      {"connection properties", same(ConnPropHooks(), &h.ConnProp)},
      {"bus properties", same(BusPropHooks(), &h.BusProp)},
      {"block properties", same(&BlockPropFormHooks(), &h.BlockPropForm)},
      {"picture drawing", same(XGDrawingHooks(), &h.XGDrawing)},
      {"document opening", same(DocumentOpener(), &h.Documents)},
      {"viewport set", same(ViewportSet(), &h.Viewports)},
      {"scheme file parts", same(&SchemeFileParts(), &h.FileParts)},
      {"engine", same(EngineHost(), &h.Engine)},
      {"block text rectangles", same(BlockTextRectHooks(), &h.TextRects)},
      {"bus style name question", BusStyleNameAskerInstalled()},
      {"connection refresh request",
       InstalledConnRefreshRequest() == &RequestConnRefreshOfMainForm},
      {"connection change notices", same(ConnChangeReceiver(), &h.ConnChanges)},
      {"connection classes page", same(ConnClassPage(), &h.ConnClasses)},
  };
}
