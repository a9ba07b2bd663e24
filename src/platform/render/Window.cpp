#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// Leak-checked builds: the system's graphics stack keeps a few allocations for the life of the process
// (the D-Bus connection SDL opens, the software GL driver's caches). Our own code is still checked.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libGLX_mesa.so\n";
}

namespace {
// The driver is unloaded with the last context, before the leak check, which would leave its lasting
// allocations without the module name the suppressions match: keep it loaded.
void KeepGlDriverLoaded() {
  static void* const driver =
      dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
  (void)driver;
}
}  // namespace
#else
namespace {
void KeepGlDriverLoaded() {}
}  // namespace
#endif

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
  }
  // Without a display SDL falls back to drivers that draw nowhere, and the game would run unseen until
  // killed. They are used only when asked for by name (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("no display to open it on: DISPLAY and WAYLAND_DISPLAY are unset or unreachable");
  }
  KeepGlDriverLoaded();
  std::unique_ptr<Window> w(new Window());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!w->window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("cannot open a window: " + why);
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("cannot make an OpenGL 3.3 core context: " + why);
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (epoxy_gl_version() < 33) {
    throw WindowError("OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                      std::to_string(epoxy_gl_version() % 10));
  }
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
    Log::Info("Window: no vertical sync ({})", SDL_GetError());
  }
  Log::Info("Window: {}x{}, {} ({})", width, height, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  w->RefreshSize();
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out lets SDL release what it keeps process-wide (its bus connection among them).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
}

bool Window::RefreshSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w < 1) w = 1;
  if (h < 1) h = 1;  // minimised
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  Screen::SetSize(w, h);
  return true;
}

void Window::Resize(int width, int height) { SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height)); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }
