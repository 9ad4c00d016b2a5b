#pragma once

namespace ui {

// How the update window opens: on the list of keyboards offered an update, or on the current
// keyboard's update, which starts by itself after its question.
enum class UpdateStart { List, FirmwareNow };

}  // namespace ui
