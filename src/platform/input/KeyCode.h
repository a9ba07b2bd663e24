#pragma once
// Keyboard keys the game and its debug aids read, by physical position (WASD stays WASD on any layout).
#include <optional>
#include <string_view>

enum class KeyCode {
  None,
  Escape,  // also the back key of phones
  Space,
  Return,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The enumerator's own spelling ("Escape", "UpArrow", "W", "Alpha1").
std::string_view KeyCodeName(KeyCode key);
/// Case-insensitive inverse of KeyCodeName; "Up", "Down", "Left", "Right", "Enter" and "Esc" also work.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
