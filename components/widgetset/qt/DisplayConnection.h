#pragma once

namespace ws::qt {

// Raises EWidgetSetError when the windowing system Qt would use cannot be
// reached. Qt itself would end the process on the spot instead of raising
// an error.
void RequireDisplay();

}  // namespace ws::qt
