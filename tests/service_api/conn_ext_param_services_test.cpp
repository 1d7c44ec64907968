// Extended parameters of connections through the service functions: ids
// of registered names, typed reads, writes, flags and deletion, and the
// refusal of buses and unknown handles.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "connections/bus.h"
#include "connections/conn_param_names.h"
#include "connections/plain_connection.h"
#include "scheme/macro_block.h"
#include "connections/conn_setup_menu_caption.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// The tests set parameters through the service functions and read them back by id and by number,
// in narrow and wide forms. The scheme holds one plain connection, which takes parameters, and one
// bus, which must refuse them. Its root is registered on construction and withdrawn before the
// members are destroyed. ReadById gathers what one read returns, and its presets show which
// outputs the call really wrote.
struct TExtParamScheme {
  // Root stays the first member because K and Bus are built with its address.
  TMacroBlock Root{nullptr, "", false};
  TPlainConnection* K = new TPlainConnection(&Root);
  TBus* Bus = new TBus(&Root);
  TExtParamScheme() { SetServiceRootSystem(&Root); }
  ~TExtParamScheme() { SetServiceRootSystem(nullptr); }
};

// The presets are values the tests never expect back, so an output that a call leaves untouched
// fails the comparison instead of passing as 0 or empty text.
struct TReadParam {
  int32_t Type = -1;
  int32_t Int = -1;
  double Double = -1;
  std::string Text = "<null>";
  int32_t Flags = -1;
};

TReadParam ReadById(void* c, int32_t id) {
  TReadParam r;
  const char* text = nullptr;
  r.Type = zpxGetConnExtParamByIdExA(c, id, &r.Int, &r.Double, &text, &r.Flags);
  // The text is copied at once, so the result does not depend on how long the returned pointer
  // stays valid. A null pointer leaves "<null>", which keeps it distinct from an empty text.
  if (text) r.Text = text;
  return r;
}

TEST(ConnExtParamServices, NamesRegisterOnceByExactSpelling) {
  const int32_t value = zpxRegisterConnExtParamNameA("ext.Value");
  const int32_t lower = zpxRegisterConnExtParamNameA("ext.value");
  EXPECT_GT(value, 0);
  EXPECT_NE(value, lower);
  EXPECT_EQ(zpxRegisterConnExtParamNameA("ext.Value"), value);
  EXPECT_EQ(zpxRegisterConnExtParamNameW(u"ext.Value"), value);
  // Stored parameters and models share the one registry.
  EXPECT_EQ(RegisterConnParamName("ext.value"), lower);
  EXPECT_EQ(ConnParamNameById(value), "ext.Value");
  // Only the agreement of both forms on a null name is checked, not which id they give.
  EXPECT_EQ(zpxRegisterConnExtParamNameA(nullptr), zpxRegisterConnExtParamNameW(nullptr));
}

TEST(ConnExtParamServices, ValuesReadInEveryType) {
  TExtParamScheme s;
  const int32_t d = zpxRegisterConnExtParamNameA("ext.d");
  const int32_t i = zpxRegisterConnExtParamNameA("ext.i");
  const int32_t a = zpxRegisterConnExtParamNameA("ext.a");
  // The type letter picks the one argument that is stored: 'D' keeps 2.75 and drops both 99 and
  // the text. Read as an integer it gives 2, so the fraction is cut off, not rounded to 3.
  ASSERT_EQ(zpxSetConnExtParamByIdA(s.K, d, 'D', 99, 2.75, "ignored"), 1);
  ASSERT_EQ(zpxSetConnExtParamByIdA(s.K, i, 'I', -3, 8.5, nullptr), 1);
  // A text reads as a number by its leading digits, so "12abc" gives 12 and 12.0.
  ASSERT_EQ(zpxSetConnExtParamByIdExA(s.K, a, 'A', 0, 0, "12abc", 1), 1);
  const struct {
    int32_t Id;
    int32_t Type;
    int32_t Int;
    double Double;
    const char* Text;
    int32_t Flags;
  } cases[] = {
      {d, 'D', 2, 2.75, "", 0},
      {i, 'I', -3, -3.0, "", 0},
      {a, 'A', 12, 12.0, "12abc", 1},
  };
  for (const auto& c : cases) {
    const TReadParam r = ReadById(s.K, c.Id);
    EXPECT_EQ(r.Type, c.Type) << c.Id;
    EXPECT_EQ(r.Int, c.Int) << c.Id;
    EXPECT_EQ(r.Double, c.Double) << c.Id;
    EXPECT_EQ(r.Text, c.Text) << c.Id;
    EXPECT_EQ(r.Flags, c.Flags) << c.Id;
  }
  // By number, with the registered name; UTF-16 forms alike.
  EXPECT_EQ(zpxGetConnExtParamsCount(s.K), 3);
  const char* name = nullptr;
  const char* text = nullptr;
  int32_t id = 0;
  // Numbers start at 0 and follow the order in which the parameters were first set, so 2 is the
  // text parameter.
  EXPECT_EQ(zpxGetConnExtParamByNumA(s.K, 2, &name, &id, nullptr, nullptr, &text), 'A');
  EXPECT_STREQ(name, "ext.a");
  EXPECT_EQ(id, a);
  EXPECT_STREQ(text, "12abc");
  const ZPX_WCHAR* wname = nullptr;
  const ZPX_WCHAR* wtext = nullptr;
  int32_t flags = 0;
  EXPECT_EQ(zpxGetConnExtParamByNumExW(s.K, 2, &wname, nullptr, nullptr, nullptr, &wtext, &flags),
            'A');
  EXPECT_EQ(std::u16string(wname), u"ext.a");
  EXPECT_EQ(std::u16string(wtext), u"12abc");
  EXPECT_EQ(flags, 1);
  EXPECT_EQ(zpxGetConnExtParamByNumW(s.K, 0, &wname, nullptr, nullptr, nullptr, &wtext), 'D');
  // A parameter that is not a text gives an empty text here, not null.
  EXPECT_EQ(std::u16string(wtext), u"");
  EXPECT_EQ(zpxGetConnExtParamByIdW(s.K, a, nullptr, nullptr, &wtext), 'A');
  EXPECT_EQ(std::u16string(wtext), u"12abc");
  EXPECT_EQ(zpxSetConnExtParamByIdW(s.K, a, 'A', 0, 0, u"Größe"), 1);
  EXPECT_EQ(ReadById(s.K, a).Text, "Größe");
  EXPECT_EQ(ReadById(s.K, a).Flags, 1);  // the plain form keeps the flags
  // An 'A' parameter set with a null text holds the empty text.
  EXPECT_EQ(zpxSetConnExtParamByIdA(s.K, a, 'A', 0, 0, nullptr), 1);
  EXPECT_EQ(ReadById(s.K, a).Text, "");
  // An unregistered id may be set; it has no name.
  ASSERT_EQ(zpxSetConnExtParamByIdA(s.K, 987654, 'I', 1, 0, nullptr), 1);
  EXPECT_EQ(zpxGetConnExtParamByNumA(s.K, 3, &name, nullptr, nullptr, nullptr, nullptr), 'I');
  // The name still pointed to "ext.a" from the earlier read, so null proves that the call cleared
  // it.
  EXPECT_EQ(name, nullptr);
}

TEST(ConnExtParamServices, RefusedCallsLeaveThePresets) {
  TExtParamScheme s;
  const int32_t id = zpxRegisterConnExtParamNameA("ext.refused");
  ASSERT_EQ(zpxSetConnExtParamByIdA(s.K, id, 'D', 0, 1.5, nullptr), 1);
  int notAConnection = 0;
  // Three kinds of refused handle: a real connection object of the wrong kind, a valid address
  // that is no connection, and null.
  for (void* handle : {static_cast<void*>(s.Bus), static_cast<void*>(&notAConnection),
                       static_cast<void*>(nullptr)}) {
    EXPECT_EQ(zpxGetConnExtParamsCount(handle), 0);
    EXPECT_EQ(zpxSetConnExtParamByIdA(handle, id, 'I', 1, 0, nullptr), 0);
    EXPECT_EQ(zpxDeleteConnExtParamById(handle, id), 0);
    const TReadParam r = ReadById(handle, id);
    EXPECT_EQ(r.Type, 0);
    // ReadById presets -1, so the zeros here were written by the refused call itself.
    EXPECT_EQ(r.Int, 0);
    EXPECT_EQ(r.Double, 0.0);
    EXPECT_EQ(r.Text, "");  // by id the text is preset empty
    EXPECT_EQ(r.Flags, 0);
  }
  // The refused writes must not even have created parameter storage on the bus.
  EXPECT_EQ(s.Bus->ExtParams, nullptr);
  const char* name = "x";
  const char* text = "x";
  int32_t got = 5;
  // The connection holds one parameter, so 1 is the first number past the end. By number a failed
  // read sets the text to null, while by id it is empty.
  for (int32_t number : {-1, 1}) {
    EXPECT_EQ(zpxGetConnExtParamByNumA(s.K, number, &name, &got, nullptr, nullptr, &text), 0);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(got, 0);
  }
  EXPECT_EQ(ReadById(s.K, id + 1000).Type, 0);
  // An unknown type letter answers 0, yet the parameter it appended for an
  // unused id stays at the end: an integer 0; a used id keeps its value.
  EXPECT_EQ(zpxSetConnExtParamByIdA(s.K, id + 1, 'X', 4, 0, nullptr), 0);
  ASSERT_EQ(zpxGetConnExtParamsCount(s.K), 2);
  int32_t lastId = 0, lastInt = 5;
  EXPECT_EQ(zpxGetConnExtParamByNumA(s.K, 1, nullptr, &lastId, &lastInt, nullptr, nullptr), 'I');
  EXPECT_EQ(lastId, id + 1);
  EXPECT_EQ(lastInt, 0);
  EXPECT_EQ(zpxSetConnExtParamByIdA(s.K, id, 'X', 4, 0, nullptr), 0);
  EXPECT_EQ(ReadById(s.K, id).Type, 'D');
  EXPECT_EQ(ReadById(s.K, id).Double, 1.5);
  // The leftover parameter can be deleted like any other, which again leaves one on the
  // connection.
  ASSERT_EQ(zpxDeleteConnExtParamById(s.K, id + 1), 1);
  // A freed connection is no longer taken.
  void* stale = s.K;
  // The pointer s.K dangles from here on, so this has to remain the last step that needs the
  // connection.
  delete s.K;
  EXPECT_EQ(zpxGetConnExtParamsCount(stale), 0);
}

TEST(ConnExtParamServices, FlagsAndDeletion) {
  TExtParamScheme s;
  const int32_t ids[] = {zpxRegisterConnExtParamNameA("ext.first"),
                         zpxRegisterConnExtParamNameA("ext.second"),
                         zpxRegisterConnExtParamNameA("ext.third")};
  // Each value equals its own id and flag 4 is set; the read below gives 6 because the call adds 2
  // to it.
  for (int32_t id : ids) ASSERT_EQ(zpxSetConnExtParamByIdExA(s.K, id, 'I', id, 0, nullptr, 4), 1);
  EXPECT_EQ(ReadById(s.K, ids[0]).Flags, 6);  // temporary implies no translation
  // The extended form replaces the flags as a whole: 6 becomes 1, not 7.
  EXPECT_EQ(zpxSetConnExtParamByIdExW(s.K, ids[0], 'I', 0, 0, nullptr, 1), 1);
  EXPECT_EQ(ReadById(s.K, ids[0]).Flags, 1);

  EXPECT_EQ(zpxDeleteConnExtParamById(s.K, ids[0]), 1);
  // A second deletion finds nothing and answers 0.
  EXPECT_EQ(zpxDeleteConnExtParamById(s.K, ids[0]), 0);
  EXPECT_EQ(zpxGetConnExtParamsCount(s.K), 2);
  for (int32_t n = 0; n < 2; ++n) {
    int32_t id = 0;
    EXPECT_EQ(zpxGetConnExtParamByNumA(s.K, n, nullptr, &id, nullptr, nullptr, nullptr), 'I');
    // The later parameters move down without changing order: number 0 is now ids[1] and number 1
    // is ids[2].
    EXPECT_EQ(id, ids[n + 1]);
  }
  EXPECT_EQ(zpxDeleteConnExtParamById(s.K, ids[1]), 1);
  EXPECT_EQ(zpxDeleteConnExtParamById(s.K, ids[2]), 1);
  EXPECT_EQ(zpxGetConnExtParamsCount(s.K), 0);
}

TEST(ConnExtParamServices, SetupMenuCaption) {
  zpxConnSetupMenuNameA("Настроить");
  EXPECT_EQ(ConnSetupMenuCaption(), "Настроить");
  zpxConnSetupMenuNameW(u"Setup…");
  EXPECT_EQ(ConnSetupMenuCaption(), "Setup…");
  // Null clears the caption, which also keeps the text set above from staying behind after this
  // test.
  zpxConnSetupMenuNameA(nullptr);
  EXPECT_EQ(ConnSetupMenuCaption(), "");
}

}  // namespace
