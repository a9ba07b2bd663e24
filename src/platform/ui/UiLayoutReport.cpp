/*
 * Walks the object trees of the active and kept scenes and collects a JSON entry for the elements
 * under overlay canvases. UiLayoutReport refreshes the UI tree first so that the rectangles are
 * current, Report recurses with the path and an on-screen flag, and WriteUiLayoutReport dumps the
 * result to a file.
 */
#include "platform/ui/UiLayoutReport.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSubsystem.h"

namespace {
float Tenth(float v) { return std::round(v * 10.0f) / 10.0f; }

void Report(const Transform& t, const std::string& parentPath, bool onScreen, Json& out) {
  const GameObject& go = t.gameObject();
  const std::string path = parentPath.empty() ? go.name : parentPath + "/" + go.name;
  // A root canvas sets the flag for its subtree; a nested canvas keeps what it inherits.
  if (const Canvas* canvas = go.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    onScreen = canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
  }
  const RectTransform* rt = RectTransform::Of(&t);
  if (onScreen && rt) {
    const Rect r = rt->screenRect();
    Json e = {{"path", path},
              {"shown", go.activeInHierarchy()},
              {"rect", {Tenth(r.x), Tenth(r.y), Tenth(r.width), Tenth(r.height)}}};
    if (go.GetComponent<Selectable>()) e["button"] = true;
    if (const Text* text = go.GetComponent<Text>()) e["text"] = text->text;
    out.push_back(std::move(e));
  }
  // An object without a RectTransform switches the flag off below it, until another root canvas
  // sets it again.
  for (const Transform* child : t.children()) Report(*child, path, onScreen && rt, out);
}
}  // namespace

Json UiLayoutReport() {
  Runtime& rt = Runtime::Current();
  UiSubsystem* ui = rt.FindSubsystem<UiSubsystem>();
  if (ui) ui->tree().Refresh();
  Json elements = Json::array();
  for (Scene* scene : {&rt.activeScene(), &rt.keptScene()}) {
    for (const Transform* root : scene->roots()) Report(*root, "", false, elements);
  }
  // The tree holds raw pointers to scene objects, so it is not left filled after the report.
  if (ui) ui->tree().Clear();
  return {{"screen", {Screen::width(), Screen::height()}}, {"elements", std::move(elements)}};
}

void WriteUiLayoutReport(const std::filesystem::path& file) {
  std::ofstream out(file);
  out << UiLayoutReport().dump(1) << "\n";
  if (!out) throw std::runtime_error("the UI layout could not be written to " + file.string());
}
