#pragma once

#include "components/classes/TComponent.h"

// What the application knows of the screen.
class TScreen : public TComponent {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  // The screen's resolution, recorded when the application is initialised.
  int PixelsPerInch() const { return pixelsPerInch_; }
  void RecordResolution(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }

 private:
  int pixelsPerInch_ = 96;
};
