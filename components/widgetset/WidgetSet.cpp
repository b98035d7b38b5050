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

}  // namespace ws
