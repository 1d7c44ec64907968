#pragma once
// What the layer choosers of the property dialogs read of a subsystem's
// layers. The scheme layer's subsystem implements it; tests use fakes.
//
// A subsystem has layers (each with an id and a name) and layer
// configurations, one of them current. The current configuration gives, per
// position 0..LayerCount()-1, a layer id and a state character ('-' hidden,
// '*' visible and selectable, anything else visible only) and names its
// current layer, the one new objects go to.

#include <QString>

#include <cstdint>

class TSubsystemLayers {
 public:
  virtual ~TSubsystemLayers() = default;
  virtual int32_t LayerCount() const = 0;
  // False when the current configuration index lies outside the list.
  virtual bool HasCurrentConfiguration() const = 0;
  // Of the current configuration.
  virtual int32_t ConfigLayerId(int32_t position) const = 0;
  virtual char ConfigLayerState(int32_t position) const = 0;
  virtual int32_t ConfigCurrentLayerId() const = 0;
  // The name of the layer with `id`; false when there is no such layer.
  virtual bool FindLayerName(int32_t id, QString* name) const = 0;
};
