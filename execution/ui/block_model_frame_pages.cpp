#include "execution/ui/block_model_frame_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TBlockModelFramePages> gFramePages;

void FramePagePlaceholderText(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  auto* label = new QLabel(page);
  label->setObjectName(QStringLiteral("L_Placeholder"));
  label->setWordWrap(true);
  layout->addWidget(label);
  layout->addStretch(1);
}

// Placeholders: they answer from the block and change nothing.
class TDllPropFramePlaceholder : public TDllPropFramePage {
 public:
  explicit TDllPropFramePlaceholder(QWidget* parent) : TDllPropFramePage(parent) {
    setObjectName(QStringLiteral("DllPropFrame1"));
    FramePagePlaceholderText(this);
  }
  void LoadFromBlock(TBlock* block) override { standIn_.LoadFromBlock(block); }
  bool HasModel() const override { return standIn_.HasModel(); }
  bool SetupChecked() const override { return standIn_.SetupChecked(); }
  // Constant false goes with the empty ApplyModel: the page never claims a change that it would
  // then fail to store.
  bool ModelChanged() const override { return false; }
  void StoreFlags(uint32_t& modelFlags) const override { standIn_.StoreFlags(modelFlags); }
  void ApplyModel(TBlock*) override {}

 private:
  TBlockDllFrameStandIn standIn_;
};

class TAutoCompFramePlaceholder : public TAutoCompFramePage {
 public:
  explicit TAutoCompFramePlaceholder(QWidget* parent) : TAutoCompFramePage(parent) {
    setObjectName(QStringLiteral("AutoCompPropFrame1"));
    FramePagePlaceholderText(this);
  }
  void LoadFromBlock(TBlock* block, TStructVar** vars, TNotifyHolder** holder) override {
    standIn_.LoadFromBlock(block, vars, holder);
  }
  bool AutocompOn() const override { return standIn_.AutocompOn(); }
  // The placeholder has no input that could be wrong, so it never holds up the dialog.
  bool Validate() override { return true; }
  void ApplyToBlock(TBlock*) override {}
  bool CompileNeeded() const override { return false; }
  bool SourceChanged() const override { return false; }

 private:
  TBlockAutoCompFrameStandIn standIn_;
};

}  // namespace

TBlockModelFramePages InstallBlockModelFramePages(TBlockModelFramePages pages) {
  return gFramePages.Install(pages);
}

TDllPropFramePage* NewDllPropFramePage(QWidget* parent) {
  // A factory may also decline by returning null; the placeholder below then serves as if none
  // were installed.
  if (const TDllPropFramePageFactory factory = gFramePages.Current().Dll)
    if (TDllPropFramePage* page = factory(parent)) return page;
  return new TDllPropFramePlaceholder(parent);
}

TAutoCompFramePage* NewAutoCompFramePage(QWidget* parent) {
  // The same fallback as for the DLL page, decided separately, so one real frame can be installed
  // without the other.
  if (const TAutoCompFramePageFactory factory = gFramePages.Current().AutoComp)
    if (TAutoCompFramePage* page = factory(parent)) return page;
  return new TAutoCompFramePlaceholder(parent);
}
