#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context. Opening it sets Screen's size; RefreshSize()
// keeps Screen in step with resizes (polled each frame, so that it does not depend on who reads events).
#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Window {
 public:
  /// A resizable window with a current GL context; throws WindowError when there is no display or no GL 3.3.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool vsync = true);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Reads the drawable size and writes it to Screen; true when it changed since the last call.
  bool RefreshSize();
  int width() const { return width_; }
  int height() const { return height_; }
  /// Asks for a new size; Screen follows at the next RefreshSize.
  void Resize(int width, int height);
  void Swap();
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
};
