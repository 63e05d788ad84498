/*
 * Two independent alignment choices, one per axis, giving nine combinations.
 */
#pragma once

namespace engine::ui {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

} // namespace engine::ui
