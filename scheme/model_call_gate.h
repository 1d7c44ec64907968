#pragma once
// The one gate through which every model call passes. The engine installs
// it: it pushes the block on the block-call stack with a canvas and
// prepares the floating-point unit, runs the block hooks of the mode, calls
// the model function under the fault guard and pops the stack again. The
// block decides whether a call happens, fills the records and reads the
// answers.
// With no gate installed no model is ever called.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/block_data_blob.h"
#include "scheme/dll_function.h"

class QPainter;
class TBlock;
class TERect;
struct ZPX_MOVEDATA;

// The hook lists a call consults besides the list for all modes.
enum : int32_t {
  bhlOthers = 0,
  bhlDraw = 1,
  bhlDrawAdditional = 2,
  bhlConnChangeOn = 3,
  bhlConnChangeError = 4,
  bhlConnChangeOn2 = 5,
};

// Which canvas goes on the block-call stack with the block.
enum class TModelCanvas { Given, StackTop, Base };

struct TModelCall {
  TBlock* Block = nullptr;
  int32_t Mode = 0;
  void* Record = nullptr;
  TModelCanvas CanvasKind = TModelCanvas::Base;
  QPainter* Canvas = nullptr;  // with CanvasKind Given
  int32_t HookList = bhlOthers;
};

class TModelCallGate {
 public:
  virtual ~TModelCallGate();
  // Push, hooks, model, pop. False when the hooks or the model failed; the
  // gate has then reported the failure and `answer` is 0.
  virtual bool Call(const TModelCall& call, int32_t& answer) = 0;

  // A calculation runs (notices from it are queued for the main thread).
  virtual bool CalcIsRunning() { return false; }
  // The scheme is in calculation mode.
  virtual bool CalcMode() { return false; }
  virtual bool OnMainThread() { return true; }
  // Main-thread action queue, with its de-duplication.
  virtual void QueueMoveInform(TBlock* block, const ZPX_MOVEDATA& record);
  virtual void QueueWinRefreshDelayed(TBlock* block);
  // Adds a window refresh time (ms) to the run statistics.
  virtual void AddRefreshTime(double ms);

  // --- Model data (the service functions write into these) ---
  virtual void SetLoadContext(int32_t context);
  virtual int32_t LoadContext() { return 0; }
  // Text collector of the text save mode: cleared and switched on before
  // the call, switched off after it; the text it holds.
  virtual void BeginTextSave();
  virtual std::string EndTextSave();
  // Target of the binary save mode: counting only (`buffer` null) or a
  // buffer of `capacity` bytes. EndBinarySave gives the bytes written.
  virtual void BeginBinarySave(uint8_t* buffer, size_t capacity);
  virtual size_t EndBinarySave();
  // Hands saved private data back to the model in the text or the binary
  // load mode.
  virtual void LoadModelData(TBlock* block, const std::string* text, const uint8_t* bytes,
                             size_t size);
  // The BLOB items the text collector gathered with its text, moved out
  // (asked after EndTextSave).
  virtual std::vector<TBlockDataBlob> TakeTextSaveBlobs();
  // Hands saved text with its BLOB items back in the text load mode; by
  // default the text alone through LoadModelData.
  virtual void LoadModelText(TBlock* block, const std::string& text,
                             const std::vector<TBlockDataBlob>& blobs);
  // The model's word on a hit of its drawing rectangle (the editor's mouse
  // selection); true when it does not object.
  virtual bool ConfirmMouseSelect(TBlock* block, const TERect& rect, int32_t x, int32_t y,
                                  int32_t originX, int32_t originY, double zoom);
  // Releases the block's model function.
  virtual void DetachModel(TBlock* block);
  // Binds the block to the model function the reference names.
  virtual void AttachModel(TBlock* block, const TDllFunction& reference, bool outFlag);
  // Around the attaches of many blocks read at once: between the two the
  // gate may remember what it found out about each library, so that the
  // blocks of one library cost one look at the file system. Nested pairs
  // count; the outermost end forgets.
  virtual void BeginAttachPass() {}
  virtual void EndAttachPass() {}
};

// An attach pass of the installed gate for the scope's life.
class TModelAttachScope {
 public:
  TModelAttachScope();
  ~TModelAttachScope();
  TModelAttachScope(const TModelAttachScope&) = delete;
  TModelAttachScope& operator=(const TModelAttachScope&) = delete;

 private:
  TModelCallGate* gate_;
};

// The installed gate (not owned), or null. Every model pass asks for it.
TModelCallGate* InstallModelCallGate(TModelCallGate* gate);
extern TInstalledSlot<TModelCallGate*> gModelCallGate;
inline TModelCallGate* ModelCallGate() { return gModelCallGate.Current(); }
