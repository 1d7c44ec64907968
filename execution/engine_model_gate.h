#pragma once
// The engine's model-call gate: every model call of the program passes
// here. It pushes the block on the block-call stack with the canvas of the
// call and prepares the floating-point unit, runs the block's hooks of the
// mode, calls the model under the fault guard, hands a failure to the
// exception path and pops again, also after a failure.
//
// The path allocates nothing, takes no lock and calls nothing of the kernel
// (the fault guard of a thread is set up on its first call).

#include <memory>

#include "execution/dll_manager.h"
#include "scheme/model_call_gate.h"

class TEngineModelGate : public TModelCallGate {
 public:
  bool Call(const TModelCall& call, int32_t& answer) override;
  bool CalcIsRunning() override;
  bool CalcMode() override;
  bool OnMainThread() override;
  void QueueMoveInform(TBlock* block, const ZPX_MOVEDATA& record) override;
  void QueueWinRefreshDelayed(TBlock* block) override;
  // Window refresh times count in the run's figures and adaptive refresh.
  void AddRefreshTime(double ms) override;

  // Model private data through the program-wide data channels.
  void SetLoadContext(int32_t context) override;
  int32_t LoadContext() override;
  void BeginTextSave() override;
  std::string EndTextSave() override;
  void BeginBinarySave(uint8_t* buffer, size_t capacity) override;
  size_t EndBinarySave() override;
  void LoadModelData(TBlock* block, const std::string* text, const uint8_t* bytes,
                     size_t size) override;
  std::vector<TBlockDataBlob> TakeTextSaveBlobs() override;
  void LoadModelText(TBlock* block, const std::string& text,
                     const std::vector<TBlockDataBlob>& blobs) override;

  // The block's library is let go for real: the model gets its cleanup
  // call and the library reference is given back.
  void DetachModel(TBlock* block) override;
  // The hit test asks the model whether the point is on its shape
  // (MOUSESELECT); a block without a callable model is hit.
  bool ConfirmMouseSelect(TBlock* block, const TERect& rect, int32_t x, int32_t y,
                          int32_t originX, int32_t originY, double zoom) override;
  // Binds the block to the referenced function (`outFlag`: quiet); an
  // undefined reference leaves the block as it is.
  void AttachModel(TBlock* block, const TDllFunction& reference, bool outFlag) override;
  // A model attach pass (each library's path resolved once) while open.
  void BeginAttachPass() override;
  void EndAttachPass() override;

 private:
  int32_t attachPassDepth_ = 0;
  std::unique_ptr<TModelAttachPass> attachPass_;
};

class QPainter;
class TBFStack;
struct TModelFault;

// The canvas that goes on the block-call stack with a call.
QPainter* CanvasOfModelCall(const TModelCall& call, const TBFStack& stack);
// Hands a failed call to the exception path (the block still the current
// block of the stack, the program's own floating-point state loaded).
// Nothing of the failure leaves it.
void ReportModelCallFailure(TBlock* block, int32_t mode, const TModelFault& fault);
// Whether the last failure this thread met was reported (a model that
// handles or silences its failures is not); cleared by asking.
bool TakeLastModelFailureReported();

// The program's gate, installed (InstallModelCallGate) on the first call.
TEngineModelGate& EngineModelGate();
void InstallEngineModelGate();
