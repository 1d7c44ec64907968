#include <gtest/gtest.h>

#include <QFile>

#include <cstddef>
#include <string>

#include "model_api/zpx_model_records.h"
#include "struct_gen_test_support.h"
#include "structgen/serv_struct_gen_holder.h"
#include "structgen/serv_struct_offsets_check.h"
#include "structgen/serv_structs.h"

namespace {

const QString kSourceDir = QStringLiteral(ZPX_STRUCTGEN_DIR "/");

QByteArray SourceFile(const char* name) {
  QFile file(kSourceDir + QLatin1String(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every record the definition generates has the size and every field the
// offset that the model API's declaration gives it.
TEST(ServStructLayout, TheGeneratedRecordsHaveTheModelApiLayouts) {
  int records = 0;
  int fields = 0;
  int aliasChecks = 0;
#define _o(record, number)                                                          \
  ++records;                                                                        \
  EXPECT_EQ(number, records - 1) << #record;                                       \
  EXPECT_EQ(sizeof(zpx_generated::record), sizeof(::record)) << #record;
#define _f(record, field)                                                           \
  ++fields;                                                                         \
  EXPECT_EQ(offsetof(zpx_generated::record, field), offsetof(::record, field)) \
      << #record "::" #field;
#define _co_start
#define _co_check(record, field, alias)                                            \
  ++aliasChecks;                                                                    \
  EXPECT_EQ(offsetof(zpx_generated::record, alias) % 8, 0u) << #record "::" #alias;
#define _co_end(record, alias)
#include "structgen/serv_struct_offset_steps.h"
#undef _o
#undef _f
#undef _co_start
#undef _co_check
#undef _co_end
  EXPECT_EQ(records, 79);
  EXPECT_EQ(fields, 662);
  // The 84 text pairs (two checks each: the UTF-8 field's condition holds for
  // both) and the value area's alias, which is not compiled in.
  EXPECT_EQ(aliasChecks, 168);
  // The arrays take 1 + N * size / 8 slots.
  EXPECT_EQ(offsetof(zpx_generated::ZPX_SERVFONTPARAMS, NameW), 272u);
  EXPECT_EQ(offsetof(zpx_generated::ZPX_SERVFONTPARAMS, CharSet), 792u);
  EXPECT_EQ(offsetof(zpx_generated::ZPX_BLOCKDATA, BlockName),
            offsetof(zpx_generated::ZPX_BLOCKDATA, BlockNameA));
}

// The committed sources are exactly what the generator makes of the
// committed definition.
TEST(ServStructLayout, TheProgramsDefinitionRegeneratesTheCommittedSources) {
  TGenFolder folder;
  for (const char* name :
       {"StructDef.txt", "serv_structs.h", "serv_struct_offset_steps.h", "serv_functions.h"})
    folder.Write(QLatin1String(name), SourceFile(name), 0);
  TBoxRecorder boxes;
  ASSERT_TRUE(TServStructGenHolder().ProcessFile(folder.Path(QStringLiteral("StructDef.txt")), true));
  EXPECT_EQ(boxes.Boxes().back().Text,
            "Processed:\nserv_structs.h\nserv_struct_offset_steps.h\nserv_functions.h");
  for (const char* name : {"serv_structs.h", "serv_struct_offset_steps.h", "serv_functions.h"})
    EXPECT_TRUE(folder.Read(QLatin1String(name)) == SourceFile(name)) << name;
}

// The offsets recorded for this platform hold for this build: the check
// finds nothing to record and nothing that differs.
TEST(ServStructLayout, TheRecordedOffsetsHoldForThisBuild) {
  const QString name = QStringLiteral("Offsets.") + ServStructPlatformName();
  const QByteArray recorded = SourceFile(name.toUtf8().constData());
  ASSERT_FALSE(recorded.isEmpty()) << name.toStdString();
  TGenFolder folder;
  folder.Write(name, recorded, 0);
  TBoxRecorder boxes;
  EXPECT_FALSE(CheckServStructOffsets(folder.Folder()));
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().Text;
  EXPECT_EQ(folder.Read(name), recorded);
}

// A deliberately broken build: one record with a field slipped in before
// its text pair, whose alias also moved away. The check names the moved
// fields and the alias.
namespace broken {
using namespace zpx_generated;
struct ZPX_TOOLCALLDATA {
  ZPXBIGGESTTYPE Inserted;
  union {
    const char* StringA;
    ZPXBIGGESTTYPE align0;
  };
  union {
    const ZPX_WCHAR* StringW;
    ZPXBIGGESTTYPE align1;
  };
  union {
    int32_t Value;
    ZPXBIGGESTTYPE align2;
  };
  const char* String;
};
}  // namespace broken

bool CheckBrokenBuild(const QString& folder) {
  TServStructOffsetsCheck check(folder);
#define _o(record, number) check.Struct(#record, number);
#define _f(record, field) check.Field(#field, offsetof(broken::record, field));
#define _co_start check.AliasStart();
#define _co_check(record, field, alias) \
  check.AliasCheck(offsetof(broken::record, alias), offsetof(broken::record, field));
#define _co_end(record, alias) check.AliasEnd();
#include "structgen/serv_struct_offset_steps.h"
#undef _o
#undef _f
#undef _co_start
#undef _co_check
#undef _co_end
  return check.Finish();
}

TEST(ServStructLayout, ABrokenLayoutIsReportedAgainstTheRecordedOffsets) {
  TGenFolder folder;
  TBoxRecorder boxes;
  ASSERT_TRUE(CheckServStructOffsets(folder.Folder()));
  const std::string created = boxes.Boxes().back().Text;
  EXPECT_TRUE(created.starts_with("Created:\nZPX_BLOCKDATA::*\nZPX_INITIALCALCDATA::*\n")) << created;
  EXPECT_TRUE(created.ends_with("\nZPX_COMPTESTCOMPDATA::*")) << created;
  const QByteArray recorded = folder.Read(QStringLiteral("Offsets.") + ServStructPlatformName());

  EXPECT_FALSE(CheckBrokenBuild(folder.Folder()));
  EXPECT_EQ(boxes.Boxes().back().Text,
            "Bad offsets:\nZPX_TOOLCALLDATA::StringA\nZPX_TOOLCALLDATA::StringA (alias)\n"
            "ZPX_TOOLCALLDATA::StringW\nZPX_TOOLCALLDATA::Value");
  EXPECT_EQ(boxes.Boxes().back().Flags, 16);
  EXPECT_EQ(folder.Read(QStringLiteral("Offsets.") + ServStructPlatformName()), recorded);
}

}  // namespace
