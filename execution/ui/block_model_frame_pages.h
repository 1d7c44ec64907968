#pragma once
// The pages the model block properties dialog hosts on its "  DLL" and
// "Компиляция" tabs: the model library and function frame and the
// auto-compiled-model frame. A frame page is a widget that also answers the
// dialog's questions (block_model_frames.h) and reports its changes through
// the callbacks below. Until the real frames are installed the dialog shows
// placeholders that keep the block's own model.

#include <QWidget>

#include <functional>

#include "execution/block_model_frames.h"

class TDllPropFramePage : public QWidget, public TDllPropFrameLogic {
 public:
  using QWidget::QWidget;
  // ComboBox8, ComboBox9, CB_Mouse or CB_Setup changed.
  std::function<void()> Changed;
  // Label17 clicked (the model is auto-compiled: open the compilation tab).
  std::function<void()> CompilationLinkClicked;
};

class TAutoCompFramePage : public QWidget, public TAutoCompFrameLogic {
 public:
  using QWidget::QWidget;
  // CB_AutocompOn changed.
  std::function<void()> Changed;
  // The model editor button: the dialog closes with result 4.
  std::function<void()> EditorRequested;
};

using TDllPropFramePageFactory = TDllPropFramePage* (*)(QWidget* parent);
using TAutoCompFramePageFactory = TAutoCompFramePage* (*)(QWidget* parent);
// The factories of the real frames (null: placeholders).
struct TBlockModelFramePages {
  TDllPropFramePageFactory Dll = nullptr;
  TAutoCompFramePageFactory AutoComp = nullptr;
};
// Installs the factories and gives back the ones they replace.
TBlockModelFramePages InstallBlockModelFramePages(TBlockModelFramePages pages);
// A new page of the installed kind, or a placeholder.
TDllPropFramePage* NewDllPropFramePage(QWidget* parent);
TAutoCompFramePage* NewAutoCompFramePage(QWidget* parent);
