#pragma once
// The picture library as a block sees it, for tests: the looks are whatever
// the test makes them (tags, or objects of its own it frees in
// OnDeletePicture and OnDeleteSimpleDisp), their sizes are fields, and every
// deletion, binding and failure report is written down. Installed for the
// fake's life unless made kNotInstalled (for a fixture that installs it for
// part of its life itself).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/e_rect.h"
#include "foundation/installed_slot.h"
#include "scheme/picture_hooks.h"

class TFakeBlockPictureHooks : public TBlockPictureHooks {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeBlockPictureHooks(TInstalling installing = kInstalled);

  // Written down, then handed to OnDeletePicture or OnDeleteSimpleDisp.
  void DeletePicture(TGraphContainer* picture) override;
  void DeleteSimpleDisp(TBlockSimpleDispParams* params) override;
  // PictureRect moved by (x, y).
  TERect PictureBounds(TGraphContainer*, int32_t x, int32_t y, double, bool) override;
  void SimpleDispSize(TBlockSimpleDispParams*, int32_t& width, int32_t& height) override;
  bool PictureHasBindings(TGraphContainer*) override { return HasBindings; }
  bool PictureLookChanged(TGraphContainer*) override { return LookChanged; }
  // Throws with DrawThrows; else covers the picture's bounds.
  TERect DrawPicture(TGraphContainer* picture, QPainter* canvas, int32_t x, int32_t y,
                     double zoom, bool calcMode) override;
  void BindPictureVariables(TGraphContainer*, TBlock* block) override { Binds.push_back(block); }
  // PictureCopy's and SimpleDispCopy's, or no copy without them.
  TGraphContainer* ClonePicture(TGraphContainer* picture) override;
  TBlockSimpleDispParams* CloneSimpleDisp(TBlockSimpleDispParams* params) override;
  // With PicturesTakeSaveIds each picture takes the next save id, written
  // down; else none.
  void MarkPictureSharedUse(TGraphContainer*, int32_t& counter) override;
  void ReportDrawFailure(const std::string& message) override { Reports.push_back(message); }
  // SimpleDispTextOf's answer, or no text without it.
  bool SimpleDispText(TBlockSimpleDispParams* params, std::string& text,
                      bool& translatable) override;
  // SimpleDispCopyWithText's copy, or none without it.
  TBlockSimpleDispParams* SimpleDispWithText(TBlockSimpleDispParams* params,
                                             const std::string& text) override;

  TERect PictureRect{0, 0, 20, 20};  // where a picture drawn at (0, 0) lies
  int32_t SimpleDispWidth = 20;
  int32_t SimpleDispHeight = 20;
  bool HasBindings = false;
  bool LookChanged = false;
  bool DrawThrows = false;
  bool PicturesTakeSaveIds = false;
  std::function<void(TGraphContainer*)> OnDeletePicture;
  std::function<void(TBlockSimpleDispParams*)> OnDeleteSimpleDisp;
  std::function<TGraphContainer*(TGraphContainer*)> PictureCopy;
  std::function<TBlockSimpleDispParams*(TBlockSimpleDispParams*)> SimpleDispCopy;
  std::function<bool(TBlockSimpleDispParams*, std::string&, bool&)> SimpleDispTextOf;
  std::function<TBlockSimpleDispParams*(TBlockSimpleDispParams*, const std::string&)>
      SimpleDispCopyWithText;

  std::vector<TGraphContainer*> DeletedPictures;
  std::vector<TBlockSimpleDispParams*> DeletedSimpleDisps;
  std::vector<TBlock*> Binds;  // null for a picture's references dropped
  std::vector<std::string> Reports;
  std::vector<int32_t> PictureSaveIds;

 private:
  std::optional<TInstallScope<TBlockPictureHooks*>> installed_;
};
