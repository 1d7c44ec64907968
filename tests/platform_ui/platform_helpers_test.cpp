/*
 * Checks helpers of the platform layer on bare Qt objects: class names without qualifiers,
 * numbered private messages, the counted hold on a command queue, and stored dialog filters turned
 * into Qt's form. Both message tests use TMessageSink as the receiver. Posted events stay in Qt's
 * queue until processEvents runs, so these tests post first, pump once and then compare.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <vector>

#include "platform/class_names.h"
#include "platform/command_queue_lock.h"
#include "platform/file_dialog_filters.h"
#include "platform/window_messages.h"

// None of these classes has Q_OBJECT, so Qt's own metaObject()->className() would answer QObject
// for them; the expected names have to come from the C++ type.
class TNamedForGlobal : public QObject {};
namespace zpxtest {
class TNamedInNamespace : public QObject {};
template <class T>
class TNamedTemplate : public QObject {};
}  // namespace zpxtest

namespace {

class TNamedAnonymous : public QObject {};

// Records the private messages it receives.
class TMessageSink : public QObject {
 public:
  bool event(QEvent* e) override {
    const int32_t n = UserMessageNumber(e);
    // A negative number marks an event that is no private message. The cast below depends on this
    // check, since the type number alone does not prove the event's class.
    if (n < 0) return QObject::event(e);
    auto* m = static_cast<TUserMessageEvent*>(e);
    received.push_back({n, m->WParam(), m->LParam(), e->type()});
    return true;
  }
  struct TReceived {
    int32_t N;
    intptr_t WParam, LParam;
    QEvent::Type Type;
  };
  std::vector<TReceived> received;
};

}  // namespace

TEST(ClassNames, DynamicTypeWithoutQualifiers) {
  TNamedForGlobal a;
  zpxtest::TNamedInNamespace b;
  zpxtest::TNamedTemplate<int> c;
  TNamedAnonymous d;
  QObject* base = &b;
  EXPECT_EQ(ClassNameOf(&a), "TNamedForGlobal");
  EXPECT_EQ(ClassNameOf(base), "TNamedInNamespace");
  EXPECT_EQ(ClassNameOf(&c), "TNamedTemplate");
  EXPECT_EQ(ClassNameOf(&d), "TNamedAnonymous");
  EXPECT_EQ(ClassNameOf(nullptr), "");
}

TEST(WindowMessages, PostedAsUserPlusN) {
  TMessageSink sink;
  PostUserMessage(&sink, 8);
  PostUserMessage(&sink, 6, 11, -3);
  PostUserMessage(nullptr, 8);
  QCoreApplication::processEvents();
  ASSERT_EQ(sink.received.size(), 2u);
  EXPECT_EQ(sink.received[0].N, 8);
  EXPECT_EQ(sink.received[0].Type, static_cast<QEvent::Type>(QEvent::User + 8));
  EXPECT_EQ(sink.received[1].N, 6);
  EXPECT_EQ(sink.received[1].WParam, 11);
  EXPECT_EQ(sink.received[1].LParam, -3);
  // Its type equals that of a message 0, yet it is a plain QEvent, so -1 is expected.
  QEvent plain(QEvent::User);
  EXPECT_EQ(UserMessageNumber(&plain), -1);
}

TEST(CommandQueueLock, OnlyTheLastReleasePosts) {
  TMessageSink window;
  TCommandQueueLock lock(&window);
  EXPECT_FALSE(lock.Release());  // nothing held
  // Two holds need two releases: the first leaves one hold and posts nothing, the second leaves
  // none and posts the one message found below.
  lock.Hold();
  lock.Hold();
  EXPECT_FALSE(lock.Release());
  EXPECT_TRUE(lock.Held());
  EXPECT_TRUE(lock.Release());
  EXPECT_FALSE(lock.Held());
  QCoreApplication::processEvents();
  ASSERT_EQ(window.received.size(), 1u);
  EXPECT_EQ(window.received[0].N, kUserMsgCommandQueueReleased);
}

TEST(FileDialogFilters, StoredFormToQtFilters) {
  EXPECT_EQ(StoredFilterToNameFilters(QStringLiteral("Схемы (*.zpx)|*.zpx|Все файлы|*.*")),
            QStringList({QStringLiteral("Схемы (*.zpx)"), QStringLiteral("Все файлы (*.*)")}));
  // The patterns a description names are those of the pair, written once.
  EXPECT_EQ(StoredFilterToNameFilters(QStringLiteral("Файлы HTML (*.htm,*.html)|*.htm;*.html")),
            QStringList({QStringLiteral("Файлы HTML (*.htm *.html)")}));
  // Of the two bracketed groups the last, which lists the patterns, is rewritten; the version
  // stays part of the description.
  EXPECT_EQ(StoredFilterToNameFilters(QStringLiteral("Таблицы (версия 2) (*.mit)|*.mit")),
            QStringList({QStringLiteral("Таблицы (версия 2) (*.mit)")}));
  EXPECT_EQ(StoredFilterToNameFilters(QStringLiteral("Таблицы (версия 2)|*.mit")),
            QStringList({QStringLiteral("Таблицы (версия 2) (*.mit)")}));
  // The trailing description has no pattern to pair with, so it yields no filter.
  EXPECT_EQ(StoredFilterToNameFilters(QStringLiteral("Картинки|*.bmp;*.png|Один")),
            QStringList({QStringLiteral("Картинки (*.bmp *.png)")}));
  EXPECT_EQ(StoredFilterToNameFilters(QStringLiteral("Пусто|")), QStringList());
  EXPECT_EQ(StoredFilterToNameFilters(QString()), QStringList());
}
