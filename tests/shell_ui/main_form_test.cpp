/*
 * Builds real TMainForm objects under gtest and checks what they install, show and answer: host
 * interfaces, menus, hints, language texts, registered windows, undo settings, queued commands and
 * timers. A typical test sets program-wide state, constructs the form, drives it through its
 * accessors or a global host such as SchemeEditHost(), and reads the result from widgets or
 * globals. What the form reads while it is built, such as the interface language, has to be set
 * before construction. The fixture restores four globals; a test that changes other ones puts them
 * back itself. No event loop runs here, so posted messages take effect only when a test pumps
 * events.
 */
#include "shell/ui/main_form.h"
#include "shell/ui/win_button_form.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <QContextMenuEvent>
#include <QKeySequence>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "connections/bus.h"
#include "connections/line_styles.h"
#include "foundation/installed_slot.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "execution/run_control_host.h"
#include "connections/conn_prop_hooks.h"
#include "connections/bus_prop_hooks.h"
#include "execution/calc_timers.h"
#include "shell/scheme_document.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/helper_object.h"
#include "editor/scheme_edit_host.h"
#include "editor/scheme_window_host.h"
#include "foundation/local_mem_io.h"
#include "foundation/ui/custom_cursors.h"
#include "pictures/graph_container.h"
#include "service_api/text_rect_hooks.h"
#include "scheme/text_rect_pool.h"
#include "pictures/block_simple_disp.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/selection_groups.h"
#include "foundation/shell_services.h"
#include "platform/window_messages.h"
#include "scheme/macro_block.h"
#include "service_api/calc_control_host.h"
#include "service_api/model_message_boxes.h"
#include "shell/main_window_messages.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/program_settings.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/control_bar.h"
#include "menu_click.h"
#include "connections/line_styles_editing.h"
#include "connections/ui/bus_prop_form.h"
#include "execution/block_mode_calls.h"
#include "execution/calc_run_state.h"
#include "execution/ui/dll_block_prop_form.h"
#include "helper_objects/block_list_group_dialog.h"
#include "scheme/dyn_var_listing.h"
#include "scheme/window_configs.h"
#include "scheme/scheme_program_services.h"
#include "scheme_files/scheme_file_parts.h"
#include "service_api/service_window_hooks.h"
#include "shell/program_hosts.h"
#include "service_api/auto_comp_prop_edit.h"
#include "tests/common/control_update_recorder.h"
#include "variables/struct_edit_services.h"
#include "variables/struct_type_users.h"
#include "variables/value_transfer_services.h"
#include "connections/conn_change_notices.h"
#include "connections/conn_class_text.h"
#include "connections/conn_refresh_request.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "foundation/text_file_stack.h"
#include "scheme/ui/class_list_page.h"
#include "interface_texts/message_boxes.h"
#include "foundation/interface_binary_file.h"
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <initializer_list>
#include "scheme_files/connection_text_reader.h"
#include "scheme_files/insertion_classes.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/object_class_holder.h"
#include "scheme/object_class_list.h"
#include "service_api/tool_modules.h"
#include "service_api/zpx_model_api.h"
#include "service_api/system_path_texts.h"
#include "execution/dll_manager.h"
#include "shell/ui/text_message_form.h"
#include "shell/unbuilt_commands.h"
#include <QTableWidget>

#include "scheme_services/ui/class_list_frame.h"
#include "scheme_services/ui/layer_form.h"
#include "tests/common/main_form_peer.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// Puts the options and the scheme file back as the tests found them.
// Each window of these tests writes its settings at the end into a folder of
// its own: without one the write would ask about the missing settings file in
// a box that nobody answers, and a folder left behind by an earlier test would
// make the outcome depend on the order the tests run in. A test that closed
// its main window leaves the program closing: these start with one that runs,
// and with no scheme file.
struct TMainFormFixture : ::testing::Test {
  // Member initialisers run before the constructor body, so these copies hold the values from
  // before the test although the body below overwrites three of the globals. A new global changed
  // in the body needs its copy declared here as a member as well, not taken in a test.
  TProgramOptions savedOptions = ProgramOptions;
  TSchemeFilePath savedPath = SchemeFilePath;
  TDualString savedSettings = SettingsFolderPath;
  bool savedClosing = ProgramClosing;
  QTemporaryDir settings;
  TMainFormFixture() {
    // QTemporaryDir::path() ends without a separator, so one is added for code that appends file
    // names directly. WriteEnglishTexts is given the bare settings.path() and adds its own slash.
    SettingsFolderPath.SetUnicode(settings.path() + u'/');
    ProgramClosing = false;
    SchemeFilePath = TSchemeFilePath();
  }
  // Runs after the test body's locals are gone, so a form that writes its settings as it is
  // destroyed still finds SettingsFolderPath pointing at the temporary folder. The folder itself
  // is deleted later still, when the member `settings` is destroyed after this body.
  ~TMainFormFixture() override {
    ProgramOptions = savedOptions;
    SchemeFilePath = savedPath;
    SettingsFolderPath = savedSettings;
    ProgramClosing = savedClosing;
  }
};

// Pumps the event queue by hand, since no exec() runs in these tests. The repeated passes give
// events posted by the handlers of earlier ones their turn within one call. It does not wait: a
// timer that is not yet due stays pending, so tests with timers look at the armed interval instead
// of at its firing.
void ProcessPostedEvents() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST_F(TMainFormFixture, EveryHostInterfaceIsTheMainWindowsWhileItExists) {
  // The addresses are taken before any window exists, so the comparison after the block shows that
  // the very same default objects answer again, and not merely that something is installed.
  TSchemeWindowHost* before = &SchemeWindowHost();
  TCalcControlHost* calcBefore = CalcControlHost();
  {
    TMainForm form;
    EXPECT_EQ(MainForm, &form);
    EXPECT_TRUE(form.ServicesInstalled());
    const auto states = form.HostStates();
    // The lower bound keeps the loop below from passing on an empty or badly shortened list. It is
    // not an exact count, so adding a host does not break the test.
    EXPECT_GE(states.size(), 20u);
    for (const auto& [name, installed] : states) EXPECT_TRUE(installed) << name;
  }
  // Gone with the window: the defaults answer again.
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(&SchemeWindowHost(), before);
  EXPECT_EQ(CalcControlHost(), calcBefore);
}

TEST_F(TMainFormFixture, HostListNamesEveryInterfaceAndAllGoWithTheWindow) {
  TSchemeEditHost* editBefore = &SchemeEditHost();
  TBlockStorageHooks* storageBefore = BlockStorageHooks();
  // The interfaces with a default of their own: what each answered before
  // the window, to compare with what answers after it.
  const std::vector<std::pair<const char*, std::function<const void*()>>> dataHosts = {
      {"block call notices", [] { return static_cast<const void*>(BlockCallNotices()); }},
      {"block list group dialog", [] { return static_cast<const void*>(BlockListGroupDialog()); }},
      {"structure type users", [] { return static_cast<const void*>(StructTypeUsers()); }},
      {"structure editing", [] { return static_cast<const void*>(StructEditServices()); }},
      {"line style edit recorder",
       [] { return reinterpret_cast<const void*>(LineStylesEditRecorder()); }},
      {"picture window closing",
       [] { return reinterpret_cast<const void*>(PictureWindowClosingHook()); }},
      {"variable editor", [] { return reinterpret_cast<const void*>(BlockVarEditorRunner()); }},
      {"tool module windows",
       [] { return reinterpret_cast<const void*>(ToolModuleInfoWindow()); }},
      {"connection refresh request",
       [] { return reinterpret_cast<const void*>(InstalledConnRefreshRequest()); }},
      {"connection classes page", [] { return static_cast<const void*>(ClassListPage()); }},
  };
  // The table holds getters and not values because each slot is read three times: here, while the
  // window exists, and after it is gone. A value stored in the table would only ever show the
  // first state.
  std::vector<const void*> dataBefore;
  for (const auto& host : dataHosts) dataBefore.push_back(host.second());
  // These two slots only tell whether something is installed, so they are compared as flags and
  // not as addresses.
  const bool channelDialogBefore = BusChannelDialogInstalled();
  const bool styleNameBefore = BusStyleNameAskerInstalled();
  {
    TMainForm form;
    std::vector<std::string> names;
    for (const auto& [name, installed] : form.HostStates()) {
      EXPECT_TRUE(installed) << name;
      names.push_back(name);
    }
    // The names are matched as text with the ones HostStates() reports, so renaming a host in the
    // form means changing it here and in the table above too.
    for (const char* expected :
         {"scheme editing", "connection properties", "bus properties", "block properties",
          "picture drawing", "document opening", "viewport set", "engine", "bus channel dialog",
          "bus style name question"})
      EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (size_t i = 0; i < dataHosts.size(); ++i) {
      EXPECT_NE(std::find(names.begin(), names.end(), dataHosts[i].first), names.end())
          << dataHosts[i].first;
      // HostStates() is the form's own word about itself. The changed address shows from outside
      // that the window really put its own object into the slot.
      EXPECT_NE(dataHosts[i].second(), dataBefore[i]) << dataHosts[i].first;
    }
    EXPECT_TRUE(BusChannelDialogInstalled());
    EXPECT_TRUE(BusStyleNameAskerInstalled());
  }
  EXPECT_EQ(&SchemeEditHost(), editBefore);
  EXPECT_EQ(BlockStorageHooks(), storageBefore);
  for (size_t i = 0; i < dataHosts.size(); ++i)
    EXPECT_EQ(dataHosts[i].second(), dataBefore[i]) << dataHosts[i].first;
  EXPECT_EQ(BusChannelDialogInstalled(), channelDialogBefore);
  EXPECT_EQ(BusStyleNameAskerInstalled(), styleNameBefore);
}

// The scheme's own logic is the program's, with the main window or without
// it: the binary looks, the file's own sections, the text rectangles, the
// notices between connections, the scheme's program options, the
// variables' services, the classes of connections and inserted blocks and
// the geometry services' hooks are installed at start, and the window neither
// takes their place for good nor leaves the defaults behind it.
TEST_F(TMainFormFixture, TheSchemeLogicHostsAreTheProgramsWithTheWindowAndAfterIt) {
  // Has to come before the addresses are read, so that `before` holds the program's own objects.
  // With the plain defaults in `before`, the comparisons would prove nothing about the program's
  // logic surviving the window.
  InstallProgramLogicHosts();
  const std::vector<std::pair<const char*, std::function<const void*()>>> hosts = {
      {"block storage", [] { return static_cast<const void*>(BlockStorageHooks()); }},
      {"scheme file parts", [] { return static_cast<const void*>(&SchemeFileParts()); }},
      {"block text rectangles", [] { return static_cast<const void*>(BlockTextRectHooks()); }},
      {"connection change notices",
       [] { return static_cast<const void*>(ConnChangeReceiver()); }},
      {"scheme program services",
       [] { return static_cast<const void*>(&SchemeProgramServices()); }},
      {"dynamic variable listing", [] { return static_cast<const void*>(DynVarListing()); }},
      {"compiled block variables",
       [] { return static_cast<const void*>(CompBlockVarsFactory()); }},
      {"value transfer", [] { return static_cast<const void*>(VarValueTransfer()); }},
      {"connection class text", [] { return static_cast<const void*>(ConnClassTextHooks()); }},
      {"inserted block classes", [] { return static_cast<const void*>(InsertionClassHooks()); }},
  };
  std::vector<const void*> before;
  for (const auto& host : hosts) before.push_back(host.second());
  EXPECT_NE(BlockStorageHooks(), nullptr);
  EXPECT_NE(BlockTextRectHooks(), nullptr);
  EXPECT_NE(ConnChangeReceiver(), nullptr);
  TServiceWindowHooks* serviceBefore = ServiceWindowHooks();
  // Not put back here: the fixture restores the whole of ProgramOptions after the test.
  ProgramOptions.AllowClasses = true;
  EXPECT_TRUE(SchemeProgramServices().ObjectClassesOn());
  {
    TMainForm form;
    for (size_t i = 0; i < hosts.size(); ++i)
      EXPECT_EQ(hosts[i].second(), before[i]) << hosts[i].first;
    // The window's geometry hooks add its handles to the program's.
    EXPECT_NE(ServiceWindowHooks(), serviceBefore);
    // The handle tells the two sets of hooks apart by behaviour: it is non-null while the window
    // lives and null again at the end of the test, so nobody can be handed the handle of a
    // destroyed window.
    EXPECT_NE(ServiceWindowHooks()->MainWindowHandle(), nullptr);
  }
  for (size_t i = 0; i < hosts.size(); ++i)
    EXPECT_EQ(hosts[i].second(), before[i]) << hosts[i].first;
  EXPECT_EQ(ServiceWindowHooks(), serviceBefore);
  EXPECT_EQ(ServiceWindowHooks()->MainWindowHandle(), nullptr);
}

// A connection (or a bus) that answers a notice about another one by
// changing that one's ends again, which sends the same notice once more.
template <class TBase>
class TRenotifying : public TBase {
 public:
  using TBase::TBase;
  // Counts first, then sends the same notice again, so Told shows how often the sender let it
  // through. With two connections that end on each other, a sender that did not stop repeats would
  // recurse here without end. A notice about the object itself is counted but not sent on.
  void ConnChanged(TConnection* other, const TStringPairs*) override {
    ++Told;
    if (other != this) NotifyConnChanged(this->Parent, static_cast<TPlainConnection*>(other));
  }
  // A free point and an end on the bus `bus`, joined by a segment.
  void EndOn(const TConnection& bus) {
    // The points go in before the segment because TConnLine(0, 1) names them by index: 0 is the
    // free point and 1 the end on the bus. The `this->` is required since the base class is a
    // template parameter, and its members are not found by plain name lookup.
    this->AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
    this->AddPoint(std::make_unique<TConnBusPoint>(10, 0, bus.RuntimeId, "x"));
    this->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  }
  int Told = 0;
};
using TRenotifyingConnection = TRenotifying<TPlainConnection>;
using TRenotifyingBus = TRenotifying<TBus>;

TEST_F(TMainFormFixture, AConnectionNoticeReachesTheConnectionsOnItOnceAndEnds) {
  TMainForm form;
  TMacroBlock root(nullptr, "root", false);
  // Notices go out only from a subsystem that has this flag, as the last step of the test shows.
  // Without it each count below would stay 0 and the check for one notice would fail.
  root.EditorFlags |= efNotices;
  auto* bus = new TRenotifyingBus(&root);
  auto* onBus = new TRenotifyingBus(&root);
  auto* elsewhere = new TRenotifyingConnection(&root);
  onBus->EndOn(*bus);
  // The bus has an end on the other bus too: its answer would come back.
  bus->EndOn(*onBus);
  // Adding the points sent notices of their own.
  bus->Told = onBus->Told = elsewhere->Told = 0;
  // The trace: `onBus` has an end on `bus`, so it is told and its count becomes 1; it answers with
  // the same notice about `bus`, which must be swallowed or the count would reach 2. `bus` stays
  // at 0 because the notice is about itself, and `elsewhere` because it has no end on `bus`.
  NotifyConnChanged(&root, bus);
  EXPECT_EQ(onBus->Told, 1);
  EXPECT_EQ(bus->Told, 0);
  EXPECT_EQ(elsewhere->Told, 0);
  // A subsystem holding its notices tells nobody.
  root.EditorFlags &= ~efNotices;
  NotifyConnChanged(&root, bus);
  EXPECT_EQ(onBus->Told, 1);
}

// Notices gathered while many connections change (a compilation, an open)
// go on together: every connection with an end on a bus is still told once
// of it, the exchange still ends, and nobody else is told.
TEST_F(TMainFormFixture, GatheredConnectionNoticesReachTheSameConnectionsOnce) {
  TMainForm form;
  TMacroBlock root(nullptr, "root", false);
  root.EditorFlags |= efNotices;
  auto* bus = new TRenotifyingBus(&root);
  auto* onBus = new TRenotifyingBus(&root);
  auto* elsewhere = new TRenotifyingConnection(&root);
  auto* alsoOnBus = new TRenotifyingConnection(&root);
  onBus->EndOn(*bus);
  alsoOnBus->EndOn(*bus);
  bus->EndOn(*onBus);
  bus->Told = onBus->Told = elsewhere->Told = alsoOnBus->Told = 0;
  {
    TConnNoticeGathering gathering;
    // Each of the four is reported as changed, including `elsewhere`, which nothing ends on. So a
    // notice about a connection without neighbours goes through the gathering too and has to reach
    // nobody.
    for (TPlainConnection* c : {static_cast<TPlainConnection*>(bus), static_cast<TPlainConnection*>(onBus),
                                static_cast<TPlainConnection*>(elsewhere),
                                static_cast<TPlainConnection*>(alsoOnBus)})
      NotifyConnChanged(&root, c);
    EXPECT_EQ(onBus->Told, 0) << "told before the gathering ends";
    // Delivered explicitly while the gathering still exists, so the counts checked after the block
    // come from this call. Up to here the notices have only been collected.
    gathering.Deliver();
  }
  EXPECT_EQ(onBus->Told, 1);
  EXPECT_EQ(alsoOnBus->Told, 1);
  // Here `bus` is told once, unlike in the test before, because `onBus` was reported as changed
  // too and `bus` has an end on it. The two connections on `bus` are told once each for the notice
  // about `bus`, even though both answer by sending it again.
  EXPECT_EQ(bus->Told, 1);
  EXPECT_EQ(elsewhere->Told, 0);
}

TEST_F(TMainFormFixture, ConnectionClassesFollowTheOptionAndThePageTicksTheSchemeClasses) {
  TMainForm form;
  const bool classesBefore = ProgramOptions.AllowClasses;
  // The class list is shared by the whole program, so it is emptied first to give "A", "B" and "C"
  // the indexes 0, 1 and 2 that the checks below rely on, and emptied again at the end for the
  // tests that follow.
  SchemeClasses().Clear();
  for (bool allowed : {false, true}) {
    ProgramOptions.AllowClasses = allowed;
    EXPECT_EQ(ConnClassTextHooks()->ClassesInUse(), allowed);
    // Without classes there is nothing to tick.
    EXPECT_FALSE(ClassListPage()->ClassesInUse());
  }
  for (const char* name : {"A", "B", "C"}) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  // The loop above ended with the option switched on, and this check depends on that. With the
  // option on and no classes the answer was false; with three classes it is true. Reordering the
  // loop's values would change what is tested here.
  EXPECT_TRUE(ClassListPage()->ClassesInUse());

  // The list holds indexes into the scheme's classes, so {0, 2} has to show as "A" and "C" ticked
  // and "B" clear.
  TObjectClassList classes;
  classes.Add(0);
  classes.Add(2);
  QWidget owner;
  // The page is the scheme's class list frame.
  QWidget* frame = ClassListPage()->CreateFrame(&owner, classes);
  // The checked cast guards the static_cast on the next line: if the page ever makes another kind
  // of frame, the test stops here and does not read a wrong object.
  ASSERT_NE(dynamic_cast<TFr_ClassListEdit*>(frame), nullptr);
  QListWidget* list = static_cast<TFr_ClassListEdit*>(frame)->CheckListBox1;
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("B"));
  EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
  list->item(0)->setCheckState(Qt::Unchecked);
  list->item(1)->setCheckState(Qt::Checked);
  // Copies the ticks from the frame back into the list the page was opened with. Unticking 0 and
  // ticking 1 turns {0, 2} into {1, 2}; the count is 2 before and after, so only the Contains
  // checks show that the content was replaced.
  ClassListPage()->StoreClasses(frame, classes);
  EXPECT_EQ(classes.Count(), 2);
  EXPECT_FALSE(classes.Contains(0));
  EXPECT_TRUE(classes.Contains(1));
  EXPECT_TRUE(classes.Contains(2));

  SchemeClasses().Clear();
  ProgramOptions.AllowClasses = classesBefore;
}

TEST_F(TMainFormFixture, AConnectionsClassesAreWrittenWhileClassesAreOnAndReadBack) {
  TMainForm form;
  const bool classesBefore = ProgramOptions.AllowClasses;
  TMacroBlock root(nullptr, "root", false);
  auto* saved = new TPlainConnection(&root);
  saved->AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
  saved->AddPoint(std::make_unique<TConnInternalPoint>(10, 0));
  saved->Classes.Add(0);
  saved->Classes.Add(2);
  // The option has the same value for writing and for reading within a pass. Off: the text has no
  // "classes" and the connection read back has none, so it differs from the saved {0, 2}. On: the
  // word is in the text and both classes return.
  for (bool allowed : {false, true}) {
    ProgramOptions.AllowClasses = allowed;
    TLocalMemIO io;
    io.Create(0, 256);
    ASSERT_TRUE(saved->SaveText(&io, 0, false, false));
    // The length comes from the write position, because the buffer is larger than the text and
    // need not end in a zero byte.
    std::string text(io.Buffer(), static_cast<size_t>(io.GetPosition()));
    EXPECT_EQ(text.find("classes") != std::string::npos, allowed) << text;
    TTextFileStack reader;
    reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), "test", false);
    // The first line has to be fetched before the connection reader takes over, since Read() works
    // on the line the stack has already made current.
    ASSERT_TRUE(reader.NextLine(true));
    auto* loaded = new TPlainConnection(&root);
    ASSERT_TRUE(TConnectionTextReader(reader, nullptr, nullptr, nullptr, false).Read(*loaded)) << text;
    EXPECT_EQ(loaded->Classes.Equals(saved->Classes), allowed) << text;
    EXPECT_EQ(loaded->Classes.Count(), allowed ? 2 : 0);
  }
  ProgramOptions.AllowClasses = classesBefore;
}

TEST_F(TMainFormFixture, AConnectionsRefreshRequestRedrawsTheWindowOfItsSubsystem) {
  TMainForm form;
  TControlUpdateRecorder recorder;
  TMacroBlock root(nullptr, "root", false);
  int windowStandIn = 0;
  // Only the pointer is compared; nothing reaches through it.
  root.Window = reinterpret_cast<TSysWinForm*>(&windowStandIn);
  const struct {
    int32_t Kind;
    size_t Redrawn;
  } cases[] = {{5, 1}, {0, 0}, {4, 0}};
  // Only kind 5 leads to a redraw; 0 and 4 are passed through the same call to show that the other
  // kinds leave the window alone. The recorder is cleared for each case so that a redraw from an
  // earlier one is not counted again.
  for (const auto& c : cases) {
    recorder.Invalidated.clear();
    RequestConnRefresh(&root, c.Kind);
    ASSERT_EQ(recorder.Invalidated.size(), c.Redrawn) << c.Kind;
    if (c.Redrawn) {
      EXPECT_EQ(recorder.Invalidated[0], root.Window);
    }
  }
  // Cleared before `root` is destroyed, so that no teardown code takes the address of a local int
  // for a window.
  root.Window = nullptr;
}

TEST_F(TMainFormFixture, AToolModulesAboutTextIsShownInTheTextWindow) {
  const uint8_t noBoxesBefore = NoMessageBoxes;
  const std::function<int(QDialog*)> runnerBefore = TextMessageShowRunner();
  QString caption, text;
  // The runner takes the place of the modal show: it copies what the dialog would display and
  // returns at once, so nothing waits for a user. It captures locals by reference and is therefore
  // put back before they go out of scope.
  TextMessageShowRunner() = [&](QDialog* dialog) {
    caption = dialog->windowTitle();
    text = static_cast<TTextMessageForm*>(dialog)->Memo1->toPlainText();
    return 1;
  };
  {
    TMainForm form;
    NoMessageBoxes = 0;
    ToolModuleInfoWindow()("About", "line 1\nline 2");
  }
  TextMessageShowRunner() = runnerBefore;
  NoMessageBoxes = noBoxesBefore;
  EXPECT_EQ(caption, QStringLiteral("About"));
  EXPECT_EQ(text, QStringLiteral("line 1\nline 2"));
}

// A tool module loaded while a scheme is open goes with the scheme (after
// the unload notice), unless the unloading caller keeps the modules.
TEST_F(TMainFormFixture, ToolModulesAreFreedWhenTheSchemeIsUnloaded) {
  const std::string library = std::string(ZPX_TEST_MODELS_DIR) + "/ToolModule.so";
  const QString libraryName = QString::fromStdString(library);
  {
    TMainForm form;
    // Running the tool is what loads its module: the call returns 1 and the count of loaded
    // extensions becomes 1. The test uses the real library, so both the extension list and the DLL
    // manager take part.
    ASSERT_EQ(zpxExecToolA(0, "ToolA", library.c_str(), 0, ""), 1);
    ASSERT_EQ(ServiceExtensions().LoadedCount(), 1);
    form.Scheme().Document.UnloadScheme(kUnloadKeepToolModules, true);
    EXPECT_EQ(ServiceExtensions().LoadedCount(), 1);
    // Making a new scheme unloads the current one without the flag that keeps the modules, so the
    // module goes this time. The DLL manager is asked as well, because an extension could leave
    // the list while its library stayed loaded.
    form.Item("M_NewSystem")->trigger();
    EXPECT_EQ(ServiceExtensions().LoadedCount(), 0);
    EXPECT_EQ(DLLManager().FindByFileName(libraryName), nullptr);
    // The next use loads it again.
    ASSERT_EQ(zpxExecToolA(0, "ToolA", library.c_str(), 0, ""), 1);
    EXPECT_EQ(ServiceExtensions().LoadedCount(), 1);
    // Closing the program unloads the scheme and the modules with it.
    form.Closing().FormClose();
    EXPECT_EQ(ServiceExtensions().LoadedCount(), 0);
    EXPECT_EQ(DLLManager().FindByFileName(libraryName), nullptr);
  }
}

TEST_F(TMainFormFixture, EditingHooksMarkTheSchemeModifiedAndFollowTheOptions) {
  TMainForm form;
  const bool idsBefore = ProgramOptions.ShowExtIds;
  const struct {
    const char* Name;
    std::function<void()> Change;
  } changes[] = {
      {"scheme editing", [] { SchemeEditHost().SetModified(nullptr, 0); }},
      {"connection properties", [] { ConnPropHooks()->SchemeChanged(nullptr); }},
      {"bus properties", [] { BusPropHooks()->SchemeModified(nullptr, 0); }},
  };
  // Each hook comes from a different interface but has to end at the same modified flag of the
  // form. The flag is reset before each call, so one hook that works cannot hide another that does
  // nothing. A null object is passed on purpose: marking the scheme does not depend on which
  // object changed.
  for (const auto& change : changes) {
    form.SetModified(false);
    change.Change();
    EXPECT_TRUE(form.IsModified()) << change.Name;
  }
  // The option is changed while the form exists, so the hooks have to read it at each call; a
  // value copied at construction would fail one of the two passes.
  for (bool ids : {true, false}) {
    ProgramOptions.ShowExtIds = ids;
    EXPECT_EQ(ConnPropHooks()->ObjectIdMode(), ids);
    EXPECT_EQ(BusPropHooks()->ObjectIdMode(), ids);
    EXPECT_EQ(BlockPropFormHooks().ShowBlockIds(), ids);
  }
  ProgramOptions.ShowExtIds = idsBefore;
  EXPECT_EQ(SchemeEditHost().EditMode(), !RunControlHost()->CalcMode());
}

TEST_F(TMainFormFixture, HelperObjectsGoAtTheSweepAndAllAtSchemeClose) {
  TMainForm form;
  struct THeld : THelperObject {
    bool Held = true;
    bool CanDeleteNow() override { return !Held; }
  };
  // The set has to start empty, since the checks below recognise the object by its being the first
  // in the set.
  ASSERT_EQ(HelperObjects().First(), nullptr);
  auto* held = new THeld;
  THelperObjectsSet::Link(held, &HelperObjects());
  HelperObjects().RequestDelete(held);
  ASSERT_EQ(HelperObjects().First(), held);  // still held: only marked
  EXPECT_TRUE(held->DeletePending);
  // Letting go does not delete by itself; the sweep in the next line does, for objects that are
  // marked and no longer held. After it `held` points to freed memory and must not be used.
  held->Held = false;
  form.Scheme().ProcessHelperDeletions();
  EXPECT_EQ(HelperObjects().First(), nullptr);

  auto* kept = new THeld;
  THelperObjectsSet::Link(kept, &HelperObjects());
  // This object still answers that it cannot be deleted and was not even marked, yet the step
  // empties the set. Unloading a scheme overrides CanDeleteNow(), while the ordinary sweep
  // respects it.
  form.Scheme().UnloadStep(TUnloadStep::Helpers, 0, false);
  EXPECT_EQ(HelperObjects().First(), nullptr);
}

TEST_F(TMainFormFixture, TextRectanglesComeBackAsTheyWereMade) {
  TMainForm form;
  TBlockTextRectHooks* hooks = BlockTextRectHooks();
  ASSERT_NE(hooks, nullptr);
  TSharedTextRectParams params;
  params.Text = QStringLiteral("Давление");
  // The braces give width 40, height 12 and no translation, which are read back below. The hook
  // returns a raw pointer that the caller owns, so it goes straight into a unique_ptr.
  std::unique_ptr<TBlockSimpleDispParams> look(hooks->NewTextRect(params, {40, 12, false}));
  ASSERT_NE(look, nullptr);
  TSharedTextRectParams read;
  TTextRectLook shape;
  ASSERT_TRUE(hooks->ReadTextRect(look.get(), read, shape));
  EXPECT_EQ(read.Text, params.Text);
  EXPECT_EQ(shape.Width, 40);
  EXPECT_EQ(shape.Height, 12);
  EXPECT_FALSE(shape.Translate);
  // An appearance without a text box, or none at all, holds no rectangle.
  TBlockSimpleDispParams plain;
  EXPECT_FALSE(hooks->ReadTextRect(&plain, read, shape));
  EXPECT_FALSE(hooks->ReadTextRect(nullptr, read, shape));
}

TEST_F(TMainFormFixture, UndoFollowsItsSettings) {
  const int32_t sizeBefore = ProgramSettings.UndoBufferSize;
  const bool stackBefore = ProgramSettings.StackUndo;
  TMainForm form;
  const struct {
    int32_t Size;
    bool Stack;
    int32_t Capacity;
  } cases[] = {{7, false, 7}, {100, true, 100}, {0, true, 0}, {-3, false, 0}};
  // A size of 0 or less turns undo off: -3 gives capacity 0, not a negative one, and Enabled() is
  // then false. Merging follows its own setting even then, as the case {0, true} shows.
  for (const auto& c : cases) {
    ProgramSettings.UndoBufferSize = c.Size;
    ProgramSettings.StackUndo = c.Stack;
    form.Scheme().ReadOptions();
    EXPECT_EQ(SysUndoHolder().Capacity, c.Capacity) << c.Size;
    EXPECT_EQ(SysUndoHolder().MergeEnabled, c.Stack) << c.Size;
    EXPECT_EQ(SysUndoHolder().Enabled(), c.Capacity > 0) << c.Size;
  }
  ProgramSettings.UndoBufferSize = sizeBefore;
  ProgramSettings.StackUndo = stackBefore;
  // The undo holder belongs to the program and outlives the form, so putting the settings back is
  // not enough. They have to be read once more, or later tests would start with the capacity 0 of
  // the last case.
  form.Scheme().ReadOptions();
}

TEST_F(TMainFormFixture, BlockStorageKeepsPicturesAndSelectionGroups) {
  TMainForm form;
  TBlockStorageHooks* hooks = BlockStorageHooks();
  ASSERT_NE(hooks, nullptr);

  TGraphContainer picture;
  picture.MainX = 17;
  picture.MainY = -4;
  TLocalMemIO pictureStream;
  pictureStream.Create(64, 64);
  ASSERT_TRUE(hooks->SavePicture(&picture, &pictureStream));
  // Writing leaves the position at the end of the data, so the stream is rewound before each read.
  pictureStream.Seek(0);
  std::unique_ptr<TGraphContainer> loaded(hooks->LoadPicture(&pictureStream, nullptr));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->MainX, 17);
  EXPECT_EQ(loaded->MainY, -4);
  // A cut-off picture is a failed read, not a half-made one.
  TLocalMemIO empty;
  EXPECT_EQ(hooks->LoadPicture(&empty, nullptr), nullptr);

  // A subsystem without groups writes an empty list and gets no holder;
  // the groups of another come back in order.
  TMacroBlock plain(nullptr, "plain", false);
  TLocalMemIO noGroups;
  noGroups.Create(64, 64);
  ASSERT_TRUE(hooks->SaveSelectionGroups(&plain, &noGroups));
  // Looks at the field itself, because SelectionGroups() gives a usable holder even on a fresh
  // block, as the lines below use it. Calling it here would hide whether saving had made one.
  EXPECT_EQ(plain.SelectionGroupStore, nullptr);
  TMacroBlock grouped(nullptr, "grouped", false);
  auto group = std::make_unique<TSelectionGroup>();
  group->BlockNames = {"a", "b"};
  grouped.SelectionGroups()->Groups.push_back(std::move(group));
  TLocalMemIO groups;
  groups.Create(64, 64);
  ASSERT_TRUE(hooks->SaveSelectionGroups(&grouped, &groups));
  groups.Seek(0);
  TMacroBlock reread(nullptr, "reread", false);
  ASSERT_TRUE(hooks->LoadSelectionGroups(&reread, &groups));
  ASSERT_EQ(reread.SelectionGroups()->Count(), 1);
  EXPECT_EQ(reread.SelectionGroups()->Groups[0]->BlockNames,
            (std::vector<std::string>{"a", "b"}));
  noGroups.Seek(0);
  TMacroBlock none(nullptr, "none", false);
  // Reading the empty list is a success with zero groups, not a failed read, so a stream written
  // for a subsystem without groups remains loadable.
  ASSERT_TRUE(hooks->LoadSelectionGroups(&none, &noGroups));
  EXPECT_EQ(none.SelectionGroups()->Count(), 0);
}

// The simple appearance's text through the binary storage: a text equal to
// the block's name follows the name of the block that reads it; any other
// text, an empty one too, stays as it was.
TEST_F(TMainFormFixture, BlockStorageKeepsTheSimpleAppearanceText) {
  TMainForm form;
  TBlockStorageHooks* hooks = BlockStorageHooks();
  ASSERT_NE(hooks, nullptr);
  struct {
    const char* text;
    const char* readBack;
  } const cases[] = {
      {"", ""},
      {"Pump", "Valve"},
      {"Tank", "Tank"},
      {"pump", "pump"},
  };
  // The writer is called "Pump" and the reader "Valve", so a text equal to the writer's name comes
  // back as "Valve". "pump" stays as it is because the comparison is case-sensitive, and the empty
  // text must not be taken for the name either.
  TBlock writing{nullptr, "Pump"};
  TBlock reading{nullptr, "Valve"};
  for (const auto& c : cases) {
    TBlockSimpleDispParams look;
    TSharedTextRectParams value;
    value.Text = QString::fromUtf8(c.text);
    look.TextRect.Assign(value);
    TLocalMemIO stream;
    stream.Create(64, 64);
    ASSERT_TRUE(hooks->SaveSimpleDisp(&look, &stream, &writing)) << c.text;
    stream.Seek(0);
    std::unique_ptr<TBlockSimpleDispParams> back(hooks->LoadSimpleDisp(&stream, &reading));
    ASSERT_NE(back, nullptr) << c.text;
    // An empty text still has to give parameters: "no text" and "no text box" are different
    // states, and the next line reads through this pointer.
    ASSERT_NE(back->TextRect.Params(), nullptr) << c.text;
    EXPECT_EQ(back->TextRect.Params()->Text, QString::fromUtf8(c.readBack)) << c.text;
  }
}

TEST_F(TMainFormFixture, WithoutASchemeOnlyNewAndLoadAreEnabled) {
  TMainForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ZPX"));
  for (const char* name : {"M_SaveSystem", "M_SaveAs", "M_SaveTemplate", "M_Print", "M_Search",
                           "M_Start", "M_Step", "M_Stop", "M_Reset", "M_EditMode", "M_CalcMode",
                           "M_WinConfigs"}) {
    // Item() gives null for a name it does not find, so this check comes before the use, and the
    // message names the item that was renamed or removed.
    ASSERT_NE(form.Item(name), nullptr) << name;
    EXPECT_FALSE(form.Item(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(form.Item("M_NewSystem")->isEnabled());
  EXPECT_TRUE(form.Item("M_LoadSystem")->isEnabled());
}

// An item found once is given again only while it is still the window's
// item of that name: renamed, deleted or taken out, the window is searched
// anew.
TEST_F(TMainFormFixture, ItemsFollowRenamesDeletionsAndMoves) {
  TMainForm form;
  QMenu* file = form.Menu("M_File1");
  ASSERT_NE(file, nullptr);
  // A submenu is found under its menu's name but returned as the action that opens it, so a caller
  // can enable or rename it like any other item.
  EXPECT_EQ(form.Item("M_File1"), file->menuAction());

  // The action is only a child object of the menu and is not added to its visible entries. It is
  // found all the same, so the search goes by object ownership and name, not by what the menu
  // shows.
  auto* first = new QAction(file);
  first->setObjectName(QStringLiteral("M_ItemProbe"));
  EXPECT_EQ(form.Item("M_ItemProbe"), first);
  first->setObjectName(QStringLiteral("M_ItemProbeRenamed"));
  // The name was found a moment ago, so this fails if a remembered pointer is returned without
  // comparing its present name.
  EXPECT_EQ(form.Item("M_ItemProbe"), nullptr);
  EXPECT_EQ(form.Item("M_ItemProbeRenamed"), first);

  auto* second = new QAction(file);
  second->setObjectName(QStringLiteral("M_ItemProbe"));
  EXPECT_EQ(form.Item("M_ItemProbe"), second);
  delete second;
  // The remembered pointer now refers to a deleted action, so the lookup has to notice the
  // deletion without reading through it.
  EXPECT_EQ(form.Item("M_ItemProbe"), nullptr);

  QObject elsewhere;
  // The action stays alive with its name unchanged, and only its owner differs. So the name alone
  // does not make it the window's item. `elsewhere` now deletes it when the test ends.
  first->setParent(&elsewhere);
  EXPECT_EQ(form.Item("M_ItemProbeRenamed"), nullptr);
}

// The main menu is the window's own menu bar, shown with it: its items'
// shortcuts (Ctrl+S, F7, F9...) work only while they sit in a shown widget.
TEST_F(TMainFormFixture, TheMainMenuIsShownWithTheWindow) {
  TMainForm form;
  form.show();
  QMenuBar* bar = form.menuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->objectName(), QStringLiteral("MainMenu1"));
  EXPECT_TRUE(bar->isVisible());
  EXPECT_GT(bar->height(), 0);
  QStringList captions;
  for (QAction* menu : bar->actions()) captions << menu->text();
  EXPECT_EQ(captions.join(u'|'), QStringLiteral("&Файл|&Система|&Расчет|С&ервис|&Окна|?"));
  EXPECT_EQ(form.Item("M_SaveSystem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(form.Item("M_Stop")->shortcut(), QKeySequence(Qt::Key_F7));
}

TEST_F(TMainFormFixture, CaptionNamesTheScheme) {
  TMainForm form;
  TMacroBlock root(nullptr, "root", false);
  MainFormState(form).SchemeRoot = &root;
  SchemeFilePath.FileName.SetUtf8("");
  SchemeFilePath.NoFile = 1;
  form.UpdateCaption();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ZPX - Untitled"));
  SchemeFilePath.FileName.SetUtf8("/work/schemes/b.zpx");
  // With a file, only the base name is shown: "/work/schemes/b.zpx" gives "b", without folder or
  // extension, and the state text follows in square brackets. With NoFile set the title says
  // "Untitled".
  SchemeFilePath.NoFile = 0;
  form.UpdateCaption("Saving");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ZPX - b [Saving]"));
  form.UpdateControls();
  EXPECT_TRUE(form.Item("M_SaveSystem")->isEnabled());
  // `root` was declared after the form and so is destroyed before it. Without this line the form
  // would be torn down holding a pointer to a dead block. Other tests with a root on the stack end
  // the same way.
  MainFormState(form).SchemeRoot = nullptr;
}

TEST_F(TMainFormFixture, LayerEditorHintNamesItsShortcutOrWhyItIsOff) {
  struct Case {
    bool allowed;
    const char* ending;
  } cases[] = {{true, " (F11)"}, {false, " (запрещено настройками ZPX)"}};
  // The option is set before the form is built and a new form is made for each case, because the
  // hint is checked as it stands right after construction. The run button is a control: its hint
  // must not change with this option.
  for (const Case& c : cases) {
    ProgramOptions.EnableLayerEdit = c.allowed;
    TMainForm form;
    // The hint is the button's own, with nothing about a missing feature.
    const QString hint = form.Item("B_LayerEditor")->toolTip();
    EXPECT_TRUE(hint.endsWith(QString::fromUtf8(c.ending))) << hint.toStdString();
    EXPECT_TRUE(form.Item("RunButton")->toolTip().endsWith(QStringLiteral(" (F9)")));
  }
}

// Writes the language "EN" into the settings folder `folder`: each text is
// (group, object, kind, text).
struct TEnglishText {
  const char* Group;
  const char* Object;
  // Tells which text of the object is replaced. These tests use 1 for captions, 2 for a dialog
  // title, 3 for hints and 6 for the name of the default language; the same object name may occur
  // with different kinds.
  int32_t Kind;
  const char* Text;
};
// Has to run before the form whose texts are tested is built. The ASSERT checks need a void
// function and leave only this one when they fail: the calling test goes on and then fails on its
// own checks, so look at the first failure reported.
void WriteEnglishTexts(const QString& folder, std::initializer_list<TEnglishText> texts) {
  TInterfaceGroups groups;
  for (const TEnglishText& t : texts) {
    // Groups and objects are looked up before they are added, so several texts of one form, such
    // as the two of "TGeneralToolbarForm", end up in a single group.
    TInterfaceObjectParam* p = groups.FindOrAddGroup(t.Group)->FindOrAddObject(t.Object)->AddParam();
    p->Kind = t.Kind;
    p->SetText(t.Text);
  }
  const QString language = folder + QStringLiteral("/Interface/Language/EN/");
  ASSERT_TRUE(QDir().mkpath(language));
  ASSERT_TRUE(WriteInterfaceBinaryFile(groups, language + QStringLiteral("zpx.bin")));
}

// The interface language is English (the texts WriteEnglishTexts wrote) for
// the life of the object.
struct TEnglishInterface {
  // The old language is already saved when this body runs, because members are initialised first
  // wherever they are declared. Declare the object before the form, so that the form is also
  // destroyed while the interface is still English.
  TEnglishInterface() { CurrentInterfaceLanguage.SetUtf8("EN"); }
  ~TEnglishInterface() { CurrentInterfaceLanguage.SetUtf8(saved_); }
  TEnglishInterface(const TEnglishInterface&) = delete;
  TEnglishInterface& operator=(const TEnglishInterface&) = delete;

 private:
  std::string saved_ = CurrentInterfaceLanguage.GetUtf8();
};

// The tool buttons' hints come from their bars' groups of the language file,
// each followed by its command's shortcut; a button the file leaves out keeps
// its own hint.
TEST_F(TMainFormFixture, ToolButtonHintsAreTranslatedBeforeTheShortcutIsAdded) {
  // With layer editing off, the button's hint would end in the note about the settings and not in
  // its shortcut, so the check for "Layers (F11)" needs this.
  ProgramOptions.EnableLayerEdit = true;
  {
    TMainForm form;
    // This command has no shortcut, so its hint carries no brackets at all; the two below show the
    // form "text (shortcut)".
    EXPECT_EQ(form.Item("B_New")->toolTip(), QStringLiteral("Создать новую систему"));
    EXPECT_EQ(form.Item("B_Load")->toolTip(), QStringLiteral("Загрузить систему (Ctrl+O)"));
    EXPECT_EQ(form.Item("B_Save")->toolTip(), QStringLiteral("Сохранить систему (Ctrl+S)"));
  }
  WriteEnglishTexts(settings.path(), {{"TGeneralToolbarForm", "B_Save", 3, "Save the scheme"},
                                      {"TGeneralToolbarForm", "B_LayerEditor", 3, "Layers"},
                                      {"TRunToolBarForm", "RunButton", 3, "Start"}});
  const std::string savedLanguage = CurrentInterfaceLanguage.GetUtf8();
  CurrentInterfaceLanguage.SetUtf8("EN");
  {
    TMainForm form;
    // The order matters: the text from the file replaces the whole hint and the shortcut is added
    // afterwards, "Save the scheme" plus " (Ctrl+S)". The other way round the translation would
    // wipe out the shortcut.
    EXPECT_EQ(form.Item("B_Save")->toolTip(), QStringLiteral("Save the scheme (Ctrl+S)"));
    EXPECT_EQ(form.Item("B_LayerEditor")->toolTip(), QStringLiteral("Layers (F11)"));
    EXPECT_EQ(form.Item("RunButton")->toolTip(), QStringLiteral("Start (F9)"));
    EXPECT_EQ(form.ToolButtonHint("RunButton"), QStringLiteral("Start (F9)"));
    EXPECT_EQ(form.Item("B_Load")->toolTip(), QStringLiteral("Загрузить систему (Ctrl+O)"));
  }
  CurrentInterfaceLanguage.SetUtf8(savedLanguage);
}

// The template save dialog is titled with the main window's text of the
// interface language.
TEST_F(TMainFormFixture, TheTemplateSaveDialogTakesItsTitleFromTheLanguage) {
  WriteEnglishTexts(settings.path(), {{"TMainForm", "_SaveTemplTitle", 2, "Saving a template"}});
  const std::string savedLanguage = CurrentInterfaceLanguage.GetUtf8();
  struct Case {
    const char* language;
    bool asTemplate;
    QString title;
  } cases[] = {{"", true, QStringLiteral("Сохранение шаблона")},
               {"EN", true, QStringLiteral("Saving a template")},
               {"EN", false, QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.asTemplate ? " template" : " scheme"));
    CurrentInterfaceLanguage.SetUtf8(c.language);
    TMainForm form;
    QString shown = QStringLiteral("no dialog");
    // Has to be armed before AskSaveName, which blocks in the dialog's own event loop. The timer
    // fires inside that loop, notes the title and rejects the dialog; without it the test would
    // hang. If no file dialog is active, `shown` keeps its first value and the comparison with a
    // title fails.
    QTimer::singleShot(0, [&shown] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        shown = dialog->windowTitle();
        dialog->reject();
      }
    });
    EXPECT_TRUE(form.Scheme().AskSaveName(settings.path() + QStringLiteral("/a.zpx"), c.asTemplate)
                    .isEmpty());
    // An empty title in the table means only that the dialog must not carry the template text;
    // what a plain save is titled is left open.
    if (c.title.isEmpty())
      EXPECT_NE(shown, QStringLiteral("Saving a template"));
    else
      EXPECT_EQ(shown, c.title);
  }
  CurrentInterfaceLanguage.SetUtf8(savedLanguage);
}

// The main window's menus take their captions from its own group of the
// language file, and the control bar's pop-up shows its twins of the panel
// items with the captions of the translated menu, whatever the file says
// of the twins themselves; what the file leaves out stays as built.
TEST_F(TMainFormFixture, TheMenusAndThePopupFollowTheLanguageFile) {
  WriteEnglishTexts(settings.path(),
                    {{"TMainForm", "M_File1", 1, "&File"},
                     {"TMainForm", "M_SaveSystem", 1, "&Save"},
                     {"TMainForm", "M_GeneralButtons", 1, "General"},
                     {"TMainForm", "M_GeneralButtons1", 1, "Not the menu's"},
                     {"TMainForm", "M_BlockPanelConfigs", 1, "Block sets"},
                     {"TMainForm", "M_NoBlockPanelConfigs", 1, "All blocks"},
                     {"TMainForm", "M_Example", 1, "Sample scheme"}});
  const TEnglishInterface english;
  TMainForm form;
  EXPECT_EQ(form.MainMenu1->actions().value(0)->text(), QStringLiteral("&File"));
  EXPECT_EQ(form.Menu("M_File1")->title(), QStringLiteral("&File"));
  EXPECT_EQ(form.Item("M_SaveSystem")->text(), QStringLiteral("&Save"));
  // Renaming an item keeps its shortcut, and the button hint that names it.
  EXPECT_EQ(form.Item("M_SaveSystem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_TRUE(form.Item("B_Save")->toolTip().endsWith(QStringLiteral(" (Ctrl+S)")));
  EXPECT_EQ(form.Item("M_LoadSystem")->text(), QStringLiteral("&Загрузить..."));

  // The bars are laid out first, so that the width used for the click below is that of an arranged
  // control bar.
  form.Panels().ArrangeToolBars();
  const QPoint at(form.ControlBar1->width() - 2, 2);
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, form.ControlBar1->mapToGlobal(at));
  // sendEvent delivers at once, so the pop-up can be checked in the next line, and the event may
  // live on the stack. The global position is worked out by hand because no real mouse is
  // involved.
  QApplication::sendEvent(form.ControlBar1, &click);
  ASSERT_TRUE(form.State().PanelPopupMenu->isVisible());
  QStringList shown;
  for (QAction* item : form.State().PanelPopupMenu->actions())
    if (item->isVisible() && !item->isSeparator()) shown << item->text();
  form.State().PanelPopupMenu->hide();
  // Items that are hidden and separators were left out of the list, so index 0 is the first entry
  // a user sees. It shows "General", the menu's caption, although the file has another text for
  // the twin. value() gives an empty string for a short list, so a failure is reported and does
  // not crash.
  EXPECT_EQ(shown.value(0), QStringLiteral("General"));
  EXPECT_EQ(shown.value(1), QStringLiteral("Расчет"));
  EXPECT_FALSE(shown.contains(QStringLiteral("Not the menu's")));
  // The block panel's items of the pop-up, shown only over the panel.
  EXPECT_EQ(form.Menu("M_BlockPanelConfigs1")->title(), QStringLiteral("Block sets"));
  EXPECT_EQ(form.Item("M_NoBlockPanelConfigs1")->text(), QStringLiteral("All blocks"));
  EXPECT_EQ(form.Item("M_EditBlockPanelConfigs1")->text(), QStringLiteral("Редактировать..."));
  EXPECT_EQ(form.Item("M_Example")->text(), QStringLiteral("Sample scheme"));
}

// The name of the default language that models ask for (system path text
// 17) comes from the main window's group of the interface language.
TEST_F(TMainFormFixture, ModelsAreToldTheDefaultLanguagesNameOfTheInterfaceLanguage) {
  WriteEnglishTexts(settings.path(),
                    {{"TMainForm", "_DefaultLanguageName", 6, "Default (Russian)"}});
  const std::string savedLanguage = CurrentInterfaceLanguage.GetUtf8();
  // Building a form writes this program-wide name, so it is saved here and put back after the last
  // form is gone.
  const TDualString savedName = DefaultLanguageDisplayName;
  struct Case {
    const char* language;
    QString name;
  } cases[] = {{"EN", QStringLiteral("Default (Russian)")},
               {"", QStringLiteral("По умолчанию (русский)")}};
  // English comes first and the default language second, so the second pass also shows that a
  // newly built form replaces the name the previous one left in the global.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    CurrentInterfaceLanguage.SetUtf8(c.language);
    TMainForm form;
    EXPECT_EQ(SystemPathText(17), c.name);
  }
  CurrentInterfaceLanguage.SetUtf8(savedLanguage);
  DefaultLanguageDisplayName = savedName;
}

TEST_F(TMainFormFixture, WindowsMenuFollowsRegistrationAndActivatesByItsTag) {
  TMainForm form;
  std::vector<std::unique_ptr<QWidget>> windows;
  for (const char* caption : {"W1", "W2", "W3"}) {
    windows.push_back(std::make_unique<QWidget>());
    windows.back()->show();
    ASSERT_TRUE(form.WindowCommands().RegisterWindow(
        nullptr, reinterpret_cast<uintptr_t>(windows.back().get()), nullptr, caption));
  }
  // The handle identifies a window: registering the same one again is refused even under another
  // caption, so a window has a single entry in the menu.
  EXPECT_FALSE(form.WindowCommands().RegisterWindow(
      nullptr, reinterpret_cast<uintptr_t>(windows[0].get()), nullptr, "again"));
  EXPECT_TRUE(form.Item("M_NextWindow")->isEnabled());
  // Removing the middle window moves "W3" from index 2 to 1, and the tag kept in its item has to
  // be renumbered along with it. The click below finds its window by that tag; an old tag of 2
  // would point past the end of the list.
  form.WindowCommands().UnregisterWindow(reinterpret_cast<uintptr_t>(windows[1].get()));
  ASSERT_NE(form.WindowCommands().RegWindowItem(1), nullptr);
  EXPECT_EQ(form.WindowCommands().RegWindowItem(0)->data().toInt(), 0);
  EXPECT_EQ(form.WindowCommands().RegWindowItem(1)->data().toInt(), 1);
  EXPECT_EQ(form.WindowCommands().RegWindowItem(1)->text(), QStringLiteral("W3"));
  // Makes the first window current, so that the move from 0 to 1 can only come from the click.
  form.WindowCommands().RegWinActivated(reinterpret_cast<uintptr_t>(windows[0].get()));
  ASSERT_EQ(form.CurrentWindowIndex(), 0);
  ClickMenuItem(form.Menu("M_Windows1"), form.WindowCommands().RegWindowItem(1));
  EXPECT_EQ(form.CurrentWindowIndex(), 1);
  // The window items follow the hidden template, which stays unseen.
  const QList<QAction*> items = form.Menu("M_Windows1")->actions();
  const qsizetype at = items.indexOf(form.Item("M_Template1"));
  ASSERT_GE(at, 0);
  EXPECT_FALSE(items[at]->isVisible());
  EXPECT_GT(items.indexOf(form.WindowCommands().RegWindowItem(0)), at);
}

TEST_F(TMainFormFixture, LastWindowGoneClosesOnlyWithASchemeLoaded) {
  ProgramOptions.CloseWithLastWindow = true;
  for (bool withScheme : {true, false}) {
    TMainForm form;
    TMacroBlock root(nullptr, "root", false);
    MainFormState(form).SchemeRoot = withScheme ? &root : nullptr;
    QWidget window;
    form.WindowCommands().RegisterWindow(nullptr, reinterpret_cast<uintptr_t>(&window), nullptr,
                                         "W");
    form.WindowCommands().UnregisterWindow(reinterpret_cast<uintptr_t>(&window));
    // The flag records that a window was registered while a scheme was loaded: the same register
    // and unregister pair leaves it set with a root and clear without one. In both cases the list
    // is empty afterwards, which is what index -1 stands for.
    EXPECT_EQ(form.State().HadRegisteredWindow, withScheme);
    EXPECT_EQ(form.CurrentWindowIndex(), -1);
    MainFormState(form).SchemeRoot = nullptr;
  }
}

TEST_F(TMainFormFixture, SchemeWindowsRegisterThroughTheirHost) {
  TMainForm form;
  TMacroBlock root(nullptr, "root", false);
  MainFormState(form).SchemeRoot = &root;
  QWidget window;
  // A plain QWidget is passed as a scheme window, so the test holds only while registration treats
  // the pointer as a handle and calls no TSysWinForm member through it.
  SchemeWindowHost().RegisterSubWindow(reinterpret_cast<TSysWinForm*>(&window), &root, "root");
  EXPECT_EQ(form.State().Windows.CountSchemeWindows(), 1);
  // The first window item is the scheme's, and it gets F12 as its shortcut when it is registered.
  EXPECT_EQ(form.WindowCommands().RegWindowItem(0)->shortcut(), QKeySequence(Qt::Key_F12));
  // With a scheme window the layer editor opens on it.
  ASSERT_TRUE(form.Item("M_LayerEditor")->isEnabled());
  form.Item("M_LayerEditor")->trigger();
  ASSERT_NE(form.State().LayerForm, nullptr);
  EXPECT_TRUE(form.State().LayerForm->isVisible());
  EXPECT_EQ(form.State().LayerForm->ShownSubsystem(), &root);
  EXPECT_EQ(form.State().LayerForm->DrawGrid1->rowCount(), 1);
  // Unregistered while `window` still exists; left in the list, the form would keep the handle of
  // a destroyed widget.
  SchemeWindowHost().UnregisterSubWindow(reinterpret_cast<TSysWinForm*>(&window));
  EXPECT_EQ(form.State().Windows.Count(), 0);
  MainFormState(form).SchemeRoot = nullptr;
}

TEST_F(TMainFormFixture, CommandsQueuedOnOtherThreadsRunOnTheMainThread) {
  TMainForm form;
  // Drains what the construction itself has posted, so that only the test's own commands are
  // counted afterwards.
  ProcessPostedEvents();  // the post-start message
  constexpr int kThreads = 4;
  constexpr int kPerThread = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&form] {
      // Refreshing model windows without a scheme: runs and does nothing.
      for (int i = 0; i < kPerThread; ++i) MainFormState(form).CommandQueue.QueueCommand(8, 0);
    });
  for (std::thread& t : threads) t.join();
  // All four threads have finished, yet all 400 commands are still waiting: queueing only stores
  // them, and nothing runs until the main thread pumps its events. A lost update between threads
  // would show here as a smaller count.
  EXPECT_EQ(form.State().CommandQueue.Count(), size_t(kThreads * kPerThread));
  // The number of passes is limited to 10 x 4 x 100 = 4000, so a queue that does not empty fails
  // the check below and does not hang the run.
  for (int i = 0; i < 10 * kThreads * kPerThread && form.State().CommandQueue.Count() > 0; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(form.State().CommandQueue.Count(), 0u);
}

TEST_F(TMainFormFixture, PrivateMessagesReachTheirHandlers) {
  TMainForm form;
  ProcessPostedEvents();
  // 12 without a message does nothing; 10 shows the tick count.
  PostUserMessage(&form, kUserMsgShowModelMessage, 0, 0);
  PostUserMessage(&form, kUserMsgShowTickCount);
  ProcessPostedEvents();
  bool digits = false;
  // The conversion sets `digits` only if the whole title is a number, so a title with any other
  // text around the count fails.
  form.windowTitle().toULongLong(&digits);
  EXPECT_TRUE(digits) << form.windowTitle().toStdString();
  // 13 closes the window.
  form.show();
  PostUserMessage(&form, 13);
  ProcessPostedEvents();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace

namespace {

TEST_F(TMainFormFixture, StandardLineStylesAreInTheSetAfterConstruction) {
  TMainForm form;
  // The set of styles belongs to the program and not to the window, which is why the test ends by
  // building a second form: construction has to leave the count alone when the standard styles are
  // already there.
  const TLineStyleHolder& styles = SchemeLineStyles();
  const int32_t conn = styles.IndexOfName("Стандартная связь");
  const int32_t bus = styles.IndexOfName("Стандартная шина");
  ASSERT_GE(conn, 0);
  ASSERT_GE(bus, 0);
  const TLineStyleItem* c = styles.Item(conn);
  EXPECT_EQ(c->Style.DotSize, 5);
  EXPECT_EQ(c->Style.ArrowLength, 10);
  EXPECT_EQ(c->Style.ArrowWidth, 2);
  EXPECT_EQ(c->DefaultUse, 1);
  // The default target tells the two standard styles apart: 1 for the connection and 2 for the
  // bus. Both are marked for default use, so swapping the targets would give new buses the look of
  // connections.
  EXPECT_EQ(c->DefaultTarget, 1);
  EXPECT_TRUE(c->TypeLetters.empty());
  const TLineStyleItem* b = styles.Item(bus);
  EXPECT_EQ(b->Style.Pen.Width, 5);
  EXPECT_EQ(b->Style.DotSize, 0);
  EXPECT_EQ(b->Style.ArrowLength, 10);
  EXPECT_EQ(b->Style.ArrowWidth, 5);
  EXPECT_EQ(b->DefaultUse, 1);
  EXPECT_EQ(b->DefaultTarget, 2);
  // A second window does not add them again.
  const int32_t count = styles.Count();
  TMainForm second;
  EXPECT_EQ(SchemeLineStyles().Count(), count);
}

TEST_F(TMainFormFixture, ThePictureWindowsCursorsAreTheProgramsOwnOnceTheWindowIsMade) {
  TMainForm form;
  for (const int32_t number : {kEyedropperCursor, kCrossCursor, kMagnifierCursor}) {
    SCOPED_TRACE(number);
    const QCursor cursor = CustomCursor(number);
    // The built-in Qt cursors report their own shapes, so BitmapCursor together with a non-null
    // picture shows that the program's own image is in place for this number.
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_FALSE(cursor.pixmap().isNull());
  }
}

TEST_F(TMainFormFixture, WithoutALanguageFileTheTextsKeepTheirDefaults) {
  TMainForm form;
  EXPECT_EQ(form.State().BaseCaption, QStringLiteral("ZPX"));
  EXPECT_EQ(form.State().DisabledBySettingsText, QStringLiteral("(запрещено настройками ZPX)"));
  EXPECT_EQ(form.State().EmptyListText, QStringLiteral("(пусто)"));
  EXPECT_FALSE(form.State().TerminateRequested);
}

TEST_F(TMainFormFixture, AReorderCommandWithNoBlockBeforeTheReferenceMovesTheBlockToTheFront) {
  TMainForm form;
  ProcessPostedEvents();
  auto* root = new TMacroBlock(nullptr, "root", false);
  auto* a = new TMacroBlock(root, "A", false);
  auto* b = new TMacroBlock(root, "B", false);
  auto* c = new TMacroBlock(root, "C", false);
  a->Id = 0x10;
  b->Id = 0x20;
  c->Id = 0x30;
  // The command finds its blocks by id below this root, so the ids are set and the root is
  // attached before anything is queued.
  MainFormState(form).SchemeRoot = root;
  // Ids as the service functions write them: the lowest byte first.
  MainFormState(form).CommandQueue.QueueCommand(-1, 3, "30000000", "10000000");
  ProcessPostedEvents();
  std::vector<TBlock*> order;
  for (TBlock* block = root->FirstChild; block; block = block->Next) order.push_back(block);
  // "30000000" read with its lowest byte first is 0x30, and "10000000" is 0x10, so the command
  // puts block 0x30 in front of block 0x10. That one is first and has no predecessor to link to,
  // so the head of the list itself has to change: A, B, C becomes C, A, B.
  EXPECT_EQ(order, std::vector<TBlock*>({c, a, b}));
  // The form lets go of the root before it is deleted, because the form is destroyed later than
  // this point.
  MainFormState(form).SchemeRoot = nullptr;
  delete root;
}

}  // namespace

namespace {

TEST_F(TMainFormFixture, BlockTimersOfTheMainThreadRearmForTheNextDue) {
  TMainForm form;
  ProcessPostedEvents();
  PostUserMessage(&form, kUserMsgBlockTimers);
  ProcessPostedEvents();
  EXPECT_FALSE(form.BlocksSysTimerArmed());  // none pending
  TMacroBlock owner(nullptr, "owner", false);
  // Both timers belong to `owner` and are deleted again before it goes out of scope. The slower
  // one is set first, so the form cannot simply arm for the first timer in the list.
  TCalcTimer* slow = CalcTimers().SetTimer(nullptr, &owner, 250, 0x42, true, false);
  TCalcTimer* fast = CalcTimers().SetTimer(nullptr, &owner, 40, 0x42, true, false);
  PostUserMessage(&form, kUserMsgBlockTimers);
  ProcessPostedEvents();
  EXPECT_TRUE(form.BlocksSysTimerArmed());
  EXPECT_GT(form.BlocksSysTimerInterval(), 0);
  // The interval is the time left until the nearest due moment, so it may be shorter than 40, as
  // some time has passed since the timer was set, but not longer.
  EXPECT_LE(form.BlocksSysTimerInterval(), 40);
  CalcTimers().DeleteTimer(fast, &owner);
  form.RunBlockTimersNow();  // the service at once re-arms for the one left
  EXPECT_TRUE(form.BlocksSysTimerArmed());
  // Only the 250 timer is left, so the remaining time has to exceed the 40 of the deleted one.
  // This assumes that fewer than about 210 of its 250 have gone by since it was set.
  EXPECT_GT(form.BlocksSysTimerInterval(), 40);
  CalcTimers().DeleteTimer(slow, &owner);
}

}  // namespace

namespace {

// A model may mark the scheme modified from the calculation thread; the
// menus are then brought up to date on the main thread, later.
TEST_F(TMainFormFixture, UpdatesAskedForOnAnotherThreadRunOnTheMainThread) {
  TMainForm form;
  ProcessPostedEvents();
  TMacroBlock root(nullptr, "root", false);
  MainFormState(form).SchemeRoot = &root;
  // Attaching a root changes only the state; the items follow when UpdateControls runs. So this
  // disabled item is the starting point from which the later change can be seen.
  EXPECT_FALSE(form.Item("M_SaveSystem")->isEnabled());
  std::thread model([&form] {
    form.UpdateControls();
    form.UpdateCaption("x");
  });
  // Joined before the check, so both calls have returned for certain and the item that is still
  // disabled shows that the work was put off, not that the thread was slow.
  model.join();
  EXPECT_FALSE(form.Item("M_SaveSystem")->isEnabled());  // not touched off the main thread
  ProcessPostedEvents();
  EXPECT_TRUE(form.Item("M_SaveSystem")->isEnabled());
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("[x]")));
  MainFormState(form).SchemeRoot = nullptr;
}

}  // namespace

// The window-button bar takes its caption and its pop-up's items from its
// own group of the interface language.
TEST_F(TMainFormFixture, TheWindowButtonBarFollowsTheLanguageFile) {
  // The form's own name serves both as the group and as the object inside it: that entry is the
  // window's caption, while the other entry names an item of its pop-up. M_Restore is left out on
  // purpose, so that the check below sees a text kept as built.
  WriteEnglishTexts(settings.path(), {{"TWinButtonForm", "TWinButtonForm", 1, "Open windows"},
                                      {"TWinButtonForm", "M_Close", 1, "Close"}});
  const TEnglishInterface english;
  TMainForm form;
  ASSERT_NE(form.State().WinButtonForm, nullptr);
  EXPECT_EQ(form.State().WinButtonForm->windowTitle(), QStringLiteral("Open windows"));
  EXPECT_EQ(form.State().WinButtonForm->M_Close->text(), QStringLiteral("Close"));
  EXPECT_EQ(form.State().WinButtonForm->M_Restore->text(), QStringLiteral("Восстановить"));
}
