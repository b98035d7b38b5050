#include "components/widgetset/WidgetSet.h"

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

void WidgetSet::RaiseNotAForm() { throw EWidgetSetError("Controls are placed on forms only"); }

}  // namespace ws
