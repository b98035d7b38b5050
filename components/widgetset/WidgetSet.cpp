#include "components/widgetset/WidgetSet.h"

#include <string>
#include <utility>

namespace ws {

void WidgetSet::HandleDeliveryError() noexcept {
  try {
    if (!deliveryErrorHandler_) throw;
    deliveryErrorHandler_();
  } catch (...) {
    if (!pendingError_) pendingError_ = std::current_exception();
  }
}

void WidgetSet::RaisePendingError() {
  if (pendingError_) std::rethrow_exception(std::exchange(pendingError_, nullptr));
}

void WidgetSet::RequireInitialized(bool initialized) {
  if (!initialized) throw EWidgetSetError("The widget set is used before the application is initialised");
}

void WidgetSet::RaiseUnknownKind(ControlKind kind) {
  throw EWidgetSetError("This widget set makes no control of kind " + std::to_string(static_cast<int>(kind)));
}

void WidgetSet::RaiseNotAForm() { throw EWidgetSetError("Controls are placed on forms only"); }

}  // namespace ws
