/*
 * Checks the set that owns the helper objects and the generic exports that work on an object of
 * any kind through its handle. A recording kind gives answers computed from its arguments and
 * writes each notice, and its own destruction, to a log, so tests can compare exactly what reached
 * which object and when it was freed. Objects live in the one set that HelperObjects() returns,
 * which TearDown empties. Handles are looked up in that set before use, which is why unknown,
 * freed and forged ones must be refused without being read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "helper_objects/helper_object.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

// A kind that records its notices and can refuse deletion.
class TRecordingHelper : public THelperObject {
 public:
  TRecordingHelper(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}
  // This entry is how the tests tell a real deletion from one that was only marked.
  ~TRecordingHelper() override {
    if (log_) log_->push_back(name_ + " freed");
  }
  // Borrows an existing kind's code. It has to be non-zero, since an object with type code 0 is
  // not accepted as live.
  int32_t TypeCode() const override { return hocCsv; }
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override {
    return command == 1 ? int32_t(a + b) : 0;
  }
  // Id 5 returns a pointer into text_, which the next such call overwrites; id 6 gives an empty
  // text, and any other id gives null for a property that the kind lacks.
  const char* GetStr(int32_t id, int32_t index) override {
    if (id == 5) {
      text_ = index == 0 ? "null?" : "text " + std::to_string(index);
      return text_.c_str();
    }
    if (id == 6) return "";
    return nullptr;
  }
  void SetStr(int32_t id, int32_t, const char* text) override {
    // Null is recorded as "<null>", which lets a test tell a null that got through from one
    // already turned into an empty text.
    if (id == 2) text_ = text ? text : "<null>";
  }
  int32_t GetInt(int32_t id, int32_t index) override { return id * 100 + index; }
  double GetDouble(int32_t id, int32_t) override { return id + 0.5; }
  void BlockDeleted(TBlock*) override { Note("block"); }
  void ConnDeleted(TConnection*) override { Note("conn"); }
  void StructRenamed(const std::string& oldName, TStructVar*) override { Note("struct " + oldName); }
  void BlockVarsChanged(TBlock*) override { Note("vars"); }
  bool CanDeleteNow() override { return canDelete; }

  bool canDelete = true;
  std::string text_;

 private:
  void Note(const std::string& what) {
    if (log_) log_->push_back(name_ + " " + what);
  }
  std::vector<std::string>* log_;
  std::string name_;
};

class HelperObjectsSetTest : public ::testing::Test {
 protected:
  // Runs while the fixture's members still exist, so the destructors called here have a valid log
  // to write to.
  void TearDown() override { HelperObjects().DeleteAll(); }
  void* Make(const std::string& name) {
    // The set takes ownership of the object, so tests never delete it themselves.
    return LinkNewHelperObject(new TRecordingHelper(&log, name));
  }
  std::vector<std::string> log;
};

TEST_F(HelperObjectsSetTest, NoticesReachLiveObjectsInCreationOrder) {
  void* a = Make("a");
  Make("b");
  void* c = Make("c");
  auto* ca = static_cast<TRecordingHelper*>(c);
  ca->canDelete = false;
  zpxDeleteObject(c);  // deferred: c no longer hears anything
  // A deferred object still belongs to the set and is counted, although it gets no more notices.
  EXPECT_EQ(HelperObjects().Count(), 3u);
  // A made-up address will do, because the notices only pass the pointer on and nothing here reads
  // through it.
  auto* block = reinterpret_cast<TBlock*>(0x10);
  HelperObjects().NotifyBlockDeleted(block);
  HelperObjects().NotifyConnDeleted(reinterpret_cast<TConnection*>(0x20));
  HelperObjects().NotifyStructRenamed("Old", static_cast<TStructVar*>(nullptr));
  HelperObjects().NotifyBlockVarsChanged(block);
  // The scheme's own notices reach the set too.
  NotifyBlockDestroying(block);
  EXPECT_EQ(log, (std::vector<std::string>{"a block", "b block", "a conn", "b conn",
                                           "a struct Old", "b struct Old", "a vars", "b vars",
                                           "a block", "b block"}));
  log.clear();
  // This object does not refuse, so it is freed within the call itself.
  zpxDeleteObject(a);
  EXPECT_EQ(log, std::vector<std::string>{"a freed"});
}

TEST_F(HelperObjectsSetTest, DeferredDeletionWaitsForTheObject) {
  void* h = Make("x");
  auto* x = static_cast<TRecordingHelper*>(h);
  x->canDelete = false;
  zpxDeleteObject(h);
  EXPECT_TRUE(x->Deleted);
  EXPECT_TRUE(x->DeletePending);
  // Asks each waiting object again; one that still refuses stays in the set for a later try.
  HelperObjects().DeletePending();  // still refuses
  EXPECT_TRUE(log.empty());
  x->canDelete = true;
  HelperObjects().DeletePending();
  EXPECT_EQ(log, std::vector<std::string>{"x freed"});
  EXPECT_EQ(HelperObjects().Count(), 0u);

  // Closing the scheme frees whatever the objects answer.
  log.clear();
  static_cast<TRecordingHelper*>(Make("y"))->canDelete = false;
  HelperObjects().DeleteAll();
  EXPECT_EQ(log, std::vector<std::string>{"y freed"});
}

TEST_F(HelperObjectsSetTest, GenericPropertiesAndCommands) {
  void* h = Make("p");
  // The kind computes id * 100 + index, so 3 and 4 give 304, which shows that the two arguments
  // arrive in the right order.
  EXPECT_EQ(zpxGetObjectInt(h, 3, 4), 304);
  EXPECT_EQ(zpxGetObjectDouble(h, 2, 0), 2.5);
  double d = 0;
  zpxGetObjectDoubleP(h, 7, 0, &d);
  EXPECT_EQ(d, 7.5);
  zpxGetObjectDoubleP(h, 7, 0, nullptr);
  EXPECT_EQ(zpxCommandObject(h, 1), 0);  // 0 + 0
  // The kind answers 2 + 3 = 5, but the export returns 1: callers get a yes or no, not the kind's
  // own number.
  EXPECT_EQ(zpxCommandObjectEx(h, 1, 2, 3), 1);
  EXPECT_EQ(zpxCommandObjectEx(h, 2, 2, 3), 0);
  // A kind without arrays: null and a count of 0.
  int32_t count = 99;
  EXPECT_EQ(zpxGetObjectArray(h, 0, 0, &count), nullptr);
  EXPECT_EQ(count, 0);
  // The UTF-16 set form goes through the UTF-8 one; null becomes empty.
  zpxSetObjectStrW(h, 2, 0, nullptr);
  EXPECT_EQ(static_cast<TRecordingHelper*>(h)->text_, "");
  zpxSetObjectStrW(h, 2, 0, u"Жук");
  EXPECT_EQ(static_cast<TRecordingHelper*>(h)->text_, "Жук");
  zpxSetObjectStrA(h, 2, 0, "plain");
  EXPECT_STREQ(zpxGetObjectStrA(h, 5, 3), "text 3");
}

TEST_F(HelperObjectsSetTest, ReturnedUtf16TextsAreKeptPerIdAndIndex) {
  void* h = Make("s");
  const ZPX_WCHAR* empty = zpxGetObjectStrW(h, 6, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 0);
  EXPECT_EQ(zpxGetObjectStrW(h, 9, 0), nullptr);  // a property the kind does not have
  // The second call overwrites the kind's own buffer, so the first text can only survive as a
  // converted copy kept under its own id and index.
  const ZPX_WCHAR* first = zpxGetObjectStrW(h, 5, 1);
  const ZPX_WCHAR* second = zpxGetObjectStrW(h, 5, 2);
  EXPECT_EQ(std::u16string(first), u"text 1");
  EXPECT_EQ(std::u16string(second), u"text 2");  // both stay valid
  EXPECT_EQ(std::u16string(first), u"text 1");
  const ZPX_WCHAR* again = zpxGetObjectStrW(h, 5, 0);
  EXPECT_EQ(std::u16string(again), u"null?");
  // One copy each for indexes 1, 2 and 0 of id 5. The empty text and the missing property were
  // returned without storing anything.
  EXPECT_EQ(static_cast<THelperObject*>(h)->ReturnedTexts().Count(), 3u);
}

TEST_F(HelperObjectsSetTest, StoredPointers) {
  void* h = Make("t");
  const char* utf8 = "x";
  const ZPX_WCHAR* wide = u"x";
  // A key never stored.
  EXPECT_EQ(zpxGetObjectPtrA(h, 8, &utf8), 0);
  EXPECT_EQ(utf8, nullptr);
  EXPECT_EQ(zpxGetObjectPtrW(h, 8, &wide), 0);
  EXPECT_EQ(wide, nullptr);
  // A null tag keeps the old one.
  zpxSetObjectPtrA(h, 7, "tag", 11);
  // The value changes to 12 while the tag stays "tag". A check returns the value only if the tag
  // matches exactly, so different case, a shorter text or null all give 0.
  zpxSetObjectPtrA(h, 7, nullptr, 12);
  EXPECT_EQ(zpxGetObjectPtrCheckA(h, 7, "tag"), 12);
  EXPECT_EQ(zpxGetObjectPtrCheckA(h, 7, "Tag"), 0);
  EXPECT_EQ(zpxGetObjectPtrCheckA(h, 7, nullptr), 0);
  EXPECT_EQ(zpxGetObjectPtrCheckW(h, 7, u"tag"), 12);
  EXPECT_EQ(zpxGetObjectPtrCheckW(h, 7, u"ta"), 0);
  EXPECT_EQ(zpxGetObjectPtrA(h, 7, &utf8), 12);
  EXPECT_STREQ(utf8, "tag");
  EXPECT_EQ(zpxGetObjectPtrW(h, 7, &wide), 12);
  EXPECT_EQ(std::u16string(wide), u"tag");
  // The UTF-16 form with a null tag empties it.
  zpxSetObjectPtrW(h, 7, nullptr, 13);
  // The stored tag is empty now, and a null tag matches an empty one.
  EXPECT_EQ(zpxGetObjectPtrCheckA(h, 7, nullptr), 13);
  EXPECT_EQ(zpxGetObjectPtrCheckW(h, 7, nullptr), 13);
  EXPECT_EQ(zpxGetObjectPtrCheckA(h, 7, "tag"), 0);
  // Values are pointer-sized.
  int local = 0;
  zpxSetObjectPtrA(h, -5, "", reinterpret_cast<intptr_t>(&local));
  EXPECT_EQ(zpxGetObjectPtrCheckA(h, -5, ""), reinterpret_cast<intptr_t>(&local));
  // Only keys 7 and -5 were stored: writing 7 again replaced its entry, and asking for 8 did not
  // create one.
  EXPECT_EQ(static_cast<THelperObject*>(h)->StoredPointerCount(), 2u);
}

// Every generic export given a handle that is no live object: nothing
// happens and the failure value comes back. The handles are never read.
void ExpectEveryGenericExportRefuses(void* h) {
  zpxDeleteObject(h);
  EXPECT_EQ(zpxCommandObject(h, 1), 0);
  EXPECT_EQ(zpxCommandObjectEx(h, 1, 2, 3), 0);
  // Output variables start non-zero here and below, so a call that returns without touching them
  // is noticed.
  int32_t count = 5;
  EXPECT_EQ(zpxGetObjectArray(h, 0, 0, &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(zpxGetObjectInt(h, 1, 1), 0);
  zpxSetObjectInt(h, 1, 1, 1);
  EXPECT_EQ(zpxGetObjectDouble(h, 1, 1), 0.0);
  double d = 3;
  zpxGetObjectDoubleP(h, 1, 1, &d);
  EXPECT_EQ(d, 0.0);
  zpxSetObjectDouble(h, 1, 1, 1.0);
  EXPECT_EQ(zpxGetObjectStrA(h, 5, 1), nullptr);
  EXPECT_EQ(zpxGetObjectStrW(h, 5, 1), nullptr);
  zpxSetObjectStrA(h, 2, 0, "x");
  zpxSetObjectStrW(h, 2, 0, u"x");
  zpxSetObjectPtrA(h, 1, "x", 1);
  zpxSetObjectPtrW(h, 1, u"x", 1);
  const char* utf8 = "x";
  const ZPX_WCHAR* wide = u"x";
  EXPECT_EQ(zpxGetObjectPtrA(h, 1, &utf8), 0);
  EXPECT_EQ(utf8, nullptr);
  EXPECT_EQ(zpxGetObjectPtrW(h, 1, &wide), 0);
  EXPECT_EQ(wide, nullptr);
  EXPECT_EQ(zpxGetObjectPtrCheckA(h, 1, nullptr), 0);
  EXPECT_EQ(zpxGetObjectPtrCheckW(h, 1, nullptr), 0);
}

TEST_F(HelperObjectsSetTest, UnknownHandlesAreRefusedUnread) {
  ExpectEveryGenericExportRefuses(nullptr);
  // Forged handles: addresses that were never objects (reading them would
  // crash), and memory that only looks like an object.
  std::mt19937_64 random(78);
  // The generator has a fixed seed, so each run tries the same fifty addresses and a failure can
  // be repeated.
  for (int i = 0; i < 50; ++i) ExpectEveryGenericExportRefuses(reinterpret_cast<void*>(random()));
  ExpectEveryGenericExportRefuses(reinterpret_cast<void*>(uintptr_t(8)));
  // Aligned and sized like a real object but filled with 0xFF, so any virtual call through it
  // would go through a garbage table pointer.
  alignas(THelperObject) unsigned char fake[sizeof(TRecordingHelper)];
  std::memset(fake, 0xFF, sizeof fake);
  ExpectEveryGenericExportRefuses(fake);
  // A freed object.
  void* h = Make("gone");
  zpxDeleteObject(h);
  // Asserted before the freed address is used again, as the calls below rely on the set no longer
  // knowing it.
  ASSERT_EQ(HelperObjects().Find(h), nullptr);
  ExpectEveryGenericExportRefuses(h);
  // An object of no kind (type code 0) is no live object either.
  void* plain = LinkNewHelperObject(new THelperObject());
  ExpectEveryGenericExportRefuses(plain);
  // The refused delete left the object in the set, so it is still counted; only DeleteAll in
  // TearDown removes it.
  EXPECT_EQ(HelperObjects().Count(), 1u);
}

TEST_F(HelperObjectsSetTest, FindChecksTheKind) {
  void* h = Make("k");
  EXPECT_EQ(HelperObjectOfHandle(h, hocCsv), h);
  // Kind 0 accepts an object of any kind, while a specific kind that does not match gives null.
  EXPECT_EQ(HelperObjectOfHandle(h, 0), h);
  EXPECT_EQ(HelperObjectOfHandle(h, hocIniHolder), nullptr);
  // Linking into another set moves the object there.
  THelperObjectsSet other;
  // An object is in one set at a time, so linking it here also takes it out of the global set that
  // TearDown empties.
  THelperObjectsSet::Link(static_cast<THelperObject*>(h), &other);
  EXPECT_EQ(HelperObjects().Find(h), nullptr);
  EXPECT_EQ(other.Find(h), h);
  EXPECT_EQ(other.Count(), 1u);
}

}  // namespace
