/*
 * Draws a frame with OpenGL into an offscreen target and copies it to the window. BeginFrame sizes
 * and clears that target, so it comes before the drawing calls. DrawCameras draws each camera's
 * opaque meshes and then its blended meshes and quads, with a detour through a second target when
 * the picture is to lose colour. DrawOverlays adds flat quads in pixel coordinates, and Present
 * copies the result out. The passes share one vertex batch, the texture and mesh stores and the
 * current OpenGL state, so they must run one after another with the context current.
 */
#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlMeshStore.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlTextureStore.h"
#include "platform/render/GlVertexBuffers.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneGeometry.h"

namespace {
// Colour and alpha are blended separately. Additive drawing leaves the target's alpha as it was,
// while normal drawing builds up coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
void SetBlend(bool additive) {
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
}  // namespace

struct GlBackend::Impl {
  GlPrograms programs;
  GLuint samplerRepeat = 0, samplerClamp = 0;
  GlVertexBuffers batch;
  // A core profile needs a vertex array bound even for a draw without vertex data, such as the
  // post pass.
  GLuint emptyVao = 0;
  GlRenderTarget frame, scene;
  GlTextureStore textures;
  GlMeshStore meshes;
  CameraFrame cameraFrame;
  // The overlay vectors and the instance list are members so that clearing them keeps their memory
  // for the next use.
  std::vector<BatchVertex> overlayVertices;
  std::vector<std::uint32_t> overlayIndices;
  std::vector<OverlayVertex> overlayPoints;
  std::vector<MeshInstance> instances;
  long long frames = 0;

  // Cameras and overlays share this one batch, and each upload replaces what it held, so a pass
  // has to issue its draws before the next upload.
  void UploadBatch(const std::vector<BatchVertex>& v, const std::vector<std::uint32_t>& i) {
    batch.Upload(v.data(), v.size() * sizeof(BatchVertex), i, GL_STREAM_DRAW);
  }

  // Normals go through the inverse transpose so they stay perpendicular to surfaces under uneven
  // scaling: a scale of 2 along x halves a normal's x. The 3 x 3 part is copied with its first
  // index running fastest.
  static MeshInstance InstanceOf(const Matrix4x4& model) {
    MeshInstance out;
    std::copy(model.data(), model.data() + 16, out.model);
    const Matrix4x4 nm = model.inverse().transpose();
    const float normal3[9] = {nm(0, 0), nm(1, 0), nm(2, 0), nm(0, 1), nm(1, 1), nm(2, 1), nm(0, 2), nm(1, 2), nm(2, 2)};
    std::copy(normal3, normal3 + 9, out.normal);
    return out;
  }

  /// Draws `count` copies of the first draw's mesh and material (their matrices already uploaded).
  void DrawMeshes(const MeshDraw& d, std::size_t count, bool blended, RenderStats& stats) {
    const GpuMesh& g = meshes.Get(d.mesh);
    if (!g.valid || g.count == 0) return;
    // Used for draws without a material; being static, it is built once.
    static const Material plain("Default");
    const Material& m = d.material ? *d.material : plain;
    const MeshProgram& mu = programs.mesh;
    glUniform4f(mu.texST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    glUniform4f(mu.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1i(mu.lit, m.lit ? 1 : 0);
    glUniform1f(mu.cutoff, blended ? 0.002f : 0.5f);
    glUniform1f(mu.brightness, d.brightness);
    const GLuint texture = m.mainTexture ? textures.Standalone(m.mainTexture).texture : 0;
    if (texture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
      // A bound sampler overrides the texture's own filter and wrap settings, so materials with
      // different wrap modes can share one texture.
      glBindSampler(0, m.wrapMode == TextureWrap::Clamp ? samplerClamp : samplerRepeat);
      glUniform1i(mu.useTexture, 1);
    } else {
      glUniform1i(mu.useTexture, 0);
    }
    // Set for each draw, because the one before may have left culling either way.
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    // Opaque meshes are drawn with blending off, so the blend function matters only here.
    if (blended) SetBlend(m.blendMode == BlendMode::Additive);
    g.buffers.Bind();
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.meshes += static_cast<int>(count);
  }

  /// Opaque meshes need no order: copies of one mesh with one material and brightness draw as one.
  void DrawOpaque(std::vector<MeshDraw>& opaque, const Matrix4x4& vp, RenderStats& stats) {
    if (opaque.empty()) return;
    // The sort only serves to bring equal draws side by side for the grouping below; the depth
    // test settles what is visible.
    std::stable_sort(opaque.begin(), opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.material != b.material) return a.material < b.material;
      return a.brightness < b.brightness;
    });
    glUseProgram(programs.mesh.id);
    glUniformMatrix4fv(programs.mesh.viewProjection, 1, GL_FALSE, vp.data());
    std::size_t i = 0;
    // Each turn takes the longest stretch i..j of equal draws. Sorted draws A A A B B become two
    // instanced calls, with counts 3 and 2.
    while (i < opaque.size()) {
      std::size_t j = i + 1;
      while (j < opaque.size() && opaque[j].mesh == opaque[i].mesh && opaque[j].material == opaque[i].material &&
             opaque[j].brightness == opaque[i].brightness) {
        ++j;
      }
      instances.clear();
      for (std::size_t k = i; k < j; ++k) instances.push_back(InstanceOf(opaque[k].model));
      meshes.UploadInstances(instances);
      DrawMeshes(opaque[i], j - i, false, stats);
      i = j;
    }
  }

  void DrawBlendedMesh(const MeshDraw& d, const Matrix4x4& vp, RenderStats& stats) {
    // Blended meshes are drawn singly, because each must keep its place among the other blended
    // items.
    instances.assign(1, InstanceOf(d.model));
    meshes.UploadInstances(instances);
    // Bound again each time, since a quad batch drawn just before will have switched to its own
    // program.
    glUseProgram(programs.mesh.id);
    glUniformMatrix4fv(programs.mesh.viewProjection, 1, GL_FALSE, vp.data());
    DrawMeshes(d, 1, true, stats);
  }

  void DrawCamera(Camera& cam, const std::vector<Renderer*>& live, const GlRenderTarget& target, RenderStats& stats) {
    CollectCameraFrame(cam, live, cameraFrame);
    CameraFrame& f = cameraFrame;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    const Rect r = cam.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box, so without this a camera covering
    // part of the picture would clear all of it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // glClear also obeys the depth mask, so depth writes must be on before the depth buffer is
    // cleared.
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
      const Color& c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
      // Keeps the colours earlier cameras drew, so this one draws over them. With Nothing, the old
      // depth stays as well and can still hide what is drawn.
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Applies from right to left: world to camera space, then camera to clip space.
    const Matrix4x4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
    {
      const SceneLighting light = SceneLighting::Current();
      // Uniforms go to the program in use and stay with it, so setting the light once per camera
      // serves its opaque and blended meshes alike.
      glUseProgram(programs.mesh.id);
      glUniform3f(programs.mesh.light, light.towardLight.x, light.towardLight.y, light.towardLight.z);
      glUniform3f(programs.mesh.lightColor, light.light.r, light.light.g, light.light.b);
      glUniform3f(programs.mesh.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise triangles are the front faces here, the opposite of OpenGL's default. Whether back
    // faces are dropped is decided for each material in DrawMeshes.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawOpaque(f.opaque, vp, stats);

    // Resolve every run's picture first: vertex coordinates move into the atlas before the upload.
    std::vector<GLuint> runTexture(f.runs.size(), 0);
    // Each picture is looked up together with the texture of the run before it, since neighbours
    // on one texture can be merged below.
    GLuint previous = 0;
    for (const BlendedItem& item : f.blended) {
      if (item.isMesh) continue;
      BatchRun& run = f.runs[item.index];
      const TexRef t = textures.ForBatch(run.image, previous);
      runTexture[item.index] = previous = t.texture;
      // Squeezes 0..1 coordinates into the picture's part of the texture: with u0 = 0.25 and u1 =
      // 0.5, a u of 0.5 becomes 0.375. The change is made in place, so a vertex must belong to one
      // run only, or it would be mapped twice.
      const float du = t.u1 - t.u0, dv = t.v1 - t.v0;
      for (std::uint32_t i = run.firstVertex; i < run.firstVertex + run.vertexCount; ++i) {
        Vector2& uv = f.vertices[i].uv;
        uv = {t.u0 + uv.x * du, t.v0 + uv.y * dv};
      }
    }
    // All runs go up in one upload, and the draws below pick their index ranges out of it.
    if (!f.vertices.empty()) UploadBatch(f.vertices, f.indices);

    glEnable(GL_BLEND);
    // Blended items are tested against the opaque depth but write none, so they do not hide one
    // another; their order in the list decides what ends up on top.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls quads slightly towards the viewer, so those lying on an opaque surface pass the depth
    // test instead of flickering. It is switched off around blended meshes.
    glPolygonOffset(-1, -1);
    std::size_t i = 0;
    while (i < f.blended.size()) {
      const BlendedItem& item = f.blended[i];
      if (item.isMesh) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        DrawBlendedMesh(f.blendedMeshes[item.index], vp, stats);
        glEnable(GL_POLYGON_OFFSET_FILL);
        ++i;
        continue;
      }
      // Neighbouring runs on the same texture with the same blending draw as one.
      const BatchRun& first = f.runs[item.index];
      const GLuint texture = runTexture[item.index];
      // One range starting at first.firstIndex is drawn for the whole group, so the runs' indices
      // must lie back to back in the order of the blended list. Runs of 6, 12 and 6 indices become
      // one draw of 24.
      std::uint32_t count = first.indexCount;
      std::size_t j = i + 1;
      while (j < f.blended.size() && !f.blended[j].isMesh && runTexture[f.blended[j].index] == texture &&
             f.runs[f.blended[j].index].additive == first.additive) {
        count += f.runs[f.blended[j].index].indexCount;
        ++j;
      }
      // Program, texture, culling and blending are set for every group, because a mesh drawn in
      // between changes them.
      glUseProgram(programs.batch.id);
      glUniformMatrix4fv(programs.batch.viewProjection, 1, GL_FALSE, vp.data());
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
      glBindSampler(0, samplerClamp);
      glDisable(GL_CULL_FACE);
      SetBlend(first.additive);
      batch.Bind();
      // With an index buffer bound, the last argument is a byte offset. Indices take 4 bytes, so a
      // firstIndex of 6 starts at byte 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(first.firstIndex) * 4));
      ++stats.drawCalls;
      ++stats.batches;
      i = j;
    }
    stats.quads += f.quadCount;
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Depth writes and the scissor test are put back so that later clears and full-size passes
    // reach the whole target.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
  }
};

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {
  Impl& g = *impl_;
  g.programs.Build();
  // Both samplers filter linearly and differ only in what happens outside 0..1.
  for (GLuint* s : {&g.samplerRepeat, &g.samplerClamp}) {
    glGenSamplers(1, s);
    glSamplerParameteri(*s, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(*s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = s == &g.samplerRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(*s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(*s, GL_TEXTURE_WRAP_T, wrap);
  }
  // The attribute numbers 0 to 2 have to agree with the inputs of the batch program, which draws
  // both camera quads and overlays.
  g.batch.Create(sizeof(BatchVertex), {{0, 3, GL_FLOAT, offsetof(BatchVertex, position)},
                                       {1, 2, GL_FLOAT, offsetof(BatchVertex, uv)},
                                       {2, 4, GL_UNSIGNED_BYTE, offsetof(BatchVertex, color)}});
  glGenVertexArrays(1, &g.emptyVao);
  glBindVertexArray(0);
}

// The context must still be current, since these calls act on whichever one is. The batch and the
// stores are members of Impl and are destroyed after this body has run.
GlBackend::~GlBackend() {
  Impl& g = *impl_;
  g.frame.Release();
  g.scene.Release();
  g.programs.Release();
  glDeleteSamplers(1, &g.samplerRepeat);
  glDeleteSamplers(1, &g.samplerClamp);
  glDeleteVertexArrays(1, &g.emptyVao);
}

void GlBackend::BeginFrame(int width, int height) {
  stats_ = {};
  Impl& g = *impl_;
  g.textures.BeginFrame();
  g.frame.Ensure(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, g.frame.fbo);
  glViewport(0, 0, width, height);
  // A scissor box left on would limit the clear to its own area.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::DrawCameras(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& live, float saturation) {
  Impl& g = *impl_;
  // Near full saturation the cameras draw straight into the frame. Below 0.999 they draw into the
  // scene target, and the pass at the end brings that into the frame with its colour reduced.
  const bool grey = saturation < 0.999f;
  if (grey) {
    g.scene.Ensure(g.frame.width, g.frame.height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.scene.fbo);
    glViewport(0, 0, g.scene.width, g.scene.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* cam : cameras) {
    // A camera with its own texture draws there either way, so the saturation pass does not touch
    // its picture.
    const GlRenderTarget& target = cam->targetTexture ? g.textures.TargetFor(*cam->targetTexture) : (grey ? g.scene : g.frame);
    g.DrawCamera(*cam, live, target, stats_);
  }
  if (grey) {
    glBindFramebuffer(GL_FRAMEBUFFER, g.frame.fbo);
    glViewport(0, 0, g.frame.width, g.frame.height);
    // The pass replaces the frame's pixels outright, so depth, blending and culling must not
    // interfere.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.programs.post.id);
    glUniform1f(g.programs.post.saturation, std::clamp(saturation, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.scene.color);
    glBindSampler(0, g.samplerClamp);
    glBindVertexArray(g.emptyVao);
    // No vertex data is supplied, so the post program has to place the three corners by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }
}

namespace {
// A stretch of the index buffer drawn with one texture and one clip setting. The clip rectangle
// counts only when clipped is set.
struct OverlayRun {
  GLuint texture;
  bool clipped;
  Rect clip;
  std::uint32_t firstIndex, indexCount;
};
}  // namespace

void GlBackend::DrawOverlays(const std::vector<const OverlayDrawList*>& lists) {
  Impl& g = *impl_;
  auto& verts = g.overlayVertices;
  auto& idx = g.overlayIndices;
  verts.clear();
  idx.clear();
  std::vector<OverlayRun> runs;
  GLuint previous = 0;
  // Quads keep the order of the lists, and only neighbours are merged, so later quads cover
  // earlier ones.
  for (const OverlayDrawList* list : lists) {
    for (const OverlayQuad& q : list->quads()) {
      const std::uint32_t firstIndex = static_cast<std::uint32_t>(idx.size());
      g.overlayPoints.clear();
      const std::uint32_t base = static_cast<std::uint32_t>(verts.size());
      TessellateOverlayQuad(q, g.overlayPoints, idx);
      if (g.overlayPoints.empty()) continue;
      const TexRef t = g.textures.ForBatch(q.image, previous);
      previous = t.texture;
      const std::uint32_t color = PackColor(q.color);
      for (const OverlayVertex& p : g.overlayPoints) {
        verts.push_back({{p.position.x, p.position.y, 0}, {t.u0 + p.uv.x * (t.u1 - t.u0), t.v0 + p.uv.y * (t.v1 - t.v0)}, color});
      }
      // The quad's indices count from its own first vertex, because overlayPoints was emptied
      // before it. Adding base moves them to its place in the shared buffer: with base 8, 0 1 2
      // become 8 9 10.
      for (std::size_t k = firstIndex; k < idx.size(); ++k) idx[k] += base;
      const std::uint32_t added = static_cast<std::uint32_t>(idx.size()) - firstIndex;
      // Two unclipped quads match whatever their clip rectangles hold; clipped ones must have
      // equal rectangles.
      if (!runs.empty() && runs.back().texture == t.texture && runs.back().clipped == q.clipped &&
          (!q.clipped || runs.back().clip == q.clip)) {
        runs.back().indexCount += added;
      } else {
        runs.push_back({t.texture, q.clipped, q.clip, firstIndex, added});
      }
    }
  }
  if (runs.empty()) return;
  g.UploadBatch(verts, idx);
  // Overlays go into the frame rather than the scene target, so drawn after the cameras they keep
  // their full colour.
  glBindFramebuffer(GL_FRAMEBUFFER, g.frame.fbo);
  glViewport(0, 0, g.frame.width, g.frame.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  SetBlend(false);
  glUseProgram(g.programs.batch.id);
  const Matrix4x4 pixels = Matrix4x4::ScreenPixels(static_cast<float>(g.frame.width), static_cast<float>(g.frame.height));
  glUniformMatrix4fv(g.programs.batch.viewProjection, 1, GL_FALSE, pixels.data());
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, g.samplerClamp);
  g.batch.Bind();
  for (const OverlayRun& r : runs) {
    if (r.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // The rectangle is rounded outwards so partly covered pixels stay visible: 10.4 to 20.2
      // becomes 10 to 21, a width of 11. OpenGL rejects negative sizes, hence the limit at 0.
      const GLint x = static_cast<GLint>(std::floor(r.clip.x)), y = static_cast<GLint>(std::floor(r.clip.y));
      glScissor(x, y, std::max(0, static_cast<GLsizei>(std::ceil(r.clip.xMax())) - x),
                std::max(0, static_cast<GLsizei>(std::ceil(r.clip.yMax())) - y));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.firstIndex) * 4));
    ++stats_.drawCalls;
    ++stats_.overlayDraws;
  }
  // The copy in Present obeys the scissor test too, so a clip rectangle left on would cut the
  // picture.
  glDisable(GL_SCISSOR_TEST);
}

void GlBackend::Present() {
  Impl& g = *impl_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.frame.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both rectangles have the same size, so pixels are copied one to one and no filtering is
  // needed.
  glBlitFramebuffer(0, 0, g.frame.width, g.frame.height, 0, 0, g.frame.width, g.frame.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::EndFrame() {
  Impl& g = *impl_;
  // The stores are swept on every 120th frame rather than on each one, the first time at frame
  // 120.
  if (++g.frames % 120 == 0) {
    g.textures.Sweep();
    g.meshes.Sweep();
  }
  // One error is read per frame, and logging stops after five, so a fault that repeats every frame
  // does not flood the log.
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    static int reported = 0;
    if (reported++ < 5) Log::Error("Drawing: OpenGL error 0x{:x}", static_cast<unsigned>(e));
  }
}

Image GlBackend::ReadFrame() { return impl_->frame.Read(true); }

std::optional<Image> GlBackend::ReadRenderTexture(const RenderTexture& texture) {
  // A texture without a target yields nullopt here, before TargetFor is asked for it.
  if (!impl_->textures.HasTarget(texture)) return std::nullopt;
  return impl_->textures.TargetFor(texture).Read(false);
}
