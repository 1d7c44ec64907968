// The settings dialog's interface tools over the scheme's compiler modules:
// the data list names the loaded modules, and an export asks the chosen
// module for its interface texts with the tools' groups table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "../service_api/comp_module_test_support.h"
#include "foundation/interface_records.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/interface_tools_tab.h"
#include "service_api/auto_comp_ui_data_host.h"

namespace {

// Drives the interface tools tab through one export and checks what the compiler module was asked.
// A scripted module copies each exchange request into a local list and reports success without
// filling the table, while message texts go through a plain function into a static list shared by
// the process. The test clears that list, installs the presenter, clicks the export button and
// then reads both lists. A final direct call with an unknown module name must leave the request
// list as it was.
std::vector<QString>& DataHostBoxes() {
  static std::vector<QString> boxes;
  return boxes;
}

int RecordDataHostBox(const QString& text, const QString&, int) {
  DataHostBoxes().push_back(text);
  return 1;
}

// A null pointer becomes an empty string, because constructing std::string from null is undefined.
std::string DataHostText(const char* text) { return text ? text : ""; }

struct TExchangeCall {
  int32_t Export = -1;
  std::string Category, File, ModuleString;
  int32_t Format = -1;
  void* Storage = nullptr;
};

}  // namespace

TEST_F(CompModuleTest, InterfaceToolsExportAsksTheSchemesCompilerModule) {
  TAutoCompUIDataHost& host = AutoCompUIDataHost();
  EXPECT_FALSE(host.SchemeHasAutoCompiledModels());
  ASSERT_TRUE(Bind(A, "M"));
  EXPECT_TRUE(host.SchemeHasAutoCompiledModels());
  QStringList names;
  AutoCompHolder().ListModules(&names, nullptr);
  ASSERT_EQ(names.size(), 1);

  std::vector<TExchangeCall> calls;
  CompScript() = [&](const TCompCall& call, ZPX_COMPMODULEDATA*, void* record, bool& handled) {
    // Requests of another mode return 0 with `handled` left as it came in.
    if (call.Mode != ZPX_COMPM_EXPIMPUIDATA) return 0;
    auto* data = static_cast<ZPX_COMPEXPIMPUIDATA*>(record);
    // The texts are copied into owned strings here, so the checks after the click do not depend on
    // how long the record lives.
    calls.push_back({data->Export, DataHostText(data->CategoryA), DataHostText(data->FileA),
                     DataHostText(data->ModuleStringA), data->Format, data->Storage});
    data->Result = 0;
    handled = true;
    return 1;
  };

  DataHostBoxes().clear();
  SetMessageBoxPresenter(RecordDataHostBox);
  {
    TInterfaceToolsTab tab;
    tab.SetModelsHost(&host);
    tab.findChild<QComboBox*>(QStringLiteral("CB_DataType"))->setCurrentIndex(1);
    auto* data = tab.findChild<QComboBox*>(QStringLiteral("CB_InterfaceFile"));
    ASSERT_EQ(data->count(), 2);
    EXPECT_EQ(data->itemText(1), QStringLiteral("Модуль: \"%1\"").arg(names[0]));
    data->setCurrentIndex(1);

    const QString file = Work.path() + QStringLiteral("/texts.csv");
    // Queued before the click, which blocks in the modal file dialog; the timer then fires inside
    // that dialog's event loop.
    QTimer::singleShot(0, [file] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->selectFile(file);
      // QFileDialog::accept is protected, so the call goes through QDialog; being virtual, it
      // still runs the file dialog's version.
      static_cast<QDialog*>(dialog)->accept();
    });
    tab.findChild<QPushButton*>(QStringLiteral("Btn_InterfaceExport"))->click();

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Export, 1);
    EXPECT_EQ(calls[0].Category, "Language");
    EXPECT_EQ(calls[0].File, file.toStdString());
    EXPECT_EQ(calls[0].Format, 1);  // CSV
    EXPECT_NE(calls[0].Storage, nullptr);
    EXPECT_FALSE(calls[0].ModuleString.empty());
  }
  SetMessageBoxPresenter(nullptr);
  // The module put nothing into the table: nothing was written.
  ASSERT_EQ(DataHostBoxes().size(), 1u);
  EXPECT_TRUE(DataHostBoxes()[0].startsWith(QStringLiteral("В файл ничего не записано")))
      << DataHostBoxes()[0].toStdString();

  // A name no loaded module has is not supported.
  TInterfaceGroups table;
  EXPECT_EQ(host.ExportImportModuleUIData(QStringLiteral("none"), true, "Language", table, 1, false,
                                          QStringLiteral("x.csv"), ""),
            1);
  EXPECT_EQ(calls.size(), 1u);
}
