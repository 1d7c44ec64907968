// What the main window sets up while it is built: the interface words, its
// own texts, the standard line styles, the settings it keeps, and the wait
// for a controlling program.
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <algorithm>

#include "connections/line_styles.h"
#include "execution/main_thread_calls.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_paths.h"
#include "interface_texts/interface_variants.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "scheme_files/line_styles_form.h"
#include "shell/controller_wait.h"
#include "shell/default_struct_types.h"
#include "shell/module_descriptions.h"
#include "platform/controller_channel.h"
#include "remote/remote_link.h"
#include "shell/program_globals.h"
#include "shell/program_hosts.h"
#include "shell/program_settings.h"
#include "shell/standard_line_styles.h"
#include "shell/start_parameters.h"
#include "service_api/system_path_texts.h"
#include "shell/ui/main_form.h"
#include "variables/struct_holder.h"
#include "variables/var_type_words.h"

namespace {

// One text of the window: the key and kind it is looked up by, the built-in wording, and the field
// that receives it. A pointer to member lets one loop fill all the fields.
struct TMainWindowTextRow {
  const char* Key;
  int32_t Kind;
  const char16_t* Default;
  QString TMainForm::*Target;
};

}  // namespace

void TMainForm::LoadMainWindowTexts() {
  // A new text needs a QString field in TMainForm and a row here; the loop below does the rest.
  static const TMainWindowTextRow rows[] = {
      {"_EmptyList", 1, u"(пусто)", &TMainForm::EmptyListText},
      {"_BadRegInfoMsg", 2,
       u"Слишком много открытых окон. Для того, чтобы можно было открыть еще одно окно, "
       u"закройте какое-либо из уже открытых",
       &TMainForm::TooManyWindowsText},
      {"_DisabledBySettings", 6, u"(запрещено настройками ZPX)", &TMainForm::DisabledBySettingsText},
      {"_Application", 1, u"ZPX", &TMainForm::ApplicationName},
      {"_DebugTitle", 2, u"ОТЛАДОЧНАЯ", &TMainForm::DebugTitle},
      {"_ProgramExit", 1, u"Выход из ZPX", &TMainForm::ProgramExitText},
      {"_ControllerCloseWarning1", 2,
       u"В данный момент программа управляется дистанционно. Для завершения работы следует "
       u"выйти из управляющей программы",
       &TMainForm::ControllerCloseWarning1},
      {"_ControllerCloseWarning2", 2,
       u"В данный момент программа управляется дистанционно. Завершение ее работы может вызвать "
       u"ошибки в управляющей программе.\nЗавершить работу?",
       &TMainForm::ControllerCloseWarning2},
      {"_Cap_Session", 2, u"(сессия %s)", &TMainForm::SessionCaption},
      {"_Cap_Server", 2, u"сервер", &TMainForm::ServerCaption},
      {"_SaveTemplTitle", 2, u"Сохранение шаблона", &TMainForm::SaveTemplateTitle},
      {"_StdConn", 1, u"Стандартная связь", &TMainForm::StdConnText},
      {"_StdBus", 1, u"Стандартная шина", &TMainForm::StdBusText},
      {"_RemoteComtrolTitle", 6, u"(дистанционно)", &TMainForm::RemoteControlTitle},
      {"_ControllerNotResponding", 2,
       u"Управляющее приложение не отвечает. Повторить попытку связи?",
       &TMainForm::ControllerNotRespondingText},
      {"_ControllerBadVersion", 2,
       u"Управляющее приложение использует несовместимую версию дистанционного управления",
       &TMainForm::ControllerBadVersionText},
  };
  TInterfaceGroupHolder holder;
  const QString path = GetLanguageFilePath();
  // An empty path skips the load, so a missing language file and a missing "TMainForm" group end
  // the same way: the built-in Russian texts are used.
  const bool loaded = !path.isEmpty() && holder.LoadGroup(path, "TMainForm") != nullptr;
  // The window's own components (menus, pop-ups) first, as every form is
  // translated; the pop-up twins of main-menu items then follow the menu.
  if (loaded) TranslateComponents(holder, this);
  // Runs without a loaded group too, as the pop-ups copy whatever the menu now shows.
  panels_.FollowMainMenuInPopups();
  for (const TMainWindowTextRow& row : rows) {
    // Each field is assigned on every call, from the file or from the default, so no text of an
    // earlier language is left behind. Without a file EmptyListText becomes "(пусто)".
    this->*row.Target =
        loaded ? QString::fromStdString(InterfaceText(holder, QString::fromLatin1(row.Key),
                                                      row.Kind, row.Default))
               : QString::fromUtf16(row.Default);
  }
  // Sets the caption back to the bare program name. WaitForControllingProgram adds its suffix to
  // this value, so it has to come later.
  BaseCaption = ApplicationName;
  // The default language's name as the models are told it.
  const char16_t* const defaultLanguage = u"По умолчанию (русский)";
  DefaultLanguageDisplayName.SetUnicode(
      loaded ? QString::fromStdString(
                   InterfaceText(holder, QStringLiteral("_DefaultLanguageName"), 6, defaultLanguage))
             : QString::fromUtf16(defaultLanguage));
  LoadToolButtonHints();
}

// The order of the steps matters. The texts are loaded before the style files, which need the
// names of the standard connection and bus, and the wait for a controlling program comes last
// because it shows texts and changes the caption.
void TMainForm::SetUpAtStart() {
  SetUpProgramLogicAfterSettings();
  LoadMainWindowTexts();
  ReadTypeAndStyleFiles();
  LoadModuleDescriptions();
  // Remembers the language in which the lists were just read; UpdateLanguageFiles needs it to see
  // whether they must be read again.
  LanguageOfLists = CurrentInterfaceLanguage.GetUtf8();
  LanguageListsRead = true;
  // A negative setting counts as 0, which empties the history. With a limit of 5 and 8 entries,
  // the loop below removes the last three.
  MaxHistorySize = std::max<int32_t>(0, ProgramSettings.MaxHistorySize);
  while (History.size() > MaxHistorySize) History.removeLast();
  UseTranslationMenu = ProgramSettings.UseTranslationMenu;
  // "Язык интерфейса..." is offered once a language is installed, in the
  // program folder or in the settings folder.
  LanguageChoiceAvailable =
      ListInterfaceVariants(QStringLiteral("Language"), nullptr, QString(), true, nullptr);
  // Who drives the run: a session runs unattended when it was started with
  // a task and without the main window; a library paste always does.
  if (SessionMode) {
    // A pending task with the main window hidden gives true; without a task, or with the window
    // shown, a user is expected and it is false.
    UnattendedMode = StartParameters.TaskPending && !StartParameters.ShowMainWindow;
    // A session, a library paste and a controlled run each have to stay in this process, so
    // handing over to a running copy is switched off in all three branches. An ordinary start
    // keeps the setting.
    StartParameters.ReuseRunningCopy = false;
  } else if (CommandLineEffects.LibPasteMode) {
    UnattendedMode = true;
    StartParameters.ReuseRunningCopy = false;
  } else if (ControllerLink.Block) {
    // Reached only when neither a session nor a library paste was asked for; those two take
    // precedence over a controller block.
    StartParameters.ReuseRunningCopy = false;
    WaitForControllingProgram();
  }
}

void TMainForm::ReadTypeAndStyleFiles() {
  TLineStyleHolder& styles = SchemeLineStyles();
  // The structure types come first because the styles file is loaded with SchemeStructTypes at
  // hand.
  LoadDefaultStructTypes();
  LoadStylesFile(styles, DefaultLineStylesFile(), &SchemeStructTypes);
  const std::string conn = StdConnText.toStdString();
  const std::string bus = StdBusText.toStdString();
  // The standard pair is added only when both names are absent. If the file defines just one of
  // them, nothing is added. The names are in the interface language, so LoadMainWindowTexts must
  // have run.
  if (styles.IndexOfName(conn) < 0 && styles.IndexOfName(bus) < 0)
    AddStandardLineStyles(styles, conn, bus);
}

void TMainForm::LoadModuleDescriptions() {
  // The leading colons pick the free function; without them the method would call itself.
  const TModuleDescriptionFiles files = ::LoadModuleDescriptions();
  CompilerModulesFileName = files.CompilerModules;
  ToolModulesFileName = files.ToolModules;
}

// The waiting itself is done by WaitForController, which reaches the shared block, the clock and
// the user through these hooks. They capture the window and local state, so they are meant for
// this call only.
void TMainForm::WaitForControllingProgram() {
  TControllerWaitHooks hooks;
  hooks.ReadWord = [](uint32_t offset) { return ControllerBlockWord(offset); };
  hooks.NowMs = [] { return uint64_t(QDateTime::currentMSecsSinceEpoch()); };
  hooks.Sleep = [](int32_t ms) {
    // The wait holds up the main thread, so calls that other threads have queued for it are run
    // before each sleep; otherwise those threads would wait as long as this loop does.
    RunMainThreadCalls();
    QThread::msleep(static_cast<unsigned long>(ms));
  };
  hooks.AskRetry = [this] {
    // The copies are named variables so that the character pointers stay valid while the box is
    // open. Only Yes asks for another try; any other answer counts as no.
    const std::u16string text = ControllerNotRespondingText.toStdU16String();
    const std::u16string caption = BaseCaption.toStdU16String();
    return ShowMessageBox(text.c_str(), caption.c_str(), kMbYesNo | kMbIconError) == kIdYes;
  };
  hooks.Unattended = UnattendedMode;
  // The controlling program connects to the channel before it fills its
  // window slot.
  if (!OpenRemoteChannel()) {
    // Another user's socket at the channel's name: nobody is waited for.
    TerminateRequested = true;
    // Leaves before any hook is used or any slot of the block is written.
    return;
  }
  switch (WaitForController(hooks)) {
    case TControllerWaitResult::Connected:
      // Calls already waiting on the channel are served before the main window slot is filled
      // below.
      if (ProgramRemoteLink().Channel()) ProgramRemoteLink().Channel()->ServeWaiting();
      // The program ends when its controlling program does.
      visibility_.StartControllerWatch(ControllerBlockWord(kControllerProcessSlot));
      // The slot takes 32 bits. In a 64-bit process the upper half of the address is dropped,
      // 0x7F1234567890 becoming 0x34567890, so the value cannot be turned back into a pointer.
      SetControllerBlockWord(kControllerMainWindowSlot,
                             static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)));
      // With the built-in texts "ZPX" becomes "ZPX (дистанционно)". The caption is updated
      // afterwards because the change to BaseCaption alone does not redraw it.
      BaseCaption += u' ' + RemoteControlTitle;
      UpdateCaption();
      break;
    case TControllerWaitResult::BadVersion: {
      // The controller's window slot is cleared before the message, since the box holds this
      // thread until the user answers.
      SetControllerBlockWord(kControllerWindowSlot, 0);
      const std::u16string text = ControllerBadVersionText.toStdU16String();
      const std::u16string caption = BaseCaption.toStdU16String();
      ShowMessageBox(text.c_str(), caption.c_str(), kMbIconError);
      // Only raises the flag; the method returns normally and the caller carries on with its own
      // steps.
      TerminateRequested = true;
      break;
    }
    case TControllerWaitResult::GaveUp:
      // No message here: the user was asked through AskRetry if the wait asked at all.
      TerminateRequested = true;
      break;
  }
}
