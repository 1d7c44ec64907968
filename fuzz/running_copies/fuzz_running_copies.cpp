// The messages running copies of the program send each other: any code
// word and any data, from any sender, to any copy of a small world of
// copies that found each other (the first the master, the others listed),
// mixed with the copies' own actions (asking the master to open a file,
// leaving, joining again). The link hands every message straight to its
// receiver, so the answers and the messages they cause arrive while their
// sender waits, as between real copies.
//
// Checks: every message is answered 0 or 1, codes outside the range only
// 0; no message makes the copies send each other messages without end; a
// copy's list never names a copy twice and writes to a buffer that reads
// back to the same list; scheme files are only opened by name through the
// host (never read here) and only after their message was answered; what
// the copies hold afterwards is bounded by the input.
//
// Input: the number of copies (1..4) and which of them join, then steps
// until the input ends: a kind byte, the copy it concerns and, for a
// message, the code (a pick of the nine, or a raw word) and the data (a
// length byte and the bytes, or a text up to a 0 byte).

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "shell/instance_control_copies.h"
#include "shell/main_window_messages.h"
#include "tests/shell/fake_copy_host.h"

namespace {

constexpr uint32_t kFuzzWindows[] = {101, 102, 103, 104};
// How deep messages may cause messages: an open request asks every copy
// for its state (two levels), a master that leaves hands over (two more).
constexpr int kMaxMessageDepth = 8;

struct TFuzzWorld {
  uint8_t Block[8] = {};
  int Holders = 0;
  std::vector<std::pair<uint32_t, TInstanceControlCopies*>> Receivers;
  int Depth = 0;
  int MaxDepth = 0;
  size_t Messages = 0;
};

// Messages being handled now.
int g_handling = 0;

int32_t Deliver(TInstanceControlCopies* copies, uint32_t dwData, const QByteArray& data) {
  ++g_handling;
  const intptr_t answer = HandleCopyData(dwData, data.constData(), static_cast<uint32_t>(data.size()),
                                         [copies](uint32_t code, const void* bytes, uint32_t size) -> intptr_t {
                                           return copies->HandleCopyData(
                                               code, QByteArray(static_cast<const char*>(bytes),
                                                                static_cast<qsizetype>(size)));
                                         });
  --g_handling;
  FUZZ_CHECK(answer == 0 || answer == 1);
  if (dwData < 0x1000000u || dwData > 0x1FFFFFFu) FUZZ_CHECK(answer == 0);
  return static_cast<int32_t>(answer);
}

class TFuzzLink : public TInstanceControlLink {
 public:
  TFuzzLink(TFuzzWorld& world, TInstanceControlCopies& copies) : world_(world), copies_(copies) {}
  uint8_t* OpenBlock(const QString&, uint32_t ownWindow, bool* founded, const QByteArray& founderBytes) override {
    *founded = world_.Holders == 0;
    if (*founded) {
      std::memset(world_.Block, 0, 8);
      std::memcpy(world_.Block, founderBytes.constData(), std::min<size_t>(size_t(founderBytes.size()), 8));
    }
    ++world_.Holders;
    window_ = ownWindow;
    world_.Receivers.emplace_back(ownWindow, &copies_);
    return world_.Block;
  }
  void CloseBlock() override {
    if (window_ == 0) return;
    --world_.Holders;
    auto& r = world_.Receivers;
    r.erase(std::remove_if(r.begin(), r.end(), [this](const auto& e) { return e.second == &copies_; }), r.end());
    window_ = 0;
  }
  int32_t Send(uint32_t to, uint32_t, uint32_t code, const QByteArray& data) override {
    ++world_.Messages;
    for (const auto& [window, receiver] : world_.Receivers) {
      if (window != to) continue;
      ++world_.Depth;
      world_.MaxDepth = std::max(world_.MaxDepth, world_.Depth);
      FUZZ_CHECK(world_.Depth <= kMaxMessageDepth);
      const int32_t answer = Deliver(receiver, 0x1000000u + code, data);
      --world_.Depth;
      return answer;
    }
    return 0;
  }

 private:
  TFuzzWorld& world_;
  TInstanceControlCopies& copies_;
  uint32_t window_ = 0;
};

struct TFuzzCopy {
  TFuzzCopy(TFuzzWorld& world) : link(world, copies) {
    copies.SetLink(&link);
    copies.SetHost(&host);
    copies.ExecutablePath = QStringLiteral("/opt/zpx/bin/zpxdemo");
    copies.Enabled = true;
    // Loads come outside the handling of a message, and fail every other
    // time.
    host.Load = [this](const QString&) {
      FUZZ_CHECK(g_handling == 0);
      return !host.Loaded;
    };
  }
  TInstanceControlCopies copies;
  TFuzzLink link;
  TFakeCopyHost host;
};

void CheckList(const TInstanceControlCopies& copies) {
  for (size_t i = 0; i < copies.Copies.size(); ++i)
    for (size_t j = i + 1; j < copies.Copies.size(); ++j) FUZZ_CHECK(copies.Copies[i].Window != copies.Copies[j].Window);
  TInstanceControlCopies again;
  FUZZ_CHECK(again.CopiesFromBuffer(copies.CopiesToBuffer()));
  FUZZ_CHECK(again.Copies.size() == copies.Copies.size());
  for (size_t i = 0; i < copies.Copies.size(); ++i) FUZZ_CHECK(again.Copies[i].Window == copies.Copies[i].Window);
  FUZZ_CHECK(again.CopiesToBuffer() == copies.CopiesToBuffer());
}

// Runs what the copies put off until their answers, as the event loop
// does once a message has been answered.
void RunDeferred(std::vector<std::unique_ptr<TFuzzCopy>>& copies) {
  for (int round = 0; round < 4; ++round) {
    bool any = false;
    for (auto& copy : copies) {
      auto work = std::move(copy->host.Deferred);
      copy->host.Deferred.clear();
      for (auto& w : work) {
        w();
        any = true;
      }
    }
    if (!any) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const size_t heapBefore = FuzzHeapInUse();
  {
    TFuzzWorld world;
    std::vector<std::unique_ptr<TFuzzCopy>> copies;
    const int count = in.Byte() % 4 + 1;
    const uint8_t joins = in.Byte();
    for (int i = 0; i < count; ++i) {
      copies.push_back(std::make_unique<TFuzzCopy>(world));
      if ((joins & (1 << i)) == 0 || i == 0) copies.back()->copies.Start(kFuzzWindows[i]);
    }
    for (int steps = 0; in.Left() > 0 && steps < 256; ++steps) {
      const uint8_t kind = in.Byte();
      TFuzzCopy& copy = *copies[in.Byte() % copies.size()];
      switch (kind % 8) {
        case 0: case 1: case 2: case 3: {
          // A message from outside: a code of the range or any word.
          const uint8_t pick = in.Byte();
          const uint32_t dwData = pick < 200 ? 0x1000000u + pick % 10 : in.Word();
          QByteArray bytes;
          if (kind & 0x10) {
            const std::string text = in.Text();
            bytes = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
          } else {
            const std::string raw = in.Bytes(in.Byte());
            bytes = QByteArray(raw.data(), static_cast<qsizetype>(raw.size()));
          }
          Deliver(&copy.copies, dwData, bytes);
          break;
        }
        case 4: {
          const std::string path = in.Text();
          copy.copies.OpenInMaster(QString::fromUtf8(path.c_str()), static_cast<int32_t>(in.Byte()));
          break;
        }
        case 5:
          copy.copies.Leave();
          break;
        case 6:
          copy.copies.Start(kFuzzWindows[in.Byte() % 4]);
          break;
        default:
          copy.host.Reuse = in.Flag();
          copy.host.Loaded = in.Flag();
          copy.host.Modified = in.Flag();
          copy.host.Running = in.Flag();
          break;
      }
      RunDeferred(copies);
      FUZZ_CHECK(world.Depth == 0);
      for (const auto& c : copies) {
        CheckList(c->copies);
        // A copy outside the control holds no list entry it could send to
        // and is nobody's master.
        if (!c->copies.Block) FUZZ_CHECK(!c->copies.Master);
      }
    }
    for (auto& copy : copies) copy->copies.Leave();
    FUZZ_CHECK(world.Holders == 0 && world.Receivers.empty());
  }
  const size_t heapAfter = FuzzHeapInUse();
  FUZZ_CHECK(heapAfter <= heapBefore || heapAfter - heapBefore < size * 4 + (1u << 20));
  return 0;
}
