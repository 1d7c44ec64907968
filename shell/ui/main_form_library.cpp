// What the block library takes from the main window: the scheme and block
// extensions, the options, help, the registration of library windows, and
// the block panel pop-up's help and example links.

#include <QAction>
#include <QPointer>

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "library/library_host.h"
#include "library/object_description.h"
#include "platform/message_box_flags.h"
#include "service_api/program_value_host.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

namespace {

// The library may outlive the window at the end of the program: without
// the window the library's defaults answer.
class TMainFormLibraryHost : public TLibraryHost {
 public:
  void SetForm(TMainForm* form) { form_ = form; }
  QString SchemeExtension() override {
    return form_ ? form_->State().SchemeExtension : TLibraryHost::SchemeExtension();
  }
  QString BlockExtension() override {
    return form_ ? form_->State().BlockExtension : TLibraryHost::BlockExtension();
  }
  bool AllowStdLibObjectsEditing() override { return ProgramOptions.AllowStdLibObjectsEditing; }
  bool HelpAvailable() override { return HelpTopicAvailable != 0; }
  void OpenLibraryWindowHelp() override { OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_LibWindow", 0); }
  void EditBlockPanelConfigs() override {
    if (!form_) return;
    if (QAction* edit = form_->Item("M_EditBlockPanelConfigs")) edit->trigger();
  }
  void BlockPanelFolderCreated() override {
    if (!form_) return;
    if (QAction* panel = form_->Item("M_BlockPanel")) panel->setEnabled(true);
  }
  // Windows come and go also while the main window is being torn down:
  // only a main window that is still the program's one takes them.
  void RegisterLibraryWindow(QWidget* window, const QString& caption) override {
    if (FormAlive()) form_->LibraryWindows().RegisterLibraryWindow(window, caption);
  }
  void UnregisterLibraryWindow(QWidget* window) override {
    if (FormAlive()) form_->LibraryWindows().UnregisterLibraryWindow(window);
  }
  void SetLibraryWindowCaption(QWidget* window, const QString& caption) override {
    if (FormAlive()) form_->LibraryWindows().SetLibraryWindowCaption(window, caption);
  }
  // One program-wide paste flag, which a model clears with zpxCancelPaste
  // while the pasted blocks are loaded; reading the answer ends the paste.
  void BeginLibraryPaste() override { SetServicePasteFlag(1); }
  bool LibraryPasteAllowed() override {
    const bool allowed = ServicePasteFlag() != 0;
    SetServicePasteFlag(0);
    return allowed;
  }
  void PasteIntoLibrary(const QString& workFolder, const QString& targetFolder,
                        const QString& firstName) override {
    if (FormAlive()) form_->PasteIntoLibrary(workFolder, targetFolder, firstName, false);
  }
  QMenu* BlockPanelConfigMenu() override {
    return FormAlive() ? form_->Menu("BlockPanelConfigPopup") : nullptr;
  }
  QString UntitledName() override {
    return form_ ? form_->State().UntitledName : TLibraryHost::UntitledName();
  }
  QString ChooseSchemeOrBlockFile(const QString& start) override {
    return FormAlive() ? form_->Scheme().AskOpenName(start) : QString();
  }
  QString CurrentSchemeFile() override {
    if (!FormAlive() || !form_->Scheme().Document.Root()) return QString();
    return form_->Scheme().Document.FileName();
  }

 private:
  // The program's pointer first: it is cleared as the window's destruction
  // starts, before its child windows go, when the window is no longer whole.
  bool FormAlive() const { return MainForm && form_ && MainForm == form_.data(); }
  QPointer<TMainForm> form_;
};

TMainFormLibraryHost& MainFormLibraryHost() {
  static TMainFormLibraryHost host;
  return host;
}

}  // namespace

void TMainForm::InstallLibraryServices() {
  MainFormLibraryHost().SetForm(this);
  InstallLibraryHost(&MainFormLibraryHost());
}

void TMainForm::OpenPanelPopupLink(const std::string& link) {
  // The pop-up keeps one link of each kind; the example's opens among the
  // examples.
  const bool example = &link == &PanelPopupBlockExample;
  if (OpenObjectLinkText(link, example)) return;
  if (example) {
    MessageBoxByKey("NoExampleForBlock", u"Не найден пример для выбранного блока", nullptr,
                    kMbIconWarning);
    return;
  }
  if (MessageBoxByKey("NoHelpForBlock",
                      u"Не найдена справка для выбранного блока. Показать общую справку ZPX?",
                      nullptr, kMbYesNo | kMbIconWarning) == kIdYes)
    OpenHelpTopic(HelpTopicFile.GetUnicode(), HelpTopicKey(objectName()), kOpenDocShowMessages);
}
