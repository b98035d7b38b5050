#pragma once

// The root of the object hierarchy: anything that can be passed as the
// sender of an event or of an error report.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};
