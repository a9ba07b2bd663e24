#pragma once
// The hardware pad as the game sees it: two stick axes with a dead zone and a few named buttons.
#include <cstdint>
#include <optional>
#include <string_view>

enum class PadAxis { Horizontal, Vertical, Count };
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
/// Stick travel that reads as 0; a resting stick is never exactly centred.
inline constexpr float kDefaultDeadZone = 0.2f;

/// Values with |raw| <= deadZone read 0; the rest of the travel is stretched back onto 0..1, so the
/// output starts at 0 just outside the zone and still reaches ±1 at full deflection. Clamped to [-1, 1].
float ApplyDeadZone(float raw, float deadZone);
/// A stick reading from the controller driver (-32768..32767) as -1..1, before the dead zone.
float NormalisedStickValue(std::int16_t value);

std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);
/// "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", ... (case-insensitive lookup).
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
